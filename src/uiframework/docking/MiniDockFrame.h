#pragma once
// The floating frame of the framework's bars: a frameless tool window with
// its own small caption (the bar's title, a pin button while the bar rolls
// up, and a close button) around one floating bar: a CUIFSizingControlBar,
// or a toolbar (a dock side's, or one torn off a menu or a colour popup).
//
// A toolbar keeps its own size: the frame follows its layout, and sizing
// the frame's edges wraps the toolbar at the new width (it is the width the
// bar floats with from then on). Roll-up and the bar's limits are a sizing
// bar's.
//
// Roll-up: the bar's rollState says how (0 never, 1 by the pin button only,
// 2 and 4 automatically, 3 and 5 automatic but pinned open; 4 and 5 also
// shrink to the caption's width). An automatic frame unrolls when the mouse
// moves over its caption or border, then checks every 250 ms on the injected
// clock whether the cursor is still over it; the seventh check in a row that
// finds the cursor away (and the focus, the mouse grab and popup menus
// elsewhere) rolls it up to its caption. The roll state lives in the bar (it
// is stored with the bar's sizes); the frame mirrors it.
//
// Whenever the frame moves, its caption is kept on the work area of the
// screen nearest to its top-left corner, so a frame dragged off the screen
// comes back.
//
// The frame's edges and corners resize it (not while it is rolled up): the
// bar's floating size follows, within the bar's own limits. A right click on
// the caption or the border (outside customise mode) opens the caption menu
// of the floating bar's commands: dock it again, keep it open or roll it
// (when it rolls up), close it.
//
// The geometry (pin and close buttons, rolled size, the caption kept
// visible, the edges' hit codes, a resized rectangle) is plain static maths
// so tests can check it without a window.

#include "platform/core/WinTypes.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/MenuModel.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>

class CUIFPopupMenu;
class CUIFSizingControlBar;
class QTimer;

// Hit codes of a mini frame's parts besides those of the sizing bar
// (HTCAPTION, HTLEFT, HTRIGHT, HTTOP, HTBOTTOM).
constexpr int HTNOWHERE = 0;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18; // a border that does not size (a rolled frame)

// The caption menu's commands.
constexpr UINT ID_MINIFRAME_DOCK = 0xE7A0;
constexpr UINT ID_MINIFRAME_KEEP_OPEN = 0xE7A1;
constexpr UINT ID_MINIFRAME_ROLL = 0xE7A2;
constexpr UINT ID_MINIFRAME_CLOSE = 0xE7A3;

class CUIFMiniDockFrameWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 3;        // frame border on every side
    static constexpr int kCaption = 16;      // small caption height
    static constexpr int kButton = 16;       // small caption button size
    static constexpr int kRollPeriodMs = 250;
    static constexpr int kRollCountdown = 6; // checks before the roll-up (it rolls on the next)
    // How much of the caption stays on the work area sideways.
    static constexpr int kMinVisibleWidth = 3 * kButton;
    // How far a corner's grip reaches along the two edges that meet there.
    static constexpr int kCornerGrip = kButton;

    // A tool window of the parent's window (null: a top-level tool window).
    explicit CUIFMiniDockFrameWnd(QWidget* parent = nullptr);
    ~CUIFMiniDockFrameWnd() override;

    // Floats the bar in this frame: the frame takes it as its child, tells it
    // it is floating and sizes itself around the bar's floating size.
    void SetBar(CUIFSizingControlBar* bar);
    // Gives the bar back (its parent becomes null); the frame is then empty.
    CUIFSizingControlBar* TakeBar();
    // The floating sizing bar (null for a bar of another kind).
    CUIFSizingControlBar* Bar() const { return m_bar; }
    // Any bar: a sizing bar as SetBar, another (a toolbar) keeping its size.
    void SetFloatingBar(QWidget* bar);
    QWidget* FloatingBar() const { return m_widget; }
    // Gives the bar back, of whatever kind (its parent becomes null).
    QWidget* TakeFloatingBar();
    // Shows the frame now when its owner window shows, else once it shows
    // (a window manager keeps a tool window above its owner only when the
    // owner was there first); StayHidden cancels a show still waiting.
    void ShowWithOwner();
    void StayHidden();

    // The dock bar id of the side that floated the bar (0: none); the
    // side takes it back when the frame's caption is double-clicked.
    int homeDockBarId = 0;

    int RollMode() const { return m_rollMode; }
    BOOL IsRolled() const { return m_rolled; }
    int Countdown() const { return m_countdown; }
    BOOL IsRollTimerActive() const;

    // Geometry in window coordinates of a frame whose rectangle is window.
    static QRect CaptionRectFor(const QRect& window);
    static QRect CloseButtonRectFor(const QRect& window);
    // Left of the close button; empty with roll mode 0.
    static QRect PinButtonRectFor(const QRect& window);
    static int RolledHeight() { return kCaption + 2 * kBorder - 1; }
    // The width of a frame rolled to its caption (modes 4 and 5).
    static int RolledWidth(int titleWidth) { return 3 * kButton + 2 * kBorder + titleWidth + 4; }
    // The frame size around a bar of this size.
    static QSize FrameSizeFor(QSize barSize) { return barSize + QSize(2 * kBorder, 2 * kBorder + kCaption); }
    // Where a frame at window goes so that its caption stays on workArea:
    // a top above the area goes to its top, a caption below it comes up
    // (never above the top); sideways at least kMinVisibleWidth stays on it.
    static QPoint KeepCaptionVisible(const QRect& window, const QRect& workArea);
    QRect PinButtonRect() const { return m_pinRect; }

    // The part of a frame whose rectangle is window under pt (window
    // coordinates): an edge or corner code (HTLEFT ... HTBOTTOMRIGHT) on the
    // border, HTBORDER there when the frame cannot be sized, HTCAPTION,
    // HTCLIENT inside, HTNOWHERE outside.
    static int HitTestFor(const QRect& window, QPoint pt, BOOL sizable);
    int HitTest(QPoint pt) const;
    // The frame's rectangle after the edges of hit moved by delta from
    // start: the other edges stay, and the size keeps between minSize and
    // maxSize (a dimension of maxSize below 1 has no limit).
    static QRect ResizedRect(const QRect& start, int hit, QPoint delta, QSize minSize, QSize maxSize);
    // The smallest frame: the bar's minimum, and room for the caption's buttons.
    QSize MinimumFrameSize() const;
    BOOL IsResizing() const { return m_resizeHit != HTNOWHERE; }

    // The caption menu in the frame's present state, and running one of its
    // commands (FALSE: not offered now).
    CUIFMenu CaptionMenu() const;
    BOOL OnCaptionCommand(UINT id);
    // Opens the caption menu at a global point (nothing in customise mode);
    // the popup, or null.
    CUIFPopupMenu* ShowCaptionMenu(QPoint global);

    // The tip of the caption button at pt (window coordinates): the pin
    // says what a click on it does in the present roll mode; empty off the
    // buttons.
    QString CaptionButtonTip(QPoint pt) const;

    // What the frame does on the pin button, on a mouse move over its caption
    // or border, and on its timer (which runs every roll period that has
    // passed on the injected clock since the last one). Public so tests can
    // drive them with a fake clock and cursor.
    void OnPinClick();
    void OnCaptionMouseMove();
    void OnTimerTick();

    // Moves the frame with the mouse from now on (it takes the mouse) until
    // the left button goes up; offset is the cursor in the frame.
    void BeginDrag(QPoint offset);
    BOOL IsDragging() const { return m_dragging; }
    // Ends a caption drag where it began, or an edge drag at the size it
    // began with (Escape, or the drag lost the mouse: CUIFDockDragGuard).
    void CancelDrag();

signals:
    // The caption was double-clicked: the host may dock the bar again.
    void dockRequested();
    // A drag of the frame ended with the button up at global.
    void dragEnded(QPoint global);
    // The frame moved with the cursor, now at global.
    void dragMoved(QPoint global);
    // A caption drag was given up: the frame is back where it began.
    void dragCancelled();
    // A drag of an edge or corner ended (the bar's floating size changed).
    void resized();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void MirrorBar();
    void ApplyRollGeometry();
    // A bar of another kind: the frame takes its size; sized by an edge, the
    // toolbar wraps at the width the edge gives.
    void FitToBar();
    void ResizeToolBar(const QRect& wanted);
    void LayoutBar();
    void RollTick();
    void SetRolled(BOOL rolled);
    BOOL IsPopupActive() const;
    // TRUE when a report of the window system contradicting the place the
    // frame was just shown at is put right (see MiniDockFrame.cpp).
    BOOL KeepFirstPlace(bool fromWindowSystem);
    void StartDragGuard();
    void EndDragGuard();

    QPointer<QWidget> m_widget;               // the floating bar, of any kind
    QPointer<CUIFSizingControlBar> m_bar;     // the same when it is a sizing bar
    int m_rollMode = 0;
    BOOL m_rolled = FALSE;
    QRect m_pinRect;
    int m_rolledWidth = -1;         // unset until first rolled in mode 4 or 5
    int m_countdown = kRollCountdown;
    QTimer* m_timer = nullptr;
    std::int64_t m_lastTickAt = 0;  // injected clock at the last roll check
    BOOL m_dragging = FALSE;
    QPoint m_dragOffset;            // cursor less the frame's top-left
    int m_resizeHit = HTNOWHERE;    // the edge or corner being dragged
    QRect m_resizeStart;            // the frame's rectangle when it began
    QPoint m_resizePress;           // global cursor when it began
    QSize m_resizeStartFloat;       // the bar's floating size when it began
    int m_resizeStartWrap = 0;      // a toolbar's wrap width when it began
    QPoint m_resizeDelta;           // the cursor's move since the press
    BOOL m_fitting = FALSE;
    BOOL m_showWithOwner = FALSE;
    // The place the frame was put at, and whether the window system's first
    // report after the show is still to be checked against it.
    QPoint m_placedAt;
    BOOL m_placing = FALSE;
    QPoint m_dragStartPos;          // the frame's place when a caption drag began
    QPointer<QObject> m_guard;      // ends a drag that loses the mouse
    static BOOL s_keepingVisible;   // guards the caption correction against its own move
};
