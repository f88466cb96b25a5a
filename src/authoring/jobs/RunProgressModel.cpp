#include "authoring/jobs/RunProgressModel.h"

#include "authoring/jobs/MessageTable.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/VideoFileProgress.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>

// Named, not anonymous: the two models' decoders share their names and may
// be compiled in one unit.
namespace runprogress {

using State = RunProgressState;
using Update = RunDisplayUpdate;
using Table = MessageTable<State, Update>;
constexpr auto statusOnly = &StatusOnly<State, Update>;

// --- status lines

// The row's text as the status line and over the detailed bar.
Update statusAndDetail(State&, const RunMessage&, UINT id)
{
    Update u;
    u.status = RunText::id(id);
    u.detailText = RunText::id(id);
    return u;
}

Update albumStarted(State& s, const RunMessage& m, UINT)
{
    Update u;
    u.status = s.albumStatusId ? RunText::id(s.albumStatusId, {int(m.w) + 1, s.albumTotal})
                               : RunText::id(IDS_ENCODE_ALBUM, {int(m.w) + 1});
    return u;
}

Update menuEncodePhase(State&, const RunMessage& m, UINT)
{
    const unsigned phase = unsigned(m.w);
    Update u;
    // Phases 0..2: the menu music begins, is done, the menu is done; then its pages.
    u.status = phase <= 2 ? RunText::id(IDS_ENCODE_MENU_MUSIC + phase) : RunText::id(IDS_ENCODE_MENU_PAGE, {int(phase - 2)});
    return u;
}

Update recorderClosePhase(State&, const RunMessage& m, UINT)
{
    static const UINT ids[] = {IDS_LEADOUT_BEGIN, IDS_LEADOUT_DONE, IDS_FINALIZE_BEGIN, IDS_FINALIZE_DONE};
    const RunText t = m.w < 4 ? RunText::id(ids[m.w]) : RunText();
    Update u;
    u.status = t;
    u.detailText = t;
    return u;
}

Update recorderFlush(State&, const RunMessage&, UINT)
{
    Update u;
    u.status = RunText::id(IDS_RECORDER_FLUSH);
    u.detailText = RunText::id(IDS_FLUSHING_CACHE);
    return u;
}

Update recorderPadding(State&, const RunMessage&, UINT)
{
    Update u;
    u.status = RunText::text(QStringLiteral("Padding DVD..."));
    return u;
}

// The phases of an engine that posts them itself (the second engine's
// device steps), one message a phase from WM_BURN_CACHE_WAIT_BEGIN on.
Update engineStep(State&, const RunMessage& m, UINT)
{
    static const char* const texts[] = {"Wait cache full begin...", "Wait cache full end",
                                        "Synchronize cache begin...", "Synchronize cache end",
                                        "Format DVD+RW begin...", "Format DVD+RW end.",
                                        "Format DVD-RW begin...", "Format DVD-RW end."};
    const RunText t = RunText::text(QString::fromLatin1(texts[m.message - WM_BURN_CACHE_WAIT_BEGIN]));
    Update u;
    u.status = t;
    u.detailText = t;
    return u;
}

// --- the encode

Update stageFrames(State& s, const RunMessage& m, UINT)
{
    s.stageFrames = unsigned(m.w);
    s.framesDone = unsigned(m.l);
    s.lastReported = 0;
    return Update{};
}

// The encode's share of the overall bar, and the estimate from it.
void showEncodeOverall(Update& u, const encodeprogress::Percent& overall, const State& s, unsigned nowMs)
{
    u.overallPos = overall.whole;
    u.overallText = RunText::text(overall.text());
    if (overall.whole > 0)
        u.estimateMs = unsigned(s.ElapsedMs(nowMs) * 100.0 / overall.whole);
}

Update framesDone(State& s, const RunMessage& m, UINT)
{
    Update u;
    const unsigned n = unsigned(m.w);
    const encodeprogress::FramesProgress p =
        encodeprogress::ComputeFramesProgress(n, s.stageFrames, s.lastReported, s.framesDone, s.runTotal);
    if (!p.accepted)
        return u;
    s.lastReported = n;
    u.detailPos = p.album.whole;
    u.detailText = RunText::text(p.album.text());
    showEncodeOverall(u, p.overall, s, m.nowMs);
    return u;
}

// The frames of work made beside the stage join the run's frames done; the
// overall bar moves on with them, the stage's own bar stays.
Update framesBeside(State& s, const RunMessage& m, UINT)
{
    Update u;
    s.framesDone += unsigned(m.w);
    const encodeprogress::Percent overall =
        encodeprogress::OverallEncodePercent((unsigned long long)s.framesDone + s.lastReported, s.runTotal);
    showEncodeOverall(u, overall, s, m.nowMs);
    return u;
}

Update encodePercent(State&, const RunMessage& m, UINT)
{
    Update u;
    if (m.l != 0) {
        const int p = int(unsigned(m.w) * 100u / unsigned(m.l));
        u.detailPos = p;
        u.detailText = RunText::text(QString::asprintf("%d%%", p));
    }
    return u;
}

// --- the DVD folder and the image

Update compileProgress(State&, const RunMessage& m, UINT)
{
    const encodeprogress::CompileProgress p = encodeprogress::ComputeCompileProgress(unsigned(m.w));
    Update u;
    u.detailPos = p.position;
    u.detailText = RunText::text(p.text);
    return u;
}

Update mkisoProgress(State&, const RunMessage& m, UINT)
{
    Update u;
    if (m.w <= 100)
        u.detailPos = int(m.w);
    return u;
}

// The image's size is known: the burn's share of the estimate starts.
Update mkisoSize(State& s, const RunMessage& m, UINT)
{
    Update u;
    u.discSizeMB = int(m.w >> 9);
    s.timeBeforeBurn = s.ElapsedMs(m.nowMs);
    s.burnStartMs = m.nowMs;
    u.status = RunText::id(IDS_WRITING_DVD_DATA);
    return u;
}

// --- the burn

Update recorderPercent(State&, const RunMessage& m, UINT)
{
    Update u;
    if (m.l > 0) {
        // A share done of a total (the engine posts percent of 100).
        const int p = int(std::min<qint64>(100, qint64(m.w) * 100 / qint64(m.l)));
        u.detailPos = p;
        u.detailText = RunText::text(QString::asprintf("%2d%%", p));
    }
    return u;
}

// The recorder and the image writer report written of total alike.
Update burnProgress(State& s, const RunMessage& m, UINT)
{
    Update u;
    const encodeprogress::BurnProgress p = encodeprogress::ComputeBurnProgress((long long)m.w, (long long)m.l);
    if (!p.accepted)
        return u;
    u.detailPos = p.detail.whole;
    u.detailText = RunText::text(p.detail.text());
    u.overallPos = p.overall.whole;
    u.overallText = RunText::text(p.overall.text());
    if (p.detail.whole > 0)
        u.estimateMs = unsigned(s.timeBeforeBurn + (m.nowMs - s.burnStartMs) * 100.0 / p.detail.whole);
    return u;
}

// The percents of an engine that posts them itself.
Update enginePercent(State&, const RunMessage& m, UINT)
{
    const int p = int(std::min<WPARAM>(m.w, 100));
    Update u;
    u.status = RunText::text(m.message == WM_BURN_WRITE_PROGRESS
                                 ? QStringLiteral("Writting disc in progress...")
                                 : QStringLiteral("Writting disc image file in progress..."));
    u.detailPos = p;
    u.overallPos = p;
    u.detailText = RunText::text(QString::asprintf("%d%%", p));
    u.overallText = u.detailText;
    return u;
}

// --- the end of a run

Update errorBox(State&, const RunMessage&, UINT id)
{
    Update u;
    u.errorBox = RunText::id(id);
    return u;
}

Update runFailed(State&, const RunMessage& m, UINT)
{
    RunFailure f = m.payload.canConvert<RunFailure>() ? m.payload.value<RunFailure>()
                                                      : RunFailure{RunText::id(UINT(m.l)), QString(), false};
    f.close = m.w != 0;
    Update u;
    u.failure = f;
    return u;
}

Update runFinished(State&, const RunMessage& m, UINT)
{
    Update u;
    u.finishedMs = unsigned(m.w);
    return u;
}

// --- the video-file, Blu-ray and web album runs

// Frames of the album at the project's rate, bytes of its file.
Update videoEncodeProgress(State& s, const RunMessage& m, UINT)
{
    Update u;
    const encodeprogress::VideoFramesProgress p =
        encodeprogress::ComputeVideoFramesProgress((long long)m.w, s.stageFrames, s.framesDone, s.runTotal);
    if (!p.accepted)
        return u;
    u.detailPos = p.album.whole;
    u.detailText = RunText::text(p.album.text());
    u.overallPos = p.overall.whole;
    u.overallText = RunText::text(p.overall.text());
    if (p.overall.whole > 0)
        u.timeLeftMs = unsigned(encodeprogress::TimeLeftMs(p.overall.whole, s.ElapsedMs(m.nowMs)));
    u.fileSizeText = RunText::text(encodeprogress::FormatFileSizeKb((long long)m.l));
    return u;
}

Update blurayFolderProgress(State&, const RunMessage& m, UINT)
{
    const int p = int(std::min<WPARAM>(m.w, 100));
    Update u;
    u.status = RunText::id(IDS_BLURAY_FOLDER_BEGIN);
    u.detailPos = p;
    u.detailText = RunText::text(QString::asprintf("%2d%%", p));
    return u;
}

Update videoEncodeDone(State& s, const RunMessage& m, UINT)
{
    Update u;
    u.runEnded = m.w != 0;
    if (m.w != 0) {
        u.overallPos = 100;
        u.overallText = RunText::text(QStringLiteral("100.00%"));
        u.finishedMs = s.ElapsedMs(m.nowMs);
    }
    return u;
}

Update webAlbumProgress(State&, const RunMessage& m, UINT)
{
    Update u;
    u.detailPos = int(std::min<WPARAM>(m.w, 100));
    return u;
}

Update webAlbumRunDone(State&, const RunMessage& m, UINT)
{
    Update u;
    u.runDone = m.w != 0;
    return u;
}

const Table& table()
{
    static const Table rows = {
        {WM_ENCODE_ALBUM_STARTED, albumStarted},
        {WM_ENCODE_STAGE_FRAMES, stageFrames},
        {WM_ENCODE_FRAMES_DONE, framesDone},
        {WM_ENCODE_FRAMES_BESIDE, framesBeside},
        {WM_ENCODE_PERCENT, encodePercent},
        {WM_MENU_ENCODE_PHASE, menuEncodePhase},
        {WM_COMPILE_STARTED, statusAndDetail, IDS_GENERATE_DVD_FOLDER},
        {WM_COMPILE_PROGRESS, compileProgress},
        {WM_COMPILE_DONE, statusOnly, IDS_WRITING_DISC},
        {WM_MKISO_PROGRESS, mkisoProgress},
        {WM_MKISO_SIZE, mkisoSize},
        {WM_RECORDER_FORMAT_BEGIN, statusOnly, IDS_FORMAT_BEGIN},
        {WM_RECORDER_FORMAT_DONE, statusOnly, IDS_FORMAT_DONE},
        {WM_RECORDER_PERCENT, recorderPercent},
        {WM_RECORDER_WRITING, statusOnly, IDS_RECORDER_WRITING},
        {WM_RECORDER_DONE, statusOnly, IDS_RECORDER_DONE},
        {WM_RECORDER_PROGRESS, burnProgress},
        {WM_RECORDER_FLUSH_CACHE, recorderFlush},
        {WM_RECORDER_CANCELLED, statusOnly, IDS_RUN_CANCELLED},
        {WM_RECORDER_CLOSE_PHASE, recorderClosePhase},
        {WM_RECORDER_PADDING, recorderPadding},
        {WM_IMAGE_WRITE_BEGIN, statusOnly, IDS_IMAGE_WRITE_BEGIN},
        {WM_IMAGE_WRITE_DONE, statusOnly, IDS_IMAGE_WRITE_DONE},
        {WM_IMAGE_WRITE_PROGRESS, burnProgress},
        {WM_IMAGE_WRITE_CANCELLED, statusOnly, IDS_IMAGE_WRITE_CANCELLED},
        {WM_MUX_ERROR, errorBox, IDS_MULTIPLEX_FAILED},
        {WM_MKISO_ERROR, errorBox, IDS_ISO_FAILED},
        {WM_DVD_RUN_FAILED, runFailed},
        {WM_RUN_FINISHED, runFinished},
        {WM_VIDEO_ENCODE_PROGRESS, videoEncodeProgress},
        {WM_BLURAY_FOLDER_PROGRESS, blurayFolderProgress},
        {WM_VIDEO_ENCODE_DONE, videoEncodeDone},
        {WM_WEBALBUM_PROGRESS, webAlbumProgress},
        {WM_WEBALBUM_RUN_DONE, webAlbumRunDone},
        {WM_BURN_CACHE_WAIT_BEGIN, engineStep},
        {WM_BURN_CACHE_WAIT_END, engineStep},
        {WM_BURN_SYNC_CACHE_BEGIN, engineStep},
        {WM_BURN_SYNC_CACHE_END, engineStep},
        {WM_BURN_FORMAT_PLUS_BEGIN, engineStep},
        {WM_BURN_FORMAT_PLUS_END, engineStep},
        {WM_BURN_FORMAT_MINUS_BEGIN, engineStep},
        {WM_BURN_FORMAT_MINUS_END, engineStep},
        {WM_BURN_WRITE_PROGRESS, enginePercent},
        {WM_BURN_IMAGE_PROGRESS, enginePercent},
    };
    return rows;
}

} // namespace runprogress


const std::vector<UINT>& CRunProgressModel::Messages()
{
    static const std::vector<UINT> messages = TableMessages(runprogress::table());
    return messages;
}

void CRunProgressModel::Start(unsigned runTotalFrames, unsigned nowMs)
{
    *this = CRunProgressModel();
    m_state.startMs = nowMs;
    m_state.runTotal = runTotalFrames;
}

RunDisplayUpdate CRunProgressModel::OnMessage(UINT message, WPARAM w, LPARAM l, const QVariant& payload,
                                              unsigned nowMs)
{
    return DecodeByTable(runprogress::table(), m_state, RunMessage{message, w, l, payload, nowMs});
}
