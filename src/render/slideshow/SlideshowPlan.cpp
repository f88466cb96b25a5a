#include "render/slideshow/SlideshowPlan.h"

#include "render/transitions/TransitionCatalogue.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/pellary/PanZoom.h"

#include <algorithm>
#include <random>
#include <cmath>
#include <cstdlib>

namespace slideshow {

void Plan::finish()
{
    m_starts.clear();
    long long at = 0;
    m_starts.push_back(at); // title
    at += titleFrames;
    if (slides.empty()) {
        m_starts.push_back(at); // placeholder
        at += placeholderFrames;
    } else {
        for (const SlidePlan& s : slides) {
            m_starts.push_back(at);
            at += s.transitionFrames + s.holdFrames;
        }
    }
    m_starts.push_back(at); // credits
    at += creditFrames;
    m_starts.push_back(at); // end
}

FrameJob Plan::jobAt(long long index) const
{
    FrameJob job;
    const long long creditsStart = m_starts[m_starts.size() - 2];
    if (index < m_starts[1]) {
        job.kind = JobKind::Title;
        job.k = int(index);
        return job;
    }
    if (index >= creditsStart) {
        job.kind = JobKind::Credit;
        job.k = int(index - creditsStart);
        return job;
    }
    job.photoFrame = int(index - m_starts[1]);
    if (slides.empty()) {
        job.kind = JobKind::Placeholder;
        job.k = job.photoFrame;
        return job;
    }
    // The last segment start not after index, among the photos.
    const auto first = m_starts.begin() + 1;
    const auto last = m_starts.end() - 2;
    const auto it = std::upper_bound(first, last, index) - 1;
    job.slide = int(it - first);
    job.k = int(index - *it);
    job.kind = job.k < slides[size_t(job.slide)].transitionFrames ? JobKind::Transition : JobKind::Hold;
    return job;
}

int Plan::firstPhotoFrom(long long index) const
{
    const FrameJob job = jobAt(index);
    switch (job.kind) {
    case JobKind::Transition:
        return std::max(0, job.slide - 1);
    case JobKind::Hold:
        return job.slide;
    case JobKind::Credit:
        return std::max(0, int(slides.size()) - 1);
    case JobKind::Title:
    case JobKind::Placeholder:
        break;
    }
    return 0;
}

QSize renderSizeFor(int mode, QSize frame, BOOL cropEnable, int cropPercent)
{
    int w = frame.width(), h = frame.height();
    if ((mode == 0 || mode == 2) && cropEnable) {
        w = int((100 - cropPercent) * frame.width() * 0.01);
        h = int((100 - cropPercent) * frame.height() * 0.01);
    }
    w = (w + 3) & ~3;
    return QSize(w, h);
}

QSize showSizeIn(QSize frame, bool wide)
{
    if (frame.isEmpty())
        return frame;
    const double aspect = wide ? 16.0 / 9.0 : 4.0 / 3.0;
    int w = frame.width(), h = frame.height();
    if (w > h * aspect + 1.0) { // a pixel either way is the same shape
        w = int(std::lround(h * aspect)) & ~3;
    } else if (h > w / aspect + 1.0) {
        h = int(std::lround(w / aspect)) & ~1;
    }
    return QSize(std::max(4, w), std::max(2, h));
}

QSize canvasSizeFor(const _tagPanZoomWorkParamEx& motion, QSize photoSize, QSize renderSize, int maxSide)
{
    if (photoSize.isEmpty() || renderSize.isEmpty())
        return photoSize;
    auto extent = [](const PanZoomPosition& p) { return 100.0 / std::clamp(p.dZoom, 1.0, 10000.0); };
    const double smallest = std::min(extent(motion.start), extent(motion.end));
    const double s = std::max({1.0, renderSize.width() / (smallest * photoSize.width()),
                               renderSize.height() / (smallest * photoSize.height())});
    double w = photoSize.width() * s, h = photoSize.height() * s;
    const double longer = std::max(w, h);
    if (longer > maxSide) {
        w *= maxSide / longer;
        h *= maxSide / longer;
    }
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

namespace {

void fillMotionCommon(_tagPanZoomWorkParamEx& p, QSize renderSize, int steps, COLORREF bg, bool antiFlicker)
{
    p.nFlag1 = 0;
    p.nFlag3 = antiFlicker ? 1 : 0;
    p.nWidth = renderSize.width();
    p.nHeight = renderSize.height();
    p.nSteps = steps;
    p.clrBackground = bg;
    p.pSource = nullptr;
}

// The pan-and-zoom choice of photo i: -1 automatic (random with the album's
// switch on, else the still preset 0), -2 the photo's saved positions, n preset n.
void chooseMotion(const CDVDAlbumImage& album, int i, std::mt19937& random, _tagPanZoomWorkParamEx& p)
{
    const int code = album.Get_nPanZoom(i);
    int index = 0;
    if (code == -1) {
        if (album.Get_bAutoPanZoom())
            CPanZoomEx::GetRandomPanZoom_PresetValue(random, index, p);
        else
            CPanZoomEx::GetPanZoomType_PresetValue(0, p);
    } else if (code == -2) {
        if (const _tagPhotoPanZoomSaveParam* saved = album.GetpPhotoPanZoomSaveParam(i))
            _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(p, *saved);
    } else {
        CPanZoomEx::GetPanZoomType_PresetValue(code, index, p);
    }
}

} // namespace

Plan makePlan(const CDVDAlbumImage& album, QSize renderSize, QSize photoSize, int fps, COLORREF background,
              bool antiFlicker, int titleFrames, int creditFrames, unsigned seed)
{
    std::mt19937 random(seed);
    Plan plan;
    plan.renderSize = renderSize;
    plan.photoSize = photoSize;
    plan.fps = fps;
    plan.background = background;
    plan.antiFlicker = antiFlicker;
    plan.titleFrames = titleFrames;
    plan.creditFrames = creditFrames;
    const int count = album.GetDVDImageCount();
    plan.placeholderFrames = count == 0 ? 15 * fps : 0;
    QList<TransitionFactory> factories;
    GetTransitionFactories(&album, factories);
    for (int i = 0; i < count; ++i) {
        SlidePlan s;
        s.slide = album.GetDVDImage(i);
        s.transitionFrames = album.Get_nOneDuration(i) * fps;
        s.holdFrames = album.Get_nTwoDuration(i) * fps;
        s.outgoingOffset = (album.Get_nTwoDuration(i - 1) + album.Get_nOneDuration(i - 1)) * fps;
        s.factory = FindTransitionByName(album.Get_strTransName(i));
        if (!s.factory && !factories.isEmpty())
            s.factory = factories[qsizetype(random() % unsigned(factories.size()))];
        const int steps = (album.Get_nOneDuration(i) + album.Get_nTwoDuration(i) + album.Get_nOneDuration(i + 1)) * fps;
        fillMotionCommon(s.motion, renderSize, steps, background, antiFlicker);
        chooseMotion(album, i, random, s.motion);
        plan.slides.push_back(s);
    }
    // The blank picture moves with the still preset over the first photo's span.
    CPanZoomEx::GetPanZoomType_PresetValue(0, plan.blankMotion);
    fillMotionCommon(plan.blankMotion, renderSize,
                     (album.Get_nOneDuration(0) + album.Get_nTwoDuration(0) + album.Get_nOneDuration(1)) * fps,
                     background, antiFlicker);
    plan.finish();
    return plan;
}

} // namespace slideshow
