#pragma once
// The Toolbars page of the customisation sheet: the frame's toolbars with a
// check mark each (showing or hiding the bar at once), Reset (back to the
// buttons the bar was built with), text labels for the selected bar, and -
// when the frame has a range of user toolbar ids - New, Rename and Delete of
// user toolbars. Destructive buttons ask first (through the prompt
// service); a name is asked with CUIFToolbarNameDialog. UI thread only.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class CUIFFrameWnd;
class CUIFToolBar;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Asks a toolbar's name; OK only while the name is not empty.
class CUIFToolbarNameDialog : public QDialog {
    Q_OBJECT
public:
    CUIFToolbarNameDialog(const QString& name, QWidget* parent = nullptr);
    QString Name() const;
    QLineEdit* Edit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }

private:
    QLineEdit* m_edit;
    QPushButton* m_ok;
};

class CUIFToolbarsPage : public QWidget {
    Q_OBJECT
public:
    // textLabels: offer the text-labels check box.
    CUIFToolbarsPage(CUIFFrameWnd* frame, BOOL textLabels, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QCheckBox* TextLabels() const { return m_textLabels; }
    QPushButton* ResetButton() const { return m_reset; }
    QPushButton* NewButton() const { return m_new; }
    QPushButton* RenameButton() const { return m_rename; }
    QPushButton* DeleteButton() const { return m_delete; }
    CUIFToolBar* SelectedBar() const;
    // Sets the check mark of the bar's entry (the bar was shown or hidden elsewhere).
    void SetToolbarCheck(CUIFToolBar* bar, BOOL checked);

    // Asks a name (edited in place); FALSE when the user cancelled. Unset:
    // the name dialog, modal.
    std::function<bool(QString&)> askName;

private:
    void Fill();
    QListWidgetItem* AddEntry(CUIFToolBar* bar);
    void OnSelectionChanged();
    void OnItemChanged(QListWidgetItem* item);
    void OnReset();
    void OnNew();
    void OnRename();
    void OnDelete();
    bool AskName(QString& name);
    bool Confirm(const QString& text);

    CUIFFrameWnd* m_frame;
    QListWidget* m_list;
    QCheckBox* m_textLabels;
    QPushButton* m_reset;
    QPushButton* m_new;
    QPushButton* m_rename;
    QPushButton* m_delete;
    bool m_filling = false;
};
