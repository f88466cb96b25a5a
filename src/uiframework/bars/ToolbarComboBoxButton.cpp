#include "uiframework/bars/ToolbarComboBoxButton.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarComboBoxButton, CUIFToolbarButton, 1)

namespace {
// The drop-down height came with data version 4.72.
constexpr int kDropHeightVersion = 0x40720;
BOOL g_flat = FALSE;
// The flat look's drop button: two arrow widths.
constexpr int kFlatDropWidth = 2 * 9;
} // namespace

void CUIFToolbarComboBoxButton::SetFlatMode(BOOL flat)
{
    g_flat = flat;
}

BOOL CUIFToolbarComboBoxButton::IsFlatMode()
{
    return g_flat;
}

QLineEdit* CUIFToolbarComboBoxButton::GetFlatEdit() const
{
    return m_flatEdit;
}

CUIFToolbarComboBoxButton::CUIFToolbarComboBoxButton(UINT id, int image, DWORD style, int w)
    : CUIFToolbarButton(id, image)
    , comboStyle(style)
    , width(w)
{
}

CUIFToolbarComboBoxButton::~CUIFToolbarComboBoxButton()
{
    delete m_flatEdit.data(); // only what this button made
    delete m_combo.data();
}

void CUIFToolbarComboBoxButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFToolbarComboBoxButton*>(&src)) {
        items = other->items;
        itemData = other->itemData;
        comboStyle = other->comboStyle;
        width = other->width;
        selected = other->selected;
        dropHeight = other->dropHeight;
        storeItems = other->storeItems;
    }
}

int CUIFToolbarComboBoxButton::AddItem(const QString& text, DWORD data)
{
    items.append(text);
    itemData.append(data);
    if (m_combo) {
        const QSignalBlocker quiet(m_combo);
        m_combo->addItem(text);
    }
    return int(items.size()) - 1;
}

QComboBox* CUIFToolbarComboBoxButton::GetComboBox() const
{
    return m_combo;
}

QWidget* CUIFToolbarComboBoxButton::GetHostedWidget() const
{
    return m_combo;
}

void CUIFToolbarComboBoxButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarButton::OnChangeParentWnd(bar);
    if (m_combo) {
        if (m_combo->parentWidget() == bar)
            return;
        delete m_flatEdit.data();
        delete m_combo.data();
    }
    if (!bar)
        return;
    auto* combo = new QComboBox(bar);
    m_combo = combo;
    m_flat = g_flat; // the look the box was made in
    combo->setEditable(IsEditable());
    combo->setFont(theGlobalState.regularFont);
    combo->setFocusPolicy(Qt::ClickFocus);
    {
        const QSignalBlocker quiet(combo);
        combo->addItems(items);
        combo->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : -1);
        if (selected >= 0 && selected < items.size())
            comboText = items[selected];
        if (IsEditable())
            combo->setEditText(comboText);
    }
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) {
        OnItemChosen(index);
        // The user chose an item: the command runs (not while customising).
        if (parentBar && !parentBar->IsCustomizing())
            parentBar->ProcessCommand(this);
    });
    if (IsEditable())
        QObject::connect(combo, &QComboBox::editTextChanged, combo,
                         [this](const QString& text) { OnTextTyped(text); });
    if (m_flat && IsEditable()) {
        // The flat look types in a line edit of its own over the drawn face.
        auto* edit = new QLineEdit(bar);
        m_flatEdit = edit;
        edit->setFrame(false);
        edit->setFont(theGlobalState.regularFont);
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->setText(comboText);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            if (m_combo) {
                const QSignalBlocker quiet(m_combo);
                m_combo->setEditText(text);
            }
            OnTextTyped(text);
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
            if (parentBar && !parentBar->IsCustomizing())
                parentBar->ProcessCommand(this);
        });
    }
    EnableWindow(!(bar->IsCustomizing() || (nStyle & TBBS_DISABLED)));
    combo->setVisible(!m_flat && !hidden && onHorizontalBar && visible);
    if (m_flatEdit)
        m_flatEdit->setVisible(!hidden && onHorizontalBar && visible);
    PlaceWindow();
}

void CUIFToolbarComboBoxButton::EnableWindow(BOOL enable)
{
    if (!m_combo)
        return;
    // While the bars are customised a press on the box selects the button.
    for (QWidget* w : {static_cast<QWidget*>(m_combo.data()), static_cast<QWidget*>(m_flatEdit.data())}) {
        if (!w)
            continue;
        w->setEnabled(enable);
        w->setAttribute(Qt::WA_TransparentForMouseEvents, !enable);
    }
}

QSize CUIFToolbarComboBoxButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    textSizeCx = textSizeCy = 0;
    onHorizontalBar = horz;
    if (!visible || !horz) {
        if (m_combo)
            m_combo->hide();
        if (m_flatEdit)
            m_flatEdit->hide();
        return visible ? CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz) : QSize(0, 0);
    }
    if (m_combo && !hidden && !m_flat)
        m_combo->show();
    if (m_flatEdit && !hidden)
        m_flatEdit->show();
    if (textBelow && !strText.isEmpty()) {
        const QRect measured = fm.boundingRect(QRect(0, 0, width, sizeDefault.height()),
                                               Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
        textSizeCx = measured.width();
        textSizeCy = measured.height();
    }
    const int height = m_combo ? std::max(sizeDefault.height(), m_combo->sizeHint().height()) : sizeDefault.height();
    return {width, height + textSizeCy};
}

void CUIFToolbarComboBoxButton::PlaceWindow()
{
    if (!m_combo || rect.isEmpty() || !onHorizontalBar)
        return;
    QRect r = rect;
    if (extraSize) {
        const QSize extra = CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder();
        r.adjust(extra.width() / 2, 0, -(extra.width() / 2), 0);
    }
    const int h = std::min(m_combo->sizeHint().height(), rect.height() - textSizeCy);
    const QRect comboRect(r.left() + 1, rect.top() + std::max(0, (rect.height() - textSizeCy - h) / 2), r.width() - 2, h);
    m_combo->setGeometry(comboRect); // in the flat look it only anchors the list
    if (QLineEdit* edit = m_combo->lineEdit())
        edit->deselect();
    m_dropButtonRect = QRect();
    if (m_flat) {
        m_dropButtonRect = QRect(comboRect.right() + 1 - kFlatDropWidth, comboRect.top(), kFlatDropWidth,
                                 comboRect.height()).adjusted(2, 2, -2, -2);
        if (m_flatEdit)
            m_flatEdit->setGeometry(comboRect.left() + 3, comboRect.top() + 3,
                                    comboRect.width() - kFlatDropWidth - 6, comboRect.height() - 6);
    }
}

void CUIFToolbarComboBoxButton::OnMove()
{
    PlaceWindow();
}

void CUIFToolbarComboBoxButton::OnSize(int w)
{
    width = w;
    rect.setWidth(w);
    PlaceWindow();
}

void CUIFToolbarComboBoxButton::OnShow(BOOL show)
{
    if (!m_combo)
        return;
    const bool shown = show && onHorizontalBar;
    if (shown)
        PlaceWindow();
    m_combo->setVisible(shown && !m_flat);
    if (m_flatEdit)
        m_flatEdit->setVisible(shown);
}

void CUIFToolbarComboBoxButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                       BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL gray)
{
    if (!m_combo || !horz) {
        CUIFToolbarButton::OnDraw(dc, r, images, horz, customizeMode, highlighted, drawBorder, gray);
        return;
    }
    const BOOL disabled = customizeMode ? !IsCustomizable() : (nStyle & TBBS_DISABLED) != 0;
    if (m_flat) {
        // The look draws the face the combo box would have drawn.
        CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
        const QRect face = m_combo->geometry();
        const BOOL dropped = m_combo->view() && m_combo->view()->isVisible();
        const BOOL hot = highlighted || (m_flatEdit && m_flatEdit->hasFocus());
        dc->fillRect(face.adjusted(2, 2, -2, -2), UIFColor(disabled ? theGlobalState.faceColor : theGlobalState.windowColor));
        look->OnDrawComboBorder(dc, face, disabled, dropped, hot, this);
        look->OnDrawComboDropButton(dc, m_dropButtonRect, disabled, dropped, hot, this);
        if (!m_flatEdit && !disabled) {
            dc->setPen(UIFColor(theGlobalState.windowTextColor));
            dc->drawText(QRect(face.left() + 2, face.top() + 2, m_dropButtonRect.left() - face.left() - 4,
                               face.height() - 4),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, comboText);
        }
    }
    // The label goes under the box in text-labels mode.
    if (textBelow && !strText.isEmpty()) {
        dc->setPen(UIFColor(disabled ? theGlobalState.grayTextColor : theGlobalState.buttonTextColor));
        QRect text = r;
        text.setTop((m_combo->geometry().bottom() + 1 + r.bottom() + 1 - textSizeCy) / 2);
        dc->drawText(text, Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
    }
}

BOOL CUIFToolbarComboBoxButton::OnClick(CUIFToolBar*, BOOL)
{
    // The combo box takes its own clicks; without one the bar fires the command.
    if (!m_combo || !onHorizontalBar)
        return FALSE;
    if (m_flat && !(parentBar && parentBar->IsCustomizing())) {
        // The flat face drops the list.
        if (m_flatEdit)
            m_flatEdit->setFocus();
        m_combo->showPopup();
        if (parentBar)
            parentBar->update(rect);
    }
    return TRUE;
}

BOOL CUIFToolbarComboBoxButton::SelectItem(int index, BOOL notify)
{
    if (index < 0 || index >= items.size())
        return FALSE;
    selected = index;
    comboText = items[index];
    if (m_flatEdit && m_flatEdit->text() != comboText)
        m_flatEdit->setText(comboText);
    if (parentBar && m_flat)
        parentBar->update(rect);
    if (!m_combo)
        return TRUE;
    if (m_combo->currentIndex() != index || (IsEditable() && m_combo->currentText() != comboText)) {
        const QSignalBlocker quiet(m_combo);
        m_combo->setCurrentIndex(index);
    }
    if (notify)
        OnItemChosen(index);
    return TRUE;
}

void CUIFToolbarComboBoxButton::SetText(const QString& text)
{
    if (m_combo && IsEditable()) {
        m_combo->setEditText(text); // reaches OnTextTyped
        return;
    }
    OnTextTyped(text);
}

void CUIFToolbarComboBoxButton::OnTextTyped(const QString& text)
{
    if (m_settingText)
        return;
    comboText = text;
    selected = int(items.indexOf(text)); // typed text selects only an item it names
    for (CUIFToolbarButton* b : CUIFToolBar::GetCommandButtons(nID)) {
        auto* other = dynamic_cast<CUIFToolbarComboBoxButton*>(b);
        if (!other || other == this || other->comboText == text)
            continue;
        other->comboText = text;
        other->selected = int(other->items.indexOf(text));
        if (other->m_flatEdit && other->m_flatEdit->text() != text)
            other->m_flatEdit->setText(text);
        if (other->m_combo && other->IsEditable()) {
            other->m_settingText = TRUE;
            other->m_combo->setEditText(text);
            other->m_settingText = FALSE;
        }
    }
}

void CUIFToolbarComboBoxButton::OnItemChosen(int index)
{
    if (index < 0 || index >= items.size())
        return;
    selected = index;
    comboText = items[index];
    if (m_flatEdit)
        m_flatEdit->setText(comboText);
    if (parentBar && m_flat)
        parentBar->update(rect);
    for (CUIFToolbarButton* b : CUIFToolBar::GetCommandButtons(nID)) {
        auto* other = dynamic_cast<CUIFToolbarComboBoxButton*>(b);
        if (other && other != this && other->SharesSelection())
            other->SelectItem(index, FALSE);
    }
}

void CUIFToolbarComboBoxButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (m_combo) {
            // The window is the truth while it exists.
            items.clear();
            for (int i = 0; i < m_combo->count(); ++i)
                items.append(m_combo->itemText(i));
            while (itemData.size() < items.size())
                itemData.append(0);
            itemData.resize(items.size());
            if (IsEditable())
                comboText = m_combo->currentText();
        }
        ar.WriteInt(width);
        ar.WriteDword(comboStyle);
        ar.WriteInt(selected);
        ar.WriteString(comboText);
        ar.WriteInt(dropHeight);
        if (storeItems) {
            ar.WriteCount(DWORD(items.size()));
            for (const QString& item : items)
                ar.WriteString(item);
            for (DWORD data : itemData)
                ar.WriteDword(data);
        }
        return;
    }
    width = ar.ReadInt();
    rect.setRight(rect.left() + width - 1);
    comboStyle = ar.ReadDword();
    selected = ar.ReadInt();
    comboText = ar.ReadString();
    // Data older than the drop-down height has none; without a workspace the
    // data is this build's, which always writes it.
    const CUIFWorkspace* ws = GetActiveWorkspace();
    if (!ws || ws->GetStoredVersion() >= kDropHeightVersion)
        dropHeight = ar.ReadInt();
    if (storeItems) {
        const DWORD n = ar.ReadCount(4);
        items.clear();
        for (DWORD i = 0; i < n; ++i)
            items.append(ar.ReadString());
        itemData.clear();
        for (DWORD i = 0; i < n; ++i)
            itemData.append(ar.ReadDword());
    }
    const QString typed = comboText;
    SelectItem(selected, FALSE);
    if (selected < 0 || selected >= items.size())
        comboText = typed;
}
