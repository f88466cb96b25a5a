#pragma once
// What the burn view's option pages share: the skinned look (client area in
// skin colour 6, statics drawn transparently over it), loading from the
// project's options record when shown and storing into it when hidden, the
// commit message (WM_COMMIT_EDITS) and the language change.

#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QWidget>

class CDVDProject;

class CBurnOptionPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    // project: the project whose options record the page edits (null for a
    // page that only edits a block handed in).
    CBurnOptionPage(int dialogId, CDVDProject* project, QWidget* parent);

    int GetDialogId() const { return m_dialogId; }

    // The project whose record the page edits; null when there is none.
    CDVDProject* Project() const { return m_project; }

    virtual void LoadFromProjectOptions() = 0;
    // Stores what the page shows into the record (CommitOptions on the
    // file-system page).
    virtual void StoreToProjectOptions() = 0;

protected:
    // A page that only edits a block handed in (the Options dialog's TV
    // page) draws with the default look and never touches the project.
    void SetSkinned(bool skinned) { m_skinned = skinned; }
    bool IsSkinned() const { return m_skinned; }
    virtual void OnLanguageChanged();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_dialogId;
    CDVDProject* m_project;
    bool m_skinned = true;
};
