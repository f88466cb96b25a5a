#include "uiframework/customize/CustomizePageTools.h"

#include "platform/ui/PromptService.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/bars/MenuPushButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Control ids of the macro buttons.
constexpr UINT kArgumentsMacrosId = 16989, kFolderMacrosId = 16997;
} // namespace

CUIFUserToolsList::CUIFUserToolsList(CUIFUserToolsPage* page, QWidget* parent)
    : CUIFEditableList(UIFString(UIFStringId::CustomizeToolsList), parent), m_page(page)
{
}

CUIFUserTool* CUIFUserToolsList::ToolAt(int index) const
{
    return reinterpret_cast<CUIFUserTool*>(GetItemData(index));
}

void CUIFUserToolsList::OnSelectionChanged()
{
    const int sel = GetSelItem();
    m_page->ShowTool(sel >= 0 ? ToolAt(sel) : nullptr);
}

BOOL CUIFUserToolsList::OnBeforeRemoveItem(int index)
{
    CUIFUserTool* tool = ToolAt(index);
    m_page->ForgetTool(tool);
    if (CUIFUserToolsManager* tools = GetUserToolsManager(); tools && tool) {
        // A removed tool's command runs nothing: its buttons go from every bar.
        const UINT command = tool->commandId;
        if (tools->RemoveTool(tool))
            for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars()) {
                bool removed = false;
                for (int at = bar->CommandToIndex(command); at >= 0 && bar->RemoveButtonAt(at);
                     at = bar->CommandToIndex(command))
                    removed = true;
                if (removed)
                    bar->UpdateLayout();
            }
    }
    SetItemData(index, 0);
    return TRUE;
}

void CUIFUserToolsList::OnAfterAddItem(int index)
{
    CUIFUserTool* tool = m_page->CreateTool();
    if (!tool) {
        RemoveItem(index);
        return;
    }
    tool->name = GetItemText(index);
    SetItemData(index, reinterpret_cast<quintptr>(tool));
    OnSelectionChanged();
}

void CUIFUserToolsList::OnAfterRenameItem(int index)
{
    if (CUIFUserTool* tool = ToolAt(index))
        tool->name = GetItemText(index);
}

void CUIFUserToolsList::OnAfterMoveItemUp(int index)
{
    if (CUIFUserToolsManager* tools = GetUserToolsManager(); tools && ToolAt(index))
        tools->MoveToolUp(ToolAt(index));
}

void CUIFUserToolsList::OnAfterMoveItemDown(int index)
{
    if (CUIFUserToolsManager* tools = GetUserToolsManager(); tools && ToolAt(index))
        tools->MoveToolDown(ToolAt(index));
}

CUIFUserToolsPage::CUIFUserToolsPage(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    m_list = new CUIFUserToolsList(this, this);
    grid->addWidget(m_list, 0, 0, 1, 3);
    auto* commandLabel = new QLabel(UIFString(UIFStringId::CustomizeToolCommand), this);
    m_command = new QLineEdit(this);
    commandLabel->setBuddy(m_command);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    grid->addWidget(commandLabel, 1, 0);
    grid->addWidget(m_command, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    auto* argumentsLabel = new QLabel(UIFString(UIFStringId::CustomizeToolArguments), this);
    m_arguments = new QLineEdit(this);
    argumentsLabel->setBuddy(m_arguments);
    grid->addWidget(argumentsLabel, 2, 0);
    grid->addWidget(m_arguments, 2, 1);
    auto* folderLabel = new QLabel(UIFString(UIFStringId::CustomizeToolFolder), this);
    m_folder = new QLineEdit(this);
    folderLabel->setBuddy(m_folder);
    grid->addWidget(folderLabel, 3, 0);
    grid->addWidget(m_folder, 3, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    const CUIFUserToolsManager* tools = GetUserToolsManager();
    const auto macroButton = [this, grid, tools](QLineEdit* edit, int row, UINT id, const CUIFMenu* menu) {
        auto* button = new CUIFMenuButton(this);
        button->Create(QString(), BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, QRect(0, 0, 10, 10), this, id);
        button->rightArrow = TRUE; // the menu opens to the right of the button
        button->setToolTip(UIFString(UIFStringId::CustomizeToolMacros));
        button->setAccessibleName(UIFString(UIFStringId::CustomizeToolMacros));
        grid->addWidget(button, row, 2);
        if (menu && !menu->items.isEmpty())
            button->SetMenu(*menu);
        else
            button->hide();
        connect(button, &CUIFMenuButton::menuChosen, this, [this, edit](UINT id) { InsertMacro(edit, id); });
        return button;
    };
    m_argumentsMacros = macroButton(m_arguments, 2, kArgumentsMacrosId, tools ? &tools->argumentsMenu : nullptr);
    m_folderMacros = macroButton(m_folder, 3, kFolderMacrosId, tools ? &tools->initialDirectoryMenu : nullptr);
    // The three small buttons beside the lines take the lines' height and
    // twice that in width.
    const int side = m_arguments->sizeHint().height();
    for (QWidget* w : {static_cast<QWidget*>(m_browse), static_cast<QWidget*>(m_argumentsMacros),
                       static_cast<QWidget*>(m_folderMacros)})
        w->setFixedSize(2 * side, side);

    if (tools)
        for (CUIFUserTool* tool : tools->Tools())
            m_list->AddItem(tool->name, reinterpret_cast<quintptr>(tool));
    for (QLineEdit* edit : {m_command, m_arguments, m_folder})
        connect(edit, &QLineEdit::textEdited, this, [this] { OnFieldChanged(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    ShowTool(m_list->GetSelItem() >= 0 ? m_list->ToolAt(m_list->GetSelItem()) : nullptr);
}

void CUIFUserToolsPage::ShowTool(CUIFUserTool* tool)
{
    m_current = tool;
    m_showing = true;
    m_command->setText(tool ? tool->GetCommand() : QString());
    m_arguments->setText(tool ? tool->arguments : QString());
    m_folder->setText(tool ? tool->initialDirectory : QString());
    m_showing = false;
    EnableFields();
}

void CUIFUserToolsPage::ForgetTool(CUIFUserTool* tool)
{
    if (m_current == tool)
        ShowTool(nullptr);
}

CUIFUserTool* CUIFUserToolsPage::CreateTool()
{
    CUIFUserToolsManager* tools = GetUserToolsManager();
    if (!tools)
        return nullptr;
    const int most = int(tools->lastCommand - tools->firstCommand + 1);
    if (tools->Tools().size() >= most) {
        qfu::Prompts().MessageBox(this, UIFString(UIFStringId::CustomizeToolsFull).arg(most), window()->windowTitle(),
                                  MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    return tools->CreateNewTool();
}

void CUIFUserToolsPage::OnFieldChanged()
{
    if (m_showing || !m_current)
        return;
    if (m_current->GetCommand() != m_command->text())
        m_current->SetCommand(m_command->text());
    m_current->arguments = m_arguments->text();
    m_current->initialDirectory = m_folder->text();
}

void CUIFUserToolsPage::EnableFields()
{
    const bool on = m_current != nullptr;
    for (QWidget* w : {static_cast<QWidget*>(m_command), static_cast<QWidget*>(m_arguments),
                       static_cast<QWidget*>(m_folder), static_cast<QWidget*>(m_browse),
                       static_cast<QWidget*>(m_argumentsMacros), static_cast<QWidget*>(m_folderMacros)})
        w->setEnabled(on);
}

void CUIFUserToolsPage::InsertMacro(QLineEdit* edit, UINT command)
{
    const CUIFUserToolsManager* tools = GetUserToolsManager();
    if (!tools || !m_current)
        return;
    const auto macro = tools->macroTexts.find(command);
    if (macro == tools->macroTexts.end())
        return;
    // As if typed: replaces a selection, lands at the cursor, is stored.
    edit->setFocus();
    edit->insert(macro->second);
    OnFieldChanged();
}

void CUIFUserToolsPage::OnBrowse()
{
    if (!m_current)
        return;
    qfu::FileDialogRequest request;
    request.title = CUIFToolbarButton::StripMnemonics(UIFString(UIFStringId::CustomizeToolCommand));
    if (const CUIFUserToolsManager* tools = GetUserToolsManager()) {
        request.filters = qfu::ParseFileFilters(tools->fileFilter);
        request.defaultSuffix = tools->defaultExtension;
    }
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(this, request);
    if (!answer.accepted || answer.files.isEmpty())
        return;
    m_command->setText(answer.files.first());
    OnFieldChanged();
}
