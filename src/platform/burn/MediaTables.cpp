// Fixed tables of the burn layer: nominal disc capacities, the speed lists of
// the recorder page, CD addressing.
#include "platform/burn/BurnEngine.h"

using namespace qfu::burn;

qint64 NominalCapacitySectors(int profile)
{
    // The smallest capacity of each family, so an image that passes the check
    // fits every disc of that kind: a 700 MB (80 min) CD-R, a DVD+R (4.7 GB,
    // a few sectors smaller than a DVD-R), a DVD-R DL (8.5 GB) and a single
    // layer BD-R (25 GB).
    switch (profile) {
    case kProfileCdR:
    case kProfileCdRw:
        return 359849; // 79:59:74 lead-out start, less the 150 sectors of pre-gap
    case kProfileDvdRSeq:
    case kProfileDvdRam:
    case kProfileDvdRwRestricted:
    case kProfileDvdRwSeq:
    case kProfileDvdPlusRw:
    case kProfileDvdPlusR:
        return 2295104;
    case kProfileDvdRDl:
    case kProfileDvdPlusRDl:
        return 4171712;
    case kProfileBdR:
    case kProfileBdRe:
        return 12219392;
    default:
        return 0;
    }
}

int CdSpeedKBs(int index)
{
    // "Max. Speed", 1x, 2x, 4x, 8x, 12x, 24x; 1x CD = 176.4 kB/s (rounded up
    // so the drive does not pick the next slower speed).
    static const int kSpeeds[] = {0, 177, 353, 706, 1412, 2117, 4234};
    if (index < 0 || index >= int(sizeof kSpeeds / sizeof kSpeeds[0]))
        return 0;
    return kSpeeds[index];
}

int DvdSpeedKBs(int index)
{
    // "1x (1385 kb/s)", "2(2.4)x (2770/3324 kb/s)", "4x", "8x", "Max Speed".
    // 2.4x asks for DVD+R's 2.4x; a DVD-R drive falls back to its 2x.
    static const int kSpeeds[] = {1385, 3324, 5540, 11080, 0};
    if (index < 0 || index >= int(sizeof kSpeeds / sizeof kSpeeds[0]))
        return 0;
    return kSpeeds[index];
}

Msf::Msf(int minute, int second, int frame)
    : m_sector((long(minute) * 60 + second) * 75 + frame)
{
}

Msf::Msf(long sector)
    : m_sector(sector)
{
}

int Msf::minute() const
{
    return int(m_sector / (60 * 75));
}

int Msf::second() const
{
    return int(m_sector / 75 % 60);
}

int Msf::frame() const
{
    return int(m_sector % 75);
}

namespace qfu::burn {

QString ProfileName(int profile)
{
    switch (profile) {
    case kProfileCdRom: return QStringLiteral("CD-ROM");
    case kProfileCdR: return QStringLiteral("CD-R");
    case kProfileCdRw: return QStringLiteral("CD-RW");
    case kProfileDvdRom: return QStringLiteral("DVD-ROM");
    case kProfileDvdRSeq: return QStringLiteral("DVD-R sequential recording");
    case kProfileDvdRam: return QStringLiteral("DVD-RAM");
    case kProfileDvdRwRestricted: return QStringLiteral("DVD-RW restricted overwrite");
    case kProfileDvdRwSeq: return QStringLiteral("DVD-RW sequential recording");
    case kProfileDvdRDl: return QStringLiteral("DVD-R/DL sequential recording");
    case kProfileDvdPlusRw: return QStringLiteral("DVD+RW");
    case kProfileDvdPlusR: return QStringLiteral("DVD+R");
    case kProfileDvdPlusRDl: return QStringLiteral("DVD+R/DL");
    case kProfileBdRom: return QStringLiteral("BD-ROM");
    case kProfileBdR: return QStringLiteral("BD-R sequential recording");
    case kProfileBdRe: return QStringLiteral("BD-RE");
    default: return {};
    }
}

bool IsCdProfile(int profile)
{
    return profile == kProfileCdRom || profile == kProfileCdR || profile == kProfileCdRw;
}

bool IsErasableProfile(int profile)
{
    return profile == kProfileCdRw || profile == kProfileDvdRwRestricted || profile == kProfileDvdRwSeq
        || profile == kProfileDvdPlusRw || profile == kProfileBdRe || profile == kProfileDvdRam;
}

bool IsOverwritableProfile(int profile)
{
    return profile == kProfileDvdRwRestricted || profile == kProfileDvdPlusRw || profile == kProfileDvdRam
        || profile == kProfileBdRe;
}

bool CanSimulateProfile(int profile)
{
    // Overwritable DVD-RW (restricted overwrite) cannot make a test write
    // either, only sequential DVD-RW can.
    return profile == kProfileCdR || profile == kProfileCdRw || profile == kProfileDvdRSeq
        || profile == kProfileDvdRwSeq || profile == kProfileDvdRDl;
}

} // namespace qfu::burn
