#pragma once
// The windows dialog of an MDI frame: a list of the frame's visible child
// windows (several may be selected) with buttons that activate, save, close,
// cascade, tile and minimise them. The buttons follow the selection
// (CUIFMDIWindowsButtons::For); after every action the list is filled again
// and the active child selected.
//
// Saving runs the host's saveDocument for each selected child whose saving
// is not switched off (the child's "saveDisabled" property); a child whose
// save fails stays listed and selected, the dialog beeps and says which
// could not be saved. A child whose window flags give it a system menu
// without a close button cannot be closed from here.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class CUIFButton;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;

// One listed child as the buttons see it.
struct CUIFMDIWindowsEntry {
    QPointer<QMdiSubWindow> child;
    QString title;
    BOOL cannotClose = FALSE;  // a system menu without a close command
    BOOL saveDisabled = FALSE; // the child takes no part in Save
};

// Which buttons are enabled for a selection.
struct CUIFMDIWindowsButtons {
    BOOL activate = FALSE, save = FALSE, close = FALSE, minimize = FALSE;
    BOOL cascade = FALSE, tileHorz = FALSE, tileVert = FALSE;
    // selected: indexes into entries in list order; allHaveSystemMenu: every
    // listed child has a system menu.
    static CUIFMDIWindowsButtons For(const QList<CUIFMDIWindowsEntry>& entries, const QList<int>& selected,
                                     BOOL allHaveSystemMenu);
};

class CUIFMDIWindowsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUIFMDIWindowsDlg(QMdiArea* area, QWidget* parent = nullptr);

    // Saves a child's document; answers whether it was saved. Unset: nothing
    // can be saved.
    std::function<BOOL(QMdiSubWindow*)> saveDocument;

    // Lists the visible children again (titles, close and save states).
    void Fill();
    // Selects only the active child.
    void SelectActive();
    void UpdateButtons();

    const QList<CUIFMDIWindowsEntry>& Entries() const { return m_entries; }
    QList<int> Selected() const;
    QListWidget* List() const { return m_list; }
    CUIFButton* Button(int id) const;
    // The last thing the dialog had to say (a failed save); empty when none.
    QString Message() const;

    void OnActivate();
    void OnSave();
    void OnClose();
    void OnMinimize();
    // ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ or ID_WINDOW_TILE_VERT.
    void OnArrange(UINT command);

    // Control ids.
    static constexpr int kOk = 1;
    static constexpr int kActivate = 16920;
    static constexpr int kSave = 16921;
    static constexpr int kClose = 16922;
    static constexpr int kList = 16923;
    static constexpr int kTileHorz = 16924;
    static constexpr int kMinimize = 16925;
    static constexpr int kCascade = 16926;
    static constexpr int kTileVert = 16928;

private:
    void Refresh(const QList<QMdiSubWindow*>& reselect);
    QList<QMdiSubWindow*> SelectedChildren() const;

    QMdiArea* m_area;
    QListWidget* m_list;
    QLabel* m_message;
    QList<CUIFMDIWindowsEntry> m_entries;
    BOOL m_allHaveSystemMenu = TRUE;
    QList<QPair<int, CUIFButton*>> m_buttons;
};
