#include "render/slideshow/SlideFrames.h"

#include "platform/core/Paths.h"

#include "render/slideshow/FirstFrameClock.h"
#include "render/slideshow/PhotoCacheControl.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/drevik/Drevik.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "platform/media/DecodeStop.h"
#include "platform/media/LargeBuffers.h"
#include "mediaplatform/pellary/MemoryTuning.h"
#include "platform/media/PhotoLoader.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace slideshow {

namespace {

QImage colourCanvas(QSize size, COLORREF c)
{
    QImage img(size.isEmpty() ? QSize(64, 48) : size, QImage::Format_RGB32);
    img.fill(qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    return img;
}

// The cached copy of a photo when it is at least as detailed as the movement
// needs; otherwise empty (the photo's own file is read).
QString usableCachedPath(const QString& path, QSize canvas)
{
    IPhotoCacheControl* cache = GetImageCacheWorker();
    if (!cache)
        return QString();
    const QString cached = cache->LookupCachedPath(path);
    if (cached.isEmpty())
        return QString();
    const QSize s = ReadPhotoSize(cached);
    if (!s.isValid())
        return QString();
    const double cover = std::max(double(s.width()) / canvas.width(), double(s.height()) / canvas.height());
    return cover >= 0.98 ? cached : QString();
}

} // namespace

PhotoStore::PhotoStore(const Plan& plan, int loaders, int lookahead, int firstPhoto, int endPhoto)
    : m_plan(plan), m_lookahead(std::max(1, lookahead)), m_slots(plan.slides.size())
{
    const int first = std::clamp(firstPhoto, 0, std::max(0, int(m_slots.size()) - 1));
    m_first = m_next = m_current = m_wanted = first;
    m_end = endPhoto < 0 ? int(m_slots.size()) : std::clamp(endPhoto, first, int(m_slots.size()));
    // The blank picture is one colour: a small canvas is as good as a large one.
    m_blank = pellary::PanZoomMotion::create(plan.blankMotion, colourCanvas(QSize(64, 48), plan.background));
    for (int i = 0; i < std::max(1, loaders); ++i)
        m_loaders.emplace_back([this] { loaderLoop(); });
}

PhotoStore::~PhotoStore()
{
    stop();
}

void PhotoStore::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& t : m_loaders)
        if (t.joinable())
            t.join();
    m_loaders.clear();
}

std::shared_ptr<const pellary::PanZoomMotion> PhotoStore::get(int i)
{
    if (i < 0 || i < m_first || i >= m_end) // never loaded here: the background, not a wait that never ends
        return m_blank;
    std::unique_lock lock(m_mutex);
    if (i > m_wanted) {
        m_wanted = i;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [&] { return m_stop || m_slots[size_t(i)].state == Slot::Ready; });
    if (m_stop)
        return nullptr;
    return m_slots[size_t(i)].motion;
}

void PhotoStore::advance(int i)
{
    std::lock_guard lock(m_mutex);
    if (i <= m_current)
        return;
    m_current = i;
    for (int j = 0; j < i - 1 && j < int(m_slots.size()); ++j)
        m_slots[size_t(j)].motion.reset();
    m_changed.notify_all();
}

void PhotoStore::loaderLoop()
{
    // A decode under way when the store stops ends at its next band.
    const ScopedDecodeStop decodeStop(&m_stop);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] {
            return m_stop
                   || (m_next < m_end && m_next <= std::max(m_current + m_lookahead, m_wanted));
        });
        if (m_stop)
            return;
        const int i = m_next++;
        m_slots[size_t(i)].state = Slot::Loading;
        lock.unlock();
        bool loaded = true;
        auto motion = prepare(i, &loaded);
        lock.lock();
        if (!loaded)
            m_unloaded << m_plan.slides[size_t(i)].slide->Get_strPathName();
        m_slots[size_t(i)].motion = std::move(motion);
        m_slots[size_t(i)].state = Slot::Ready;
        m_changed.notify_all();
        // The photo's passing buffers are free now; they go back to the
        // system after the photo is handed over, as the trim can take tens
        // of milliseconds on a busy machine (42-99 ms before a ten-album
        // disc's first frame, trimming what the disc before it had freed).
        // A stopping store skips it: the run's end gives the memory back
        // anyway.
        if (!m_stop) {
            lock.unlock();
            pellary::ReturnSpareMemory();
            lock.lock();
        }
    }
}

QStringList PhotoStore::unloaded() const
{
    std::lock_guard lock(m_mutex);
    return m_unloaded;
}

std::shared_ptr<const pellary::PanZoomMotion> PhotoStore::prepare(int i, bool* loaded) const
{
    const SlidePlan& s = m_plan.slides[size_t(i)];
    const QSize canvas = canvasSizeFor(s.motion, m_plan.photoSize, m_plan.renderSize);
    CxImage image;
    QString used;
    BOOL ok = FALSE;
    if (s.slide) {
        // Photo 0 always, later photos only with the fast encoding engine, come
        // from the photo cache when it has a detailed enough copy.
        const QString path = s.slide->Get_strPathName();
        const QString cached =
            (i == 0 || CDVDProject::GetEmVideoEncodeEngine() == 0) ? usableCachedPath(path, canvas) : QString();
        used = cached.isEmpty() ? path : cached;
        ok = cached.isEmpty() ? s.slide->LoadToCxImage(image, &canvas, m_plan.background, 1)
                              : s.slide->LoadToCxImage(cached, image, &canvas, m_plan.background, 1);
        LogPrintf("Encode slide id=%05d dur=%d %s", i, s.slide->Get_nTwoDuration() + s.slide->Get_nOneDuration(),
                  qUtf8Printable(used));
    }
    // Nothing will draw the photo of a stopped store: its levels are not made.
    if (m_stop)
        return nullptr;
    if (!ok || !image.IsValid()) {
        // The photo's frames are still drawn, on the background colour, so
        // that the stream keeps the length everything else counts on.
        LogError("Encode slide id=%05d: the picture %s could not be loaded; showing the background", i,
                 qUtf8Printable(used));
        *loaded = !s.slide;
        return pellary::PanZoomMotion::create(s.motion, colourCanvas(QSize(64, 48), m_plan.background));
    }
    return pellary::PanZoomMotion::create(s.motion, image.GetImage());
}

FramePipeline::FramePipeline(FrameSources sources, int threads, long long begin, long long end)
    : m_src(std::move(sources)), m_slots(size_t(2 * std::max(1, threads) + 2))
{
    const int n = std::max(1, threads);
    m_end = end < 0 ? m_src.plan->totalFrames() : end;
    m_begin = begin;
    m_next = begin;
    m_released = begin;
    BeginKeepingFreedLargeBuffers();
    for (int i = 0; i < n; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

FramePipeline::~FramePipeline()
{
    stop();
}

void FramePipeline::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    for (Slot& slot : m_slots)
        slot.changed.notify_all();
    if (m_src.photos)
        m_src.photos->stop();
    for (std::thread& t : m_workers)
        if (t.joinable())
            t.join();
    m_workers.clear();
    // The last render to end frees the blocks nobody took.
    if (m_keepingBuffers) {
        m_keepingBuffers = false;
        EndKeepingFreedLargeBuffers();
    }
}

const drevik::YuvFrame* FramePipeline::wait(long long index)
{
    Slot& slot = m_slots[size_t(index % (long long)m_slots.size())];
    std::unique_lock lock(m_mutex);
    slot.changed.wait(lock, [&] { return m_stop || slot.index == index; });
    return m_stop ? nullptr : &slot.frame;
}

void FramePipeline::release(long long index)
{
    const long long ring = (long long)m_slots.size();
    long long from = 0;
    {
        std::lock_guard lock(m_mutex);
        from = m_released;
        m_released = std::max(m_released, index + 1);
    }
    // Only the slots freed now can have a drawing thread waiting.
    for (long long i = from; i <= index && i < from + ring; ++i)
        m_slots[size_t(i % ring)].changed.notify_all();
}

// While the first frame's photos load: the blocks their canvas and its
// bordered level will take (see LargeBuffers.h), made and touched on this
// thread instead of on the loader's after its decode.
void FramePipeline::warmFirstPhotos(long long index) const
{
    const Plan& plan = *m_src.plan;
    const FrameJob job = plan.jobAt(index);
    if (!m_src.photos || (job.kind != JobKind::Hold && job.kind != JobKind::Transition))
        return;
    for (int i = std::max(0, plan.firstPhotoFrom(index)); i <= job.slide && i < int(plan.slides.size()); ++i) {
        const QSize canvas = canvasSizeFor(plan.slides[size_t(i)].motion, plan.photoSize, plan.renderSize);
        const size_t bordered = size_t(canvas.width() + 2) * size_t(canvas.height() + 2) * 4;
        WarmLargeBuffer(bordered);
        WarmLargeBuffer(bordered);
    }
}

void FramePipeline::workerLoop()
{
    const long long ring = (long long)m_slots.size();
    QImage picture;
    bool first = true;
    for (;;) {
        const long long g = m_next.fetch_add(1);
        if (g >= m_end)
            return;
        Slot& slot = m_slots[size_t(g % ring)];
        {
            // Wait until the slot's previous frame has been written.
            std::unique_lock lock(m_mutex);
            slot.changed.wait(lock, [&] { return m_stop || g - m_released < ring; });
            if (m_stop)
                return;
        }
        if (first) {
            // The picture and the frame's slot are fresh memory, whose first
            // touch costs a page fault per 4 KiB (dear in a virtual machine).
            // Touched here, before the frame asks for its photo, they cost
            // this thread's wait instead of the frame's time once the photo
            // is loaded: the album's first frame came 10 ms sooner (median
            // of 8 pairs, 0.089 against 0.099 s).
            first = false;
            picture = NewLargeImage(m_src.plan->renderSize, QImage::Format_RGB32);
            picture.fill(0);
            slot.frame.allocate(m_src.writer->Format().width & ~1, m_src.writer->Format().height & ~1);
            if (g == m_begin)
                warmFirstPhotos(g);
        }
        drawFrame(m_src, g, picture);
        m_src.writer->MakeYuvFrame(picture, slot.frame);
        NoteFrameFinished();
        {
            std::lock_guard lock(m_mutex);
            slot.index = g;
        }
        slot.changed.notify_all();
    }
}

namespace {

// Per drawing thread: the outgoing and incoming pictures and this thread's
// own transition object for the photo being entered.
struct ThreadState {
    const Plan* plan = nullptr;
    int slide = -1;
    std::unique_ptr<CTransition> transition;
    QImage outgoing, incoming;
};

CTransition* transitionFor(ThreadState& ts, const Plan& plan, int slide)
{
    if (ts.plan != &plan || ts.slide != slide) {
        ts.plan = &plan;
        ts.slide = slide;
        ts.transition.reset();
        const SlidePlan& s = plan.slides[size_t(slide)];
        if (s.factory)
            ts.transition.reset(s.factory());
        if (ts.transition) {
            _tagTransWorkParam p;
            p.nWidth = plan.renderSize.width();
            p.nHeight = plan.renderSize.height();
            p.nSteps = s.transitionFrames;
            p.clrBackground = plan.background;
            ts.transition->SetTransWorkParam(p);
        }
    }
    return ts.transition.get();
}

void fillBackground(const Plan& plan, QImage& out)
{
    if (out.size() != plan.renderSize || out.format() != QImage::Format_RGB32)
        out = QImage(plan.renderSize, QImage::Format_RGB32);
    out.fill(qRgb(GetRValue(plan.background), GetGValue(plan.background), GetBValue(plan.background)));
}

} // namespace

void FramePipeline::drawFrame(const FrameSources& src, long long index, QImage& out)
{
    const Plan& plan = *src.plan;
    const FrameJob job = plan.jobAt(index);
    thread_local ThreadState ts;
    switch (job.kind) {
    case JobKind::Title:
    case JobKind::Credit: {
        const effects::EffectPlayer* player = job.kind == JobKind::Title ? src.title : src.credit;
        if (player && player->size() == plan.renderSize) {
            player->renderFrame(job.k, out);
        } else if (player) {
            // Laid out in the picture's shape on screen, squeezed into the
            // frame (a disc's pixels are not square).
            thread_local QImage laidOut;
            player->renderFrame(job.k, laidOut);
            if (out.size() != plan.renderSize || out.format() != QImage::Format_RGB32)
                out = QImage(plan.renderSize, QImage::Format_RGB32);
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(QPoint(0, 0), plan.renderSize), laidOut);
        } else {
            fillBackground(plan, out);
        }
        return;
    }
    case JobKind::Placeholder:
        if (src.placeholder.isNull())
            fillBackground(plan, out);
        else
            out = src.placeholder;
        return;
    case JobKind::Hold: {
        auto motion = src.photos->get(job.slide);
        if (motion)
            motion->render(job.k, out);
        else
            fillBackground(plan, out);
        break;
    }
    case JobKind::Transition: {
        const SlidePlan& s = plan.slides[size_t(job.slide)];
        auto from = src.photos->get(job.slide - 1);
        auto to = src.photos->get(job.slide);
        if (!from || !to) {
            fillBackground(plan, out);
            break;
        }
        from->render(s.outgoingOffset + job.k, ts.outgoing);
        to->render(job.k, ts.incoming);
        CTransition* t = transitionFor(ts, plan, job.slide);
        if (t) {
            t->SetImages(&ts.outgoing, &ts.incoming);
            if (t->StepInto(job.k, out))
                break;
        }
        // No transition object (or it drew nothing): the incoming picture.
        out = ts.incoming;
        break;
    }
    }
    if (src.theme)
        src.theme->overlay(job.photoFrame, out);
}

QImage PlaceholderPicture(QSize size, COLORREF background)
{
    QImage picture(qfu::joinPath(qfu::contentDir(), QStringLiteral("images/empty_album.jpg")));
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(qRgb(GetRValue(background), GetGValue(background), GetBValue(background)));
        return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}


} // namespace slideshow
