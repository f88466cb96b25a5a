#pragma once
// The framework's frame window (single document): a window with the menu bar
// across its top, its toolbars in rows below it, and its content in the
// middle. It embeds a CUIFFrameCore and hands it the input it routes: while
// the frame lives, an application event filter passes the key presses and
// mouse input of the frame's widgets through the core (mnemonics with Alt, a
// press and release of Alt or F10 alone moves the focus to the menu bar and
// back, moves and clicks outside an open menu), refuses commands in customise
// mode and keeps toolbars torn off its menus.
//
// The bars are reachable for the customisation (GetControlBars). A frame can
// also host a caption bar across its width under the toolbars and a status
// bar along its bottom edge; View's "Status Bar" and "Caption Bar" commands
// show and hide them, and their visibility goes through the workspace with
// the other bars' state. UI thread only.

#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/MessageString.h"
#include "uiframework/frames/FrameCore.h"
#include "uiframework/bars/PopupMenuHost.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CUIFCaptionBar;
class CUIFDockBar;
class CUIFMenu;
class CUIFMenuBar;
class CUIFMiniDockFrameWnd;
class CUIFStatusBar;
class CUIFToolBar;
class QVBoxLayout;

// The View commands that show and hide the frame's status and caption bars
// (checked while the bar is shown).
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_CAPTION_BAR = 0xE807;

// Popup menus opened in the frame ask it (CUIFPopupMenuHost) before they
// are placed and to draw their logo strips; the frame does neither itself.
class CUIFFrameWnd : public QWidget, public CUIFPopupMenuHost {
    Q_OBJECT
public:
    explicit CUIFFrameWnd(QWidget* parent = nullptr);
    ~CUIFFrameWnd() override;

    // Makes the menu bar from the frame's menu (resourceId: the menu's id,
    // which Reset restores), then loads the frame's state through the
    // workspace (when there is one). TRUE when the frame is ready.
    virtual BOOL LoadFrame(UINT resourceId, const CUIFMenu& menu);

    CUIFFrameCore& Core() { return m_core; }
    CUIFMenuBar* GetMenuBar() const { return m_core.GetMenuBar(); }

    // The content between the bars and the window's bottom.
    void SetCentralWidget(QWidget* widget);
    QWidget* CentralWidget() const { return m_central; }

    // Docks a toolbar in the bar area, in a row of its own below the others;
    // the frame owns it from then on. A bar without a command target sends
    // its commands to the frame (OnCommand).
    void AddControlBar(CUIFToolBar* bar);
    // Takes the bar out of the bar area (the caller then owns it).
    void RemoveControlBar(CUIFToolBar* bar);
    // Puts a docked bar at the position among the docked bars.
    void MoveControlBar(CUIFToolBar* bar, int index);
    // The toolbars in the bar area (not the menu bar), top to bottom.
    const QList<CUIFToolBar*>& GetDockedBars() const { return m_docked; }
    // Every bar of the frame, the menu bar first, then the docked toolbars
    // in their order, then its toolbars dragged out of the rows (floating or
    // at a dock side), then torn-off toolbars floating on their own.
    QList<CUIFToolBar*> GetControlBars() const;
    CUIFToolBar* FindControlBar(UINT id) const;

    // The status bar at the frame's bottom edge and the caption bar under
    // the toolbars; the frame owns them (a new one replaces and deletes the
    // old, null removes it). Their commands go to the frame (OnCommand).
    void SetStatusBar(CUIFStatusBar* bar);
    CUIFStatusBar* GetStatusBar() const { return m_statusBar; }
    void SetCaptionBar(CUIFCaptionBar* bar);
    CUIFCaptionBar* GetCaptionBar() const { return m_captionBar; }
    // Shows or hides the status or caption bar (FALSE: the frame has none).
    BOOL ShowFrameBar(UINT viewCommand, BOOL show);
    BOOL IsFrameBarVisible(UINT viewCommand) const;
    BOOL HasFrameBar(UINT viewCommand) const { return FrameBar(viewCommand) != nullptr; }
    // Command prompts in the status bar's message pane: a bar under the
    // mouse asks for its command's prompt (the first line of
    // commandPrompt(id)) and for the idle prompt (AFX_IDS_IDLEMESSAGE) once
    // the mouse leaves. The idle prompt is commandPrompt's answer for that
    // id or, without one, the text the pane had before the first prompt.
    // FALSE: nothing shown (no status bar, or no prompt for the command).
    std::function<QString(UINT)> commandPrompt;
    BOOL SetMessageString(UINT id);
    // The client area: between the toolbars (and caption bar) and the
    // status bar, in the frame's coordinates.
    QRect ClientAreaRect() const;

    // Commands of the menu bar and of bars without a target of their own go
    // first to the frame's own commands (FrameCommands), then to the sink,
    // else to the program's router. The menu bar's menus ask the frame's
    // commands, then the router's targets, for their states.
    void SetCommandRouter(const CUIFCommandRouter* router);
    const CUIFCommandRouter* GetCommandRouter() const { return m_router; }
    CUIFCommandTarget& FrameCommands() { return m_frameCommands; }
    std::function<void(UINT)> commandSink;
    // A right click on one of the frame's bars (the menu bar, its toolbars)
    // outside customise mode: the program shows its bars menu at the global
    // point. Unset, the click goes on to the bar's holders.
    std::function<void(CUIFToolBar* bar, QPoint global)> toolbarContextMenu;
    // Runs a command (a user tool's command starts the tool); FALSE (not
    // run) in customise mode or with nobody to run it.
    virtual BOOL OnCommand(UINT id);
    // A key press through the accelerator table (the keyboard manager's
    // table 0, the user's shortcuts): runs its command as OnAccelerator does.
    // FALSE when no shortcut has the key (Qt key, Qt modifiers).
    virtual BOOL TranslateAccelerator(int key, int modifiers);
    // A command from a shortcut: counted as used; while a menu is open the
    // menu closes and the command is dropped; otherwise it runs (OnCommand).
    virtual BOOL OnAccelerator(UINT id);

    // The frame's own settings beside its bars, loaded and stored with them
    // through the workspace (a plain frame has none). FALSE: not written.
    virtual void LoadFrameSettings() {}
    virtual BOOL SaveFrameSettings() { return TRUE; }

    // TRUE when the widget belongs to this frame (its window is the frame, one
    // of its torn-off toolbars, or a floating frame over the frame's window).
    BOOL OwnsWidget(const QWidget* widget) const;

    // Floating toolbars (FrameFloatingBars.cpp). A toolbar of the frame (in
    // its bar rows, at a dock side of its window, or torn off one of its
    // menus or colour popups) floats in a mini frame whose top-left goes to
    // framePos, at the width it floated with last; a torn-off bar stays kept
    // and stored. Dragged by its caption onto the bar rows or a dock side it
    // docks there; a double click on the caption docks it in the bar rows.
    CUIFMiniDockFrameWnd* FloatToolBar(CUIFToolBar* bar, QPoint framePos);
    // Shows or hides one of the frame's bars as a person sees it: a bar
    // floating in a mini frame with that frame (whose close button hides the
    // frame, not the bar), any other bar itself. Shown: the bar would show
    // with the frame's window.
    void ShowControlBar(QWidget* bar, BOOL show);
    BOOL IsControlBarShown(const QWidget* bar) const;
    // Docks a toolbar where a drop at global lands: the bar rows (above the
    // client area, or kDockZone into it) or a dock side of the window (the
    // side or its zone). FALSE, with nothing changed, elsewhere.
    BOOL DockToolBarAt(CUIFToolBar* bar, QPoint global);
    // Docks a toolbar in the bar rows: a bar floated off them goes back to
    // the row it came from (its home row), any other in a row of its own
    // below the others.
    void DockToolBarInRows(CUIFToolBar* bar);
    // The row (index among the docked bars) a bar was floated from; -1 for
    // a bar that never was in the rows.
    static int HomeRow(const CUIFToolBar* bar);
    static void SetHomeRow(CUIFToolBar* bar, int row);
    // Docks a toolbar at a dock side of the window, in a row of its own
    // after the others.
    void DockToolBarOnSide(CUIFToolBar* bar, CUIFDockBar* side);
    static constexpr int kDockZone = 24;
    // The gripper before each toolbar in the bar rows (FrameBarGrippers.cpp):
    // drawn by the look; dragged past the desktop's drag distance it floats
    // the bar in a mini frame under the cursor, which goes on with the drag
    // (dropped on the rows or a side it docks there). Empty for a bar that
    // is not in the rows or is hidden.
    QRect BarGripperRect(const CUIFToolBar* bar) const;
    // The frame's own toolbars out of its bar rows (floating, or at a dock
    // side), which it still counts among its bars.
    const QList<QPointer<CUIFToolBar>>& GetUndockedBars() const { return m_undocked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    CUIFFrameCore m_core;

private:
    BOOL RouteKey(QEvent* event);
    BOOL RouteMouse(QObject* watched, QEvent* event);
    // A torn-off bar stays kept (and stored) wherever it goes; the frame
    // forgets it when it is destroyed.
    void KeepTornOffBar(CUIFToolBar* bar);
    // Takes a bar out of its floating frame (remembering where it floated),
    // its bar row and its dock side; TRUE when it is a torn-off bar.
    BOOL TakeToolBarForDocking(CUIFToolBar* bar);
    // The frame floats the bars torn off its menus (once per process).
    static void InstallTearOffFloating();
    // Keeps the window with the window manager's frame on the work area
    // the first time the frame is known (a frame never lays out its status
    // bar below the screen).
    void FitFrameToWorkArea();
    bool m_fittedToWorkArea = false;

    QVBoxLayout* m_layout = nullptr;
    QVBoxLayout* m_menuSlot = nullptr; // the menu bar, above the bar rows
    QVBoxLayout* m_barArea = nullptr;  // the bar rows, right of their grippers
    // A press on a gripper: the bar, and the press point in the bar.
    QPointer<CUIFToolBar> m_gripped;
    QPoint m_gripPress, m_gripOffset;
    QList<QPointer<CUIFToolBar>> m_undocked;
    QWidget* m_central = nullptr;
    QWidget* FrameBar(UINT viewCommand) const;
    void PlaceFrameBar(QVBoxLayout* slot, QWidget* old, QWidget* bar);
    QVBoxLayout* m_captionSlot = nullptr;
    QVBoxLayout* m_statusSlot = nullptr;
    CUIFStatusBar* m_statusBar = nullptr;
    CUIFCaptionBar* m_captionBar = nullptr;
    // The message pane's text from before a command's prompt replaced it.
    QString m_textBeforePrompt;
    BOOL m_promptShown = FALSE;
    QList<CUIFToolBar*> m_docked;
    const CUIFCommandRouter* m_router = nullptr;
    CUIFCommandTarget m_frameCommands;
    CUIFCommandRouter m_barRouter; // the frame's commands, then the router's targets
    // Alt (or F10) went down with no other key since: its release toggles
    // the menu bar's focus.
    bool m_altAlone = false;
    bool m_f10Alone = false;
};
