#pragma once
// CTransitionPreview: a picture control that plays one transition, with the
// same transition engines the encoder uses, from a first to a second sample
// picture ("images/transpreview1.jpg", "images/transpreview2.jpg", 384 x 288
// on the host's background colour) in 60 steps about 33 ms apart, once. Idle,
// it shows the first picture. A new SetTransition restarts from step 0.
//
// The steps run on the GUI thread from a timer: drawing a 384 x 288 step is a
// few milliseconds, and a timer of the window's own thread can never tick
// into a control that is being destroyed.

#include "platform/core/WinTypes.h"
#include "mediaplatform/pellary/Transition.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class CTransitionPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 384;
    static constexpr int kHeight = 288;
    static constexpr int kSteps = 60;
    static constexpr int kStepMs = 33;

    // background: the host's colour, read when pictures are loaded and when an
    // effect starts (null: black). buttonFace: the background of the area around
    // the picture is the window colour of the palette, else skin colour 1.
    explicit CTransitionPreview(const COLORREF* background = nullptr, BOOL buttonFace = FALSE,
                                QWidget* parent = nullptr);
    ~CTransitionPreview() override;

    // Plays factory's effect once (null: nothing starts).
    void SetTransition(TransitionFactory factory);
    void LoadSamplePictures();

    bool IsPlaying() const { return m_transition != nullptr; }
    int CurrentStep() const { return m_step; }
    // One timer tick (tests drive the steps themselves).
    void OnTimerTick();
    // The picture shown now.
    QImage CurrentPicture() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Stop();

    const COLORREF* m_background;
    BOOL m_buttonFace;
    QImage m_from;
    QImage m_to;
    int m_step = 0;
    TransitionFactory m_factory = nullptr;
    std::unique_ptr<CTransition> m_transition;
    QImage m_frame;
    QTimer m_timer;
};
