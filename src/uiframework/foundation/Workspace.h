#pragma once
// The hub of the framework's user-interface state, mixed into the application
// object as a second base, so one workspace exists per process
// (GetActiveWorkspace). It names the section under which the framework keeps
// its state, knows the version of the stored data, loads, saves and deletes
// that state through its virtual state operations, and makes and deletes the
// context menu and shell managers.
//
// The state operations run their sequence of hooks and version bookkeeping;
// the parts that live in the registry and in bars (the version key, toolbar
// options, toolbars, dock state, managers' own state) join the sequence as
// those parts of the framework arrive. An application that keeps no framework
// state overrides the three operations.
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QString>

class CUIFFrameCore;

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

    // Each takes an optional section name; a non-empty one replaces the
    // workspace's section for this and every later operation. The frame core
    // is that of the frame window whose bars are loaded or saved; null handles
    // only the frame-independent state.
    //
    // Loads the whole state; TRUE once the sequence ran (a part that cannot be
    // read is skipped). Afterwards the stored version is the current one.
    virtual BOOL LoadState(const QString& section = QString(), CUIFFrameCore* core = nullptr);
    // Deletes the stored state; TRUE only when it was deleted.
    virtual BOOL CleanState(const QString& section = QString());
    // Saves the whole state; FALSE at once (not even the section changes) when
    // saving is disabled, else TRUE once the sequence ran.
    virtual BOOL SaveState(const QString& section = QString(), CUIFFrameCore* core = nullptr);

    // The section of the whole state ("VOVWorkspace" until changed).
    const QString& GetSectionName() const { return section; }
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
    BOOL contextMenuManagerCreated = FALSE;
    BOOL shellManagerCreated = FALSE;
};

// The process's workspace; null before its construction and after its destruction.
CUIFWorkspace* GetActiveWorkspace();
