#pragma once
// What the menu view's option pages share: the page colour of the menu view
// (skin colour 3), their dialog id, translating themselves when the language
// changes, and the project they edit (the view's site's).

#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QWidget>

class CDVDProject;
class IViewSite;

class CMenuOptionPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    CMenuOptionPage(int dialogId, IViewSite& site, QWidget* parent);

    int GetDialogId() const { return m_dialogId; }
    // The project the page edits (the view's); never null.
    CDVDProject* Project() const;

    virtual BOOL OnInitDialog();

protected:
    virtual void OnLanguageChanged();
    // Marks the project changed and its menu for a new encode.
    void MarkMenuChanged();
    // Tells the view that the menu should be parsed again.
    void PostMenuOptionsChanged();
    // Has the main window count the disc-use estimate again (it counts the
    // menu's pages only on a disc with a menu).
    void PostEstimateChanged();
    void paintEvent(QPaintEvent* event) override;

private:
    IViewSite& m_site;
    int m_dialogId;
};
