#pragma once
// The Keyboard page of the customisation sheet: the commands of a category,
// the shortcut keys each has in the main window's accelerator table, a key
// captured by pressing it (CUIFShortcutCaptureEdit) and assigned, a key
// removed, and every table reset to the program's own. The page edits a
// copy of the table and installs it through the keyboard manager after
// every change; the current-keys list refers to entries of the copy by
// index (never by address, as the copy is rebuilt). UI thread only.

#include "uiframework/customize/Categories.h"
#include "uiframework/foundation/AccelText.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Captures one shortcut: modifiers pressed first (Ctrl, Shift, Alt), then a
// key; the text shows it ("Ctrl+Shift+F5") and stays after the keys are
// let go. A new key press starts a new capture; Escape alone clears, Tab
// alone moves the focus on.
class CUIFShortcutCaptureEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CUIFShortcutCaptureEdit(QWidget* parent = nullptr);
    const UIFAccel& Entry() const { return m_entry; }
    BOOL IsKeyComplete() const { return m_complete; }
    void ResetKey();
    // The framework's virtual-key code of a Qt key; 0 for a key it has none for.
    static WORD VirtualKeyOf(int qtKey);

signals:
    void keyChanged();

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool OnKey(class QKeyEvent* key, bool press);

    UIFAccel m_entry;
    BOOL m_complete = FALSE;
    BOOL m_armed = FALSE;
};

class CUIFKeyboardPage : public QWidget {
    Q_OBJECT
public:
    CUIFKeyboardPage(const CUIFCommandCategories& categories, QWidget* parent = nullptr);

    QComboBox* CategoriesBox() const { return m_categoriesBox; }
    QListWidget* Commands() const { return m_commands; }
    QListWidget* CurrentKeys() const { return m_keys; }
    CUIFShortcutCaptureEdit* Capture() const { return m_capture; }
    QPushButton* AssignButton() const { return m_assign; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* ResetAllButton() const { return m_resetAll; }
    QString AssignedTo() const;
    // May refuse a new shortcut (the sheet's CanAssignKey); unset: any.
    std::function<bool(const UIFAccel&)> canAssign;

private:
    void LoadTable();
    void OnCategoryChanged();
    void OnCommandChanged();
    void OnCapturedKeyChanged();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    UINT SelectedCommand() const;

    const CUIFCommandCategories& m_categories;
    QComboBox* m_categoriesBox;
    QListWidget* m_commands;
    QListWidget* m_keys;
    CUIFShortcutCaptureEdit* m_capture;
    QLabel* m_assignedLabel;
    QLabel* m_assignedTo;
    QPushButton* m_assign;
    QPushButton* m_remove;
    QPushButton* m_resetAll;
    UIFAccelTable m_table; // the working copy of the main window's table
};
