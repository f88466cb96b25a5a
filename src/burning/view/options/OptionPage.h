#pragma once
// What the burn view's option pages share: the skinned look (client area in
// skin colour 6, statics drawn transparently over it), loading from the
// project's options record when shown and storing into it when hidden or
// before a save (the burn view commits them, StoreIfLoaded) and the language
// change.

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
    // Stores only what the page has shown: a page that never loaded from the
    // record (the burn view not visited yet) holds blank controls, not the
    // user's choices, and must not overwrite the record with them.
    void StoreIfLoaded();
    bool HasLoaded() const { return m_loaded; }

protected:
    // A page that only edits a block handed in (the Options dialog's TV
    // page) draws with the default look and never touches the project.
    void SetSkinned(bool skinned) { m_skinned = skinned; }
    bool IsSkinned() const { return m_skinned; }
    virtual void OnLanguageChanged();
    // Each page's LoadFromProjectOptions calls it once the controls show the
    // record.
    void NoteLoaded() { m_loaded = true; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_dialogId;
    CDVDProject* m_project;
    bool m_skinned = true;
    bool m_loaded = false;
};
