#include "mediaplatform/pellary/PanZoom.h"

#include "platform/media/CxImage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

// Zooms of at least 115 % fill a 4:3 frame with a 3:2 photo, so the moving
// presets never show the bars of the usual camera formats; pans stay inside
// the picture at their zoom.
const PanZoomPreset kPresets[] = {
    {"None", {0, 0, 100, 0}, {0, 0, 100, 0}},
    {"Zoom In", {0, 0, 115, 0}, {0, 0, 150, 0}},
    {"Zoom Out", {0, 0, 150, 0}, {0, 0, 115, 0}},
    {"Pan Left to Right", {-22, 0, 135, 0}, {22, 0, 135, 0}},
    {"Pan Right to Left", {22, 0, 135, 0}, {-22, 0, 135, 0}},
    {"Pan Top to Bottom", {0, -14, 135, 0}, {0, 14, 135, 0}},
    {"Pan Bottom to Top", {0, 14, 135, 0}, {0, -14, 135, 0}},
    {"Zoom In to Top Left", {0, 0, 115, 0}, {-25, -18, 160, 0}},
    {"Zoom In to Top Right", {0, 0, 115, 0}, {25, -18, 160, 0}},
    {"Zoom In to Bottom Left", {0, 0, 115, 0}, {-25, 18, 160, 0}},
    {"Zoom In to Bottom Right", {0, 0, 115, 0}, {25, 18, 160, 0}},
    {"Zoom Out from Top Left", {-25, -18, 160, 0}, {0, 0, 115, 0}},
    {"Zoom Out from Top Right", {25, -18, 160, 0}, {0, 0, 115, 0}},
    {"Zoom Out from Bottom Left", {-25, 18, 160, 0}, {0, 0, 115, 0}},
    {"Zoom Out from Bottom Right", {25, 18, 160, 0}, {0, 0, 115, 0}},
    {"Zoom In and Turn", {0, 0, 125, -2}, {0, 0, 165, 2}},
};
constexpr int kPresetCount = int(sizeof(kPresets) / sizeof(kPresets[0]));

std::atomic<bool> g_bounce{true};

} // namespace

int CPanZoomEx::GetPanZoomType_PresetCount()
{
    return kPresetCount;
}

const PanZoomPreset* CPanZoomEx::GetPanZoomType_Preset(int i)
{
    if (i < 0 || i >= kPresetCount)
        return nullptr;
    return &kPresets[i];
}

void CPanZoomEx::GetPanZoomType_PresetValue(int preset, int& type, _tagPanZoomWorkParamEx& work)
{
    const int i = preset < 0 ? 0 : preset % kPresetCount;
    work.start = kPresets[i].start;
    work.end = kPresets[i].end;
    work.nPresetIndex = i;
    type = i;
}

void CPanZoomEx::GetPanZoomType_PresetValue(int preset, _tagPanZoomWorkParamEx& work)
{
    int type = 0;
    GetPanZoomType_PresetValue(preset, type, work);
}

void CPanZoomEx::GetRandomPanZoom_PresetValue(std::mt19937& random, int& index, _tagPanZoomWorkParamEx& work)
{
    const int i = 1 + int(random() % unsigned(kPresetCount - 1));
    GetPanZoomType_PresetValue(i, index, work);
}

int _tagPhotoPanZoomSaveParam::GetPanZoomPresetIndex() const
{
    for (int i = 0; i < kPresetCount; ++i) {
        if (kPresets[i].start == start && kPresets[i].end == end)
            return i;
    }
    return -1;
}

void CZoomPan::EnableBounce(BOOL enable)
{
    g_bounce.store(enable != FALSE);
}

BOOL CZoomPan::IsBounceEnabled()
{
    return g_bounce.load() ? TRUE : FALSE;
}

namespace pellary {

PanZoomView PanZoomMotion::viewOf(const PanZoomPosition& p)
{
    PanZoomView v;
    const double zoom = std::clamp(p.dZoom, 1.0, 10000.0);
    v.w = v.h = 100.0 / zoom;
    v.cx = 0.5 + p.dPanX / 200.0;
    v.cy = 0.5 + p.dPanY / 200.0;
    v.angle = p.dRotate;
    return v;
}

std::shared_ptr<const PanZoomMotion> PanZoomMotion::create(const _tagPanZoomWorkParamEx& work,
                                                           const QImage& picture)
{
    if (picture.isNull() || work.nWidth <= 0 || work.nHeight <= 0)
        return nullptr;
    std::shared_ptr<PanZoomMotion> m(new PanZoomMotion());
    m->m_start = viewOf(work.start);
    m->m_end = viewOf(work.end);
    m->m_steps = std::max(1, work.nSteps);
    m->m_antiFlicker = work.nFlag3 != 0;
    m->m_bounce = CZoomPan::IsBounceEnabled() != FALSE;
    // A turned view reaches further than its width: sample for the larger
    // extent so turning never lowers the density below one pixel per pixel.
    auto extent = [](const PanZoomView& v) { return std::max(v.w, v.h); };
    const double smallest = std::min(extent(m->m_start), extent(m->m_end));
    const double largest = std::max(extent(m->m_start), extent(m->m_end));
    m->m_source = PanZoomSource::build(picture, QSize(work.nWidth, work.nHeight), smallest, largest,
                                       work.clrBackground);
    if (!m->m_source)
        return nullptr;
    return m;
}

PanZoomView PanZoomMotion::viewAt(int n) const
{
    double t = m_steps <= 1 ? 0.0 : std::clamp(double(n) / double(m_steps - 1), 0.0, 1.0);
    if (!m_bounce)
        t = std::clamp((t - 1.0 / 6.0) * 1.5, 0.0, 1.0);
    // The view's rectangle moves linearly (centre and size), which is what a
    // camera gliding from one framing to another looks like.
    PanZoomView v;
    v.cx = m_start.cx + (m_end.cx - m_start.cx) * t;
    v.cy = m_start.cy + (m_end.cy - m_start.cy) * t;
    v.w = m_start.w + (m_end.w - m_start.w) * t;
    v.h = m_start.h + (m_end.h - m_start.h) * t;
    v.angle = m_start.angle + (m_end.angle - m_start.angle) * t;
    return v;
}

void PanZoomMotion::render(int n, QImage& out) const
{
    m_source->render(viewAt(n), out, m_antiFlicker);
}

} // namespace pellary

BOOL CPanZoomExIPP::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& work)
{
    if (!work.pSource) {
        m_motion.reset();
        return FALSE;
    }
    return SetPanZoomExWorkParam(work, work.pSource->GetImage());
}

BOOL CPanZoomExIPP::SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& work, const QImage& source)
{
    m_motion = pellary::PanZoomMotion::create(work, source);
    return m_motion ? TRUE : FALSE;
}

const QImage* CPanZoomExIPP::StepIt(int n)
{
    if (!m_motion)
        return nullptr;
    m_motion->render(n, m_frame);
    return &m_frame;
}
