#pragma once
// Keeps a top-level window, its window manager's frame included, on the
// screen's free area when it opens. The frame is known only once the window
// manager has decorated the shown window: the fitter waits for the first
// move or resize that shows a frame, then lowers the window's least size so
// that frame and least size fit the free area (a scale factor of 2 on a
// 1600 x 1000 screen leaves 800 x 500 logical pixels), and moves and cuts a
// window whose title bar or borders lie off it (FitFrameOnScreen). It does
// this once per Arm, so a window the user moves later is left where it is.

#include <QObject>
#include <QSize>

class QWidget;

class CWindowFrameFitter : public QObject {
public:
    // least: the window's wanted least size (before fitting).
    CWindowFrameFitter(QWidget* window, QSize least);
    // Fits at the next move or resize that shows the frame.
    void Arm();
    bool IsArmed() const { return m_armed; }
    // Fits now (when the frame is known); true when it did.
    bool FitNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QSize m_least;
    bool m_armed = false;
    bool m_queued = false;
};
