#pragma once
// Pan and zoom: the preset movements (CPanZoomEx), the program-wide bounce
// switch (CZoomPan) and the engine that draws the frames of one movement
// (CPanZoomExIPP).

#include "mediaplatform/pellary/PanZoomSource.h"
#include "mediaplatform/pellary/PellaryTypes.h"

#include <QImage>
#include <QString>

#include <memory>
#include <random>

// One preset movement with the name lists show.
struct PanZoomPreset {
    const char* name;
    PanZoomPosition start;
    PanZoomPosition end;
};

class CPanZoomEx {
public:
    static int GetPanZoomType_PresetCount();
    // Preset i, or null when i is out of range.
    static const PanZoomPreset* GetPanZoomType_Preset(int i);
    // Fills work's start and end positions (and its preset index) with preset
    // `preset`; an index past the list wraps around, a negative one is 0.
    static void GetPanZoomType_PresetValue(int preset, _tagPanZoomWorkParamEx& work);
    // The same; type receives the preset index actually used.
    static void GetPanZoomType_PresetValue(int preset, int& type, _tagPanZoomWorkParamEx& work);
    // A random moving preset (never preset 0, the still picture); index
    // receives its number. Draws from random, the generator of the plan
    // being made (never one shared by threads).
    static void GetRandomPanZoom_PresetValue(std::mt19937& random, int& index, _tagPanZoomWorkParamEx& work);
};

// The bounce switch: on (the default), a movement runs over all of its steps,
// through the transitions into and out of its picture; off, the picture rests
// at its start position for the first sixth of the steps and at its end
// position for the last sixth, and moves in between.
class CZoomPan {
public:
    static void EnableBounce(BOOL enable);
    static BOOL IsBounceEnabled();
};

namespace pellary {

// One movement over one picture, ready to draw: immutable, so the frames of a
// movement may be drawn by several threads at once.
class PanZoomMotion {
public:
    // Prepares the picture for the movement in work (output size, steps,
    // positions, colour, anti-flicker). source is the picture; work.pSource is
    // not read. Null when the output size is empty or the picture is null.
    static std::shared_ptr<const PanZoomMotion> create(const _tagPanZoomWorkParamEx& work,
                                                       const QImage& source);

    // The view of frame n (clamped to the movement's frames).
    PanZoomView viewAt(int n) const;
    // Draws frame n into out (resized to the output size when it differs).
    void render(int n, QImage& out) const;
    int steps() const { return m_steps; }
    QSize outputSize() const { return m_source->outputSize(); }
    const PanZoomSource& source() const { return *m_source; }

    // The canvas-fraction view of a position.
    static PanZoomView viewOf(const PanZoomPosition& p);

private:
    std::shared_ptr<const PanZoomSource> m_source;
    PanZoomView m_start, m_end;
    int m_steps = 1;
    bool m_antiFlicker = false;
    bool m_bounce = true;
};

} // namespace pellary

// The pan-and-zoom engine callers hold: takes a work record, then returns the
// frames of its movement one by one.
class CPanZoomExIPP {
public:
    CPanZoomExIPP() = default;
    virtual ~CPanZoomExIPP() = default;
    CPanZoomExIPP(const CPanZoomExIPP&) = delete;
    CPanZoomExIPP& operator=(const CPanZoomExIPP&) = delete;

    // Takes the movement and its picture (work.pSource). FALSE when the
    // picture is missing or the output size is empty; StepIt then returns null.
    BOOL SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& work);
    // The same with the picture given directly (work.pSource is not read). FALSE
    // when the picture is null or the output size is empty; StepIt then
    // returns null.
    BOOL SetPanZoomExWorkParam(const _tagPanZoomWorkParamEx& work, const QImage& source);

    // Frame n of the movement (frame 0 shows the start position), or null
    // without a movement. The picture lives in the engine until the next call.
    const QImage* StepIt(int n);

    // The prepared movement (shared, thread-safe), or null.
    std::shared_ptr<const pellary::PanZoomMotion> Motion() const { return m_motion; }

private:
    std::shared_ptr<const pellary::PanZoomMotion> m_motion;
    QImage m_frame;
};
