#pragma once
// What a framework frame window adds to a plain window, kept in one object
// the frame embeds and forwards to: the binding of the frame's menu to its
// menu bar, the user's own toolbars in a reserved range of control ids, the
// toolbars torn off popup menus and their stored form, the bars' state
// through the workspace, the window placement, and the routing of keys and
// mouse input to the open popup menu, to the menu bar and to the mnemonics of
// the frame's toolbars.
//
// The frame (CUIFFrameWnd) calls it from its event filter, its command entry
// and its close; the workspace calls LoadBarState / SaveBarState while it
// loads and saves the whole state. UI thread only.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPoint>
#include <QString>

class CUIFFrameWnd;
class CUIFMenu;
class CUIFMenuBar;
class CUIFRegistry;
class CUIFToolBar;
class QWidget;

// One docked bar in the dock state: its control id and whether it shows.
struct CUIFBarState {
    UINT id = 0;
    BOOL visible = TRUE;
    bool operator==(const CUIFBarState&) const = default;
};

// The show commands of a stored window placement.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

class CUIFFrameCore {
public:
    explicit CUIFFrameCore(CUIFFrameWnd* frame);
    virtual ~CUIFFrameCore();
    CUIFFrameCore(const CUIFFrameCore&) = delete;
    CUIFFrameCore& operator=(const CUIFFrameCore&) = delete;

    CUIFFrameWnd* GetFrame() const { return m_frame; }

    // The menu bar: the frame's menu becomes its default menu (reset to the
    // resource id), and the frame shows no menu of its own.
    void SetMenuBar(CUIFMenuBar* bar, const CUIFMenu& frameMenu, UINT resetMenuId);
    CUIFMenuBar* GetMenuBar() const { return m_menuBar; }

    // Input routing. Each answers TRUE when the input is used up.
    // key: a Qt key; modifiers: Qt keyboard modifiers; text: what it typed.
    // allowAccelerators comes back FALSE while a control embedded in a
    // toolbar has the focus (its keys must not fire shortcuts).
    BOOL ProcessKeyboard(int key, int modifiers, const QString& text, BOOL* allowAccelerators = nullptr);
    // FALSE while a control embedded in a toolbar has the focus.
    static BOOL AcceleratorsAllowed();
    // A left, right or middle press at a global point on the target widget.
    BOOL ProcessMouseClick(int button, QPoint global, QWidget* target);
    // A move at a global point over the target widget (null: the widget there).
    BOOL ProcessMouseMove(QPoint global, QWidget* target = nullptr);
    // With a menu open, outside customise mode: a move at the point over the
    // widget is over neither the menus nor the bar that dropped them.
    static BOOL IsMoveOutsideMenus(QPoint global, QWidget* target);
    // The menu bar, then every visible toolbar of this frame.
    BOOL ProcessMnemonic(QChar upper);
    // The frame went inactive: a menu the bar dropped closes.
    void DeactivateMenu();

    // User toolbars take control ids from [first, last]; unset (-1, -1)
    // until the program sets a range.
    void SetUserToolbarRange(UINT first, UINT last);
    UINT GetFirstUserToolbarId() const { return m_firstUserId; }
    UINT GetLastUserToolbarId() const { return m_lastUserId; }
    // The lowest id of the range no user toolbar has; 0 when the range is
    // unset or full.
    UINT FindFreeUserToolbarId() const;
    // A new user toolbar in the frame, or null (with a message to the user
    // saying why: the range is full, or the frame offers none).
    CUIFToolBar* CreateUserToolbar(const QString& name);
    // FALSE when the bar is no user toolbar of this frame.
    BOOL DeleteUserToolbar(CUIFToolBar* bar);
    BOOL IsInUserToolbarRange(const QWidget* bar) const;
    const QList<CUIFToolBar*>& GetUserToolbars() const { return m_userToolbars; }
    // The profile the user toolbars' state goes under.
    void SetToolbarProfile(const QString& profile) { m_profile = profile; }
    const QString& GetToolbarProfile() const { return m_profile; }
    void RestoreUserToolbars();
    // FALSE when a toolbar's state could not be written.
    BOOL StoreUserToolbars();

    // Toolbars torn off popup menus (the frame registers them when they
    // appear), stored under the workspace's path + "ControlBars-TearOff-<n>"
    // with their place (the bar rows, floating, or a dock side).
    void RegisterTornOffBar(CUIFToolBar* bar);
    void UnregisterTornOffBar(CUIFToolBar* bar);
    const QList<CUIFToolBar*>& GetTornOffBars() const { return m_tornOff; }
    static QString TornOffKey(int index);
    void RestoreTornOffBars();
    // Writes the bars as keys 0..n-1, then deletes what an earlier, longer
    // list left beyond them. FALSE when a bar could not be written (the keys
    // beyond are then kept).
    BOOL StoreTornOffBars();
    // Puts a restored torn-off bar back where it was ("Place": the bar rows,
    // floating at framePos, or the dock side with that id).
    void PlaceTornOffBar(CUIFToolBar* bar, DWORD place, QPoint framePos);

    // The docked toolbars (not the menu bar) in their order, each shown or
    // hidden: stored under the workspace's path + "DockState" ("Bars": id
    // and visible flag per bar). A state naming a bar the frame does not
    // have is not applied (unless forced); bars it does not name stay last.
    QList<CUIFBarState> GetDockState() const;
    BOOL CheckDockState(const QList<CUIFBarState>& state) const;
    void SetDockState(const QList<CUIFBarState>& state);
    // The bars floated off the rows are stored with it ("Floating": per bar
    // kFloatingValuesPerBar values) and float again where they were.
    BOOL StoreDockState();
    // FALSE when no state was applied.
    BOOL RestoreDockState(BOOL force = FALSE);
    static constexpr int kFloatingValuesPerBar = 6;
    // The status and caption bars' visibility ("FrameBars": view command
    // and shown flag per bar the frame has).
    BOOL StoreFrameBarState();
    BOOL RestoreFrameBarState();

    // Every bar of the frame through the workspace: the menu bar, the user
    // and torn-off toolbars, the frame's other toolbars, the dock state, and
    // every dock side of the frame's window with the bars floating over it
    // (CUIFDockSiteState: rows, sizing bars' sizes, floating places).
    void LoadBarState();
    BOOL SaveBarState();

    // Placement through the workspace: the stored rectangle when it meets a
    // work area; the state kept at close.
    void RestorePlacement();
    void OnCloseFrame();

private:
    // Floats the bars the dock state's "Floating" value names, from the
    // rows, where they floated (reg: the opened dock state key).
    void RestoreFloatingRowBars(CUIFRegistry& reg);

    CUIFFrameWnd* m_frame;
    CUIFMenuBar* m_menuBar = nullptr;
    UINT m_firstUserId = UINT(-1);
    UINT m_lastUserId = UINT(-1);
    QList<CUIFToolBar*> m_userToolbars;
    QList<CUIFToolBar*> m_tornOff;
    QString m_profile;
};
