#include "mediaplatform/pellary/BuiltinTransitions.h"

#include "mediaplatform/pellary/PixelOps.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

using namespace pellary;

namespace {

double smoothstep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

class NamedTransition : public CTransition {
public:
    NamedTransition(int tag, const char* name) : CTransition(tag), m_name(name) {}
    void GetName(char* buffer, int capacity) const override
    {
        if (!buffer || capacity <= 0)
            return;
        const size_t n = std::min(std::strlen(m_name), size_t(capacity - 1));
        std::memcpy(buffer, m_name, n);
        buffer[n] = '\0';
    }

protected:
    void copyRow(QImage& out, int y, const QImage& src) const
    {
        std::memcpy(rowOf(out, y), rowOf(src, y), size_t(Width()) * 4);
    }

private:
    const char* m_name;
};

// Shows the outgoing picture for the first half of the steps and the incoming
// one after: a plain cut that keeps the transition's time.
class CutTransition : public NamedTransition {
public:
    using NamedTransition::NamedTransition;
    void Render(int step, QImage& out) override
    {
        const QImage& src = Progress(step) < 0.5 ? From() : To();
        for (int y = 0; y < Height(); ++y)
            copyRow(out, y, src);
    }
};

class FadeTransition : public NamedTransition {
public:
    using NamedTransition::NamedTransition;
    void Render(int step, QImage& out) override
    {
        const int a = int(std::lround(Progress(step) * 256.0));
        for (int y = 0; y < Height(); ++y)
            blendRowConst(rowOf(From(), y), rowOf(To(), y), a, rowOf(out, y), Width());
    }
};

// Fades the outgoing picture into the background colour, then the colour into
// the incoming picture.
class FadeThroughColorTransition : public NamedTransition {
public:
    using NamedTransition::NamedTransition;
    void Prepare() override { m_colourRow.assign(size_t(std::max(Width(), 0)), BackgroundPixel()); }
    void Render(int step, QImage& out) override
    {
        const double t = Progress(step);
        const bool firstHalf = t < 0.5;
        const int a = int(std::lround((firstHalf ? t * 2.0 : 2.0 - t * 2.0) * 256.0));
        const QImage& src = firstHalf ? From() : To();
        for (int y = 0; y < Height(); ++y)
            blendRowConst(rowOf(src, y), m_colourRow.data(), a, rowOf(out, y), Width());
    }

private:
    std::vector<uint32_t> m_colourRow;
};

// Transitions whose incoming picture appears where a per-pixel value (0..1)
// lies below a threshold that sweeps from 0 to 1: wipes, irises, clocks,
// blinds, dissolves. The value map is computed once per work size; the edge
// is antialiased over about `edgePixels` pixels (or the given fraction).
class MapTransition : public NamedTransition {
public:
    MapTransition(int tag, const char* name, bool eased) : NamedTransition(tag, name), m_eased(eased) {}

    void Prepare() override
    {
        const int w = Width(), h = Height();
        m_map.assign(size_t(w) * size_t(h), 0);
        m_rowMin.assign(size_t(h), 0);
        m_rowMax.assign(size_t(h), 0);
        if (w <= 0 || h <= 0)
            return;
        for (int y = 0; y < h; ++y) {
            uint16_t lo = 65535, hi = 0;
            uint16_t* row = m_map.data() + size_t(y) * size_t(w);
            const double py = (y + 0.5) / h;
            for (int x = 0; x < w; ++x) {
                const double v = std::clamp(value((x + 0.5) / w, py), 0.0, 1.0);
                const uint16_t q = uint16_t(std::lround(v * 65535.0));
                row[x] = q;
                lo = std::min(lo, q);
                hi = std::max(hi, q);
            }
            m_rowMin[size_t(y)] = lo;
            m_rowMax[size_t(y)] = hi;
        }
        // The soft edge spans S = 256 << shift map units.
        const double soft = std::clamp(softness(), 1.0 / 65536.0, 1.0);
        const double units = soft * 65535.0;
        m_shift = std::max(0, int(std::lround(std::log2(units))) - 8);
    }

    void Render(int step, QImage& out) override
    {
        const int w = Width(), h = Height();
        double t = Progress(step);
        if (m_eased)
            t = smoothstep(t);
        const int s = 256 << m_shift;
        const int threshold = int(std::lround(t * (65535.0 + s)));
        for (int y = 0; y < h; ++y) {
            if (threshold - int(m_rowMax[size_t(y)]) >= s)
                copyRow(out, y, To());
            else if (threshold - int(m_rowMin[size_t(y)]) <= 0)
                copyRow(out, y, From());
            else
                blendRowMap(rowOf(From(), y), rowOf(To(), y), m_map.data() + size_t(y) * size_t(w),
                            threshold, m_shift, rowOf(out, y), w);
        }
    }

protected:
    // The value of the pixel centre (x, y), both 0..1 over the picture.
    virtual double value(double x, double y) const = 0;
    // The width of the soft edge as a fraction of the value range.
    virtual double softness() const = 0;
    // A fraction that makes the edge about two and a half pixels wide when the
    // value changes by 1 over `span` pixels.
    static double edgeOver(double span) { return 2.5 / std::max(span, 1.0); }

private:
    bool m_eased;
    std::vector<uint16_t> m_map;
    std::vector<uint16_t> m_rowMin, m_rowMax;
    int m_shift = 0;
};

enum class Dir { Right, Left, Down, Up };

class WipeTransition : public MapTransition {
public:
    WipeTransition(int tag, const char* name, Dir dir, double soft = 0.0)
        : MapTransition(tag, name, true), m_dir(dir), m_soft(soft) {}

protected:
    double value(double x, double y) const override
    {
        switch (m_dir) {
        case Dir::Right: return x;
        case Dir::Left: return 1.0 - x;
        case Dir::Down: return y;
        case Dir::Up: return 1.0 - y;
        }
        return x;
    }
    double softness() const override
    {
        if (m_soft > 0.0)
            return m_soft;
        return edgeOver(m_dir == Dir::Right || m_dir == Dir::Left ? Width() : Height());
    }

private:
    Dir m_dir;
    double m_soft;
};

class DiagonalWipeTransition : public MapTransition {
public:
    DiagonalWipeTransition(int tag, const char* name) : MapTransition(tag, name, true) {}

protected:
    double value(double x, double y) const override
    {
        return (x * Width() + y * Height()) / double(Width() + Height());
    }
    double softness() const override { return edgeOver((Width() + Height()) / std::sqrt(2.0)); }
};

class IrisTransition : public MapTransition {
public:
    IrisTransition(int tag, const char* name, bool opening)
        : MapTransition(tag, name, true), m_opening(opening) {}

protected:
    double value(double x, double y) const override
    {
        const double dx = (x - 0.5) * Width(), dy = (y - 0.5) * Height();
        const double r = std::hypot(dx, dy) / radius();
        return m_opening ? r : 1.0 - r;
    }
    double softness() const override { return edgeOver(radius()); }

private:
    double radius() const { return std::hypot(Width() * 0.5, Height() * 0.5); }
    bool m_opening;
};

// A hand sweeping clockwise from twelve o'clock.
class ClockTransition : public MapTransition {
public:
    ClockTransition(int tag, const char* name) : MapTransition(tag, name, false) {}

protected:
    double value(double x, double y) const override
    {
        const double dx = (x - 0.5) * Width(), dy = (y - 0.5) * Height();
        double a = std::atan2(dx, -dy); // 0 at twelve o'clock, clockwise positive
        if (a < 0)
            a += 2.0 * std::numbers::pi;
        return a / (2.0 * std::numbers::pi);
    }
    double softness() const override { return edgeOver(std::numbers::pi * Height() * 0.5); }
};

// Two hands opening from twelve o'clock, one each way, meeting at six.
class WedgeTransition : public MapTransition {
public:
    WedgeTransition(int tag, const char* name) : MapTransition(tag, name, true) {}

protected:
    double value(double x, double y) const override
    {
        const double dx = (x - 0.5) * Width(), dy = (y - 0.5) * Height();
        return std::abs(std::atan2(dx, -dy)) / std::numbers::pi;
    }
    double softness() const override { return edgeOver(std::numbers::pi * Height() * 0.25); }
};

class BlindsTransition : public MapTransition {
public:
    BlindsTransition(int tag, const char* name, bool horizontal)
        : MapTransition(tag, name, true), m_horizontal(horizontal) {}

protected:
    static constexpr int kBands = 8;
    double value(double x, double y) const override
    {
        const double p = (m_horizontal ? y : x) * kBands;
        return p - std::floor(p);
    }
    double softness() const override
    {
        return edgeOver((m_horizontal ? Height() : Width()) / double(kBands));
    }

private:
    bool m_horizontal;
};

// Squares of a chessboard wipe open from the left, the dark squares first.
class CheckerboardTransition : public MapTransition {
public:
    CheckerboardTransition(int tag, const char* name) : MapTransition(tag, name, false) {}

protected:
    static constexpr int kColumns = 8;
    double value(double x, double y) const override
    {
        const double cell = double(Width()) / kColumns;
        const int rows = std::max(1, int(std::lround(Height() / cell)));
        const double cx = x * kColumns, cy = y * rows;
        const int col = int(cx), row = int(cy);
        const double within = cx - col;
        return ((col + row) % 2 ? 0.5 : 0.0) + within * 0.5;
    }
    double softness() const override { return edgeOver(2.0 * Width() / kColumns); }
};

class DiamondTransition : public MapTransition {
public:
    DiamondTransition(int tag, const char* name) : MapTransition(tag, name, true) {}

protected:
    double value(double x, double y) const override
    {
        return std::abs(x - 0.5) + std::abs(y - 0.5);
    }
    double softness() const override { return edgeOver(std::min(Width(), Height())); }
};

// Opens from the centre line outwards (vertical doors, or horizontal split).
class SplitTransition : public MapTransition {
public:
    SplitTransition(int tag, const char* name, bool vertical)
        : MapTransition(tag, name, true), m_vertical(vertical) {}

protected:
    double value(double x, double y) const override
    {
        return std::abs((m_vertical ? x : y) - 0.5) * 2.0;
    }
    double softness() const override { return edgeOver((m_vertical ? Width() : Height()) * 0.5); }

private:
    bool m_vertical;
};

class DissolveTransition : public MapTransition {
public:
    DissolveTransition(int tag, const char* name) : MapTransition(tag, name, false) {}

protected:
    double value(double x, double y) const override
    {
        const uint32_t px = uint32_t(x * Width()), py = uint32_t(y * Height());
        return (hash32(px * 0x9e3779b1u ^ hash32(py + 0x51ed27u)) & 0xffff) / 65535.0;
    }
    double softness() const override { return 0.15; }
};

class RandomBlocksTransition : public MapTransition {
public:
    RandomBlocksTransition(int tag, const char* name) : MapTransition(tag, name, false) {}

protected:
    static constexpr int kColumns = 16;
    double value(double x, double y) const override
    {
        const double cell = double(Width()) / kColumns;
        const int rows = std::max(1, int(std::lround(Height() / cell)));
        const uint32_t col = uint32_t(x * kColumns), row = uint32_t(y * rows);
        return (hash32(row * 131u + col + 0x2545f491u) & 0xffff) / 65535.0;
    }
    double softness() const override { return 0.04; }
};

// The incoming picture slides in over the outgoing one (push: the outgoing
// picture moves out with it).
class SlideTransition : public NamedTransition {
public:
    SlideTransition(int tag, const char* name, Dir dir, bool push)
        : NamedTransition(tag, name), m_dir(dir), m_push(push) {}

    void Render(int step, QImage& out) override
    {
        const int w = Width(), h = Height();
        const double t = smoothstep(Progress(step));
        const bool horizontal = m_dir == Dir::Left || m_dir == Dir::Right;
        const int span = horizontal ? w : h;
        const int moved = int(std::lround(t * span)); // pixels the incoming picture has entered
        // Position of the incoming picture's origin along the axis.
        int inPos = 0;
        switch (m_dir) {
        case Dir::Left: inPos = w - moved; break;   // enters from the right
        case Dir::Right: inPos = moved - w; break;  // enters from the left
        case Dir::Up: inPos = h - moved; break;     // enters from the bottom
        case Dir::Down: inPos = moved - h; break;   // enters from the top
        }
        const int outPos = m_push ? inPos + ((m_dir == Dir::Left || m_dir == Dir::Up) ? -span : span) : 0;
        if (horizontal) {
            for (int y = 0; y < h; ++y) {
                uint32_t* o = rowOf(out, y);
                placeRow(o, rowOf(From(), y), outPos, w);
                placeRow(o, rowOf(To(), y), inPos, w);
            }
        } else {
            for (int y = 0; y < h; ++y) {
                const int fromY = y - outPos, toY = y - inPos;
                if (toY >= 0 && toY < h)
                    std::memcpy(rowOf(out, y), rowOf(To(), toY), size_t(w) * 4);
                else if (fromY >= 0 && fromY < h)
                    std::memcpy(rowOf(out, y), rowOf(From(), fromY), size_t(w) * 4);
            }
        }
    }

private:
    // Copies the part of src (a row of w pixels placed at offset pos) that
    // falls inside the output row.
    static void placeRow(uint32_t* out, const uint32_t* src, int pos, int w)
    {
        const int x0 = std::max(0, pos), x1 = std::min(w, pos + w);
        if (x1 > x0)
            std::memcpy(out + x0, src + (x0 - pos), size_t(x1 - x0) * 4);
    }

    Dir m_dir;
    bool m_push;
};

// Zoom in: the incoming picture grows from the centre over the outgoing one.
// Zoom out: the outgoing picture shrinks into the centre, uncovering the
// incoming one.
class ZoomTransition : public NamedTransition {
public:
    ZoomTransition(int tag, const char* name, bool in) : NamedTransition(tag, name), m_in(in) {}

    void Render(int step, QImage& out) override
    {
        const double t = smoothstep(Progress(step));
        const double scale = m_in ? t : 1.0 - t;
        const QImage& under = m_in ? From() : To();
        const QImage& over = m_in ? To() : From();
        for (int y = 0; y < Height(); ++y)
            copyRow(out, y, scale >= 1.0 ? over : under);
        if (scale <= 0.0 || scale >= 1.0)
            return;
        const QRectF target((1.0 - scale) * Width() * 0.5, (1.0 - scale) * Height() * 0.5,
                            scale * Width(), scale * Height());
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(target, over);
    }

private:
    bool m_in;
};

// The catalogue, in order. Each entry's index is its icon cell.
#define TR(expr) [](int tag) -> CTransition* { return expr; }
using Maker = CTransition* (*)(int);
const Maker kMakers[] = {
    TR(new CutTransition(tag, "None")),
    TR(new FadeTransition(tag, "Fade")),
    TR(new FadeThroughColorTransition(tag, "Fade Through Color")),
    TR(new DissolveTransition(tag, "Dissolve")),
    TR(new WipeTransition(tag, "Wipe", Dir::Right)),
    TR(new WipeTransition(tag, "Wipe Left", Dir::Left)),
    TR(new WipeTransition(tag, "Wipe Down", Dir::Down)),
    TR(new WipeTransition(tag, "Wipe Up", Dir::Up)),
    TR(new WipeTransition(tag, "Soft Wipe", Dir::Right, 0.3)),
    TR(new DiagonalWipeTransition(tag, "Diagonal Wipe")),
    TR(new SlideTransition(tag, "Slide Left", Dir::Left, false)),
    TR(new SlideTransition(tag, "Slide Right", Dir::Right, false)),
    TR(new SlideTransition(tag, "Slide Up", Dir::Up, false)),
    TR(new SlideTransition(tag, "Slide Down", Dir::Down, false)),
    TR(new SlideTransition(tag, "Push Left", Dir::Left, true)),
    TR(new SlideTransition(tag, "Push Right", Dir::Right, true)),
    TR(new SlideTransition(tag, "Push Up", Dir::Up, true)),
    TR(new SlideTransition(tag, "Push Down", Dir::Down, true)),
    TR(new IrisTransition(tag, "Iris Open", true)),
    TR(new IrisTransition(tag, "Iris Close", false)),
    TR(new ClockTransition(tag, "Clock")),
    TR(new WedgeTransition(tag, "Wedge")),
    TR(new BlindsTransition(tag, "Blinds", true)),
    TR(new BlindsTransition(tag, "Vertical Blinds", false)),
    TR(new CheckerboardTransition(tag, "Checkerboard")),
    TR(new DiamondTransition(tag, "Diamond")),
    TR(new SplitTransition(tag, "Barn Doors", true)),
    TR(new SplitTransition(tag, "Split", false)),
    TR(new RandomBlocksTransition(tag, "Random Blocks")),
    TR(new ZoomTransition(tag, "Zoom In", true)),
    TR(new ZoomTransition(tag, "Zoom Out", false)),
};
#undef TR
constexpr int kCount = int(sizeof(kMakers) / sizeof(kMakers[0]));

template <int I>
CTransition* factoryAt()
{
    return kMakers[I](I);
}

template <int... I>
constexpr auto makeFactories(std::integer_sequence<int, I...>)
{
    return std::array<TransitionFactory, sizeof...(I)>{&factoryAt<I>...};
}
const auto kFactories = makeFactories(std::make_integer_sequence<int, kCount>{});

} // namespace

int Pellary_GetPellaryInfo(TransitionInfoRecord*, TransitionFactory* factories)
{
    if (factories)
        std::copy(kFactories.begin(), kFactories.end(), factories);
    return kCount;
}
