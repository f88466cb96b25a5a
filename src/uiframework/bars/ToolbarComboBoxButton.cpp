#include "uiframework/bars/ToolbarComboBoxButton.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarComboBoxButton, CUIFToolbarButton, 1)

namespace {
// The drop-down height came with data version 4.72.
constexpr int kDropHeightVersion = 0x40720;
} // namespace

CUIFToolbarComboBoxButton::CUIFToolbarComboBoxButton(UINT id, int image, DWORD style, int w)
    : CUIFToolbarButton(id, image)
    , comboStyle(style)
    , width(w)
{
}

CUIFToolbarComboBoxButton::~CUIFToolbarComboBoxButton()
{
    delete m_combo.data(); // only what this button made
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
        delete m_combo.data();
    }
    if (!bar)
        return;
    auto* combo = new QComboBox(bar);
    m_combo = combo;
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
    EnableWindow(!(bar->IsCustomizing() || (nStyle & TBBS_DISABLED)));
    combo->setVisible(!hidden && onHorizontalBar && visible);
    PlaceWindow();
}

void CUIFToolbarComboBoxButton::EnableWindow(BOOL enable)
{
    if (!m_combo)
        return;
    m_combo->setEnabled(enable);
    // While the bars are customised a press on the box selects the button.
    m_combo->setAttribute(Qt::WA_TransparentForMouseEvents, !enable);
}

QSize CUIFToolbarComboBoxButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    textSizeCx = textSizeCy = 0;
    onHorizontalBar = horz;
    if (!visible) {
        if (m_combo)
            m_combo->hide();
        return {0, 0};
    }
    if (!horz) {
        if (m_combo)
            m_combo->hide();
        return CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
    }
    if (m_combo && !hidden)
        m_combo->show();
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
    m_combo->setGeometry(r.left() + 1, rect.top() + std::max(0, (rect.height() - textSizeCy - h) / 2), r.width() - 2, h);
    if (QLineEdit* edit = m_combo->lineEdit())
        edit->deselect();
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
    if (show && onHorizontalBar) {
        PlaceWindow();
        m_combo->show();
    } else {
        m_combo->hide();
    }
}

void CUIFToolbarComboBoxButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                       BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL gray)
{
    if (!m_combo || !horz) {
        CUIFToolbarButton::OnDraw(dc, r, images, horz, customizeMode, highlighted, drawBorder, gray);
        return;
    }
    // The combo box draws itself; the label goes under it in text-labels mode.
    if (textBelow && !strText.isEmpty()) {
        const BOOL disabled = customizeMode ? !IsCustomizable() : (nStyle & TBBS_DISABLED) != 0;
        dc->setPen(UIFColor(disabled ? theGlobalState.grayTextColor : theGlobalState.buttonTextColor));
        QRect text = r;
        text.setTop((m_combo->geometry().bottom() + 1 + r.bottom() + 1 - textSizeCy) / 2);
        dc->drawText(text, Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, strText);
    }
}

BOOL CUIFToolbarComboBoxButton::OnClick(CUIFToolBar*, BOOL)
{
    // The combo box takes its own clicks; without one the bar fires the command.
    return m_combo && onHorizontalBar;
}

BOOL CUIFToolbarComboBoxButton::SelectItem(int index, BOOL notify)
{
    if (index < 0 || index >= items.size())
        return FALSE;
    selected = index;
    comboText = items[index];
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
