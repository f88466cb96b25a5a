#include "uiframework/customize/CustomizePageMouse.h"

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/Categories.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/MouseManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {
constexpr int kMouseIdRole = Qt::UserRole + 1;
} // namespace

CUIFMousePage::CUIFMousePage(const CUIFCommandCategories& categories, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    auto* viewsLabel = new QLabel(UIFString(UIFStringId::CustomizeMouseViews), this);
    grid->addWidget(viewsLabel, 0, 0);
    m_views = new QListWidget(this);
    viewsLabel->setBuddy(m_views); // a label shows its mnemonic only with a buddy
    grid->addWidget(m_views, 1, 0, 4, 1);
    m_none = new QRadioButton(UIFString(UIFStringId::CustomizeMouseNoCommand), this);
    m_run = new QRadioButton(UIFString(UIFStringId::CustomizeMouseRunCommand), this);
    grid->addWidget(m_none, 1, 1);
    grid->addWidget(m_run, 2, 1);
    m_commands = new QListWidget(this);
    grid->addWidget(m_commands, 3, 1);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    grid->addWidget(m_description, 4, 1);

    if (const CUIFMouseManager* mouse = GetMouseManager()) {
        QStringList names;
        mouse->GetViewNames(names);
        names.sort();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, m_views);
            item->setData(kMouseIdRole, mouse->GetViewIdByName(name));
        }
    }
    if (const CUIFCommandCategories::EntryList* all = categories.Category(categories.AllCommandsName()))
        for (const auto& e : *all) {
            if (e->button->nID == 0 || e->button->nID == UINT(-1))
                continue;
            // The command's name as its menu shows it ("New"), not the
            // run-together path name ("FileNew").
            auto* item = new QListWidgetItem(e->button->strText, m_commands);
            item->setData(kMouseIdRole, e->button->nID);
        }

    connect(m_views, &QListWidget::currentRowChanged, this, [this] { OnViewChanged(); });
    connect(m_none, &QRadioButton::clicked, this, [this] {
        if (CUIFMouseManager* mouse = GetMouseManager(); mouse && CurrentView() >= 0)
            mouse->SetDoubleClickCommand(UINT(CurrentView()), 0);
        EnableCommands(false);
    });
    connect(m_run, &QRadioButton::clicked, this, [this] {
        EnableCommands(true);
        if (CurrentView() < 0)
            GetUIFEnvironment().PlaySound(UIFSound::Beep);
    });
    connect(m_commands, &QListWidget::currentRowChanged, this, [this] { OnCommandChosen(); });
    m_views->setCurrentRow(m_views->count() > 0 ? 0 : -1);
    OnViewChanged();
}

int CUIFMousePage::CurrentView() const
{
    const QListWidgetItem* item = m_views->currentItem();
    return item ? item->data(kMouseIdRole).toInt() : -1;
}

void CUIFMousePage::EnableCommands(bool on)
{
    m_commands->setEnabled(on);
    m_description->setEnabled(on);
    if (!on) {
        m_updating = true;
        m_commands->setCurrentRow(-1);
        m_updating = false;
        m_description->clear();
    }
}

void CUIFMousePage::OnViewChanged()
{
    const CUIFMouseManager* mouse = GetMouseManager();
    const UINT command = mouse && CurrentView() >= 0 ? mouse->GetViewDblClickCommand(UINT(CurrentView())) : 0;
    m_none->setChecked(command == 0);
    m_run->setChecked(command != 0);
    EnableCommands(command != 0);
    if (command == 0)
        return;
    m_updating = true;
    for (int i = 0; i < m_commands->count(); ++i)
        if (m_commands->item(i)->data(kMouseIdRole).toUInt() == command) {
            m_commands->setCurrentRow(i);
            m_commands->scrollToItem(m_commands->item(i), QAbstractItemView::PositionAtTop);
        }
    m_updating = false;
    m_description->setText(commandDescription ? commandDescription(command) : QString());
}

void CUIFMousePage::OnCommandChosen()
{
    if (m_updating || !m_commands->currentItem())
        return;
    CUIFMouseManager* mouse = GetMouseManager();
    if (!mouse || CurrentView() < 0) {
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
        return;
    }
    const UINT command = m_commands->currentItem()->data(kMouseIdRole).toUInt();
    m_description->setText(commandDescription ? commandDescription(command) : QString());
    mouse->SetDoubleClickCommand(UINT(CurrentView()), command);
}

QString CUIFMousePage::Description() const
{
    return m_description->text();
}
