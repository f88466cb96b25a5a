#pragma once
// What the shell offers a view: the commands a view may use, handed to the
// view when it is made, so that no view looks for the main window. The main
// window's site (shell/mainframe/MainFrameSite.h) carries them out; a view
// shown on its own (a test, a dialog without the shell) gets a detached site
// that edits its project and lets every command go.

#include "app/core/ProjectDocument.h"
#include "platform/core/WinTypes.h"

#include <QString>

class CDVDProject;
class QWidget;

class IViewSite {
public:
    virtual ~IViewSite() = default;
    // The document of the project the view edits: its path, its saves, the
    // pages' committers (ProjectDocument.h).
    virtual CProjectDocument& Document() = 0;
    // The project the view edits.
    CDVDProject& Project() { return Document().Project(); }
    // A menu command (ID_...), carried out after the caller has returned, as
    // if the user had chosen it.
    virtual void PostCommand(UINT commandId) = 0;
    // The view committed edits that change what the status bar shows (the
    // size estimate, the output type): the status bar follows soon. (Edits a
    // page holds until a save go through Document().AddEditCommitter.)
    virtual void EditsCommitted() = 0;
    // The status bar's text; an empty text gives the status bar back. Safe
    // from any thread (the text is posted).
    virtual void ShowStatusText(const QString& text) = 0;
    // The status bar's text as it shows now (a busy text that stands for a
    // moment gives it back afterwards); empty without a status bar.
    virtual QString StatusText() const = 0;
    // The project's options changed under the views (TV system, menu use):
    // every view reads them again.
    virtual void ProjectOptionsChanged() = 0;
    // The display options changed (the TV aspect, or with photoScale the
    // photo scale mode): the previews and the TV options page draw again.
    virtual void DisplayOptionsChanged(bool photoScale) = 0;
    // The project file's commands (save before a run); null without a shell.
    virtual IProjectCommands* ProjectCommands() = 0;
    // The main window, which a run dialog minimises with; null without one.
    virtual QWidget* MainWindow() = 0;
};

// A site for a view shown without the shell: it edits the project it is
// given through a document of its own (no host: no progress window, no
// recent files); commands, status texts and notices go nowhere.
class CDetachedViewSite : public IViewSite {
public:
    explicit CDetachedViewSite(CDVDProject& project)
        : m_document(project)
    {
    }
    CProjectDocument& Document() override { return m_document; }
    void PostCommand(UINT) override {}
    void EditsCommitted() override {}
    void ShowStatusText(const QString&) override {}
    QString StatusText() const override { return QString(); }
    void ProjectOptionsChanged() override {}
    void DisplayOptionsChanged(bool) override {}
    IProjectCommands* ProjectCommands() override { return nullptr; }
    QWidget* MainWindow() override { return nullptr; }

private:
    CProjectDocument m_document;
};
