#pragma once
// A popup menu: a frameless tool window, shown without taking activation,
// that hosts one CUIFPopupMenuBar. It places itself in the work area next to
// the button that opened it (below or beside it, flipping to the other side
// when there is no room), draws its border and drop shadow over the screen
// pixels it covers, appears with the unfold, slide or fade animation, scrolls
// when it is taller than the screen, and closes with its chain of parent
// popups when a command is chosen.
//
// Open popups form a chain from the top-most popup to the deepest sub-menu.
// While any is open an application event filter (the desktop has no thread
// mouse hook) routes every key press to the deepest popup and closes the
// chain at a mouse press outside it. Timers (animation, sub-menu delays,
// scrolling) run on a 15 ms Qt timer but measure time on the framework
// environment's clock, so tests drive them with a fake clock (OnTick).

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/MenuModel.h"

#include <QImage>
#include <QMargins>
#include <QWidget>

#include <cstdint>
#include <functional>

class CUIFPopupMenuBar;
class CUIFToolBar;
class CUIFToolbarMenuButton;
class CUIFCommandRouter;

// Where a popup goes: its top-left, how it relates to its owner (0 free,
// 1 below, 2 above, 3 right, 4 left), the side its animation grows from, and
// the height it may take (shorter than asked when it has to scroll).
struct CUIFPopupPlacement {
    QPoint pos;
    int direction = 0;
    bool anchorLeft = true;
    bool anchorTop = true;
    int height = 0;
    bool scrollable = false;
};

class CUIFPopupMenu : public QWidget {
    Q_OBJECT
public:
    // Animation types of the "MenuAnimation" option.
    enum Animation { NoAnimation = 0, Unfold = 1, Slide = 2, Fade = 3, SystemAnimation = 999 };
    static constexpr int kAnimationPeriodMs = 15;
    static constexpr int kScrollPeriodMs = 80;

    CUIFPopupMenu();
    ~CUIFPopupMenu() override;

    // Fills, places and shows the popup at (x, y) (global; -1, -1: 5 pixels
    // inside the parent's top-left). owner: the button that opened it (null
    // for a context menu, which shows every command). FALSE when nothing
    // could be shown.
    BOOL Create(QWidget* parent, int x, int y, const CUIFMenu& menu, CUIFToolbarMenuButton* owner = nullptr);

    CUIFPopupMenuBar* GetMenuBar() const { return m_bar; }
    // Shows every item even in personalised menus (the chevron's list).
    void SuspendPersonalization() { m_personalizationSuspended = TRUE; }
    // A popup of a button at the right end of a bar opens with its right
    // edge on the button's right edge (set before Create).
    BOOL alignToOwnerRight = FALSE;
    // A popup asked for at a point opens with its right edge there (set
    // before Create).
    BOOL rightAligned = FALSE;
    CUIFPopupMenu* GetParentPopup() const;
    CUIFToolBar* GetParentToolBar() const;
    CUIFToolbarMenuButton* GetOwnerButton() const { return m_owner; }
    // Closes this popup; a sub-menu closes back to its parent.
    void CloseMenu();
    // Closes the whole chain this popup belongs to.
    void CloseChain();
    BOOL IsClosing() const { return m_closing; }
    // Shows the commands personalised menus hid, in place.
    void ShowAllCommands();
    // A tick of the popup's timer: animation, scrolling, sub-menu delays.
    void OnTick();
    // Keys routed by the application filter; TRUE when used.
    BOOL OnKeyDown(QKeyEvent* event);
    // 0 inside the items, 1 right shadow, 2 bottom shadow, 3 logo strip,
    // 4 outside, 5 tear-off caption.
    int MenuHitTest(QPoint global) const;
    // The logo strip: size pixels across on its side (location 0 left,
    // 1 right, 2 top, 3 bottom); size 0: none. Set before the popup is placed
    // (its host's OnPopupMenuShowing); the host draws it (OnDrawPopupLogo).
    void SetMenuLogo(int size, int location = 0);
    int GetLogoSize() const { return m_logoSize; }
    int GetLogoLocation() const { return m_logoLocation; }
    // The strip in the popup's coordinates (its size and the border across).
    QRect LogoRect() const;
    // The popup's rectangle without its shadow (global).
    QRect MenuRect() const { return QRect(m_pos, m_finalSize); }

    // Where a popup of the size goes in the work area. owner: the global
    // rectangle of the opening button (empty for none); parentPopup: the
    // parent popup's rectangle for a sub-menu (empty for none); rowHeight and
    // border let a sub-menu that flips up end level with its item.
    static CUIFPopupPlacement ComputePlacement(QPoint asked, QSize size, const QRect& work, const QRect& owner,
                                               const QRect& parentPopup, int rowHeight, int border);

    // Where the chosen command goes: the sink, else the router, else the
    // owner bar's delivery. A sub-menu takes its parent popup's.
    std::function<void(UINT)> commandSink;
    const CUIFCommandRouter* router = nullptr;
    // Delivers a chosen command (counted, sounded) and closes the chain.
    void DeliverCommand(UINT id);

    // Animation and shadow state, for painting and tests.
    int GetAnimationType() const { return m_animation; }
    BOOL IsAnimationDone() const { return m_animationDone; }
    QSize GetAnimationSize() const { return m_animSize; }
    int GetFadePercent() const { return m_fadePercent; }
    int GetShadowDepth() const { return m_shadow; }
    QSize GetFinalSize() const { return m_finalSize; }
    int GetDirection() const { return m_placement.direction; }
    BOOL IsScrollable() const { return m_placement.scrollable; }
    QRect ScrollUpRect() const { return m_scrollUp; }
    QRect ScrollDownRect() const { return m_scrollDown; }
    // The caption a sub-menu the user may tear off shows at its top (empty
    // for others), and the tearing: a toolbar window with the menu's items
    // at the point, run by the same commands, dragged into place (the chain
    // closes when it is dropped; CUIFTearOffDrag). Null when the popup
    // cannot be torn off or the drag could not start.
    QRect TearOffRect() const { return m_tearOffRect; }
    CUIFToolBar* TearOff(QPoint global);
    static constexpr int kTearOffHeight = 10;
    // The id of the bar the popup tears off into: its owner button's
    // tear-off id, else the button's command; 0 without owner.
    UINT TearOffBarId() const;

    // Scrolls by rows (positive: down); FALSE when it cannot move that way.
    BOOL ScrollBy(int rows);
    // Brings the bar's hot item into view in a scrollable popup.
    void EnsureHotVisible();

    // The deepest open popup (the one keys go to), or null.
    static CUIFPopupMenu* GetActiveMenu();
    static QList<CUIFPopupMenu*> GetOpenMenus();
    // The effective animation of the option (999 resolves to none here: the
    // desktop tells no menu animation setting).
    static int EffectiveAnimation();
    // The expansion of the recent-file placeholder: the names to list.
    static std::function<QStringList()> recentFiles;

protected:
    // The bar the popup hosts (a colour popup hosts a colour bar), made once
    // per Create, and its filling from the menu.
    virtual CUIFPopupMenuBar* CreateMenuBar();
    virtual void FillMenuBar();
    // The toolbar window a tear-off makes (its host: the window the chain
    // dropped from): by default one with the menu's items as buttons.
    virtual CUIFToolBar* CreateTearOffBar(QWidget* host);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RecalcLayout();
    void UpdateScrollButtons();
    void DrawContent(QPainter* dc);
    void Destroy();
    class CUIFPopupMenuHost* TopHost() const;
    // The logo strip's room on its side (the items lie inside it).
    QMargins LogoMargins() const;

    CUIFPopupMenuBar* m_bar = nullptr;
    CUIFToolbarMenuButton* m_owner = nullptr;
    QWidget* m_parentWindow = nullptr;
    CUIFMenu m_menu;
    QPoint m_asked;
    QPoint m_pos;
    QSize m_finalSize;
    CUIFPopupPlacement m_placement;
    int m_shadow = 0;
    int m_animation = NoAnimation;
    BOOL m_animationDone = TRUE;
    QSize m_animSize;
    int m_fadePercent = 0;
    std::int64_t m_lastTick = 0;
    int m_scrollDirection = 0;
    std::int64_t m_lastScroll = 0;
    QRect m_scrollUp, m_scrollDown;
    QRect m_tearOffRect;
    BOOL m_tearDrag = FALSE;
    QImage m_background; // the screen pixels under the popup and its shadow
    QImage m_saveBottom, m_saveRight;
    BOOL m_closing = FALSE;
    BOOL m_closeParent = TRUE;
    BOOL m_personalizationSuspended = FALSE;
    int m_logoSize = 0;
    int m_logoLocation = 0;
    class QTimer* m_timer = nullptr;
};
