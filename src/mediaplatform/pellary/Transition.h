#pragma once
// CTransition: one transition effect from an outgoing to an incoming picture,
// drawn in a fixed number of steps. Step 0 shows the outgoing picture, the
// last step the incoming one.
//
// The class is defined entirely in this header on purpose: transition plug-in
// libraries are built against it and must carry their own copy of the base
// code, with the same layout and virtual operations in the same order, because
// the program calls its own GetBitmapTag, SetTransWorkParam and StepIt on
// objects a plug-in made.
//
// Pictures are QImage::Format_RGB32 of the work size; other formats or sizes
// given to SetImages are converted (a copy) once per call.

#include "mediaplatform/pellary/PellaryTypes.h"

#include <QImage>

#include <algorithm>
#include <cstring>

class CTransition {
public:
    explicit CTransition(int bitmapTag) : m_nBitmapTag(bitmapTag) {}
    CTransition(const CTransition&) = delete;
    CTransition& operator=(const CTransition&) = delete;

    // 1: writes the transition's own name, NUL-terminated, into buffer.
    virtual void GetName(char* buffer, int capacity) const = 0;
    // 2: called when the work parameters changed (size, steps, colour): a
    // transition that precomputes per-size data does it here.
    virtual void Prepare() {}
    // 3: draws step into out (work size, RGB32) from From() and To().
    virtual void Render(int step, QImage& out) = 0;
    // 4: the outgoing and the incoming picture of the following steps. The
    // pictures are not copied when they already have the work size and RGB32,
    // so they must outlive the steps drawn from them.
    virtual void SetImages(const QImage* from, const QImage* to)
    {
        m_pFrom = adopt(from, m_fromCopy);
        m_pTo = adopt(to, m_toCopy);
    }
    // 5
    virtual ~CTransition() = default;

    int GetBitmapTag() const { return m_nBitmapTag; }

    void SetTransWorkParam(const _tagTransWorkParam& param)
    {
        m_param = param;
        if (m_param.nWidth < 0)
            m_param.nWidth = 0;
        if (m_param.nHeight < 0)
            m_param.nHeight = 0;
        Prepare();
    }
    const _tagTransWorkParam& GetTransWorkParam() const { return m_param; }

    // The picture of step (0 .. steps - 1), or null without both pictures or
    // with an empty work size. The result lives in the object until the next
    // StepIt.
    QImage* StepIt(int step)
    {
        if (!StepInto(step, m_output))
            return nullptr;
        return &m_output;
    }

    // StepIt into a caller's picture (resized to the work size when it differs).
    bool StepInto(int step, QImage& out)
    {
        if (!m_pFrom || !m_pTo || m_param.nWidth <= 0 || m_param.nHeight <= 0)
            return false;
        if (out.width() != m_param.nWidth || out.height() != m_param.nHeight
            || out.format() != QImage::Format_RGB32)
            out = QImage(m_param.nWidth, m_param.nHeight, QImage::Format_RGB32);
        Render(step, out);
        return true;
    }

    // Fraction of the way from the outgoing to the incoming picture at step:
    // 0 at step 0, 1 at the last step; a one-step transition shows the incoming
    // picture at once.
    double Progress(int step) const
    {
        const int n = m_param.nSteps;
        if (n <= 1)
            return 1.0;
        return std::clamp(double(step) / double(n - 1), 0.0, 1.0);
    }

protected:
    const QImage& From() const { return *m_pFrom; }
    const QImage& To() const { return *m_pTo; }
    int Width() const { return m_param.nWidth; }
    int Height() const { return m_param.nHeight; }
    // The background colour as an RGB32 pixel.
    QRgb BackgroundPixel() const
    {
        const COLORREF c = m_param.clrBackground;
        return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }

private:
    const QImage* adopt(const QImage* picture, QImage& copy) const
    {
        if (!picture || picture->isNull())
            return nullptr;
        if (picture->width() == m_param.nWidth && picture->height() == m_param.nHeight
            && picture->format() == QImage::Format_RGB32)
            return picture;
        QImage converted = picture->convertToFormat(QImage::Format_RGB32);
        if (converted.size() != QSize(m_param.nWidth, m_param.nHeight))
            converted = converted.scaled(m_param.nWidth, m_param.nHeight, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
        copy = converted;
        return &copy;
    }

    int m_nBitmapTag;
    _tagTransWorkParam m_param;
    const QImage* m_pFrom = nullptr;
    const QImage* m_pTo = nullptr;
    QImage m_fromCopy;
    QImage m_toCopy;
    QImage m_output;
};

// A function that makes a new transition object (or null).
using TransitionFactory = CTransition* (*)();

// The entry point a transition plug-in library exports (C linkage): with a null
// factories array it returns how many transitions it offers; with an array of
// that many pointers it fills it.
extern "C" {
typedef int (*PellaryGetExInfoFn)(TransitionInfoRecord* info, TransitionFactory* factories);
}
#define PELLARY_PLUGIN_ENTRY "Pellary_GetExPellaryInfo"
