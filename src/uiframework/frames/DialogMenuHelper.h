#pragma once
// Popup menus over a dialog or a property page: the same routing a frame
// window gives its menus (CUIFFrameCore), for a window that is no frame. The
// popups' own filter already gives them every key and closes them at a press
// outside; the helper adds what belongs to the window: a context-menu request
// closes an open menu instead of reaching the window, moves over the window
// outside the menus are swallowed (nothing lights up under an open menu), and
// a shortcut command of the window is counted, closes an open menu without
// running, or runs the user tool it names. The helper knows the popup open
// over its window (GetActiveMenu): it sees every framework popup shown for
// the window, and the context menu manager's loop shows its menus that way;
// the helper whose window shows the last one is the hooked helper.
//
// CUIFPropertyPage is a page of the framework's property sheet with its own
// helper and the fields the sheet's tree look keeps per page.
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class CUIFPopupMenu;
class CUIFPropertySheetCategory;
class QTreeWidgetItem;

class CUIFDialogMenuHelper : public QObject {
    Q_OBJECT
public:
    // Routes for the owner window's widgets while the helper lives.
    explicit CUIFDialogMenuHelper(QWidget* owner);
    ~CUIFDialogMenuHelper() override;

    QWidget* GetOwner() const { return m_owner; }
    // A command of the window; fromShortcut: it came from a key. TRUE when
    // the helper took care of it (the window then does not run it).
    BOOL OnCommand(UINT id, BOOL fromShortcut);
    // The popup open over the window; null when none. Set as a popup for the
    // window shows; a closing one hands over to the next still open for the
    // window, or to none.
    void SetActiveMenu(CUIFPopupMenu* popup);
    CUIFPopupMenu* GetActiveMenu() const;
    // The helper whose window shows a popup now; null when none.
    static CUIFDialogMenuHelper* HookedHelper();
    // The owner window's input while one of its menus is open; TRUE when used up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The popup (or a sub-menu of a popup) was shown for the owner window.
    BOOL BelongsHere(const CUIFPopupMenu* popup) const;
    void OnPopupShownOrHidden(CUIFPopupMenu* popup, BOOL shown);

    QPointer<QWidget> m_owner;
    QPointer<CUIFPopupMenu> m_active;
};

class CUIFPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit CUIFPropertyPage(QWidget* parent = nullptr);

    CUIFDialogMenuHelper& MenuHelper() { return m_helper; }
    void SetActiveMenu(CUIFPopupMenu* popup) { m_helper.SetActiveMenu(popup); }

    // Kept by the property sheet's tree look.
    CUIFPropertySheetCategory* category = nullptr;
    int icon = -1;
    int activeIcon = -1;
    QTreeWidgetItem* treeItem = nullptr;

private:
    CUIFDialogMenuHelper m_helper;
};
