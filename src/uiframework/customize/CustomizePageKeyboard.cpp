#include "uiframework/customize/CustomizePageKeyboard.h"

#include "platform/ui/PromptService.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/KeyboardManager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
constexpr BYTE kKeyMask = FVIRTKEY | FSHIFT | FCONTROL | FALT; // 0x1D
} // namespace

CUIFShortcutCaptureEdit::CUIFShortcutCaptureEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

WORD CUIFShortcutCaptureEdit::VirtualKeyOf(int key)
{
    return UIFVirtualKeyOf(key);
}

void CUIFShortcutCaptureEdit::ResetKey()
{
    m_entry = UIFAccel();
    m_complete = FALSE;
    setText(QString());
    emit keyChanged();
}

void CUIFShortcutCaptureEdit::mousePressEvent(QMouseEvent* event)
{
    m_armed = TRUE;
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CUIFShortcutCaptureEdit::focusOutEvent(QFocusEvent* event)
{
    m_armed = FALSE;
    QLineEdit::focusOutEvent(event);
}

bool CUIFShortcutCaptureEdit::event(QEvent* event)
{
    // Key presses arrive here before the focus chain takes Tab.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (OnKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
            return true;
    } else if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // a captured key is no shortcut of the window
        return true;
    }
    return QLineEdit::event(event);
}

bool CUIFShortcutCaptureEdit::OnKey(QKeyEvent* key, bool press)
{
    if (!m_armed && hasFocus())
        m_armed = TRUE;
    // Tab alone after a captured key keeps the key and moves the focus on, so
    // the keyboard reaches Assign (Alt+A and Enter would be captured here).
    if (press && m_complete && key->key() == Qt::Key_Tab
        && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
        return false;
    if (press && !key->isAutoRepeat() && m_complete) {
        m_entry = UIFAccel();
        m_complete = FALSE;
        setText(QString());
    }
    const int code = key->key();
    if (!m_complete) {
        BYTE flag = 0;
        if (code == Qt::Key_Shift)
            flag = FSHIFT;
        else if (code == Qt::Key_Control)
            flag = FCONTROL;
        else if (code == Qt::Key_Alt)
            flag = FALT;
        if (flag) {
            m_entry.fVirt = press ? BYTE(m_entry.fVirt | flag) : BYTE(m_entry.fVirt & ~flag);
        } else if (press) {
            const WORD vk = VirtualKeyOf(code);
            if (vk == 0)
                return true; // a key no shortcut can use
            m_entry.key = vk;
            m_complete = TRUE;
            m_entry.fVirt |= FVIRTKEY;
        }
    }
    if (m_complete && (m_entry.fVirt & (FSHIFT | FCONTROL | FALT)) == 0
        && (m_entry.key == VK_TAB || m_entry.key == VK_ESCAPE)) {
        const bool tab = m_entry.key == VK_TAB;
        ResetKey();
        if (tab)
            return false; // the focus moves on
        return true;
    }
    setText(m_complete || m_entry.fVirt ? CUIFAccelText(&m_entry).Format() : QString());
    emit keyChanged();
    return true;
}

CUIFKeyboardPage::CUIFKeyboardPage(const CUIFCommandCategories& categories, QWidget* parent)
    : QWidget(parent), m_categories(categories)
{
    // Three columns, each laid out on its own so that a tall list in one
    // does not push the labels of another apart: the commands, the keys,
    // the buttons.
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* categoriesLabel = new QLabel(UIFString(UIFStringId::CustomizeCategories), this);
    left->addWidget(categoriesLabel);
    m_categoriesBox = new QComboBox(this);
    categoriesLabel->setBuddy(m_categoriesBox);
    left->addWidget(m_categoriesBox);
    auto* commandsLabel = new QLabel(UIFString(UIFStringId::CustomizeCommands), this);
    left->addWidget(commandsLabel);
    m_commands = new QListWidget(this);
    commandsLabel->setBuddy(m_commands);
    left->addWidget(m_commands, 1);
    auto* middle = new QVBoxLayout;
    auto* currentLabel = new QLabel(UIFString(UIFStringId::CustomizeKeyCurrent), this);
    middle->addWidget(currentLabel);
    m_keys = new QListWidget(this);
    currentLabel->setBuddy(m_keys); // a label shows its mnemonic only with a buddy
    middle->addWidget(m_keys, 1);
    auto* newLabel = new QLabel(UIFString(UIFStringId::CustomizeKeyNew), this);
    middle->addWidget(newLabel);
    m_capture = new CUIFShortcutCaptureEdit(this);
    newLabel->setBuddy(m_capture);
    middle->addWidget(m_capture);
    m_assignedLabel = new QLabel(UIFString(UIFStringId::CustomizeKeyAssignedTo), this);
    m_assignedTo = new QLabel(this);
    middle->addWidget(m_assignedLabel);
    middle->addWidget(m_assignedTo);
    auto* buttons = new QVBoxLayout;
    m_assign = new QPushButton(UIFString(UIFStringId::CustomizeKeyAssign), this);
    m_remove = new QPushButton(UIFString(UIFStringId::CustomizeKeyRemove), this);
    m_resetAll = new QPushButton(UIFString(UIFStringId::CustomizeKeyResetAll), this);
    buttons->addWidget(m_assign);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_resetAll);
    buttons->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(buttons);

    LoadTable();
    m_categoriesBox->addItems(m_categories.CategoryNames(FALSE));
    connect(m_categoriesBox, &QComboBox::currentIndexChanged, this, [this] { OnCategoryChanged(); });
    connect(m_commands, &QListWidget::currentRowChanged, this, [this] { OnCommandChanged(); });
    connect(m_keys, &QListWidget::currentRowChanged, this, [this] { m_remove->setEnabled(m_keys->currentRow() >= 0); });
    connect(m_capture, &CUIFShortcutCaptureEdit::keyChanged, this, [this] { OnCapturedKeyChanged(); });
    connect(m_assign, &QPushButton::clicked, this, [this] { OnAssign(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_resetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
    OnCategoryChanged();
    OnCapturedKeyChanged();
}

void CUIFKeyboardPage::LoadTable()
{
    m_table.clear();
    if (const CUIFKeyboardManager* keys = GetKeyboardManager())
        if (const UIFAccelTablePtr table = keys->Table(0))
            m_table = *table;
}

UINT CUIFKeyboardPage::SelectedCommand() const
{
    const QListWidgetItem* item = m_commands->currentItem();
    return item ? item->data(kIdRole).toUInt() : 0;
}

void CUIFKeyboardPage::OnCategoryChanged()
{
    m_commands->clear();
    m_keys->clear();
    const QString name = m_categoriesBox->currentText();
    if (const CUIFCommandCategories::EntryList* list = m_categories.Category(name)) {
        const bool all = name == m_categories.AllCommandsName();
        for (const auto& e : *list) {
            if (e->button->nID == 0 || e->button->nID == UINT(-1))
                continue;
            QString text = e->button->strText;
            if (!e->listText.isEmpty() && (all || CUIFCommandCategories::CountButtonsNamed(text, *list) > 1))
                text = e->listText;
            auto* item = new QListWidgetItem(text, m_commands);
            item->setData(kIdRole, e->button->nID);
        }
    }
    m_commands->setCurrentRow(m_commands->count() > 0 ? 0 : -1);
    OnCommandChanged();
}

void CUIFKeyboardPage::OnCommandChanged()
{
    m_keys->clear();
    m_remove->setEnabled(false);
    const UINT command = SelectedCommand();
    m_capture->setEnabled(command != 0);
    if (command == 0)
        return;
    for (int i = 0; i < m_table.size(); ++i)
        if (m_table[i].cmd == command) {
            auto* item = new QListWidgetItem(CUIFAccelText(&m_table[i]).Format(), m_keys);
            item->setData(kIdRole, i); // an index into the copy
        }
    OnCapturedKeyChanged();
}

void CUIFKeyboardPage::OnCapturedKeyChanged()
{
    m_assignedTo->clear();
    m_assignedLabel->hide();
    m_assign->setEnabled(false);
    if (!m_capture->IsKeyComplete())
        return;
    const UIFAccel& key = m_capture->Entry();
    for (const UIFAccel& entry : std::as_const(m_table))
        if (entry.key == key.key && (entry.fVirt & kKeyMask) == (key.fVirt & kKeyMask)) {
            const QString name = m_categories.FindButton(entry.cmd);
            m_assignedTo->setText(name.isEmpty() ? QStringLiteral("????") : name);
            m_assignedLabel->show();
            break;
        }
    m_assign->setEnabled(SelectedCommand() != 0);
}

void CUIFKeyboardPage::OnAssign()
{
    CUIFKeyboardManager* keys = GetKeyboardManager();
    const UINT command = SelectedCommand();
    if (!keys || command == 0 || !m_capture->IsKeyComplete())
        return;
    UIFAccel entry = m_capture->Entry();
    entry.cmd = WORD(command);
    if (canAssign && !canAssign(entry))
        return;
    UIFAccelTable table = m_table;
    table.append(entry);
    if (!keys->UpdateAcceleratorTable(0, table))
        return;
    m_table = table;
    m_capture->ResetKey();
    OnCommandChanged();
    // Assign is disabled now; the focus goes back to the commands, not on to
    // "Reset all".
    m_commands->setFocus();
}

void CUIFKeyboardPage::OnRemove()
{
    CUIFKeyboardManager* keys = GetKeyboardManager();
    const QListWidgetItem* item = m_keys->currentItem();
    if (!keys || !item)
        return;
    UIFAccelTable table = m_table;
    table.removeAt(item->data(kIdRole).toInt());
    // A table cannot be empty: the last key of all stays.
    if (!keys->UpdateAcceleratorTable(0, table))
        return;
    m_table = table;
    OnCommandChanged();
    m_commands->setFocus();
}

void CUIFKeyboardPage::OnResetAll()
{
    CUIFKeyboardManager* keys = GetKeyboardManager();
    if (!keys)
        return;
    if (qfu::Prompts().MessageBox(this, UIFString(UIFStringId::CustomizeKeyResetAllAsk), window()->windowTitle(),
                                  MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    keys->ResetAll();
    LoadTable();
    OnCommandChanged();
}

QString CUIFKeyboardPage::AssignedTo() const
{
    return m_assignedTo->text();
}
