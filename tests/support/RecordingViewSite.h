#pragma once
// A view site for tests that show a view without the main window: it edits
// the project it is given and records what the view asked of the shell.

#include "app/core/ViewSite.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qfutest {

class RecordingViewSite : public CDetachedViewSite {
public:
    explicit RecordingViewSite(CDVDProject& project)
        : CDetachedViewSite(project)
    {
    }
    void PostCommand(UINT commandId) override { commands << commandId; }
    void EditsCommitted() override { ++editsCommitted; }
    void ShowStatusText(const QString& text) override
    {
        status = text;
        statusTexts << text;
    }
    QString StatusText() const override { return status; }
    void ProjectOptionsChanged() override { ++projectOptionsChanged; }
    void DisplayOptionsChanged(bool photoScale) override { displayChanges << photoScale; }

    QList<UINT> commands;
    int editsCommitted = 0;
    QString status;          // the last status text
    QStringList statusTexts; // every status text, in order
    int projectOptionsChanged = 0;
    QList<bool> displayChanges;
};

} // namespace qfutest
