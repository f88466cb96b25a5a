#include "authoring/encode/VcdEncodeRun.h"

#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/EncodedSources.h"
#include "authoring/encode/MenuStage.h"
#include "authoring/encode/RunTools.h"
#include "authoring/encode/VcdDiscLayout.h"
#include "authoring/encode/VcdMenuStills.h"
#include "authoring/encode/VcdStills.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/sync/EventRelay.h"
#include "platform/burn/CdDaoWriter.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/PumpingWait.h"
#include "platform/vcd/VcdData.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

unsigned vcdTickCount()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool isSvcd(const CDVDProject& project)
{
    return project.GetOutputDiscFormat() == 2;
}

} // namespace

CVcdEncodeRun::CVcdEncodeRun(CDVDProject& project, IRunHandler& handler)
    : CRun(project, handler, DvdEncodeGuard(), "VCD")
{
}

CVcdEncodeRun::~CVcdEncodeRun()
{
    stopAndJoin();
}

QStringList CVcdEncodeRun::requiredTools() const
{
    QStringList tools = VcdRunTools(isSvcd(m_project));
    if ((m_job.outputFlags & VcdOutputBurn) && m_job.writer)
        tools << m_job.writer->Programs();
    return tools;
}

void CVcdEncodeRun::onStart()
{
    m_job.window = m_notify;
    // Picked here, on the starting thread where the program's menu lives, so
    // the worker reads only its own copy.
    m_menuTemplate = MenuTemplateForRun(m_project, m_maySwitchMenu);
}

unsigned CVcdEncodeRun::TotalWorkUnits(const CDVDProject& project, int albumsPerPage)
{
    const int pages =
        VcdMenuPageCount(int(VcdMenuAlbums(VcdAlbumShapes(project), isSvcd(project)).size()), albumsPerPage);
    if (!isSvcd(project))
        return unsigned(std::max(0, project.GetTotalImages()) * 2 + pages);
    return unsigned(std::max(0, project.GetTotalFrames()) + 2 * pages);
}

void CVcdEncodeRun::failed(const RunText& message, const QString& detail)
{
    postFailure(message, detail, false);
}

bool CVcdEncodeRun::encodeAlbums()
{
    const bool svcd = isSvcd(m_project);
    const int engineFlag = CDVDProject::GetEmVideoEncodeEngine() == 1 ? 0 : 1;
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(m_project);
    unsigned framesBefore = 0;
    m_random.Seed(m_project);
    for (int i = 0; i < m_project.GetAlbumCount(); ++i) {
        if (m_state.isCancelled())
            return false;
        CDVDAlbumBase* album = m_project.GetAlbum(i);
        const unsigned seed = m_random.NextAlbumSeed();
        m_notify.Post(WM_RUN_STATUS, IDS_VCD_ENCODE_ALBUM, LPARAM(i + 1));
        const unsigned frames = unsigned(PlanAlbumStream(*album, format).frames);
        QString failure;
        if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album)) {
            if (!svcd) {
                VcdStillContext ctx;
                ctx.cancel = &m_state.cancelEvent;
                ctx.notify = m_notify;
                if (!EncodeVcdStillAlbum(i, photos, ctx)) {
                    if (!ctx.cancelled)
                        failed(RunText::id(IDS_RUN_ERROR), QStringLiteral("album %1: %2").arg(i + 1).arg(ctx.failure));
                    return false;
                }
            } else {
                // A stream this album has from a DVD run (720 wide, AC-3)
                // is no Super Video CD stream: the shape tells.
                const AlbumStreamShape shape = AlbumStreamShapeFor(*album, m_project);
                QString why;
                if (AlbumNeedsEncoding(*album, shape, &why)) {
                    LogPrintf("Album no. %d is encoded: %s", i + 1, qUtf8Printable(why));
                    AlbumEncodeContext ctx;
                    ctx.cancelEvent = &m_state.cancelEvent;
                    ctx.seed = seed;
                    ctx.progress = [this, framesBefore](int done) {
                        m_notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(framesBefore + unsigned(done)));
                    };
                    int written = 0;
                    if (!EncodePhotoAlbumForDvd(photos, &written, engineFlag, ctx) || !written) {
                        if (!ctx.cancelled)
                            failed(ctx.failureStringId ? RunText::id(ctx.failureStringId) : RunText::id(IDS_RUN_ERROR),
                                   QStringLiteral("album %1: %2").arg(i + 1).arg(ctx.failureText));
                        return false;
                    }
                    RecordEncodedAlbum(*album, shape);
                    album->Put_bEncodeDirty(FALSE);
                    if (!m_handler.SaveProjectQuiet())
                        m_saveFailed = true;
                }
            }
            m_notify.Post(WM_RUN_STATUS, IDS_VCD_ALBUM_DONE, LPARAM(i + 1));
        } else if (svcd && album->IsMovieAlbum()) {
            AlbumEncodeContext ctx;
            ctx.cancelEvent = &m_state.cancelEvent;
            ctx.progress = [this, framesBefore](int done) {
                m_notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(framesBefore + unsigned(done)));
            };
            int written = 0;
            if (!EncodeVideoAlbum(album, &written, 0, ctx) || !written) {
                if (!ctx.cancelled)
                    failed(ctx.failureStringId ? RunText::id(ctx.failureStringId) : RunText::id(IDS_RUN_ERROR),
                           QStringLiteral("album %1: %2").arg(i + 1).arg(ctx.failureText));
                return false;
            }
            // The stream base ".mpg" is this disc's now: a DVD run must not
            // take it for its own.
            RecordEncodedAlbum(*album, AlbumStreamShapeFor(*album, m_project));
        }
        framesBefore += frames;
        if (svcd)
            m_notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(framesBefore));
    }
    return true;
}

void CVcdEncodeRun::tellAlbumsLeftOff(const std::vector<int>& menuAlbums)
{
    QStringList names;
    for (int a = 0; a < m_project.GetAlbumCount(); ++a)
        if (std::find(menuAlbums.begin(), menuAlbums.end(), a) == menuAlbums.end())
            names << QStringLiteral("%1. %2").arg(a + 1).arg(m_project.GetAlbum(a)->Get_strAlbumName());
    if (names.isEmpty())
        return;
    LogPrintf("Left off the Video CD and its menu: %s", qUtf8Printable(names.join(QStringLiteral(", "))));
    m_handler.Ask(RunText::id(IDS_VCD_ALBUMS_LEFT_OFF, {names.join(QLatin1Char('\n'))}), MB_OK | MB_ICONINFORMATION);
}

void CVcdEncodeRun::removeSegments()
{
    // The segments are made anew by every run: none is left behind.
    const QString work = m_project.Get_strTempFilePath();
    const int pages = VcdMenuPageCount(m_project.GetAlbumCount(), m_job.albumsPerPage); // the most there can be
    for (int p = 1; p <= pages; ++p)
        QFile::remove(VcdMenuSegmentPath(work, p));
    for (int a = 0; a < m_project.GetAlbumCount(); ++a)
        if (auto* photos = dynamic_cast<CDVDAlbumImage*>(m_project.GetAlbum(a)))
            for (int k = 1; k <= photos->GetDVDImageCount(); ++k)
                QFile::remove(VcdStillSegmentPath(work, a + 1, k));
}

void CVcdEncodeRun::run()
{
    const unsigned start = vcdTickCount();
    const bool svcd = isSvcd(m_project);
    m_saveFailed = false;
    auto end = [this](Outcome outcome) {
        removeSegments();
        if (m_saveFailed)
            m_project.Put_bDirty(TRUE);
        CRun::end(m_state.isCancelled() ? Outcome::Cancelled : outcome);
    };

    m_notify.Post(WM_RUN_STATUS, IDS_VCD_ENCODE_IMAGES, 0);
    const std::vector<int> menuAlbums = VcdMenuAlbums(VcdAlbumShapes(m_project), svcd);
    tellAlbumsLeftOff(menuAlbums);

    // The menu pages need the template and the albums' names and photos,
    // none of the albums' stills or streams: they are made beside the
    // albums (half a second of one processor a page, which the layout would
    // otherwise wait for). They stop with the run, and when an album fails.
    // Asked on this thread first: the first ask makes and locks the work
    // folder, which both threads then only read.
    m_project.Get_strTempFilePath();
    qfu::ManualResetEvent menuStop;
    CEventRelay menuCancel(&m_state.cancelEvent, menuStop);
    VcdStillContext menu;
    menu.cancel = &menuStop;
    menu.notify = m_notify;
    const int pages = VcdMenuPageCount(int(menuAlbums.size()), m_job.albumsPerPage);
    LogPrintf("The disc menu: %d page(s) as stills, beside the albums", pages);
    int menuOk = 0;
    std::thread menuThread([&] {
        menuOk = EncodeVcdMenuPages(&m_project, svcd, menuAlbums, pages, m_menuTemplate, menu);
        LogPrintf("The disc menu's stills are made");
    });
    if (!encodeAlbums()) {
        menuStop.set();
        menuThread.join();
        end(Outcome::Failed);
        return;
    }
    m_notify.Post(WM_RUN_STATUS, 57408, 0);

    m_notify.Post(WM_MENU_ENCODE_BEGIN);
    menuThread.join();
    m_notify.Post(WM_MENU_ENCODE_END);
    if (!menuOk) {
        // A disc without its menu is no finished disc: said, not hidden.
        if (!menu.cancelled)
            failed(RunText::id(IDS_RUN_ERROR), QStringLiteral("the disc menu: %1").arg(menu.failure));
        end(Outcome::Failed);
        return;
    }

    LogPrintf("Laying the disc out");
    const VcdLayoutResult layout = BuildVcdDiscImage(m_project, m_job, svcd, m_handler, &m_state.cancelEvent);
    if (layout.cancelled || m_state.isCancelled()) {
        end(Outcome::Cancelled);
        return;
    }
    if (layout.result != 1) {
        if (layout.result == 0 || layout.failure.message.isEmpty()) {
            // The user was told already (a file that cannot be read, a disc
            // the writer gave up on): the window says the run ended.
            recordFailure(layout.failure.message, layout.failure.detail, layout.failure.close);
            settleOutcome(Outcome::Failed);
            if (!layout.failure.message.isEmpty())
                m_notify.Post(WM_RUN_ERROR);
            if (layout.result == 0)
                m_notify.Post(WM_RUN_ABORT);
        } else {
            // The cause (a full disk, a stream the image could not take)
            // goes to the window with the failure, not only to the log.
            postFailure(layout.failure.message, layout.failure.detail, false);
        }
        end(Outcome::Failed);
        return;
    }
    settleOutcome(Outcome::Finished);
    m_notify.Post(WM_RUN_FINISHED, WPARAM(vcdTickCount() - start));
    end(Outcome::Finished);
    LogPrintf("The %s run ended after %u ms", svcd ? "SVCD" : "VCD", vcdTickCount() - start);
}
