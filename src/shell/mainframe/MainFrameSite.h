#pragma once
// The main window's site: what it hands each of its views (the organise,
// menu and burn views, the Options dialog) at construction, so that a view
// posts a command, commits edits or tells the other views of a change
// through the shell instead of finding the main window.

#include "app/core/ViewSite.h"

class CMainFrameDlg;

class CMainFrameSite final : public IViewSite {
public:
    explicit CMainFrameSite(CMainFrameDlg& main)
        : m_main(main)
    {
    }

    CProjectDocument& Document() override;
    void PostCommand(UINT commandId) override;
    void EditsCommitted() override;
    void ShowStatusText(const QString& text) override;
    QString StatusText() const override;
    void ProjectOptionsChanged() override;
    void DisplayOptionsChanged(bool photoScale) override;
    IProjectCommands* ProjectCommands() override;
    QWidget* MainWindow() override;

private:
    CMainFrameDlg& m_main;
};
