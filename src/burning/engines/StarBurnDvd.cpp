#include "burning/engines/StarBurnDvd.h"

#include "burning/engines/StarBurnDeviceList.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnStreams.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/GuiCall.h"

#include <QFileInfo>

using namespace qfu::burn;

namespace {

constexpr int kFastest = 0xFFFF;
constexpr int kDefaultWriteKBs = 1385;
// KB/s by the DVD write speed index (modulo 5): DVD+R/RW, then DVD-R/RW.
constexpr int kPlusSpeeds[5] = {3324, 3324, 5540, 11080, kFastest};
constexpr int kMinusSpeeds[5] = {1385, 2770, 5540, 11080, kFastest};
constexpr qint64 kImageChunk = 65536;

} // namespace

int StarBurnWriteSpeed(int discType, int speedIndex, int highestWriteKBs)
{
    const int index = ((speedIndex % 5) + 5) % 5;
    int speed = kDefaultWriteKBs;
    if (discType == kStarBurnDiscDvdPlusRw || discType == kStarBurnDiscDvdPlusR)
        speed = kPlusSpeeds[index];
    else if (discType == kStarBurnDiscDvdR || discType == kStarBurnDiscDvdRwSequential ||
             discType == kStarBurnDiscDvdRwOverwrite)
        speed = kMinusSpeeds[index];
    else
        return speed;
    if (speed != kFastest && highestWriteKBs > 0 && speed > highestWriteKBs)
        speed = highestWriteKBs;
    return speed;
}

void StarBurnProgressProc(int event, const CPostTarget& dialog, qint64 total, qint64 done, qint64& lastPercent)
{
    UINT message = 0;
    switch (event) {
    case kStarBurnEventCacheWaitBegin: message = WM_BURN_CACHE_WAIT_BEGIN; break;
    case kStarBurnEventCacheWaitEnd: message = WM_BURN_CACHE_WAIT_END; break;
    case kStarBurnEventSyncCacheBegin: message = WM_BURN_SYNC_CACHE_BEGIN; break;
    case kStarBurnEventSyncCacheEnd: message = WM_BURN_SYNC_CACHE_END; break;
    case kStarBurnEventFormatPlusBegin: message = WM_BURN_FORMAT_PLUS_BEGIN; break;
    case kStarBurnEventFormatMinusBegin: message = WM_BURN_FORMAT_MINUS_BEGIN; break;
    case kStarBurnEventFormatMinusEnd: message = WM_BURN_FORMAT_MINUS_END; break;
    case kStarBurnEventWriteProgress: {
        if (total <= 0)
            return;
        const qint64 percent = done * 100 / total;
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        dialog.Post(WM_BURN_WRITE_PROGRESS, WPARAM(percent), 0);
        return;
    }
    default: return;
    }
    dialog.Post(message, 0, 0);
}

int StarBurnBurnDvd(const CPostTarget& dialog, const CStarBurnDeviceList* list, CDVDProject& project,
                    StarBurnTree* tree, bool paddingDvd, qfu::ManualResetEvent* cancel)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    const bool testWrite = o->nSimulateWriting == 0;
    if (!tree || !list || !list->GetSelected())
        return kStarBurnStatusNothingRan;

    qint64 lastPercent = 0;
    QString error;
    std::unique_ptr<StarBurnDevice> device = list->OpenSelected(
        [&dialog, &lastPercent](int event, qint64 total, qint64 done) {
            StarBurnProgressProc(event, dialog, total, done, lastPercent);
        },
        &error);
    if (!device) {
        LogError("Integrated engine: cannot open the drive: %s", qUtf8Printable(error));
        return kStarBurnStatusNothingRan;
    }
    auto failed = [&device](const char* step) {
        LogError("Integrated engine: %s failed, status %d: %s", step, device->Status(),
                 qUtf8Printable(device->ErrorText()));
        return device->Status() != 0 ? device->Status() : kStarBurnStatusNothingRan;
    };

    device->GetIdentity();
    bool writer = false;
    if (device->QueryUnitFlags(&writer) != kStarBurnOk || !writer)
        return failed("QueryUnitFlags");
    if (device->TestUnitReady() != kStarBurnOk)
        return failed("TestUnitReady");
    device->SetSpeeds(kFastest, kFastest);
    StarBurnSpeeds speeds;
    if (device->GetSpeeds(&speeds) != kStarBurnOk)
        return failed("GetSpeeds");
    StarBurnDiscInfo disc;
    if (device->GetDiscInformation(&disc) != kStarBurnOk)
        return failed("GetDiscInformation");
    const StarBurnDiscType type = device->GetDiscType();
    int speed = kDefaultWriteKBs;
    if (device->GetSpeeds(&speeds) == kStarBurnOk)
        speed = StarBurnWriteSpeed(type, o->nWriteSpeed, speeds.maxWrite);
    if (device->SetSpeeds(speeds.read, speed) == kStarBurnOk)
        LogPrintf("Set DVD writting speed : %d kb/s successfully", speed);
    else
        LogPrintf("Set DVD writting speed : %d kb/s failed", speed);
    // A used sequential disc is blanked first; the user agreed in the disc check.
    if (disc.eraseBeforeWrite && !testWrite)
        device->EraseDisc();

    if (device->WriteTrackFromTree(*tree, testWrite, paddingDvd, cancel) != kStarBurnOk)
        return failed("WriteTrackFromTree");
    if (!testWrite)
        device->CloseDisc();
    if (device->Eject() != kStarBurnOk)
        return failed("Eject");
    LogPrintf("Burn to disc finished!");
    return 0;
}

QString WriteStarBurnImage(StarBurnTree& tree, const QString& path, const CPostTarget& dialog,
                           qfu::ManualResetEvent* cancel)
{
    const bool iso = tree.kind() == StarBurnTree::Kind::Iso;
    ImageFileSink sink;
    QString why;
    if (!sink.open(path, tree.size(), &why))
        return QStringLiteral("Error while creating disc image file: %1, %2").arg(path, why);
    dialog.Post(WM_IMAGE_WRITE_BEGIN, 0, 0);
    std::unique_ptr<StarBurnTree::Reader> reader = tree.open(cancel, &why);
    const qint64 total = tree.size();
    qint64 remaining = total;
    qint64 lastPercent = -1;
    QByteArray buffer(int(kImageChunk), Qt::Uninitialized);
    while (reader) {
        const qint64 percent = total > 0 ? (total - remaining) * 100 / total : 100;
        if (percent != lastPercent && percent != 100) {
            lastPercent = percent;
            dialog.Post(WM_BURN_IMAGE_PROGRESS, WPARAM(percent), 0);
        }
        if (remaining == 0)
            break;
        const qint64 got = reader->read(buffer.data(), std::min(remaining, kImageChunk));
        if (got <= 0) {
            why = got == 0 ? QStringLiteral("the image ended %1 bytes early").arg(remaining) : reader->error();
            reader.reset();
            break;
        }
        if (!sink.write(buffer.constData(), got)) {
            sink.discard();
            return QStringLiteral("\nWriteFile( %1 ) failed, status %2!!!").arg(got).arg(sink.error());
        }
        remaining -= got;
    }
    if (!reader || (cancel && cancel->isSet())) {
        sink.discard();
        if (cancel && cancel->isSet()) {
            dialog.Post(WM_IMAGE_WRITE_CANCELLED, 0, 0);
            return {};
        }
        return QStringLiteral("\n%1( loop ) failed, text '%2'\n")
            .arg(iso ? QStringLiteral("ISO9660FileTree_Read") : QStringLiteral("DVDVideo_Read"), why);
    }
    if (!sink.commit(&why))
        return QStringLiteral("Error while creating disc image file: %1, %2").arg(path, why);
    dialog.Post(WM_IMAGE_WRITE_DONE, 0, 0);
    LogPrintf("Image file written: %s", qUtf8Printable(path));
    return {};
}

CStarBurnDvdBurner::CStarBurnDvdBurner(const CStarBurnDeviceList* list, CDVDProject& project,
                                       const CPostTarget& dialog, bool paddingDvd, qfu::ManualResetEvent* cancel)
    : m_list(list)
    , m_project(project)
    , m_dialog(dialog)
    , m_padding(paddingDvd)
    , m_cancel(cancel)
{
}

CStarBurnDvdBurner::~CStarBurnDvdBurner() = default;

bool CStarBurnDvdBurner::PrepareTree(const QString& dvdFolder)
{
    m_tree = StarBurnPrepareDvdTree(dvdFolder, m_project);
    return m_tree != nullptr;
}

int CStarBurnDvdBurner::BurnCopy()
{
    return StarBurnBurnDvd(m_dialog, m_list, m_project, m_tree.get(), m_padding, m_cancel);
}

bool CStarBurnDvdBurner::CheckDisc(_PROJECT_OPTIONS_DATA* options)
{
    // The burn ejected the last disc: the next one goes into the open tray.
    if (m_list && m_list->GetSelected())
        m_list->LoadOrEjectTray(TRUE);
    const CStarBurnDeviceList* list = m_list;
    return AskOnGuiThread([list, options] { return int(CheckRecorderMediaStarBurn(list, options)); }, m_cancel, 0) !=
           0;
}

QString CStarBurnDvdBurner::WriteImage(const QString& path)
{
    if (!m_tree)
        return {};
    return WriteStarBurnImage(*m_tree, path, m_dialog, m_cancel);
}

void CStarBurnDvdBurner::FreeTree()
{
    m_tree.reset();
}
