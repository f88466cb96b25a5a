// The toolbar's button list, sizes and layout.
#include "uiframework/bars/ToolBar.h"

#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"

#include <QFontMetrics>
#include <QTimer>

#include <utility>

namespace {
QSize g_standardButton(23, 22);
QSize g_standardImage(16, 15);
QSize g_currentButton(23, 22);
QSize g_currentImage(16, 15);
constexpr double kLargeScale = 2.0;
BOOL g_largeIcons = FALSE;
QList<CUIFToolBar*> g_liveBars;
// A row break adds this gap between rows.
constexpr int kRowGap = 5;

QSize Scaled(QSize s)
{
    return {int(s.width() * kLargeScale + 0.5), int(s.height() * kLargeScale + 0.5)};
}

} // namespace

CUIFToolBar::CUIFToolBar(QWidget* parent, UINT barId)
    : QWidget(parent)
    , m_barId(barId)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    setAcceptDrops(true); // customise mode: buttons dropped from other bars
    g_liveBars.append(this);
    theGlobalState.EnsureInitialised();
    SetLargeIconsSwitch(&CUIFToolBar::SwitchLargeIcons);
}

CUIFToolBar::~CUIFToolBar()
{
    g_liveBars.removeAll(this);
    if (GetSelectedToolbar() == this)
        ClearSelectedToolbar();
    RemoveAllButtons();
    qDeleteAll(m_resetItems);
}

int CUIFToolBar::InsertButton(const CUIFToolbarButton& button, int index)
{
    CUIFToolbarButton* copy = CUIFToolbarButton::MakeCopy(button);
    return copy ? InsertButton(copy, index) : -1;
}

int CUIFToolBar::InsertButton(CUIFToolbarButton* button, int index)
{
    if (!button)
        return -1;
    // A command the user may not place is refused (the caller keeps the button).
    if (!button->IsSeparator() && GetToolbarOptions().nonPermittedCommands.contains(button->nID))
        return -1;
    // Nothing goes after the chevron.
    const int last = int(m_buttons.size()) - (m_chevron ? 1 : 0);
    if (index < 0 || index > last)
        index = last;
    m_buttons.insert(index, button);
    if (m_selected >= index)
        ++m_selected;
    button->OnChangeParentWnd(this);
    button->extraSize = UsesButtonExtraSize();
    return index;
}

int CUIFToolBar::InsertSeparator(int index)
{
    auto* sep = new CUIFToolbarButton;
    sep->nStyle = TBBS_SEPARATOR;
    sep->imageIndex = 8;
    return InsertButton(sep, index);
}

BOOL CUIFToolBar::RemoveButtonAt(int index)
{
    if (index < 0 || index >= m_buttons.size() || m_buttons[index] == m_chevron)
        return FALSE;
    CUIFToolbarButton* button = m_buttons.takeAt(index);
    if (m_chevron)
        m_chevron->hiddenButtons.removeAll(button);
    if (m_dragButton == button)
        m_dragButton = nullptr;
    m_mnemonics.clear();
    m_hot = m_pressed = -1;
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    button->OnCancelMode();
    delete button;
    RebuildMnemonicMap();
    return TRUE;
}

void CUIFToolBar::RemoveAllButtons()
{
    // The list is emptied before the buttons go: a button that closes its
    // popup while it is deleted may ask the bar about its buttons.
    const QList<CUIFToolbarButton*> buttons = std::exchange(m_buttons, {});
    m_mnemonics.clear();
    m_hot = m_pressed = m_selected = -1;
    m_chevron = nullptr;
    m_dragButton = nullptr;
    qDeleteAll(buttons);
}

void CUIFToolBar::RemoveAllButtonsButChevron()
{
    // The chevron stays the last button (a fresh copy: the old one goes with
    // the list, closing its popup).
    CUIFToolbarButton* chevron = m_chevron ? CUIFToolbarButton::MakeCopy(*m_chevron) : nullptr;
    RemoveAllButtons();
    if (chevron) {
        m_buttons.append(chevron);
        chevron->OnChangeParentWnd(this);
        m_chevron = static_cast<CCustomizeButton*>(chevron);
    }
}

CUIFToolbarButton* CUIFToolBar::GetButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

int CUIFToolBar::ButtonToIndex(const CUIFToolbarButton* button) const
{
    return int(m_buttons.indexOf(const_cast<CUIFToolbarButton*>(button)));
}

int CUIFToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->nID == id && !m_buttons[i]->IsSeparator())
            return i;
    return -1;
}

BOOL CUIFToolBar::SetButtons(const QList<UINT>& ids, int firstImage)
{
    if (ids.isEmpty())
        return FALSE;
    RemoveAllButtonsButChevron();
    m_originalItems = ids;
    int image = firstImage;
    for (UINT id : ids) {
        if (id == 0) {
            InsertSeparator();
            continue;
        }
        DefaultImages().insert(id, image); // the image a reset gives back
        InsertButton(new CUIFToolbarButton(id, image++));
    }
    OnButtonsReset();
    if (onButtonsReset)
        onButtonsReset(this);
    TakeResetItems();
    return TRUE;
}

void CUIFToolBar::SetHorizontal(BOOL horizontal)
{
    m_horizontal = horizontal;
    UpdateLayout();
}

void CUIFToolBar::ShowTextLabels(BOOL show)
{
    m_textLabels = show;
    UpdateLayout();
}

void CUIFToolBar::SetWrapWidth(int width)
{
    m_wrapWidth = width;
    UpdateLayout();
}

// --- sizes -----------------------------------------------------------------

void CUIFToolBar::SetSizes(QSize buttonSize, QSize imageSize)
{
    g_standardButton = buttonSize;
    g_standardImage = imageSize;
    g_currentButton = g_largeIcons ? Scaled(buttonSize) : buttonSize;
    g_currentImage = g_largeIcons ? Scaled(imageSize) : imageSize;
    GetImages().SetImageSize(imageSize);
    GetLargeImages().SetImageSize(Scaled(imageSize));
}

void CUIFToolBar::SwitchLargeIcons(BOOL large)
{
    g_largeIcons = large;
    GetToolbarOptions().largeIcons = large; // what the options store
    g_currentButton = large ? Scaled(g_standardButton) : g_standardButton;
    g_currentImage = large ? Scaled(g_standardImage) : g_standardImage;
    for (CUIFToolBar* bar : g_liveBars)
        bar->UpdateLayout();
}

QSize CUIFToolBar::GetStandardButtonSize()
{
    return g_standardButton;
}

QSize CUIFToolBar::GetMenuImageSize()
{
    return g_standardImage;
}

CUIFImageStrip& CUIFToolBar::GetImages()
{
    static CUIFImageStrip strip;
    return strip;
}

CUIFImageStrip*& CUIFToolBar::UserImages()
{
    static CUIFImageStrip* images = nullptr;
    return images;
}

CUIFImageStrip& CUIFToolBar::GetLargeImages()
{
    static CUIFImageStrip strip;
    return strip;
}

QList<CUIFToolBar*> CUIFToolBar::GetAllToolbars()
{
    return g_liveBars;
}

QSize CUIFToolBar::GetButtonSize() const
{
    return m_largeIconsAllowed ? g_currentButton : g_standardButton;
}

QSize CUIFToolBar::GetImageSize() const
{
    return m_largeIconsAllowed ? g_currentImage : g_standardImage;
}

QFont CUIFToolBar::BarFont() const
{
    return theGlobalState.regularFont;
}

int CUIFToolBar::GetRowHeight() const
{
    int h;
    if (m_textLabelsTaller)
        h = const_cast<CUIFToolBar*>(this)->GetTallestButtonHeight();
    else if (m_menuMode)
        h = g_standardButton.height();
    else
        h = GetButtonSize().height()
            + (UsesButtonExtraSize() ? CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder().height() : 0);
    return std::max(h, m_horizontal ? theGlobalState.horzTextHeight : theGlobalState.vertTextHeight);
}

int CUIFToolBar::GetColumnWidth() const
{
    if (m_menuMode)
        return g_standardButton.width();
    return GetButtonSize().width()
           + (UsesButtonExtraSize() ? CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder().width() : 0);
}

int CUIFToolBar::GetTallestButtonHeight()
{
    m_textLabelsTaller = FALSE;
    if (!m_textLabels || !m_horizontal)
        return 0;
    const QFontMetrics fm(BarFont());
    const QSize extra = UsesButtonExtraSize() ? CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder() : QSize();
    const QSize def = GetButtonSize() + extra;
    int tallest = 0;
    for (CUIFToolbarButton* b : m_buttons)
        if (b->textBelow)
            tallest = std::max(tallest, b->OnCalculateSize(fm, def, TRUE).height());
    m_textLabelsTaller = def.height() < tallest;
    return tallest;
}

// --- layout ----------------------------------------------------------------

QSize CUIFToolBar::CalcSize(BOOL vertDock)
{
    const QSize extra = UsesButtonExtraSize() ? CUIFVisualManager::GetActiveManager()->GetButtonExtraBorder() : QSize();
    if (m_buttons.isEmpty())
        return GetButtonSize() + extra;
    const QFontMetrics fm(BarFont());
    const int rowHeight = GetRowHeight();
    const int tallest = m_textLabelsTaller ? GetTallestButtonHeight() : 0;
    const int h = m_textLabelsTaller ? GetButtonSize().height() + extra.height() : rowHeight;
    QSize result(GetColumnWidth(), rowHeight);
    QPoint cur = vertDock ? QPoint(0, 1) : QPoint(1, 0);
    for (CUIFToolbarButton* b : m_buttons) {
        QSize size = b->OnCalculateSize(fm, QSize(GetColumnWidth(), h), !vertDock);
        if (m_textLabelsTaller)
            size.setHeight(tallest);
        if (!vertDock) {
            if (b->IsSeparator() && (cur.x() == 1 || b->wrap))
                size = QSize(0, 0);
            cur.rx() += size.width();
            result.setWidth(std::max(result.width(), cur.x()));
            result.setHeight(std::max(result.height(), cur.y() + size.height()));
            if (b->wrap)
                cur = QPoint(1, cur.y() + rowHeight + kRowGap);
        } else {
            result.setWidth(std::max(result.width(), cur.x() + size.width()));
            result.setHeight(std::max(result.height(), cur.y() + size.height()));
            cur.ry() += size.height();
        }
    }
    return result;
}

int CUIFToolBar::ComputeRowBreaks(int width, int height)
{
    const QFontMetrics fm(BarFont());
    const QSize def(GetColumnWidth(), GetRowHeight());
    int x = 0, y = 0, breaks = 0;
    CUIFToolbarButton* previous = nullptr;
    if (m_chevron && m_horizontal && !IsFloating())
        width -= m_chevron->OnCalculateSize(fm, def, TRUE).width();
    for (CUIFToolbarButton* b : m_buttons) {
        b->wrap = FALSE;
        if (b == m_chevron)
            break;
        if (!b->visible)
            continue;
        QSize size = b->OnCalculateSize(fm, def, m_horizontal);
        if (b->IsSeparator() && x == 0)
            size = QSize(0, 0);
        if (x + size.width() > width && y + size.height() < height && !b->IsSeparator() && previous) {
            previous->wrap = TRUE;
            y += size.height() + kRowGap;
            x = 0;
            ++breaks;
        }
        x += size.width();
        previous = b;
    }
    return breaks + 1;
}

int CUIFToolBar::SizeToolBar(int length, BOOL lengthIsHeight)
{
    constexpr int kOneRow = 32767;
    if (lengthIsHeight) {
        ComputeRowBreaks(kOneRow, kOneRow);
        QSize size = CalcSize(FALSE);
        if (size.height() < length) {
            const int step = GetColumnWidth();
            for (int w = step;; w += step) {
                ComputeRowBreaks(w, kOneRow);
                size = CalcSize(FALSE);
                if (size.height() <= length || w >= kOneRow)
                    break;
            }
        }
        return ComputeRowBreaks(size.width(), kOneRow);
    }
    const int rows0 = ComputeRowBreaks(0, kOneRow);
    const int rowsN = ComputeRowBreaks(length, kOneRow);
    if (rows0 != rowsN) {
        int lo = 0, hi = length;
        while (true) {
            const int mid = (lo + hi) / 2;
            if (ComputeRowBreaks(mid, kOneRow) == rowsN) {
                hi = mid;
            } else if (lo == mid) {
                ComputeRowBreaks(hi, kOneRow);
                break;
            } else {
                lo = mid;
            }
        }
    }
    return ComputeRowBreaks(CalcSize(FALSE).width(), kOneRow);
}

void CUIFToolBar::ArrangeButtons()
{
    if (m_buttons.isEmpty())
        return;
    const QFontMetrics fm(BarFont());
    const QRect client = rect();
    const int rowHeight = GetRowHeight();
    const QSize def(GetColumnWidth(), rowHeight);
    const int start = m_horizontal ? client.left() + 1 : client.top() + 1;
    // A docked bar with a chevron hides what does not fit (not while customising).
    const bool overflow = m_chevron && !IsFloating() && !IsCustomizing();
    // A floating bar with labels centres its rows.
    const bool centreRows = m_horizontal && m_textLabels && IsFloating();
    int rowFirst = 0;
    QSize chevronSize;
    if (m_chevron) {
        m_chevron->hiddenButtons.clear();
        m_chevron->collapsed = FALSE;
        if (overflow)
            chevronSize = m_chevron->OnCalculateSize(
                fm, m_horizontal ? QSize(GetColumnWidth(), client.height()) : QSize(client.width(), rowHeight),
                m_horizontal);
    }
    int pos = start, rowTop = client.top();
    bool previousWasSeparator = true; // a row never starts with a separator
    const int chevronIndex = m_chevron ? int(m_buttons.indexOf(m_chevron)) : -1;
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (b == m_chevron)
            continue;
        QSize size = b->OnCalculateSize(fm, def, m_horizontal);
        if (m_horizontal && b->textBelow)
            size.setHeight(rowHeight);
        bool shown = b->visible;
        if (b->IsSeparator() && previousWasSeparator) {
            size = QSize(0, 0);
            shown = false;
        }
        QRect r = m_horizontal ? QRect(pos, rowTop, size.width(), size.height())
                               : QRect(client.left(), pos, size.width(), size.height());
        if (overflow && shown) {
            // The last button needs no room for a chevron that would list nothing.
            QSize keep = chevronSize;
            if (m_chevron->customizeCommand <= 0 && i == chevronIndex - 1 && m_chevron->hiddenButtons.isEmpty())
                keep = QSize(0, 0);
            const bool out = m_horizontal ? r.left() + r.width() > client.width() - keep.width()
                                          : r.top() + r.height() > client.height() - keep.height();
            if (out || !m_chevron->hiddenButtons.isEmpty()) {
                shown = false;
                m_chevron->hiddenButtons.append(b);
                r = QRect();
            }
        }
        if (shown)
            pos += m_horizontal ? size.width() : size.height();
        if (b->hidden != !shown) {
            b->hidden = !shown;
            b->OnShow(shown);
        }
        if (b->rect != r) {
            b->rect = r;
            b->OnMove();
        }
        if (shown)
            previousWasSeparator = b->IsSeparator();
        if (centreRows && b->wrap) {
            CentreRow(rowFirst, i, (client.width() - pos) / 2);
            rowFirst = i + 1;
        }
        if (m_horizontal && b->wrap) {
            pos = start;
            rowTop += rowHeight + kRowGap;
            previousWasSeparator = true;
        }
    }
    if (centreRows)
        CentreRow(rowFirst, int(m_buttons.size()) - 1, (client.width() - pos) / 2);
    if (m_chevron) {
        // Trailing separators of the shown part stay hidden in the list's order.
        const bool show = overflow && (m_chevron->customizeCommand > 0 || !m_chevron->hiddenButtons.isEmpty());
        QRect r;
        if (show)
            r = m_horizontal ? QRect(client.width() - chevronSize.width(), client.top(), chevronSize.width() - 1,
                                     client.height())
                             : QRect(client.left(), client.height() - 1 - chevronSize.height(), client.width(),
                                     chevronSize.height());
        m_chevron->collapsed = !show;
        m_chevron->hidden = !show;
        m_chevron->rect = r;
    }
}

void CUIFToolBar::UpdateLayout()
{
    for (CUIFToolbarButton* b : m_buttons)
        b->textBelow = !b->IsSeparator() && m_textLabels && m_horizontal;
    GetTallestButtonHeight();
    if (m_horizontal)
        SizeToolBar(m_wrapWidth, FALSE);
    else
        for (CUIFToolbarButton* b : m_buttons)
            b->wrap = FALSE; // a vertical bar is one column
    if (m_chevron) {
        // The size asked for is that of every button: the chevron takes room
        // only when the holder gives the bar less.
        m_chevron->collapsed = m_chevron->customizeCommand <= 0;
        m_chevron->hiddenButtons.clear();
    }
    m_layoutSize = CalcSize(!m_horizontal);
    if (m_chevron)
        m_chevron->collapsed = FALSE;
    if (!parentWidget() || !parentWidget()->layout()) {
        // A bar with a chevron keeps the length its holder gave it.
        m_resizingSelf = TRUE;
        if (m_chevron && !IsFloating() && m_givenLength > 0)
            resize(m_horizontal ? QSize(m_givenLength, m_layoutSize.height()) : QSize(m_layoutSize.width(), m_givenLength));
        else
            resize(m_layoutSize);
        m_resizingSelf = FALSE;
    }
    updateGeometry();
    RebuildMnemonicMap();
    ArrangeButtons();
    update();
}

BOOL CUIFToolBar::IsFloating() const
{
    // By name: the floating frame belongs to the docking level above the bars.
    return isWindow() || (parentWidget() && parentWidget()->inherits("CUIFMiniDockFrameWnd"));
}

void CUIFToolBar::CentreRow(int first, int last, int shift)
{
    if (shift <= 0)
        return;
    for (int j = first; j <= last && j < m_buttons.size(); ++j) {
        CUIFToolbarButton* b = m_buttons[j];
        if (b == m_chevron || b->hidden || b->rect.isEmpty())
            continue;
        b->rect.translate(shift, 0);
        b->OnMove();
    }
}

QSize CUIFToolBar::sizeHint() const
{
    return m_layoutSize.isValid() ? m_layoutSize : QSize(GetColumnWidth(), GetRowHeight());
}

QSize CUIFToolBar::minimumSizeHint() const
{
    // A bar with a chevron may shrink to the chevron and one button.
    const QSize full = sizeHint();
    if (!m_chevron)
        return full;
    const int chevron = 2 * CUIFVisualManager::GetActiveManager()->GetChevronMargin() + 2 * CUIFMenuGlyphs::kCell;
    return m_horizontal ? QSize(std::min(full.width(), GetColumnWidth() + chevron), full.height())
                        : QSize(full.width(), std::min(full.height(), GetRowHeight() + chevron));
}

int CUIFToolBar::HitTest(QPoint point) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const CUIFToolbarButton* b = m_buttons[i];
        if (!b->hidden && b->rect.contains(point))
            return b->IsSeparator() ? -1 : i;
    }
    return -1;
}

void CUIFToolBar::RebuildMnemonicMap()
{
    m_mnemonics.clear();
    for (CUIFToolbarButton* b : m_buttons) {
        if (b->IsSeparator() || !(b->showText || m_menuMode))
            continue;
        const QChar c = CUIFToolbarButton::MnemonicOf(b->strText);
        if (!c.isNull())
            m_mnemonics.insert(c, b); // a later button with the same key wins
    }
}

void CUIFToolBar::CleanUpImages()
{
    GetImages().Clear();
    ForgetDerivedLargeImages();
    GetLargeImages().Clear();
}
