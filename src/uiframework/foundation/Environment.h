#pragma once
// What the framework asks of the machine it runs on, behind one interface so
// tests can answer instead: a monotonic clock in milliseconds, the cursor
// position, the screen's pixels, the colour depth, each screen's work area and
// a sink for beeps and the menu sounds. The framework asks GetUIFEnvironment()
// and never Qt directly for these; the production answers come from
// CUIFQtEnvironment, tests install CUIFFakeEnvironment (FakeEnvironment.h).
//
// UI thread only, except TickCountMs and PlaySound of the two menu sounds,
// which the menu sound worker calls (the Qt backend's are thread-safe; the
// fake's are locked).

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>

// The named sounds the framework plays. The menu sounds are the desktop's
// "MenuPopup" and "MenuCommand" events.
enum class UIFSound {
    Beep,        // a refused key or action
    MenuPopup,   // a popup menu opened
    MenuCommand, // a menu command was chosen
};

class CUIFEnvironment {
public:
    virtual ~CUIFEnvironment() = default;

    // Milliseconds on a clock that never goes back (not the wall clock).
    virtual std::int64_t TickCountMs() const = 0;
    // The mouse cursor in global (desktop) coordinates.
    virtual QPoint CursorPos() const = 0;
    // The colour of one desktop pixel; black when no screen shows it.
    virtual QRgb PixelAt(QPoint global) const = 0;
    // A copy of a desktop rectangle (global coordinates); parts that no screen
    // shows are black. A null image for an empty rectangle.
    virtual QImage GrabRect(const QRect& global) const = 0;
    // Bits per pixel of the primary screen (32 on today's desktops).
    virtual int ColorDepth() const = 0;
    // Each screen's available geometry (the screen less panels and docks), the
    // primary screen first. Never empty: with no screen, one 1024x768 area.
    virtual QList<QRect> WorkAreas() const = 0;
    // Plays a sound; returns at once (the sound may still be playing).
    virtual void PlaySound(UIFSound sound) = 0;

    // The work area of the screen that contains the point, else of the screen
    // nearest to it (the one-monitor fallback gives the primary screen's).
    QRect WorkAreaAt(QPoint global) const;
    // The work area of the screen that holds most of the rectangle, else of the
    // one nearest to its centre.
    QRect WorkAreaFor(const QRect& global) const;
};

// The production answers over Qt: QElapsedTimer, QCursor, QScreen::grabWindow,
// QGuiApplication::screens and QApplication::beep. No system sound theme is
// reachable through Qt, so the two menu sounds are silent and Beep beeps.
class CUIFQtEnvironment : public CUIFEnvironment {
public:
    CUIFQtEnvironment();
    std::int64_t TickCountMs() const override;
    QPoint CursorPos() const override;
    QRgb PixelAt(QPoint global) const override;
    QImage GrabRect(const QRect& global) const override;
    int ColorDepth() const override;
    QList<QRect> WorkAreas() const override;
    void PlaySound(UIFSound sound) override;

private:
    std::int64_t startNs; // steady clock at construction
};

// The environment the framework uses: the installed one, else the process's
// CUIFQtEnvironment (made on first use).
CUIFEnvironment& GetUIFEnvironment();
// Installs an environment the caller keeps alive while it is installed; null
// goes back to the Qt one. Returns the one installed before (null for Qt's).
CUIFEnvironment* SetUIFEnvironment(CUIFEnvironment* env);
// Plays a sound into the installed environment from a worker thread: the
// environment cannot be swapped (and its owner cannot go) during the call.
void PlayUIFSoundFromWorker(UIFSound sound);

// Installs an environment for a scope and puts the earlier one back after it.
class CUIFScopedEnvironment {
public:
    explicit CUIFScopedEnvironment(CUIFEnvironment& env) : previous(SetUIFEnvironment(&env)) {}
    ~CUIFScopedEnvironment() { SetUIFEnvironment(previous); }
    CUIFScopedEnvironment(const CUIFScopedEnvironment&) = delete;
    CUIFScopedEnvironment& operator=(const CUIFScopedEnvironment&) = delete;

private:
    CUIFEnvironment* previous;
};
