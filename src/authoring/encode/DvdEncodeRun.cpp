#include "authoring/encode/DvdEncodeRun.h"

#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/DVDAuthorXML.h"
#include "authoring/encode/DvdCompileAhead.h"
#include "authoring/encode/DvdCopies.h"
#include "authoring/encode/DvdFolderBurner.h"
#include "authoring/encode/EncodedSources.h"
#include "authoring/encode/IsoImageStage.h"
#include "authoring/encode/MenuStage.h"
#include "authoring/encode/RunRandom.h"
#include "authoring/encode/RunTools.h"
#include "authoring/encode/WorkRoom.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/burn/BurnEngine.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "mediaplatform/encoding/DVDCompile.h"
#include "platform/sync/EventRelay.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/PumpingWait.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

unsigned tickCount()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// "A DVD-Video disc holds at most %d titles ..." (the album count follows).
constexpr UINT kTooManyTitlesStringId = 62001;
// "The work folder %s has %d MB free, but this disc needs about %d MB ...".
constexpr UINT kWorkRoomStringId = 62037;

const char* kindName(const CDVDAlbumBase& album)
{
    return album.IsMovieAlbum() ? "video" : "photo";
}

} // namespace

struct CDvdEncodeRun::AlbumJob {
    int index = 0;
    CDVDAlbumBase* album = nullptr;
    int plannedFrames = 0;
    AlbumStreamShape shape;
    AlbumEncodeContext context;
    int written = 0;
    int result = 0;
    std::atomic<int> frames{0};
    std::atomic<bool> finished{false};
    qfu::ManualResetEvent done;
    std::thread thread;
};

CDvdEncodeRun::CDvdEncodeRun(CDVDProject& project, IRunHandler& handler)
    : CRun(project, handler, DvdEncodeGuard(), "DVD")
{
}

CDvdEncodeRun::~CDvdEncodeRun()
{
    stopAndJoin();
}

unsigned CDvdEncodeRun::TotalFrames(const CDVDProject& project)
{
    // A disc with a menu plays its pages too.
    const unsigned menu = project.GetOptionsData()->bUseDVDMenu ? MenuStageFrames(project) : 0;
    return menu + unsigned(std::max(0, project.GetTotalFrames()));
}

QStringList CDvdEncodeRun::requiredTools() const
{
    return DvdRunTools(m_folderBurner == nullptr);
}

void CDvdEncodeRun::onStart()
{
    // Picked here, on the starting thread where the program's menu lives, so
    // the worker reads only its own copy.
    m_menuTemplate.reset();
    if (m_project.GetOptionsData()->bUseDVDMenu)
        m_menuTemplate = MenuTemplateForRun(m_project, true);
}

void CDvdEncodeRun::failed(const RunText& message, const QString& detail, bool close)
{
    postFailure(message, detail, close);
}

void CDvdEncodeRun::postStageFrames(unsigned stageFrames, unsigned framesDone)
{
    m_notify.Post(WM_ENCODE_STAGE_FRAMES, WPARAM(stageFrames), LPARAM(framesDone));
}

void CDvdEncodeRun::postAlbumStageEnd()
{
    std::lock_guard lock(m_menuFramesLock);
    m_albumStageOver = true;
    postStageFrames(0, m_albumFrames + m_menuFramesBeside);
}

void CDvdEncodeRun::postMenuFramesBeside(unsigned frames)
{
    std::lock_guard lock(m_menuFramesLock);
    if (m_albumStageOver || frames == 0)
        return;
    m_menuFramesBeside = frames;
    m_notify.Post(WM_ENCODE_FRAMES_BESIDE, WPARAM(frames));
}

void CDvdEncodeRun::saveProject()
{
    if (!m_handler.SaveProjectQuiet()) {
        LogError("Saving the project after an encoded album failed.");
        m_saveFailed = true;
    }
}

void CDvdEncodeRun::endEarly()
{
    m_ahead.reset();
    if (m_saveFailed)
        m_project.Put_bDirty(TRUE);
    end(m_state.isCancelled() ? Outcome::Cancelled : Outcome::Failed);
}

void CDvdEncodeRun::run()
{
    m_startTick = tickCount();

    const QString temp = m_project.Get_strTempFilePath();
    LogPrintf("Temporary Folder: %s", qUtf8Printable(temp));
    const QString dvdXml = temp + QStringLiteral("dvd.xml");
    m_dvdXml = dvdXml;
    m_dvdFolder = temp + QStringLiteral("DVD_Folder");
    LogPrintf("Remove old dvd folder.");
    CDVDProject::RemoveAllDirectoriesZW(m_dvdFolder);
    m_saveFailed = false;
    m_totalMpegBytes = 0;
    m_imageFile = GetOptionsText(m_project.GetOptionsData()->szImageFile);

    MenuStageResult menu;
    if (!checkLayoutAndRoom() || !encodeAlbumsAndMenu(menu) || !compileFolder(menu, dvdXml) || !burnStage()) {
        endEarly();
        return;
    }
    if (m_saveFailed)
        m_project.Put_bDirty(TRUE);
    end(Outcome::Finished);
}

bool CDvdEncodeRun::checkLayoutAndRoom()
{
    // A layout the disc format cannot take is refused before anything is
    // encoded in vain (dvdauthor would find it only after every album).
    if (const int albums = m_project.GetAlbumCount(); albums > kMaxDvdTitles) {
        failed(RunText::id(kTooManyTitlesStringId, {kMaxDvdTitles, albums}),
               QStringLiteral("%1 albums, but a DVD-Video disc holds at most %2 titles").arg(albums).arg(kMaxDvdTitles));
        return false;
    }

    // Which albums are made again, and whether their streams, the DVD folder
    // and the image fit the disk: asked before any work is spent.
    m_encode.clear();
    for (int i = 0; i < m_project.GetAlbumCount(); ++i) {
        const CDVDAlbumBase* album = m_project.GetAlbum(i);
        QString why;
        const bool encode = (album->IsImageAlbum() || album->IsMovieAlbum())
                            && AlbumNeedsEncoding(*album, AlbumStreamShapeFor(*album, m_project), &why);
        if (encode)
            LogPrintf("Album no. %d is encoded: %s", i + 1, qUtf8Printable(why));
        m_encode << encode;
    }
    const WorkRoom room = DvdRunWorkRoom(m_project, m_encode, m_imageFile);
    if (!room.enough()) {
        const int freeMB = int(room.free / (1024 * 1024));
        const int neededMB = int((room.needed + 1024 * 1024 - 1) / (1024 * 1024));
        LogPrintf("The work folder %s has %d MB free; the run needs about %d MB", qUtf8Printable(room.folder),
                  freeMB, neededMB);
        if (m_handler.Ask(RunText::id(kWorkRoomStringId, {room.folder, freeMB, neededMB}),
                          MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
            m_state.cancelEvent.set();
            return false;
        }
    }
    return true;
}

bool CDvdEncodeRun::encodeAlbumsAndMenu(MenuStageResult& menu)
{
    EncodeRunState& s = m_state;
    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    // The disc menu needs its template, the album list and its music, none
    // of the albums' streams: it is made beside the album encodes instead of
    // after the last of them, from the moment the first album has drawn its
    // first frame (m_firstFrameDrawn). Its frames count when it is done (or
    // once the albums are, when it ends after them); it stops with the run,
    // and when an album fails.
    const unsigned menuFrames =
        opt->bUseDVDMenu && m_menuTemplate ? MenuStageFrames(m_project, *m_menuTemplate) : 0;
    qfu::ManualResetEvent menuStop;
    CEventRelay menuCancel(&s.cancelEvent, menuStop);
    m_firstFrameDrawn.reset();
    CEventRelay menuStartOnStop(&menuStop, m_firstFrameDrawn);
    std::thread menuThread;
    m_menu = &menu;
    m_menuDone.reset();
    {
        std::lock_guard lock(m_menuFramesLock);
        m_albumStageOver = false;
        m_menuFramesBeside = 0;
    }
    if (opt->bUseDVDMenu) {
        LogPrintf("Use DVD Menu to organize DVD disc, Play Slideshow After playing menu: %d",
                  opt->bPlaySlideshowAfterPlayingMenu);
        if (m_menuTemplate)
            menuThread = std::thread([this, &menu, &menuStop, menuFrames] {
                m_firstFrameDrawn.wait();
                menu = RunMenuStage(&m_project, *m_menuTemplate, m_notify, &menuStop, false);
                if (menu.ok)
                    postMenuFramesBeside(menuFrames);
                m_menuDone.set();
            });
        else
            menu.failure = QStringLiteral("no disc menu template can be read");
    }
    if (!menuThread.joinable())
        m_menuDone.set();
    const bool albumsEncoded = encodeAlbums();
    m_firstFrameDrawn.set();
    if (!albumsEncoded)
        menuStop.set();
    if (menuThread.joinable()) {
        // A menu still being made after the albums is the stage now; its
        // pages count in the overall bar once it is made (it posts no
        // frames of its own).
        bool toldBeside = false;
        {
            std::lock_guard lock(m_menuFramesLock);
            toldBeside = m_menuFramesBeside > 0;
        }
        if (albumsEncoded && !toldBeside)
            postStageFrames(menuFrames, m_albumFrames);
        menuThread.join();
        if (albumsEncoded && !toldBeside && menu.ok && menuFrames > 0)
            m_notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(menuFrames));
    }
    if (!albumsEncoded)
        return false;

    if (opt->bUseDVDMenu) {
        if (!menu.ok && !s.isCancelled()) {
            // A menu that could not be made is a failed run, never a disc
            // that quietly lacks the menu the user set up.
            const QString detail = QStringLiteral("Encoding the disc menu failed: %1").arg(menu.failure);
            failed(RunText::id(IDS_RUN_ERROR_INFO, {detail}), detail);
            return false;
        }
    } else {
        LogPrintf("Do not Use DVD Menu to organize DVD disc");
    }
    postStageFrames(0, m_albumFrames + menuFrames);
    for (const DVDAuthorMenuPage& page : menu.pages)
        m_totalMpegBytes += QFileInfo(page.file).size();
    if (s.isCancelled())
        return false;
    if (menu.encoded) {
        m_project.Put_bMenuEncodeDirty(FALSE);
        saveProject();
    }
    return true;
}

bool CDvdEncodeRun::compileFolder(const MenuStageResult& menu, const QString& dvdXml)
{
    EncodeRunState& s = m_state;
    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    m_notify.Post(WM_COMPILE_STARTED);
    int compiled = -1;
    if (m_ahead) {
        // Begun beside the last album: only its end is left.
        m_notify.Post(WM_COMPILE_PROGRESS, 0, 0);
        QString why;
        if (m_ahead->Finish(&why)) {
            compiled = 0;
            LogPrintf("The DVD folder was compiled while the last album was multiplexed.");
            m_notify.Post(WM_COMPILE_PROGRESS, 10000, 0);
        } else if (!s.cancelEvent.isSet()) {
            LogPrintf("The DVD folder is compiled again from the streams: %s", qUtf8Printable(why));
        }
        m_ahead.reset();
    }
    QString compileError;
    if (compiled != 0 && !s.cancelEvent.isSet()) {
        QString why;
        if (!writeAuthoringFile(menu, dvdXml, &why)) {
            // A work folder whose disk filled with the albums says so.
            const QString full = FullDiskNote(m_project.Get_strTempFilePath(), m_totalMpegBytes);
            failed(RunText::id(IDS_COMPILE_FAILED), QStringLiteral("cannot write %1: %2").arg(dvdXml, why)
                                                        + (full.isEmpty() ? QString() : QStringLiteral("; ") + full));
            return false;
        }
        LogPrintf("dvd compiling started...");
        compiled = fnDVDCompile(dvdXml, m_dvdFolder, &s.cancelEvent, WM_COMPILE_PROGRESS, m_notify, m_totalMpegBytes,
                                0, &compileError);
    }
    if (compiled == -1) {
        if (!s.cancelEvent.isSet()) {
            LogPrintf("dvd compiling failed");
            // The DVD folder takes as much again as the streams.
            const QString full = FullDiskNote(m_project.Get_strTempFilePath(), m_totalMpegBytes);
            failed(RunText::id(IDS_COMPILE_FAILED), full.isEmpty() ? compileError : compileError + "; " + full);
        }
        return false;
    }
    LogPrintf("dvd compiling finished successfully");
    if (s.cancelEvent.isSet()) {
        LogPrintf("User cancelled the operation.");
        return false;
    }
    if (opt->bDeleteTempFiles)
        CZwQuery::DeleteFileFromFileName(dvdXml, 1);
    CDVDProject::CloseFilesAllDirectoriesZW(m_dvdFolder);
    m_notify.Post(WM_COMPILE_DONE, WPARAM(m_project.GetAlbumCount()));
    return true;
}

bool CDvdEncodeRun::writeAuthoringFile(const MenuStageResult& menu, const QString& dvdXml, QString* why,
                                      int streamAlbum, const QString& streamFile)
{
    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    CDVDAuthorXML xml(&m_project);
    xml.Put_nMenuAlbumButtonCount(menu.albumButtonsPerPage);
    if (opt->bUseDVDMenu)
        xml.SetMenuPages(menu.pages, opt->bPlaySlideshowAfterPlayingMenu != 0);
    if (streamAlbum >= 0)
        xml.SetAlbumStreamFile(streamAlbum, streamFile);
    LogPrintf("Writing dvd compiling XML files.");
    return xml.WriteDVDAuthorXMLFile(dvdXml, opt->nPlaybackMode, why);
}

void CDvdEncodeRun::maybeCompileAhead(const AlbumJob& last)
{
    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    // Not before the first photo (it would share the processors with it),
    // and only with the menu's pages known.
    if (m_aheadTried || !m_compileAhead || !m_firstFrameDrawn.isSet() || !m_menuDone.isSet()
        || (opt->bUseDVDMenu && !m_menu->ok))
        return;
    m_aheadTried = true;
    const QString fifo =
        CDVDProject::GetPipePath(QStringLiteral("tarv_wmq_dvdauthor_pp"), m_project.Get_strTempFilePath());
    QString why;
    if (!writeAuthoringFile(*m_menu, m_dvdXml, &why, last.index, fifo)) {
        LogPrintf("The DVD folder waits for the last album: %s", qUtf8Printable(why));
        return;
    }
    LogPrintf("DVD folder compiled beside album no. %d, its stream read as it is multiplexed", last.index + 1);
    m_ahead = std::make_unique<CDvdCompileAhead>(m_dvdXml, m_dvdFolder, fifo,
                                                 last.album->Get_strEncodeFileAllName() + QStringLiteral(".mpg"),
                                                 &m_state.cancelEvent);
}

bool CDvdEncodeRun::encodeAlbums()
{
    EncodeRunState& s = m_state;
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(m_project);
    const int engineFlag = CDVDProject::GetEmVideoEncodeEngine() == 1 ? 0 : 1;

    std::vector<std::unique_ptr<AlbumJob>> jobs;
    unsigned skippedFrames = 0, stageFrames = 0;
    m_aheadTried = false;
    // Every album draws its seed, encoded or not, so an album's show does not
    // depend on which others are reused.
    m_random.Seed(m_project);
    for (int i = 0; i < m_project.GetAlbumCount(); ++i) {
        CDVDAlbumBase* album = m_project.GetAlbum(i);
        const unsigned seed = m_random.NextAlbumSeed();
        if (!album->IsImageAlbum() && !album->IsMovieAlbum())
            continue;
        const int frames = PlanAlbumStream(*album, format).frames;
        if (m_encode.value(i)) {
            const AlbumStreamShape shape = AlbumStreamShapeFor(*album, m_project);
            auto job = std::make_unique<AlbumJob>();
            job->index = i;
            job->album = album;
            job->plannedFrames = frames;
            job->shape = shape;
            job->context.seed = seed;
            stageFrames += unsigned(frames);
            jobs.push_back(std::move(job));
        } else {
            m_notify.Post(WM_ENCODE_ALBUM_STARTED, WPARAM(i));
            LogPrintf("Smart encoding for album(%s) no. %d", kindName(*album), i + 1);
            skippedFrames += unsigned(frames);
        }
    }
    postStageFrames(stageFrames, skippedFrames);

    // Every album of the stage stops on the run's cancel and when one fails.
    qfu::ManualResetEvent albumsStop;
    CEventRelay relay(&s.cancelEvent, albumsStop);
    // The albums after the first start once it has drawn its first frame (or
    // ended, or the stage stopped): started beside it, their first photos
    // shared the processors with its first and delayed it on a busy machine.
    qfu::ManualResetEvent othersMayStart;
    CEventRelay othersOnFirstFrame(&m_firstFrameDrawn, othersMayStart);
    CEventRelay othersOnStop(&albumsStop, othersMayStart);
    std::atomic<int> lastPosted{0};
    auto report = [&jobs, &lastPosted, this] {
        int sum = 0;
        for (const auto& j : jobs)
            sum += j->finished.load() ? j->plannedFrames : std::min(j->frames.load(), j->plannedFrames);
        int seen = lastPosted.load();
        while (sum > seen) {
            if (lastPosted.compare_exchange_weak(seen, sum)) {
                m_notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(sum));
                break;
            }
        }
    };

    const int cores = std::max(1, QThread::idealThreadCount());
    const int parallel = std::clamp(m_parallel > 0 ? m_parallel : cores / 3, 1, std::max<int>(1, int(jobs.size())));
    const int renderThreads = std::max(1, cores / parallel - 1);
    size_t next = 0, running = 0;
    AlbumJob* failedJob = nullptr;
    std::vector<qfu::ManualResetEvent*> doneEvents;
    for (const auto& j : jobs)
        doneEvents.push_back(&j->done);
    doneEvents.push_back(&albumsStop);
    // The folder's compile may start beside the last album once these are.
    doneEvents.push_back(&m_firstFrameDrawn);
    doneEvents.push_back(&m_menuDone);
    qfu::EventChangeSignal changed(doneEvents);
    std::vector<bool> collected(jobs.size(), false);
    size_t collectedCount = 0;

    while (collectedCount < jobs.size()) {
        const unsigned seen = changed.generation();
        while (!albumsStop.isSet() && running < size_t(parallel) && next < jobs.size()) {
            AlbumJob* job = jobs[next++].get();
            ++running;
            m_notify.Post(WM_ENCODE_ALBUM_STARTED, WPARAM(job->index));
            LogPrintf("Encode album(%s) no. %d start...", kindName(*job->album), job->index + 1);
            job->context.cancelEvent = &albumsStop;
            job->context.renderThreads = renderThreads;
            job->context.cores = std::max(1, cores / parallel);
            job->context.pieces = m_pieces;
            job->context.firstFrameDrawn = &m_firstFrameDrawn;
            job->context.progress = [job, &report](int frames) {
                job->frames = frames;
                report();
            };
            const bool leads = next == 1;
            job->thread = std::thread([this, job, engineFlag, leads, &othersMayStart] {
                if (!leads)
                    othersMayStart.wait();
                if (job->album->IsImageAlbum())
                    job->result = EncodePhotoAlbumForDvd(static_cast<CDVDAlbumImage*>(job->album), &job->written,
                                                         engineFlag, job->context);
                else
                    job->result = EncodeVideoAlbumForDvd(job->album, &job->written, job->context);
                if (leads)
                    m_firstFrameDrawn.set();
                job->done.set();
            });
        }
        // Albums never started once the stage stops count as collected.
        if (albumsStop.isSet())
            while (next < jobs.size()) {
                collected[next++] = true;
                ++collectedCount;
            }
        bool progressed = false;
        for (size_t i = 0; i < jobs.size(); ++i) {
            AlbumJob* job = jobs[i].get();
            if (collected[i] || !job->done.isSet())
                continue;
            job->thread.join();
            collected[i] = true;
            ++collectedCount;
            --running;
            progressed = true;
            if (job->result == 1) {
                job->finished = true;
                report();
                LogPrintf("Encode album(%s) no. %d finished successfully.", kindName(*job->album), job->index + 1);
                if (job->written) {
                    job->album->Put_bEncodeDirty(FALSE);
                    RecordEncodedAlbum(*job->album, job->shape);
                    saveProject();
                }
            } else if (!job->context.cancelled && !failedJob) {
                failedJob = job;
                albumsStop.set();
            }
        }
        if (!failedJob && !albumsStop.isSet() && next == jobs.size() && collectedCount + 1 == jobs.size())
            for (size_t i = 0; i < jobs.size(); ++i)
                if (!collected[i])
                    maybeCompileAhead(*jobs[i]);
        if (!progressed && collectedCount < jobs.size())
            changed.waitPast(seen, 200);
    }

    for (int i = 0; i < m_project.GetAlbumCount(); ++i)
        m_totalMpegBytes += m_project.GetAlbum(i)->Get_llMpegSize();
    m_albumFrames = skippedFrames + stageFrames;
    postAlbumStageEnd();

    if (failedJob) {
        QString detail = QStringLiteral("Encoding album no. %1 failed: %2")
                             .arg(failedJob->index + 1)
                             .arg(failedJob->context.failureText);
        // A write that failed for want of room says so, whatever the tool
        // made of it (a short stream, a broken multiplex).
        const QString full = FullDiskNote(m_project.Get_strTempFilePath(),
                                          2 * EstimatedStreamBytes(*failedJob->album, m_project));
        if (!full.isEmpty())
            detail += QStringLiteral("; ") + full;
        LogError("%s", qUtf8Printable(detail));
        if (failedJob->context.failureStringId)
            failed(RunText::id(failedJob->context.failureStringId), detail);
        else
            failed(RunText::id(IDS_RUN_ERROR_INFO, {detail}), detail);
        return false;
    }
    return !s.cancelEvent.isSet();
}

bool CDvdEncodeRun::burnStage()
{
    EncodeRunState& s = m_state;
    _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    if (m_folderBurner) {
        const DvdCopiesEnd end = RunFolderBurnerCopies(opt, *m_folderBurner, m_dvdFolder, [this](const QString& text) {
            return m_state.isCancelled() ? IDCANCEL : m_handler.Ask(RunText::text(text), MB_OKCANCEL);
        });
        if (end != DvdCopiesEnd::Finished)
            return false;
        m_notify.Post(WM_RUN_FINISHED, WPARAM(tickCount() - m_startTick));
        return true;
    }
    if (m_treeBurner) {
        LogPrintf(" ========= Burn DVD with integrated burning engine ===== ");
        const unsigned start = tickCount();
        DvdTreeStageHooks hooks;
        hooks.prompt = [this](const QString& text) {
            return m_state.isCancelled() ? IDCANCEL : m_handler.Ask(RunText::text(text), MB_OKCANCEL);
        };
        hooks.showError = [this](const QString& text) {
            if (!m_state.isCancelled())
                m_handler.Ask(RunText::text(text), MB_OK | MB_ICONERROR);
        };
        const QString image = opt->bCreateImageFile ? m_imageFile : QString();
        if (RunTreeBurnerStage(opt, *m_treeBurner, m_dvdFolder, image, hooks) != DvdCopiesEnd::Finished)
            return false;
        m_notify.Post(WM_RUN_FINISHED, WPARAM(tickCount() - start));
        return true;
    }
    if (opt->nCopies < 1)
        opt->nCopies = 1;
    LogPrintf(" ========= Burn DVD with Tarvindo burning engine ===== ");
    QString burner;
    if (m_burnEngine && m_burnEngine->GetWorkingBurnerName(burner))
        LogPrintf("DVD Burner : %s", qUtf8Printable(burner));
    LogPrintf("Burn DVD folder to disc....");
    LogPrintf("Options data:");
    LogPrintf("\toptRecorderData.bOutputBurnDVD = %d", opt->bOutputBurnDVD);
    LogPrintf("\toptRecorderData.nCopies = %d", opt->nCopies);
    LogPrintf("\toptRecorderData.nSimulateWriting = %d", opt->nSimulateWriting);
    if (opt->bOutputBurnDVD && !m_burnEngine) {
        failed(RunText::id(IDS_RUN_NO_DVD_WRITER), QStringLiteral("no burning engine"));
        return false;
    }
    if (!opt->bOutputBurnDVD && (!opt->bCreateImageFile || m_imageFile.isEmpty())) {
        failed(RunText::id(opt->bCreateImageFile ? IDS_RUN_NO_IMAGE_FILE_NAME : IDS_RUN_NO_OUTPUT_CHOSEN),
               QStringLiteral("no disc and no image file asked for"));
        return false;
    }

    const QString temp = m_project.Get_strTempFilePath();
    IsoStageParams p;
    p.project = &m_project;
    p.dvdFolder = m_dvdFolder;
    p.imageFile = m_imageFile;
    p.graftListPath = temp + QStringLiteral("original.lst");
    const QString pipe = CDVDProject::g_m_strMKISODumpPipeName.isEmpty() ? QStringLiteral("tarv_wmq_mkiso_pp")
                                                                          : CDVDProject::g_m_strMKISODumpPipeName;
    p.fifoPath = CDVDProject::GetPipePath(pipe, temp);
    p.notifyWindow = m_notify;
    p.cancelEvent = &s.cancelEvent;
    p.isoDone = &s.stageEvents[0];
    p.writerDone = &s.stageEvents[1];
    auto runStage = [this, &p]() {
        const IsoStageResult r = RunIsoImageStage(p);
        if (!r.ok && !r.cancelled)
            failed(r.failure, r.detail, r.closeAfterMessage);
        return r.ok;
    };

    if (!opt->bOutputBurnDVD) {
        if (!runStage())
            return false;
    } else {
        CBurnEngine* engine = m_burnEngine;
        engine->SetDVDWriteSpeed(opt->nWriteSpeed);
        engine->SetPaddingDVD(m_paddingDvd ? TRUE : FALSE);
        p.burnEngine = engine;
        DvdCopyHooks hooks;
        hooks.burnStage = [&](bool writeImage, bool simulate) {
            const qint64 capacity = engine->DiscCapacitySectors();
            p.capacitySectors = capacity > 0 ? capacity : kDefaultDiscCapacitySectors;
            p.writeImage = writeImage && opt->bCreateImageFile && !m_imageFile.isEmpty();
            p.simulate = simulate;
            return runStage();
        };
        hooks.loadAndCheckMedia = [this] { return !m_state.isCancelled() && m_handler.WaitForMedium(); };
        hooks.prompt = [this](const QString& text) {
            return m_state.isCancelled() ? IDCANCEL : m_handler.Ask(RunText::text(text), MB_OKCANCEL);
        };
        if (RunDvdCopies(opt, opt->bCreateImageFile != 0, hooks) != DvdCopiesEnd::Finished)
            return false;
    }
    LogPrintf("Burn to disc finished!");
    m_notify.Post(WM_RUN_FINISHED, WPARAM(tickCount() - m_startTick));
    return true;
}
