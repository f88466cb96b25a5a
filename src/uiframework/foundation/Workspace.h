#pragma once
// The hub of the framework's user-interface state, mixed into the application
// object as a second base, so one workspace exists per process
// (GetActiveWorkspace). It names the section under which the framework keeps
// its state, knows the version of the stored data, loads, saves and deletes
// that state through its virtual state operations, and makes and deletes the
// managers.
//
// Layout under the base path B (GetRegSectionPath()): "VOVControlBarVersion"
// with "Major" and "Minor"; "WindowPlacement" with "MainWindowRect", "Flags"
// and "ShowCmd"; "VOVToolbarParameters"; "VOVCommandManager"; "VOVKeyboard-n";
// "VOVToolBar-0<id>" per context menu; the values "Mouse" and "Tools" on B.
// The bars' own state (toolbars, docking, sizing bars, rebars, torn-off bars)
// joins the sequence with the frames. An application that keeps no framework
// state overrides the three operations.
//
// Versions: a load reads the stored version first, so the readers of stored
// data see it (GetStoredVersion) while they read, and afterwards the stored
// version is this build's, whatever was read. A state written by a newer
// build is read the same way: its version is above every threshold a reader
// compares with, so every field this build knows is read, and what it does not
// know is not looked at; the next save writes this build's version.
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QRect>
#include <QString>

class CUIFCommandRouter;
class CUIFFrameCore;
class QWidget;

class CUIFWorkspace {
public:
    // The version of the library's stored data that this build writes.
    static constexpr int kMajorVersion = 7;
    static constexpr int kMinorVersion = 10;

    // Becomes the process's workspace. resetToolbarImages: after a load,
    // toolbars whose resource changed get their standard images back.
    explicit CUIFWorkspace(BOOL resetToolbarImages = FALSE);
    // Stops being the process's workspace, then deletes the managers it made.
    virtual ~CUIFWorkspace();
    CUIFWorkspace(const CUIFWorkspace&) = delete;
    CUIFWorkspace& operator=(const CUIFWorkspace&) = delete;

    // Makes the context menu manager; FALSE (and nothing made) when one exists.
    BOOL InitContextMenuManager();
    // Makes the shell manager; FALSE (and nothing made) when one exists.
    BOOL InitShellManager();
    // The same for the managers a program may want: keyboard, mouse, user
    // tools (with their command range and placeholder) and the tear-off pool.
    BOOL InitKeyboardManager();
    BOOL InitMouseManager();
    BOOL InitUserToolsManager(UINT firstId, UINT lastId, UINT placeholder);
    BOOL InitTearOffManager(UINT firstId, UINT lastId);

    // Each takes an optional section name; a non-empty one replaces the
    // workspace's section for this and every later operation. The frame core
    // is that of the frame window whose bars are loaded or saved; null handles
    // only the frame-independent state.
    //
    // Loads the whole state; TRUE once the sequence ran (a part that cannot be
    // read is skipped). Afterwards the stored version is the current one.
    virtual BOOL LoadState(const QString& section = QString(), CUIFFrameCore* core = nullptr);
    // Deletes the stored state (the base path's whole tree); TRUE only when it
    // was deleted.
    virtual BOOL CleanState(const QString& section = QString());
    // Saves the whole state; FALSE at once (not even the section changes) when
    // saving is disabled, else TRUE once the sequence ran.
    virtual BOOL SaveState(const QString& section = QString(), CUIFFrameCore* core = nullptr);

    // The section of the whole state ("VOVWorkspace" until changed).
    const QString& GetSectionName() const { return section; }
    // The base path plus the sub-section and a backslash; the base path alone
    // for an empty sub-section.
    QString GetRegSectionPath(const QString& subSection = QString()) const;

    // The main window is closing: saves the state (SaveState with no section).
    virtual BOOL OnClosingMainFrame(CUIFFrameCore* core) { return SaveState(QString(), core); }

    // Reads the main window's placement; TRUE only when all three values were
    // read (each is read only when the one before it was).
    virtual BOOL ReloadWindowPlacement(QRect& rect, int& flags, int& showCmd);
    virtual BOOL StoreWindowPlacement(const QRect& rect, int flags, int showCmd);
    // A double click in a view of the kind: the mouse manager's command for it
    // runs a user tool or goes through the router. FALSE (with a beep when the
    // view has no command) when nothing ran.
    virtual BOOL OnViewDoubleClick(int viewId, const CUIFCommandRouter* router);
    // Shows the context menu registered under the id at the point (global)
    // for the owner, its commands going to the owner's window; FALSE without
    // a context menu manager or when the manager shows nothing.
    virtual BOOL ShowPopupMenu(UINT menuResId, QPoint point, QWidget* owner);
    // The stored version packed into one int (7.10 is 0x70100, 7.5 is 0x70500),
    // or -1 when none was read. Readers of stored bar data compare it.
    int GetStoredVersion() const;

    // SaveState does anything at all.
    BOOL saveEnabled = TRUE;
    // The constructor's argument.
    const BOOL resetImages;

protected:
    virtual void OnBeforeLoadState() {}
    virtual void OnAfterLoadState() {}
    virtual void OnBeforeSaveState() {}
    virtual void OnAfterSaveState() {}

    int storedMajorVersion = -1;
    int storedMinorVersion = -1;

private:
    void TakeSection(const QString& given);

    QString section = QStringLiteral("VOVWorkspace");
    BOOL keyboardManagerCreated = FALSE;
    BOOL contextMenuManagerCreated = FALSE;
    BOOL mouseManagerCreated = FALSE;
    BOOL userToolsManagerCreated = FALSE;
    BOOL tearOffManagerCreated = FALSE;
    BOOL shellManagerCreated = FALSE;
};

// The process's workspace; null before its construction and after its destruction.
CUIFWorkspace* GetActiveWorkspace();
