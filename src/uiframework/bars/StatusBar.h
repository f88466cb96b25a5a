#pragma once
// The framework's status bar: a row of panes, each with a command id, a
// style, an optional text, icon or looping icon animation, an optional
// progress bar and tooltip, and a size grip at the right end that resizes
// the window when the bar sits at the window's bottom-right corner of a
// sizable, not maximised window. The first pane with the stretch style takes
// the room the others leave.
//
// Animations run on the framework environment's clock: the bar's timer asks
// OnTick, which moves each animation on by the periods that have passed, so
// a test that moves a fake clock sees every frame.

#include "platform/core/WinTypes.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

class CUIFCommandRouter;
class QTimer;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

struct CUIFStatusBarPane {
    QRect rect;              // set by the layout; empty when the pane does not fit
    UINT id = 0;             // command id (also names the pane's animation)
    UINT style = SBPS_NORMAL;
    int textWidth = 0;       // width reserved for the text
    int iconWidth = 0, iconHeight = 0;
    QString text;
    QString tipText;
    QList<QImage> images;    // the icon, or the animation's frames
    int frameCount = 0;      // 0 without animation
    int currentFrame = 0;
    int periodMs = 0;        // the animation's frame period
    std::int64_t nextFrameAt = 0;
    long progressTotal = -1; // -1: no progress bar
    long progressCurrent = 0;
    BOOL progressText = FALSE;
    COLORREF progressColor = COLORREF(-1);    // -1: the selection colour
    COLORREF progressEndColor = COLORREF(-1); // a gradient to it unless -1
    COLORREF progressTextColor = COLORREF(-1);
    COLORREF textColor = COLORREF(-1); // -1: the look's default
};

class CUIFStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit CUIFStatusBar(QWidget* parent = nullptr);
    ~CUIFStatusBar() override;

    // The panes by command id; each pane's width fits its id's text so far.
    BOOL SetIndicators(const QList<UINT>& ids);
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    int GetCount() const { return int(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    const CUIFStatusBarPane* GetPane(int index) const;

    // Same text again: TRUE without change or repaint.
    BOOL SetPaneText(int index, const QString& text, BOOL update = TRUE);
    QString GetPaneText(int index) const;
    // The pane's own text colour (-1: the look's); FALSE for no such pane.
    BOOL SetPaneTextColor(int index, COLORREF colour = COLORREF(-1), BOOL update = TRUE);
    // A null icon removes it; an icon stops any animation.
    void SetPaneIcon(int index, const QImage& icon, BOOL update = TRUE);
    // Loops the frames, one per period (no frames: stops).
    void SetPaneAnimation(int index, const QList<QImage>& frames, UINT periodMs = 500, BOOL update = TRUE);
    void SetTipText(int index, const QString& text);
    QString GetTipText(int index) const;
    // A progress bar in the pane (total -1: none).
    void EnablePaneProgressBar(int index, long total = 100, BOOL showText = FALSE,
                               COLORREF barColor = COLORREF(-1), COLORREF barEnd = COLORREF(-1),
                               COLORREF textColor = COLORREF(-1));
    void SetPaneProgress(int index, long current, BOOL update = TRUE);
    void InvalidatePaneContent(int index);
    // The text of the pane with id 0 (the message pane); FALSE without one.
    BOOL SetText(const QString& text);
    QString GetText() const;

    void RecalcLayout();
    int HitTestPane(QPoint point) const;
    QRect GripRect() const { return m_gripRect; }
    BOOL HasGrip() const { return !m_noGrip && m_gripSize > 0; }
    // TRUE: the point (client) is in the grip's resize area.
    BOOL IsInGrip(QPoint point) const;
    // The animation's timer: moves every running animation on by the periods passed.
    void OnTick();

    // A double click on a pane runs its id as a command.
    BOOL dblClkCommand = FALSE;
    std::function<void(UINT)> commandSink;
    const CUIFCommandRouter* router = nullptr;
    // Gap between panes, the inside borders, the grip's side.
    static constexpr int kPaneGap = 2;
    static constexpr int kTopBorder = 2;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CUIFStatusBarPane* Pane(int index);
    QRect InsideRect() const;
    // Whether the window can be sized from the bar's corner.
    void UpdateGrip();
    void UpdateTimer();
    QRect IconArea(const CUIFStatusBarPane& pane) const;

    QList<CUIFStatusBarPane> m_panes;
    int m_gripSize = 0;
    BOOL m_noGrip = FALSE;
    QRect m_gripRect;
    QTimer* m_timer = nullptr;
};
