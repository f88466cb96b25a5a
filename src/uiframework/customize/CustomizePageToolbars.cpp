#include "uiframework/customize/CustomizePageToolbars.h"

#include "platform/ui/PromptService.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kBarRole = Qt::UserRole + 1;

void Beep()
{
    GetUIFEnvironment().PlaySound(UIFSound::Beep);
}
} // namespace

CUIFToolbarNameDialog::CUIFToolbarNameDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(UIFString(UIFStringId::CustomizeToolbarName));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(UIFString(UIFStringId::CustomizeToolbarNameLabel), this);
    m_edit = new QLineEdit(name, this);
    label->setBuddy(m_edit); // the label's access key goes to the edit (and its "&" is not drawn)
    layout->addWidget(label);
    layout->addWidget(m_edit);
    // The framework's own texts: Qt's standard buttons take Qt's translations,
    // which the program does not load.
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(UIFString(UIFStringId::DialogOk), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(UIFString(UIFStringId::DialogCancel), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto update = [this] { m_ok->setEnabled(!Name().isEmpty()); };
    connect(m_edit, &QLineEdit::textChanged, this, update);
    update();
}

QString CUIFToolbarNameDialog::Name() const
{
    return m_edit->text().trimmed();
}

CUIFToolbarsPage::CUIFToolbarsPage(CUIFFrameWnd* frame, BOOL textLabels, QWidget* parent)
    : QWidget(parent), m_frame(frame)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(UIFString(UIFStringId::CustomizeToolbarsLabel), this), 0, 0);
    m_list = new QListWidget(this);
    grid->addWidget(m_list, 1, 0, 6, 1);
    m_reset = new QPushButton(UIFString(UIFStringId::CustomizeResetToolbar), this);
    m_new = new QPushButton(UIFString(UIFStringId::CustomizeNewToolbar), this);
    m_rename = new QPushButton(UIFString(UIFStringId::CustomizeRenameToolbar), this);
    m_delete = new QPushButton(UIFString(UIFStringId::CustomizeDeleteToolbar), this);
    m_textLabels = new QCheckBox(UIFString(UIFStringId::CustomizeTextLabels), this);
    grid->addWidget(m_reset, 1, 1);
    grid->addWidget(m_new, 2, 1);
    grid->addWidget(m_rename, 3, 1);
    grid->addWidget(m_delete, 4, 1);
    grid->addWidget(m_textLabels, 5, 1);
    grid->setRowStretch(6, 1);
    m_textLabels->setVisible(textLabels != FALSE);
    // User toolbars only where the frame has ids for them.
    const bool userBars = m_frame && m_frame->Core().GetFirstUserToolbarId() != UINT(-1);
    m_new->setVisible(userBars);
    m_rename->setVisible(userBars);
    m_delete->setVisible(userBars);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnItemChanged(item); });
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(m_rename, &QPushButton::clicked, this, [this] { OnRename(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_textLabels, &QCheckBox::clicked, this, [this](bool on) {
        if (CUIFToolBar* bar = SelectedBar())
            bar->ShowTextLabels(on ? TRUE : FALSE);
    });
    Fill();
}

void CUIFToolbarsPage::Fill()
{
    m_list->clear();
    if (m_frame)
        for (CUIFToolBar* bar : m_frame->GetDockedBars())
            AddEntry(bar);
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    OnSelectionChanged();
}

QListWidgetItem* CUIFToolbarsPage::AddEntry(CUIFToolBar* bar)
{
    m_filling = true;
    const QString title = bar->windowTitle().isEmpty() ? UIFString(UIFStringId::CustomizeUntitledToolbar) : bar->windowTitle();
    auto* item = new QListWidgetItem(title, m_list);
    item->setData(kBarRole, QVariant::fromValue(static_cast<QObject*>(bar)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(bar->isVisibleTo(m_frame) ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    return item;
}

CUIFToolBar* CUIFToolbarsPage::SelectedBar() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? qobject_cast<CUIFToolBar*>(item->data(kBarRole).value<QObject*>()) : nullptr;
}

void CUIFToolbarsPage::SetToolbarCheck(CUIFToolBar* bar, BOOL checked)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(kBarRole).value<QObject*>() == bar) {
            m_filling = true;
            m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            m_filling = false;
        }
}

void CUIFToolbarsPage::OnSelectionChanged()
{
    CUIFToolBar* bar = SelectedBar();
    const bool user = bar && m_frame && m_frame->Core().IsInUserToolbarRange(bar);
    m_reset->setEnabled(bar && bar->HasOriginalResource());
    m_rename->setEnabled(user);
    m_delete->setEnabled(user);
    m_textLabels->setEnabled(bar != nullptr);
    m_textLabels->setChecked(bar && bar->AreTextLabels());
}

void CUIFToolbarsPage::OnItemChanged(QListWidgetItem* item)
{
    if (m_filling)
        return;
    auto* bar = qobject_cast<CUIFToolBar*>(item->data(kBarRole).value<QObject*>());
    if (bar)
        bar->setVisible(item->checkState() == Qt::Checked);
}

bool CUIFToolbarsPage::Confirm(const QString& text)
{
    return qfu::Prompts().MessageBox(this, text, window()->windowTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CUIFToolbarsPage::AskName(QString& name)
{
    if (askName)
        return askName(name);
    CUIFToolbarNameDialog dialog(name, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.Name();
    return true;
}

void CUIFToolbarsPage::OnReset()
{
    CUIFToolBar* bar = SelectedBar();
    if (!bar || !bar->HasOriginalResource())
        return;
    if (!Confirm(UIFString(UIFStringId::CustomizeResetToolbarAsk).arg(bar->windowTitle())))
        return;
    bar->ReloadOriginalResource();
}

void CUIFToolbarsPage::OnNew()
{
    QString name;
    if (!m_frame) {
        Beep();
        return;
    }
    if (!AskName(name) || name.trimmed().isEmpty())
        return;
    CUIFToolBar* bar = m_frame->Core().CreateUserToolbar(name.trimmed());
    if (!bar)
        return;
    // A bar made while customising takes buttons at once.
    if (CUIFToolBar::IsCustomizeMode())
        bar->SetBarCustomizeMode(TRUE);
    QListWidgetItem* item = AddEntry(bar);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    OnSelectionChanged();
}

void CUIFToolbarsPage::OnRename()
{
    CUIFToolBar* bar = SelectedBar();
    if (!bar || !m_frame || !m_frame->Core().IsInUserToolbarRange(bar))
        return;
    QString name = bar->windowTitle();
    if (!AskName(name) || name.trimmed().isEmpty())
        return;
    bar->setWindowTitle(name.trimmed());
    m_filling = true;
    m_list->currentItem()->setText(name.trimmed());
    m_filling = false;
}

void CUIFToolbarsPage::OnDelete()
{
    CUIFToolBar* bar = SelectedBar();
    if (!m_frame) {
        Beep();
        return;
    }
    if (!bar || !Confirm(UIFString(UIFStringId::CustomizeDeleteToolbarAsk).arg(bar->windowTitle())))
        return;
    if (!m_frame->Core().DeleteUserToolbar(bar)) {
        Beep();
        return;
    }
    delete m_list->takeItem(m_list->currentRow());
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    OnSelectionChanged();
}
