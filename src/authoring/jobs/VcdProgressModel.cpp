#include "authoring/jobs/VcdProgressModel.h"

#include "authoring/jobs/RunMessages.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>

namespace {

RunText tenths(const char* format, unsigned whole, unsigned tenth)
{
    return RunText::text(QString::asprintf(format, int(whole), int(tenth)));
}

} // namespace

const std::vector<UINT>& CVcdProgressModel::Messages()
{
    static const std::vector<UINT> messages{
        WM_RUN_STATUS,      WM_MENU_ENCODE_BEGIN, WM_MENU_ENCODE_END, WM_MENU_PHOTO_PROGRESS, WM_ENCODE_FRAMES_DONE,
        WM_ENCODE_PERCENT,  WM_BURN_PLEASE_WAIT,  WM_BURN_FLUSH_CACHE, WM_CDWRITE_INIT,       WM_CDWRITE_LEADIN,
        WM_CDWRITE_PROGRESS, WM_CDWRITE_LEADOUT,  WM_CDWRITE_DONE,    WM_CDWRITE_FAILED,      WM_IMAGE_PROGRESS,
        WM_IMAGE_WRITTEN,   WM_RUN_ERROR,         WM_RUN_ABORT,       WM_DVD_RUN_FAILED,      WM_VCD_IMAGE_SECTORS};
    return messages;
}

void CVcdProgressModel::Start(bool svcd, unsigned totalUnits, const QString& cuePath, bool imageFiles, bool burning)
{
    *this = CVcdProgressModel();
    m_svcd = svcd;
    m_totalUnits = totalUnits;
    m_cuePath = cuePath;
    m_imageFiles = imageFiles;
    m_burning = burning;
}

VcdDisplayUpdate CVcdProgressModel::pleaseWait(UINT statusId)
{
    VcdDisplayUpdate u;
    u.handled = true;
    if (statusId)
        u.status = RunText::id(statusId);
    u.barPos = 0;
    u.barText = RunText::text(QStringLiteral("Please Wait..."));
    return u;
}

VcdDisplayUpdate CVcdProgressModel::final(UINT statusId, QVariantList args, bool close)
{
    VcdDisplayUpdate u;
    u.handled = true;
    u.barVisible = false;
    u.status = RunText::id(statusId, std::move(args));
    u.done = true;
    u.showClose = close;
    m_done = true;
    return u;
}

VcdDisplayUpdate CVcdProgressModel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    VcdDisplayUpdate u;
    u.handled = true;
    switch (message) {
    case WM_RUN_STATUS:
        u.status = lParam ? RunText::id(UINT(wParam), {int(lParam)}) : RunText::id(UINT(wParam));
        return u;
    case WM_MENU_ENCODE_BEGIN:
        return pleaseWait(57386);
    case WM_MENU_ENCODE_END:
        u.status = RunText::id(IDS_VCD_MENU_DONE);
        return u;
    case WM_MENU_PHOTO_PROGRESS: {
        const long long count = lParam > 0 ? lParam : 100;
        const long long n = (long long)wParam;
        const long long c = (n * 1000 + 1000) / count;
        u.status = RunText::id(IDS_VCD_ENCODE_PHOTOS);
        u.barText = tenths("%2d.%d%%", unsigned(c / 10), unsigned(c % 10));
        u.barPos = int((n * 100 + 100) / count);
        return u;
    }
    case WM_ENCODE_FRAMES_DONE: {
        if (m_totalUnits == 0)
            return u;
        if (!m_svcd)
            ++m_unitsDone;
        else if (unsigned(wParam) > m_unitsDone)
            m_unitsDone = unsigned(wParam);
        const unsigned long long done = m_unitsDone;
        const unsigned a = unsigned(done * 100 / m_totalUnits);
        const unsigned tenth = unsigned(done * 1000 / m_totalUnits % 10);
        const unsigned shown = std::min(a, 100u);
        u.barPos = int(shown);
        u.barText = tenths("%d.%d%%", shown, a >= 100 ? 0 : tenth);
        return u;
    }
    case WM_ENCODE_PERCENT: {
        if (lParam == 0)
            return u;
        const unsigned p = unsigned((unsigned long long)wParam * 100 / (unsigned long long)lParam);
        u.barPos = int(p);
        u.barText = RunText::text(QString::asprintf("%d%%", int(p)));
        return u;
    }
    case WM_BURN_PLEASE_WAIT: {
        u.barPos = 0;
        u.barText = RunText::id(IDS_VCD_PLEASE_WAIT);
        return u;
    }
    case WM_BURN_FLUSH_CACHE:
        return pleaseWait(57399);
    case WM_CDWRITE_INIT:
        return pleaseWait(57389);
    case WM_CDWRITE_LEADIN:
        return pleaseWait(57390);
    case WM_CDWRITE_PROGRESS: {
        const unsigned long long total = lParam ? (unsigned long long)lParam : 100;
        const unsigned long long c = ((unsigned long long)wParam * 1000 + 1000) / total;
        u.status = RunText::id(IDS_VCD_WRITING_CD);
        u.barVisible = true;
        u.barText = tenths("%d.%d%%", unsigned(c / 10), unsigned(c % 10));
        u.barPos = int(std::min<unsigned long long>(c / 10, 100));
        return u;
    }
    case WM_CDWRITE_LEADOUT:
        return pleaseWait(57392);
    case WM_CDWRITE_DONE:
        if (m_shutdown) {
            VcdDisplayUpdate s;
            s.handled = true;
            s.barVisible = false;
            s.shutdown = true;
            s.done = true;
            m_done = true;
            return s;
        }
        return final(IDS_VCD_CD_DONE, {}, true);
    case WM_CDWRITE_FAILED: {
        // The failure text is for the log; the user reads what to change.
        VcdDisplayUpdate f = final(IDS_VCD_BURN_FAILED, {}, true);
        f.showHelpLink = true;
        return f;
    }
    case WM_VCD_IMAGE_SECTORS:
        m_totalSectors = unsigned(wParam);
        return u;
    case WM_IMAGE_PROGRESS: {
        const unsigned b = m_totalSectors ? unsigned((unsigned long long)m_imageSectors * 1000 / m_totalSectors) : 0;
        ++m_imageSectors;
        // The image's sectors also feed the CD writer when burning without
        // files; then the writer's own messages show the progress.
        u.status = RunText::id(IDS_VCD_IMAGE_WRITING);
        u.barPos = int(std::min(b / 10, 100u));
        u.barText = tenths("%d.%d%%", b / 10, b % 10);
        return u;
    }
    case WM_IMAGE_WRITTEN:
        if (m_burning) {
            // The image is there, the disc not yet: the run goes on.
            u.status = RunText::id(IDS_VCD_IMAGE_DONE, {m_cuePath});
            return u;
        }
        return final(IDS_VCD_IMAGE_DONE, {m_cuePath}, true);
    case WM_RUN_ERROR:
        return final(IDS_RUN_ERROR, {}, true);
    case WM_DVD_RUN_FAILED: {
        VcdDisplayUpdate f = final(IDS_RUN_ERROR, {}, true);
        if (payload.canConvert<RunFailure>()) {
            const RunFailure failure = payload.value<RunFailure>();
            if (!failure.message.isEmpty())
                f.status = failure.message;
            if (!failure.detail.isEmpty())
                f.failureDetail = failure.detail;
        }
        return f;
    }
    case WM_RUN_ABORT:
        u.closeWindow = true;
        u.done = true;
        m_done = true;
        return u;
    default:
        u.handled = false;
        return u;
    }
}
