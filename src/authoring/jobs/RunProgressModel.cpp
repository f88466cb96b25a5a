#include "authoring/jobs/RunProgressModel.h"

#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/VideoFileProgress.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>

namespace {

RunDisplayUpdate statusOnly(UINT stringId)
{
    RunDisplayUpdate u;
    u.status = RunText::id(stringId);
    return u;
}

} // namespace

const std::vector<UINT>& CRunProgressModel::Messages()
{
    static const std::vector<UINT> messages = {
        WM_ENCODE_ALBUM_STARTED, WM_ENCODE_STAGE_FRAMES, WM_ENCODE_FRAMES_DONE, WM_ENCODE_PERCENT,
        WM_MENU_ENCODE_PHASE, WM_COMPILE_STARTED, WM_COMPILE_PROGRESS, WM_COMPILE_DONE,
        WM_MKISO_PROGRESS, WM_MKISO_SIZE, WM_RECORDER_FORMAT_BEGIN, WM_RECORDER_FORMAT_DONE,
        WM_RECORDER_PERCENT, WM_RECORDER_WRITING, WM_RECORDER_DONE, WM_RECORDER_PROGRESS,
        WM_RECORDER_FLUSH_CACHE, WM_RECORDER_CANCELLED, WM_RECORDER_CLOSE_PHASE, WM_RECORDER_PADDING,
        WM_IMAGE_WRITE_BEGIN, WM_IMAGE_WRITE_DONE, WM_IMAGE_WRITE_PROGRESS, WM_IMAGE_WRITE_CANCELLED,
        WM_MUX_ERROR, WM_MKISO_ERROR, WM_DVD_RUN_FAILED, WM_RUN_FINISHED,
        WM_VIDEO_ENCODE_PROGRESS, WM_BLURAY_FOLDER_PROGRESS, WM_VIDEO_ENCODE_DONE,
        WM_WEBALBUM_PROGRESS, WM_WEBALBUM_RUN_DONE,
        WM_BURN_CACHE_WAIT_BEGIN, WM_BURN_CACHE_WAIT_END, WM_BURN_SYNC_CACHE_BEGIN, WM_BURN_SYNC_CACHE_END,
        WM_BURN_FORMAT_PLUS_BEGIN, WM_BURN_FORMAT_PLUS_END, WM_BURN_FORMAT_MINUS_BEGIN, WM_BURN_FORMAT_MINUS_END,
        WM_BURN_WRITE_PROGRESS, WM_BURN_IMAGE_PROGRESS,
    };
    return messages;
}

void CRunProgressModel::Start(unsigned runTotalFrames, unsigned nowMs)
{
    *this = CRunProgressModel();
    m_startMs = nowMs;
    m_runTotal = runTotalFrames;
}

RunDisplayUpdate CRunProgressModel::framesDone(unsigned n, unsigned nowMs)
{
    RunDisplayUpdate u;
    u.handled = true;
    const encodeprogress::FramesProgress p =
        encodeprogress::ComputeFramesProgress(n, m_stageFrames, m_lastReported, m_framesDone, m_runTotal);
    if (!p.accepted)
        return u;
    m_lastReported = n;
    u.detailPos = p.album.whole;
    u.detailText = RunText::text(p.album.text());
    u.overallPos = p.overall.whole;
    u.overallText = RunText::text(p.overall.text());
    if (p.overall.whole > 0)
        u.estimateMs = unsigned(ElapsedMs(nowMs) * 100.0 / p.overall.whole);
    return u;
}

RunDisplayUpdate CRunProgressModel::burnProgress(long long written, long long total, unsigned nowMs)
{
    RunDisplayUpdate u;
    u.handled = true;
    const encodeprogress::BurnProgress p = encodeprogress::ComputeBurnProgress(written, total);
    if (!p.accepted)
        return u;
    u.detailPos = p.detail.whole;
    u.detailText = RunText::text(p.detail.text());
    u.overallPos = p.overall.whole;
    u.overallText = RunText::text(p.overall.text());
    if (p.detail.whole > 0)
        u.estimateMs = unsigned(m_timeBeforeBurn + (nowMs - m_burnStartMs) * 100.0 / p.detail.whole);
    return u;
}

RunDisplayUpdate CRunProgressModel::OnMessage(UINT message, WPARAM w, LPARAM l, const QVariant& payload,
                                              unsigned nowMs)
{
    RunDisplayUpdate u;
    switch (message) {
    case WM_ENCODE_ALBUM_STARTED:
        u.status = m_albumStatusId ? RunText::id(m_albumStatusId, {int(w) + 1, m_albumTotal})
                                   : RunText::id(IDS_ENCODE_ALBUM, {int(w) + 1});
        break;
    case WM_WEBALBUM_PROGRESS:
        u.detailPos = int(std::min<WPARAM>(w, 100));
        break;
    case WM_WEBALBUM_RUN_DONE:
        u.runDone = w != 0;
        break;
    case WM_ENCODE_STAGE_FRAMES:
        m_stageFrames = unsigned(w);
        m_framesDone = unsigned(l);
        m_lastReported = 0;
        break;
    case WM_ENCODE_FRAMES_DONE:
        return framesDone(unsigned(w), nowMs);
    case WM_ENCODE_PERCENT:
        if (l != 0) {
            const int p = int(unsigned(w) * 100u / unsigned(l));
            u.detailPos = p;
            u.detailText = RunText::text(QString::asprintf("%d%%", p));
        }
        break;
    case WM_MENU_ENCODE_PHASE: {
        const unsigned phase = unsigned(w);
        // Phases 0..2: the menu music begins, is done, the menu is done; then its pages.
        u.status = phase <= 2 ? RunText::id(IDS_ENCODE_MENU_MUSIC + phase)
                              : RunText::id(IDS_ENCODE_MENU_PAGE, {int(phase - 2)});
        break;
    }
    case WM_COMPILE_STARTED:
        u.status = RunText::id(IDS_GENERATE_DVD_FOLDER);
        u.detailText = RunText::id(IDS_GENERATE_DVD_FOLDER);
        break;
    case WM_COMPILE_PROGRESS: {
        const encodeprogress::CompileProgress p = encodeprogress::ComputeCompileProgress(unsigned(w));
        u.detailPos = p.position;
        u.detailText = RunText::text(p.text);
        break;
    }
    case WM_COMPILE_DONE:
        u = statusOnly(IDS_WRITING_DISC);
        break;
    case WM_MKISO_PROGRESS:
        if (w <= 100)
            u.detailPos = int(w);
        break;
    case WM_MKISO_SIZE:
        u.discSizeMB = int(w >> 9);
        m_timeBeforeBurn = ElapsedMs(nowMs);
        m_burnStartMs = nowMs;
        u.status = RunText::id(IDS_WRITING_DVD_DATA);
        break;
    case WM_RECORDER_FORMAT_BEGIN:
        u = statusOnly(IDS_FORMAT_BEGIN);
        break;
    case WM_RECORDER_FORMAT_DONE:
        u = statusOnly(IDS_FORMAT_DONE);
        break;
    case WM_RECORDER_PERCENT:
        if (l > 0) {
            // A share done of a total (the engine posts percent of 100).
            const int p = int(std::min<qint64>(100, qint64(w) * 100 / qint64(l)));
            u.detailPos = p;
            u.detailText = RunText::text(QString::asprintf("%2d%%", p));
        }
        break;
    case WM_RECORDER_WRITING:
        u = statusOnly(IDS_RECORDER_WRITING);
        break;
    case WM_RECORDER_DONE:
        u = statusOnly(IDS_RECORDER_DONE);
        break;
    // The recorder and the image writer report written of total alike.
    case WM_RECORDER_PROGRESS:
    case WM_IMAGE_WRITE_PROGRESS:
        return burnProgress((long long)w, (long long)l, nowMs);
    case WM_RECORDER_FLUSH_CACHE:
        u.status = RunText::id(IDS_RECORDER_FLUSH);
        u.detailText = RunText::id(IDS_FLUSHING_CACHE);
        break;
    case WM_RECORDER_CANCELLED:
        u = statusOnly(IDS_RUN_CANCELLED);
        break;
    case WM_RECORDER_CLOSE_PHASE: {
        static const UINT ids[] = {IDS_LEADOUT_BEGIN, IDS_LEADOUT_DONE, IDS_FINALIZE_BEGIN, IDS_FINALIZE_DONE};
        const RunText t = w < 4 ? RunText::id(ids[w]) : RunText();
        u.status = t;
        u.detailText = t;
        break;
    }
    case WM_RECORDER_PADDING:
        u.status = RunText::text(QStringLiteral("Padding DVD..."));
        break;
    // The phases and percents of an engine that posts them itself (the
    // second engine's device steps).
    case WM_BURN_CACHE_WAIT_BEGIN:
    case WM_BURN_CACHE_WAIT_END:
    case WM_BURN_SYNC_CACHE_BEGIN:
    case WM_BURN_SYNC_CACHE_END:
    case WM_BURN_FORMAT_PLUS_BEGIN:
    case WM_BURN_FORMAT_PLUS_END:
    case WM_BURN_FORMAT_MINUS_BEGIN:
    case WM_BURN_FORMAT_MINUS_END: {
        static const char* const texts[] = {"Wait cache full begin...", "Wait cache full end",
                                            "Synchronize cache begin...", "Synchronize cache end",
                                            "Format DVD+RW begin...", "Format DVD+RW end.",
                                            "Format DVD-RW begin...", "Format DVD-RW end."};
        const RunText t = RunText::text(QString::fromLatin1(texts[message - WM_BURN_CACHE_WAIT_BEGIN]));
        u.status = t;
        u.detailText = t;
        break;
    }
    case WM_BURN_WRITE_PROGRESS:
    case WM_BURN_IMAGE_PROGRESS: {
        const int p = int(std::min<WPARAM>(w, 100));
        u.status = RunText::text(message == WM_BURN_WRITE_PROGRESS
                                     ? QStringLiteral("Writting disc in progress...")
                                     : QStringLiteral("Writting disc image file in progress..."));
        u.detailPos = p;
        u.overallPos = p;
        u.detailText = RunText::text(QString::asprintf("%d%%", p));
        u.overallText = u.detailText;
        break;
    }
    case WM_IMAGE_WRITE_BEGIN:
        u = statusOnly(IDS_IMAGE_WRITE_BEGIN);
        break;
    case WM_IMAGE_WRITE_DONE:
        u = statusOnly(IDS_IMAGE_WRITE_DONE);
        break;
    case WM_IMAGE_WRITE_CANCELLED:
        u = statusOnly(IDS_IMAGE_WRITE_CANCELLED);
        break;
    case WM_MUX_ERROR:
        u.errorBox = RunText::id(IDS_MULTIPLEX_FAILED);
        break;
    case WM_MKISO_ERROR:
        u.errorBox = RunText::id(IDS_ISO_FAILED);
        break;
    case WM_DVD_RUN_FAILED: {
        RunFailure f = payload.canConvert<RunFailure>() ? payload.value<RunFailure>()
                                                        : RunFailure{RunText::id(UINT(l)), QString(), false};
        f.close = w != 0;
        u.failure = f;
        break;
    }
    case WM_RUN_FINISHED:
        u.finishedMs = unsigned(w);
        break;
    case WM_VIDEO_ENCODE_PROGRESS: {
        // Frames of the album at the project's rate, bytes of its file.
        const encodeprogress::VideoFramesProgress p =
            encodeprogress::ComputeVideoFramesProgress((long long)w, m_stageFrames, m_framesDone, m_runTotal);
        if (!p.accepted)
            break;
        u.detailPos = p.album.whole;
        u.detailText = RunText::text(p.album.text());
        u.overallPos = p.overall.whole;
        u.overallText = RunText::text(p.overall.text());
        if (p.overall.whole > 0)
            u.timeLeftMs = unsigned(encodeprogress::TimeLeftMs(p.overall.whole, ElapsedMs(nowMs)));
        u.fileSizeText = RunText::text(encodeprogress::FormatFileSizeKb((long long)l));
        break;
    }
    case WM_BLURAY_FOLDER_PROGRESS: {
        const int p = int(std::min<WPARAM>(w, 100));
        u.status = RunText::id(IDS_BLURAY_FOLDER_BEGIN);
        u.detailPos = p;
        u.detailText = RunText::text(QString::asprintf("%2d%%", p));
        break;
    }
    case WM_VIDEO_ENCODE_DONE:
        u.runEnded = w != 0;
        if (w != 0) {
            u.overallPos = 100;
            u.overallText = RunText::text(QStringLiteral("100.00%"));
            u.finishedMs = ElapsedMs(nowMs);
        }
        break;
    default:
        return u;
    }
    u.handled = true;
    return u;
}
