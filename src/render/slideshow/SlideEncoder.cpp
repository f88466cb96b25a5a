#include "render/slideshow/SlideEncoder.h"

#include "render/slideshow/PhotoCacheControl.h"
#include "render/slideshow/SlideFrames.h"
#include "render/slideshow/SlideshowPlan.h"
#include "render/slideshow/SlideshowSetup.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "mediaplatform/pellary/MemoryTuning.h"
#include "platform/sync/ManualResetEvent.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include "platform/process/UniqueFd.h"

DWORD RendererTickCount()
{
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void FillImageWithColor(CxImage& image, QSize size, COLORREF colour)
{
    if (image.GetSize() != size || image.GetBpp() != 24)
        image.Create(DWORD(size.width()), DWORD(size.height()), 24);
    image.Clear(colour);
}

namespace {

// Progress goes to the window at most this often: the dialogs show it, and
// a message per frame at hundreds of frames a second would only flood them.
constexpr DWORD kProgressIntervalMs = 100;

bool cancelled(const qfu::ManualResetEvent* e)
{
    return e && e->isSet();
}

QSize renderSizeForMode(const CDVDAlbumImage& album, int mode, QSize frameSize)
{
    const CDVDProject* project = album.GetProject();
    const _PROJECT_OPTIONS_DATA* options = project ? project->GetOptionsData() : nullptr;
    if (mode == 0 || mode == 2)
        return slideshow::renderSizeFor(mode, frameSize, options ? options->bCropEnable : FALSE,
                                        options ? options->nCropRatio : 0);
    // A file's frame has square pixels and a shape of its own: the show keeps
    // the project's, which its objects were placed in.
    const QSize show = mode == 3 || mode == 5 ? ShowFrameSize(album, frameSize) : frameSize;
    return slideshow::renderSizeFor(mode, show, FALSE, 0);
}

} // namespace

QSize ShowFrameSize(const CDVDAlbumImage& album, QSize frameSize)
{
    const CDVDProject* project = album.GetProject();
    const bool wide = project && project->GetOptionsData()->nCorrection == 2;
    return slideshow::showSizeIn(frameSize, wide);
}

std::shared_ptr<const slideshow::SlideshowSetup> MakeEncoderSetup(CDVDAlbumImage& album, int mode, QSize frameSize,
                                                                  QSize photoSize, unsigned seed)
{
    const QSize renderSize = renderSizeForMode(album, mode, frameSize);
    // A disc's pixels are not square: its texts are laid out in the shape the
    // photos have on screen (photoSize) and squeezed into the frame with them.
    const QSize effectSize = mode == 0 || mode == 2 ? slideshow::effectSizeFor(renderSize, photoSize) : renderSize;
    return slideshow::makeSetup(album, renderSize, photoSize, slideshow::framesPerSecond(album),
                                seed ? seed : unsigned(RendererTickCount()), effectSize);
}

void CSlideEncoder::SetSlice(std::shared_ptr<const slideshow::SlideshowSetup> setup, long long begin, long long end)
{
    m_sliceSetup = std::move(setup);
    m_sliceBegin = begin;
    m_sliceEnd = end;
}

CSlideEncoder::CSlideEncoder(int writerMode) : m_writer(writerMode) {}

CSlideEncoder::~CSlideEncoder()
{
    Wait();
}

void CSlideEncoder::SetFrameFormat(int width, int height, int tvSystem, int)
{
    m_frameSize = QSize(width, height);
    m_tvSystem = tvSystem;
}

void CSlideEncoder::SetPhotoSize(int width, int height)
{
    m_photoSize = QSize(width, height);
}

void CSlideEncoder::SetAlbum(CDVDAlbumImage* album)
{
    m_album = album;
}

BOOL CSlideEncoder::Start(const SlideEncodeParams& params)
{
    if (m_thread.joinable())
        return FALSE;
    m_params = params;
    SetAlbum(params.album);
    int fps = 25;
    if (m_album && m_album->GetProject())
        fps = m_album->GetProject()->Get_nFramesPerSecond();
    if (m_album)
        m_frameCounter = (m_album->Get_nSlideshowLen(-1) + m_album->Get_nCreditDuration() + m_album->Get_nTitleDuration()) * fps;
    m_completed = false;
    m_framesWritten = 0;
    {
        std::lock_guard lock(m_unloadedMutex);
        m_unloaded.clear();
    }
    m_thread = std::thread([this] { run(); });
    return TRUE;
}

QString CSlideEncoder::UnloadedFailure() const
{
    const QStringList photos = UnloadedPhotos();
    if (photos.isEmpty())
        return QString();
    const QString first = photos.first();
    return photos.size() > 1
               ? QStringLiteral("the photo %1 and %2 more could not be read while the album was encoded")
                     .arg(first)
                     .arg(photos.size() - 1)
               : QStringLiteral("the photo %1 could not be read while the album was encoded").arg(first);
}

QStringList CSlideEncoder::UnloadedPhotos() const
{
    std::lock_guard lock(m_unloadedMutex);
    return m_unloaded;
}

bool CSlideEncoder::RenderedWhole(int frames) const
{
    return m_completed.load() && m_framesWritten.load() == frames && UnloadedPhotos().isEmpty();
}

void CSlideEncoder::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CSlideEncoder::GetEncodeStats(int* frames, DWORD* elapsedMs) const
{
    if (frames)
        *frames = m_frameCounter.load();
    if (elapsedMs) {
        const DWORD start = m_startTick.load(), end = m_endTick.load();
        *elapsedMs = (start < end) ? end - start : RendererTickCount() - start;
    }
}

void CSlideEncoder::run()
{
    qfu::ManualResetEvent* const cancel = m_params.cancelEvent;
    const CPostTarget& notify = m_params.notifyWindow;
    CDVDAlbumImage* album = m_album;
    const bool toSink = bool(m_params.frameSink);
    const bool openLater = !toSink && m_params.output < 0 && m_params.openOutput;
    // Ends the thread before anything was loaded or drawn.
    auto endUnstarted = [this] {
        qfu::UniqueFd owned(m_params.output); // the thread owns the output: closed here
        if (m_params.doneEvent)
            m_params.doneEvent->set();
    };
    if ((m_params.output < 0 && !openLater && !toSink) || !album)
        return endUnstarted();
    if (m_startDelayMs > 0 && cancel)
        cancel->wait(m_startDelayMs);
    else if (m_startDelayMs > 0)
        QThread::msleep(m_startDelayMs);
    if (m_params.startGate) {
        m_params.startGate->wait();
        if (cancelled(cancel))
            return endUnstarted();
    }

    IPhotoCacheControl* cache = GetImageCacheWorker();
    HoldPhotoCachePause(cache);
    if (cache)
        cache->SetRequiredPictureSize(m_photoSize);
    pellary::KeepLargeBuffersForReuse();
    const int photos = album->GetDVDImageCount();
    LogPrintf("Encode YUV video(%d)...", photos);

    CDVDProject* project = album->GetProject();
    const _PROJECT_OPTIONS_DATA* options = project ? project->GetOptionsData() : nullptr;
    const int fps = project ? project->Get_nFramesPerSecond() : 25;
    const COLORREF bg = album->Get_clrBackground();
    const int antiFlicker = options ? options->bAntiFlicker : 0;
    const int mode = m_params.mode;

    // The writer and the size frames are drawn at (without an output yet, the
    // writer only takes the format: the frames are converted all the same).
    m_writer.SetCancelEvent(cancel);
    if (mode == 0 || mode == 2)
        m_writer.InitYUV(m_params.output, m_frameSize.width(), m_frameSize.height(), m_tvSystem, bg, antiFlicker);
    else
        m_writer.InitYUV(m_params.output, m_frameSize.width(), m_frameSize.height(), double(fps), bg, 1);
    m_renderSize = renderSizeForMode(*album, mode, m_frameSize);

    // A slice draws from the album's shared setup; a whole album makes its own.
    std::shared_ptr<const slideshow::SlideshowSetup> setup = m_sliceSetup;
    if (!setup)
        setup = MakeEncoderSetup(*album, mode, m_frameSize, m_photoSize, m_seed);
    const slideshow::Plan& plan = setup->plan;

    const long long total = plan.totalFrames();
    const long long begin = std::clamp(m_sliceSetup ? m_sliceBegin : 0LL, 0LL, total);
    const long long end = std::clamp(m_sliceSetup && m_sliceEnd >= 0 ? m_sliceEnd : total, begin, total);
    int threads = m_threads > 0 ? m_threads : std::max(1, QThread::idealThreadCount() - 1);
    const int loaders = m_loaders > 0 ? m_loaders : std::clamp(QThread::idealThreadCount() / 3, 1, 3);
    // The photos of the slice only: from the first one its frames draw (the
    // one a transition starts from; a slice that starts in a hold never
    // needs the photo before it, which the piece before decodes anyway) to
    // the one of its last frame; none for a slice of title or credits alone.
    auto showsPhoto = [](const slideshow::FrameJob& j) {
        return j.kind == slideshow::JobKind::Hold || j.kind == slideshow::JobKind::Transition;
    };
    const slideshow::FrameJob firstJob = plan.jobAt(begin);
    const slideshow::FrameJob lastJob = plan.jobAt(std::max(begin, end - 1));
    const int firstPhoto = plan.firstPhotoFrom(begin);
    int endPhoto = -1;
    if (showsPhoto(lastJob))
        endPhoto = lastJob.slide + 1;
    else if (lastJob.kind == slideshow::JobKind::Title || (firstJob.kind == slideshow::JobKind::Credit))
        endPhoto = 0;
    slideshow::PhotoStore store(plan, loaders, m_photosAhead > 0 ? m_photosAhead : 2 + loaders, firstPhoto, endPhoto);
    slideshow::FrameSources sources = setup->sources(&store);
    sources.writer = &m_writer;
    slideshow::FramePipeline pipeline(sources, threads, begin, end);

    const long long photoBegin = plan.titleFrames;
    const long long photoEnd = total - plan.creditFrames;
    const long long clockStart = std::max(begin, photoBegin);
    const long long expected = (long long)album->Get_nSlideshowLen(-1) * fps;
    bool stopped = false;
    if (openLater) {
        // The photos load and the first frames are drawn while the encoder
        // starts and opens its input.
        const int fd = m_params.openOutput();
        stopped = fd < 0 || !m_writer.AttachOutput(fd);
    }
    DWORD lastPost = 0;
    for (long long g = begin; !stopped && g < end; ++g) {
        if (cancelled(cancel)) {
            if (g >= photoEnd)
                LogLine(QStringLiteral("\nUser Breaked"));
            stopped = true;
            break;
        }
        if (g == clockStart) {
            m_frameCounter = 0;
            m_startTick = RendererTickCount();
            m_endTick = m_startTick - 1;
        }
        const drevik::YuvFrame* frame = pipeline.wait(g);
        if (!frame || !(toSink ? m_params.frameSink(*frame) : m_writer.AppendYuvFrame(*frame) != FALSE)) {
            // Cancelled while waiting, or the reader went away: nothing more
            // will be read.
            stopped = true;
            break;
        }
        pipeline.release(g);
        ++m_framesWritten;
        if (g >= photoBegin && g < photoEnd) {
            ++m_frameCounter;
            const slideshow::FrameJob job = plan.jobAt(g);
            if (job.slide >= 0)
                store.advance(job.slide);
            const DWORD now = RendererTickCount();
            if (notify.isAlive() && now - lastPost >= kProgressIntervalMs) {
                lastPost = now;
                const long long done = plan.slides.empty() ? job.k : g - photoBegin;
                PostMessage(notify, WM_SLIDE_PROGRESS, WPARAM(done),
                            LPARAM(plan.slides.empty() ? plan.placeholderFrames : expected));
            }
        }
    }
    pipeline.stop();
    store.stop();
    {
        std::lock_guard lock(m_unloadedMutex);
        m_unloaded = store.unloaded();
    }
    m_endTick = RendererTickCount();
    m_writer.CloseFile();
    m_completed = !stopped;
    if (!stopped && notify.isAlive())
        PostMessage(notify, WM_SLIDE_PROGRESS, WPARAM(expected), LPARAM(expected));
    LogPrintf("Encode YUV video Finished.");
    if (m_params.doneEvent)
        m_params.doneEvent->set();
    ReleasePhotoCachePause(cache);
}
