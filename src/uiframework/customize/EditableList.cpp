#include "uiframework/customize/EditableList.h"

#include "platform/ui/PromptService.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/AccelText.h"
#include "uiframework/foundation/FrameworkStrings.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kDataRole = Qt::UserRole + 1;
// The width the editor's browse button takes at its right.
constexpr int kBrowseWidth = 20;

struct ButtonSpec {
    CUIFEditableList::Action action;
    UIFStringId tip;
    const char* glyph;
    WORD key;
    BYTE modifiers;
};
const ButtonSpec kButtons[] = {
    {CUIFEditableList::ActionNew, UIFStringId::EditListNew, "+", VK_INSERT, 0},
    {CUIFEditableList::ActionDelete, UIFStringId::EditListDelete, "\u00d7", VK_DELETE, 0},
    {CUIFEditableList::ActionMoveUp, UIFStringId::EditListMoveUp, "\u2191", VK_UP, FALT},
    {CUIFEditableList::ActionMoveDown, UIFStringId::EditListMoveDown, "\u2193", VK_DOWN, FALT},
};
} // namespace

CUIFEditableList::CUIFEditableList(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(5, 1, 1, 1);
    m_caption = new QLabel(caption, this);
    captionRow->addWidget(m_caption, 1);
    for (int i = 0; i < 4; ++i) {
        const ButtonSpec& b = kButtons[i];
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(b.glyph));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        UIFAccel accel;
        accel.fVirt = BYTE(FVIRTKEY | b.modifiers);
        accel.key = b.key;
        button->setToolTip(UIFString(b.tip) + QStringLiteral(" (") + CUIFAccelText(&accel).Format() + QLatin1Char(')'));
        connect(button, &QToolButton::clicked, this, [this, b] {
            m_body->setFocus();
            OnClickButton(b.action);
        });
        captionRow->addWidget(button);
        m_buttons[i] = button;
    }
    column->addLayout(captionRow);
    m_body = new QListWidget(this);
    m_body->setSelectionMode(QAbstractItemView::SingleSelection);
    m_body->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_body->installEventFilter(this);
    m_body->viewport()->installEventFilter(this);
    m_caption->setBuddy(m_body);
    column->addWidget(m_body, 1);
    setFocusProxy(m_body);
    connect(m_body, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
    connect(m_body, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { EditItem(m_body->row(item)); });
    connect(m_body->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                OnEndEdit(hint != QAbstractItemDelegate::RevertModelCache);
            });
}

QToolButton* CUIFEditableList::Button(Action action) const
{
    for (int i = 0; i < 4; ++i)
        if (kButtons[i].action == action)
            return m_buttons[i];
    return nullptr;
}

int CUIFEditableList::AddItem(const QString& text, quintptr data, int index)
{
    if (index < 0 || index > m_body->count())
        index = m_body->count();
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, QVariant::fromValue<quintptr>(data));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_body->insertItem(index, item);
    if (m_body->count() == 1)
        m_body->setCurrentRow(0);
    return index;
}

void CUIFEditableList::RemoveItem(int index)
{
    if (index < 0 || index >= m_body->count())
        return;
    const bool wasSelected = index == m_body->currentRow();
    delete m_body->takeItem(index);
    if (wasSelected && m_body->count() > 0)
        m_body->setCurrentRow(std::min(index, m_body->count() - 1));
}

int CUIFEditableList::GetCount() const
{
    return m_body->count();
}

int CUIFEditableList::GetSelItem() const
{
    const QListWidgetItem* item = m_body->currentItem();
    return item && item->isSelected() ? m_body->row(item) : -1;
}

void CUIFEditableList::SelectItem(int index)
{
    m_body->setCurrentRow(index);
    if (QListWidgetItem* item = m_body->item(index))
        m_body->scrollToItem(item);
}

QString CUIFEditableList::GetItemText(int index) const
{
    const QListWidgetItem* item = m_body->item(index);
    return item ? item->text() : QString();
}

void CUIFEditableList::SetItemText(int index, const QString& text)
{
    if (QListWidgetItem* item = m_body->item(index))
        item->setText(text);
}

quintptr CUIFEditableList::GetItemData(int index) const
{
    const QListWidgetItem* item = m_body->item(index);
    return item ? item->data(kDataRole).value<quintptr>() : 0;
}

void CUIFEditableList::SetItemData(int index, quintptr data)
{
    if (QListWidgetItem* item = m_body->item(index))
        item->setData(kDataRole, QVariant::fromValue<quintptr>(data));
}

void CUIFEditableList::EditItem(int index)
{
    QListWidgetItem* item = m_body->item(index);
    if (!item)
        return;
    m_body->setFocus();
    SelectItem(index);
    m_editing = index;
    m_oldText = item->text();
    EnableButtons(false);
    m_body->editItem(item);
    if (browseInEditor)
        AddBrowseButton();
}

void CUIFEditableList::AddBrowseButton()
{
    auto* editor = qobject_cast<QLineEdit*>(Editor());
    if (!editor)
        return;
    // A child of the editor: it goes with the editor, and a click on it (it
    // takes no focus) does not end the renaming.
    m_browseButton = new QToolButton(editor);
    m_browseButton->setText(QStringLiteral("..."));
    m_browseButton->setFocusPolicy(Qt::NoFocus);
    m_browseButton->setCursor(Qt::ArrowCursor);
    QMargins margins = editor->textMargins();
    margins.setRight(margins.right() + kBrowseWidth);
    editor->setTextMargins(margins);
    // Installed after the delegate's filter, so it sees the editor's events first.
    editor->installEventFilter(this);
    connect(m_browseButton, &QToolButton::clicked, this, [this] { OnBrowse(); });
    PlaceBrowseButton();
    m_browseButton->show();
}

void CUIFEditableList::PlaceBrowseButton()
{
    if (!m_browseButton)
        return;
    const QWidget* editor = m_browseButton->parentWidget();
    m_browseButton->setGeometry(editor->width() - kBrowseWidth, 0, kBrowseWidth, editor->height());
}

void CUIFEditableList::OnBrowse()
{
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(Editor());
    if (!editor)
        return;
    qfu::FileDialogRequest request;
    request.title = CUIFToolbarButton::StripMnemonics(m_caption->text());
    request.fileName = editor->text();
    m_browsing = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(this, request);
    m_browsing = false;
    if (!editor)
        return;
    editor->setFocus();
    if (answer.accepted && !answer.files.isEmpty())
        editor->setText(answer.files.first());
}

QWidget* CUIFEditableList::Editor() const
{
    const QListWidgetItem* item = m_editing >= 0 ? m_body->item(m_editing) : nullptr;
    return item ? m_body->indexWidget(m_body->model()->index(m_editing, 0)) : nullptr;
}

void CUIFEditableList::CreateNewItem()
{
    const int index = AddItem(QString());
    m_newPending = true;
    EditItem(index);
}

void CUIFEditableList::OnEndEdit(bool accepted)
{
    const int index = m_editing;
    m_editing = -1;
    m_browseButton = nullptr; // goes with the editor
    EnableButtons(true);
    const bool pending = m_newPending;
    m_newPending = false;
    if (index < 0 || index >= m_body->count())
        return;
    const QString text = m_body->item(index)->text().trimmed();
    if (!accepted || text.isEmpty()) {
        // The body stored what was typed; a cancelled or empty name changes nothing.
        if (pending)
            RemoveItem(index);
        else
            SetItemText(index, m_oldText);
        return;
    }
    SetItemText(index, text);
    if (pending)
        OnAfterAddItem(index);
    else
        OnAfterRenameItem(index);
}

void CUIFEditableList::EnableButtons(bool on)
{
    for (QToolButton* button : m_buttons)
        button->setEnabled(on);
}

void CUIFEditableList::OnClickButton(Action action)
{
    const int sel = GetSelItem();
    switch (action) {
    case ActionNew:
        CreateNewItem();
        break;
    case ActionDelete:
        if (sel >= 0 && OnBeforeRemoveItem(sel))
            RemoveItem(sel);
        break;
    case ActionMoveUp:
    case ActionMoveDown: {
        const int to = action == ActionMoveUp ? sel - 1 : sel + 1;
        if (sel < 0 || to < 0 || to >= GetCount())
            break;
        const QSignalBlocker block(m_body);
        QListWidgetItem* item = m_body->takeItem(sel);
        m_body->insertItem(to, item);
        m_body->setCurrentRow(to);
        if (action == ActionMoveUp)
            OnAfterMoveItemUp(to);
        else
            OnAfterMoveItemDown(to);
        break;
    }
    }
}

bool CUIFEditableList::SlowClick(QMouseEvent* mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (mouse->type() == QEvent::MouseButtonPress) {
        // A press on the label of the item that is already selected and
        // current, while the list has the focus, may start renaming it.
        QListWidgetItem* item = m_body->itemAt(mouse->position().toPoint());
        if (IsEditing() || !m_body->hasFocus() || !item || item != m_body->currentItem() || !item->isSelected())
            return false;
        m_clickAt = mouse->position().toPoint();
        return true;
    }
    if (mouse->type() != QEvent::MouseButtonRelease || m_clickAt.x() < 0)
        return false;
    const QPoint from = m_clickAt;
    m_clickAt = QPoint(-1, -1);
    const QPoint to = mouse->position().toPoint();
    QListWidgetItem* item = m_body->itemAt(to);
    if (item && (to - from).manhattanLength() < QApplication::startDragDistance())
        EditItem(m_body->row(item));
    return true;
}

bool CUIFEditableList::eventFilter(QObject* watched, QEvent* event)
{
    if (m_browseButton && watched == m_browseButton->parentWidget()) {
        if (event->type() == QEvent::Resize)
            PlaceBrowseButton();
        // The browse dialog takes the focus; the renaming goes on after it.
        if (event->type() == QEvent::FocusOut && m_browsing)
            return true;
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_body->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return SlowClick(static_cast<QMouseEvent*>(event)) || QWidget::eventFilter(watched, event);
    if (watched != m_body || event->type() != QEvent::KeyPress || IsEditing())
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && key->key() == Qt::Key_Insert)
        OnClickButton(ActionNew);
    else if (mods == Qt::NoModifier && key->key() == Qt::Key_Delete)
        OnClickButton(ActionDelete);
    else if (mods == Qt::AltModifier && key->key() == Qt::Key_Up)
        OnClickButton(ActionMoveUp);
    else if (mods == Qt::AltModifier && key->key() == Qt::Key_Down)
        OnClickButton(ActionMoveDown);
    else if (mods == Qt::NoModifier && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Space) && GetSelItem() >= 0)
        EditItem(GetSelItem());
    else
        return QWidget::eventFilter(watched, event);
    return true;
}
