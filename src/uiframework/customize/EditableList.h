#pragma once
// A list with a caption line whose small buttons add (Insert), delete
// (Delete), move up (Alt+Up) and move down (Alt+Down) items, and with
// in-place renaming (F2, Space, a double click or a slow second click on
// the selected item; a press moved further than the drag distance does not). A new item has no meaning
// until it is named: Escape or an empty name drops it again; an empty name
// for an existing item keeps the old one. Derived lists follow each change
// through the hooks. With browseInEditor on, the in-place editor shows a
// "..." button at its right whose click runs OnBrowse (by default: a file
// chosen through the prompt service becomes the editor's text). UI thread only.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

class CUIFEditableList : public QWidget {
    Q_OBJECT
public:
    enum Action { ActionNew = -11, ActionDelete = -12, ActionMoveUp = -13, ActionMoveDown = -14 };

    explicit CUIFEditableList(const QString& caption, QWidget* parent = nullptr);

    int AddItem(const QString& text, quintptr data = 0, int index = -1);
    void RemoveItem(int index);
    int GetCount() const;
    int GetSelItem() const;
    void SelectItem(int index);
    QString GetItemText(int index) const;
    void SetItemText(int index, const QString& text);
    quintptr GetItemData(int index) const;
    void SetItemData(int index, quintptr data);
    void EditItem(int index);
    BOOL IsEditing() const { return m_editing >= 0; }
    // The in-place editor while an item is being renamed; null otherwise.
    QWidget* Editor() const;

    // The in-place editor shows a browse button (off by default).
    BOOL browseInEditor = FALSE;
    // The editor's browse button while an item with one is being renamed.
    QToolButton* BrowseButton() const { return m_browseButton; }

    // Runs a button's action as a click or its key would.
    void OnClickButton(Action action);
    QListWidget* Body() const { return m_body; }
    QToolButton* Button(Action action) const;

protected:
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int /*index*/) { return TRUE; }
    virtual void OnAfterAddItem(int /*index*/) {}
    virtual void OnAfterRenameItem(int /*index*/) {}
    virtual void OnAfterMoveItemUp(int /*index*/) {}
    virtual void OnAfterMoveItemDown(int /*index*/) {}
    // The editor's browse button was clicked: asks for a file through the
    // prompt service; the chosen path replaces the editor's text, which stays
    // open for Enter or Escape.
    virtual void OnBrowse();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateNewItem();
    void OnEndEdit(bool accepted);
    void EnableButtons(bool on);
    // A second, slow click on the selected item renames it; true when the
    // event was taken.
    bool SlowClick(class QMouseEvent* mouse);
    void AddBrowseButton();
    void PlaceBrowseButton();

    QLabel* m_caption;
    QToolButton* m_buttons[4] = {};
    QListWidget* m_body;
    int m_editing = -1;
    QString m_oldText;
    bool m_newPending = false;
    // Where the slow click was pressed; x < 0 when none is pending.
    QPoint m_clickAt{-1, -1};
    QPointer<QToolButton> m_browseButton;
    // A browse dialog is open: the editor losing the focus to it does not end
    // the renaming.
    bool m_browsing = false;
};
