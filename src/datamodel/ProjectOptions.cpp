#include "datamodel/ProjectOptions.h"

#include "datamodel/ProjectLimits.h"

#include <cstring>

namespace qfu::options {

_PROJECT_OPTIONS_DATA defaults()
{
    _PROJECT_OPTIONS_DATA d;
    std::memset(&d, 0, sizeof d);
    d.bPAL = 1;
    d.nCropRatio = 5;
    d.nCorrection = 1; // 4:3
    d.bAntiFlicker = 1;
    SetOptionsText(d.szVolumeLabel, QStringLiteral("MY_SLIDESHOW"));
    d.bJoliet = 1;
    d.nCopies = 1;
    d.nSimulateWriting = 1; // write only
    d.bBurnProof = 1;
    d.bOutputBurnDVD = 1;
    d.bShowMenuTitle = 1;
    d.bShowAlbumTitle = 1;
    d.bShowAlbumIndex = 1;
    d.bShowAlbumThumbnail = 1;
    d.bShowPageIndex = 1;
    d.nMenuDuration = 30;
    d.bUseDVDMenu = 1;
    // Intermediate files are kept so that unchanged albums need no new encode.
    d.bDeleteTempFiles = 0;
    return d;
}

// Switches are 0 or 1; lists and modes their indices (an index the engines
// do not know falls back to their first entry); counts and seconds what a
// disc can take.
#define QFU_INT(f, lo, hi) {#f, offsetof(_PROJECT_OPTIONS_DATA, f), sizeof(std::int32_t), false, lo, hi}
#define QFU_FLAG(f) QFU_INT(f, 0, 1)
#define QFU_TEXT(f) {#f, offsetof(_PROJECT_OPTIONS_DATA, f), sizeof(_PROJECT_OPTIONS_DATA::f), true}

static const FieldInfo kFields[] = {
    QFU_FLAG(bPAL), QFU_FLAG(bCropEnable), QFU_INT(nCropRatio, 0, 25), QFU_INT(nCorrection, 0, 2),
    QFU_FLAG(bAntiFlicker), QFU_INT(nPhotoScaleMode, 0, 1), QFU_TEXT(szVolumeLabel),
    QFU_TEXT(szPublisher), QFU_TEXT(szCopyright), QFU_FLAG(bJoliet), QFU_FLAG(bSaveOriginalImages),
    QFU_FLAG(bExtraFiles), QFU_INT(nWriteSpeed, 0, 255), QFU_INT(nCopies, 0, 99),
    QFU_INT(nSimulateWriting, 0, 2), QFU_FLAG(bBurnProof), QFU_INT(nDriverMode, 0, 255),
    QFU_FLAG(bShutdownWhenDone), QFU_FLAG(bOutputBurnDVD), QFU_FLAG(bCreateImageFile),
    QFU_TEXT(szImageFile), QFU_INT(nCdWritingMode, 0, 255), QFU_FLAG(bGrayMenuImages),
    QFU_FLAG(bShowMenuTitle), QFU_FLAG(bShowAlbumTitle), QFU_FLAG(bShowAlbumIndex),
    QFU_FLAG(bShowAlbumThumbnail), QFU_FLAG(bShowPageIndex), QFU_FLAG(bFixedMenuDuration),
    QFU_INT(nMenuDuration, 1, qfu::limits::kMaxMenuSeconds), QFU_FLAG(bUseDVDMenu), QFU_INT(nPlaybackMode, 0, 3),
    QFU_FLAG(bPlaySlideshowAfterPlayingMenu), QFU_FLAG(bDeleteTempFiles),
};

#undef QFU_INT
#undef QFU_FLAG
#undef QFU_TEXT

const FieldInfo* fields(std::size_t* count)
{
    *count = sizeof kFields / sizeof kFields[0];
    return kFields;
}

} // namespace qfu::options

bool SetOptionsText(char* field, std::size_t fieldSize, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (std::size_t(utf8.size()) + 1 > fieldSize)
        return false;
    std::memset(field, 0, fieldSize);
    std::memcpy(field, utf8.constData(), std::size_t(utf8.size()));
    return true;
}

QString GetOptionsText(const char* field, std::size_t fieldSize)
{
    std::size_t n = 0;
    while (n < fieldSize && field[n] != 0)
        ++n;
    return QString::fromUtf8(field, qsizetype(n));
}
