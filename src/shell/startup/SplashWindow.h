#pragma once
// The start-up picture: a borderless topmost window with the product's image,
// shown while the main window builds itself. It closes after four seconds or
// at the first mouse or key press anywhere in the program; that press does
// nothing else.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QWidget>

class CSplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 4000;

    static void EnableSplash(BOOL enable);
    static BOOL IsSplashEnabled();
    // Shows the splash when enabled and none is shown yet.
    static void ShowSplash(QWidget* parent);
    // The splash shown now, or null.
    static CSplashWindow* Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    explicit CSplashWindow(QWidget* parent);
    ~CSplashWindow() override;
    BOOL Create();

    QImage m_bitmap;
};
