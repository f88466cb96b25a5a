#include "authoring/jobs/VcdProgressModel.h"

#include "authoring/jobs/MessageTable.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/messages/MessageIds.h"

#include <algorithm>

// Named, not anonymous: the two models' decoders share their names and may
// be compiled in one unit.
namespace vcdprogress {

using State = VcdProgressState;
using Update = VcdDisplayUpdate;
using Table = MessageTable<State, Update>;
constexpr auto statusOnly = &StatusOnly<State, Update>;

RunText tenths(const char* format, unsigned whole, unsigned tenth)
{
    return RunText::text(QString::asprintf(format, int(whole), int(tenth)));
}

// A step that shows no progress yet: the row's status (none for id 0) over
// an empty bar that asks to wait.
Update pleaseWait(State&, const RunMessage&, UINT id)
{
    Update u;
    if (id)
        u.status = RunText::id(id);
    u.barPos = 0;
    u.barText = RunText::text(QStringLiteral("Please Wait..."));
    return u;
}

// The run is over: the status says how, the bar goes and the button closes.
Update final(State& s, UINT statusId, QVariantList args, bool close)
{
    Update u;
    u.barVisible = false;
    u.status = RunText::id(statusId, std::move(args));
    u.done = true;
    u.showClose = close;
    s.done = true;
    return u;
}

Update runStatus(State&, const RunMessage& m, UINT)
{
    Update u;
    u.status = m.l ? RunText::id(UINT(m.w), {int(m.l)}) : RunText::id(UINT(m.w));
    return u;
}

Update menuPhotoProgress(State&, const RunMessage& m, UINT)
{
    const long long count = m.l > 0 ? m.l : 100;
    const long long n = (long long)m.w;
    const long long c = (n * 1000 + 1000) / count;
    Update u;
    u.status = RunText::id(IDS_VCD_ENCODE_PHOTOS);
    u.barText = tenths("%2d.%d%%", unsigned(c / 10), unsigned(c % 10));
    u.barPos = int((n * 100 + 100) / count);
    return u;
}

Update framesDone(State& s, const RunMessage& m, UINT)
{
    Update u;
    if (s.totalUnits == 0)
        return u;
    if (!s.svcd)
        ++s.unitsDone;
    else if (unsigned(m.w) > s.unitsDone)
        s.unitsDone = unsigned(m.w);
    const unsigned long long done = s.unitsDone;
    const unsigned a = unsigned(done * 100 / s.totalUnits);
    const unsigned tenth = unsigned(done * 1000 / s.totalUnits % 10);
    const unsigned shown = std::min(a, 100u);
    u.barPos = int(shown);
    u.barText = tenths("%d.%d%%", shown, a >= 100 ? 0 : tenth);
    return u;
}

Update encodePercent(State&, const RunMessage& m, UINT)
{
    Update u;
    if (m.l == 0)
        return u;
    const unsigned p = unsigned((unsigned long long)m.w * 100 / (unsigned long long)m.l);
    u.barPos = int(p);
    u.barText = RunText::text(QString::asprintf("%d%%", int(p)));
    return u;
}

Update burnPleaseWait(State&, const RunMessage&, UINT)
{
    Update u;
    u.barPos = 0;
    u.barText = RunText::id(IDS_VCD_PLEASE_WAIT);
    return u;
}

Update cdWriteProgress(State&, const RunMessage& m, UINT)
{
    const unsigned long long total = m.l ? (unsigned long long)m.l : 100;
    const unsigned long long c = ((unsigned long long)m.w * 1000 + 1000) / total;
    Update u;
    u.status = RunText::id(IDS_VCD_WRITING_CD);
    u.barVisible = true;
    u.barText = tenths("%d.%d%%", unsigned(c / 10), unsigned(c % 10));
    u.barPos = int(std::min<unsigned long long>(c / 10, 100));
    return u;
}

Update cdWriteDone(State& s, const RunMessage&, UINT)
{
    if (!s.shutdown)
        return final(s, IDS_VCD_CD_DONE, {}, true);
    Update u;
    u.barVisible = false;
    u.shutdown = true;
    u.done = true;
    s.done = true;
    return u;
}

Update cdWriteFailed(State& s, const RunMessage&, UINT)
{
    // The failure text is for the log; the user reads what to change.
    Update f = final(s, IDS_VCD_BURN_FAILED, {}, true);
    f.showHelpLink = true;
    return f;
}

Update imageSectors(State& s, const RunMessage& m, UINT)
{
    s.totalSectors = unsigned(m.w);
    return Update{};
}

Update imageProgress(State& s, const RunMessage&, UINT)
{
    const unsigned b = s.totalSectors ? unsigned((unsigned long long)s.imageSectors * 1000 / s.totalSectors) : 0;
    ++s.imageSectors;
    // The image's sectors also feed the CD writer when burning without
    // files; then the writer's own messages show the progress.
    Update u;
    u.status = RunText::id(IDS_VCD_IMAGE_WRITING);
    u.barPos = int(std::min(b / 10, 100u));
    u.barText = tenths("%d.%d%%", b / 10, b % 10);
    return u;
}

// The image files are written, but the run goes on: it reads the image back
// (and checks every track's pictures), or the writer writes the disc. Shown
// as the end, a Close pressed meanwhile cancelled the check, and a check that
// failed came after the success.
Update imageWritten(State& s, const RunMessage&, UINT)
{
    s.imageWritten = true;
    Update u;
    u.status = RunText::id(IDS_VCD_IMAGE_DONE, {s.cuePath});
    return u;
}

// The run has finished: without a disc to write, its end is the image.
Update runFinished(State& s, const RunMessage&, UINT)
{
    if (s.done || s.burning || !s.imageWritten)
        return Update{};
    return final(s, IDS_VCD_IMAGE_DONE, {s.cuePath}, true);
}

Update runError(State& s, const RunMessage&, UINT)
{
    return final(s, IDS_RUN_ERROR, {}, true);
}

Update runFailed(State& s, const RunMessage& m, UINT)
{
    Update f = final(s, IDS_RUN_ERROR, {}, true);
    if (m.payload.canConvert<RunFailure>()) {
        const RunFailure failure = m.payload.value<RunFailure>();
        if (!failure.message.isEmpty())
            f.status = failure.message;
        if (!failure.detail.isEmpty())
            f.failureDetail = failure.detail;
    }
    return f;
}

Update runAbort(State& s, const RunMessage&, UINT)
{
    Update u;
    u.closeWindow = true;
    u.done = true;
    s.done = true;
    return u;
}

const Table& table()
{
    static const Table rows = {
        {WM_RUN_STATUS, runStatus},
        {WM_MENU_ENCODE_BEGIN, pleaseWait, 57386},
        {WM_MENU_ENCODE_END, statusOnly, IDS_VCD_MENU_DONE},
        {WM_MENU_PHOTO_PROGRESS, menuPhotoProgress},
        {WM_ENCODE_FRAMES_DONE, framesDone},
        {WM_ENCODE_PERCENT, encodePercent},
        {WM_BURN_PLEASE_WAIT, burnPleaseWait},
        {WM_BURN_FLUSH_CACHE, pleaseWait, 57399},
        {WM_CDWRITE_INIT, pleaseWait, 57389},
        {WM_CDWRITE_LEADIN, pleaseWait, 57390},
        {WM_CDWRITE_PROGRESS, cdWriteProgress},
        {WM_CDWRITE_LEADOUT, pleaseWait, 57392},
        {WM_CDWRITE_DONE, cdWriteDone},
        {WM_CDWRITE_FAILED, cdWriteFailed},
        {WM_IMAGE_PROGRESS, imageProgress},
        {WM_IMAGE_WRITTEN, imageWritten},
        {WM_RUN_FINISHED, runFinished},
        {WM_RUN_ERROR, runError},
        {WM_RUN_ABORT, runAbort},
        {WM_DVD_RUN_FAILED, runFailed},
        {WM_VCD_IMAGE_SECTORS, imageSectors},
    };
    return rows;
}

} // namespace vcdprogress


const std::vector<UINT>& CVcdProgressModel::Messages()
{
    static const std::vector<UINT> messages = TableMessages(vcdprogress::table());
    return messages;
}

void CVcdProgressModel::Start(bool svcd, unsigned totalUnits, const QString& cuePath, bool imageFiles, bool burning)
{
    *this = CVcdProgressModel();
    m_state.svcd = svcd;
    m_state.totalUnits = totalUnits;
    m_state.cuePath = cuePath;
    m_state.imageFiles = imageFiles;
    m_state.burning = burning;
}

VcdDisplayUpdate CVcdProgressModel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    return DecodeByTable(vcdprogress::table(), m_state, RunMessage{message, wParam, lParam, payload, 0});
}
