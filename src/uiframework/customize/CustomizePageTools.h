#pragma once
// The Tools page of the customisation sheet: the user tools manager's tools
// in an editable list (a tool is made when its new item is named, renamed,
// moved and deleted through the manager at once) and the selected tool's
// program, arguments and initial folder, stored as they are typed; the
// manager's macro menus (when it names them) insert macros into the
// arguments and folder lines. The sheet adds the page only when a user tools
// manager exists. UI thread only.

#include "uiframework/customize/EditableList.h"

#include <functional>

class CUIFMenuButton;
class CUIFUserTool;
class CUIFUserToolsPage;
class QLineEdit;
class QPushButton;

// The tools list: keeps the manager in step with every change of the list.
class CUIFUserToolsList : public CUIFEditableList {
    Q_OBJECT
public:
    CUIFUserToolsList(CUIFUserToolsPage* page, QWidget* parent);
    CUIFUserTool* ToolAt(int index) const;

protected:
    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int index) override;
    void OnAfterAddItem(int index) override;
    void OnAfterRenameItem(int index) override;
    void OnAfterMoveItemUp(int index) override;
    void OnAfterMoveItemDown(int index) override;

private:
    CUIFUserToolsPage* m_page;
};

class CUIFUserToolsPage : public QWidget {
    Q_OBJECT
public:
    explicit CUIFUserToolsPage(QWidget* parent = nullptr);

    CUIFUserToolsList* List() const { return m_list; }
    QLineEdit* Command() const { return m_command; }
    QLineEdit* Arguments() const { return m_arguments; }
    QLineEdit* Folder() const { return m_folder; }
    QPushButton* Browse() const { return m_browse; }
    // The macro buttons; hidden while the manager's menu for them is empty.
    CUIFMenuButton* ArgumentsMacros() const { return m_argumentsMacros; }
    CUIFMenuButton* FolderMacros() const { return m_folderMacros; }
    CUIFUserTool* CurrentTool() const { return m_current; }

    // The list's selection moved: the fields show the selected tool.
    void ShowTool(CUIFUserTool* tool);
    // A tool for a newly named item; null (after telling the user when the
    // range is full) when none can be made.
    CUIFUserTool* CreateTool();
    void ForgetTool(CUIFUserTool* tool);

private:
    void OnFieldChanged();
    void EnableFields();
    void OnBrowse();
    // Inserts the macro text of the command into the line as typed text.
    void InsertMacro(QLineEdit* edit, UINT command);

    CUIFUserToolsList* m_list;
    QLineEdit* m_command;
    QPushButton* m_browse;
    QLineEdit* m_arguments;
    QLineEdit* m_folder;
    CUIFMenuButton* m_argumentsMacros;
    CUIFMenuButton* m_folderMacros;
    CUIFUserTool* m_current = nullptr;
    bool m_showing = false;
};
