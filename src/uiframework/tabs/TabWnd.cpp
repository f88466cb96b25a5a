#include "uiframework/tabs/TabWnd.h"

#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/RectUtil.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {
// Glyphs of the buttons (normal, disabled).
constexpr int kGlyphFirst = 32;
constexpr int kGlyphLast = 33;
constexpr int kGlyphLeft = 34;
constexpr int kGlyphLeftDisabled = 39;
constexpr int kGlyphRightDisabled = 27;
} // namespace

CUIFTabScrollButton::CUIFTabScrollButton(CUIFTabWnd* tabs, int button) : CUIFButton(tabs), which(button), m_tabs(tabs)
{
}

void CUIFTabScrollButton::OnFillBackground(QPainter* dc, const QRect& rect)
{
    CUIFVisualManager::GetActiveManager()->OnEraseTabsButton(dc, rect, this, m_tabs);
}

void CUIFTabScrollButton::OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState)
{
    CUIFVisualManager::GetActiveManager()->OnDrawTabsButtonBorder(dc, rect, this, itemState, m_tabs);
}

CUIFTabWnd::CUIFTabWnd(QWidget* parent) : QWidget(parent)
{
    m_dragLeft.setInterval(250);
    m_dragRight.setInterval(250);
    connect(&m_dragLeft, &QTimer::timeout, this, [this] { OnDragTimer(TabButtonLeft); });
    connect(&m_dragRight, &QTimer::timeout, this, [this] { OnDragTimer(TabButtonRight); });
}

CUIFTabWnd::~CUIFTabWnd()
{
    // Windows the tab window does not destroy must outlive it as orphans.
    if (!autoDestroyWindows)
        for (CUIFTabRecord& rec : m_layout.tabs)
            if (rec.window)
                rec.window->setParent(nullptr);
}

BOOL CUIFTabWnd::Create(int style, const QRect& rect, QWidget* parent, UINT id, int location, BOOL closeButton)
{
    if (m_created)
        return FALSE;
    theGlobalState.EnsureInitialised();
    m_layout = CUIFTabLayout(style, closeButton, location);
    m_layout.measure = [this](const QString& label) {
        QString text = label;
        if (!labelsNoPrefix)
            text.remove(QLatin1Char('&'));
        return QFontMetrics(m_layout.flags.flat ? m_flatBoldFont : theGlobalState.regularFont).horizontalAdvance(text);
    };
    m_layout.scrollBarExtent = style ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    m_layout.glyphWidth = CUIFMenuGlyphs::kCell;
    flatFrame = !m_layout.flags.flat;
    m_id = id;
    if (parent)
        setParent(parent);
    setGeometry(rect);

    for (int which : m_layout.buttons) {
        auto* b = new CUIFTabScrollButton(this, which);
        b->borderStyle = 2;
        b->drawFocus = FALSE;
        b->setFocusPolicy(Qt::NoFocus);
        switch (which) {
        case TabButtonFirst:
            b->SetGlyphImage(kGlyphFirst);
            break;
        case TabButtonLeft:
            b->SetGlyphImage(kGlyphLeft, kGlyphLeftDisabled);
            break;
        case TabButtonRight:
            b->SetGlyphImage(CUIFMenuGlyphs::kMenuButtonRight, kGlyphRightDisabled);
            break;
        case TabButtonLast:
            b->SetGlyphImage(kGlyphLast);
            break;
        default:
            b->SetGlyphImage(CUIFMenuGlyphs::kClose);
            break;
        }
        if ((which == TabButtonLeft || which == TabButtonRight) && style != TabStyle3DWideOverlap &&
            style != TabStyle3DOverlap)
            b->SetAutorepeatMode(50);
        if (!m_layout.flags.flat) {
            if (which == TabButtonClose)
                b->SetTooltipText(UIFString(UIFStringId::TabClose));
            else if (which == TabButtonLeft)
                b->SetTooltipText(UIFString(UIFStringId::TabScrollLeft));
            else if (which == TabButtonRight)
                b->SetTooltipText(UIFString(UIFStringId::TabScrollRight));
        }
        connect(b, &QAbstractButton::clicked, this, [this, which] { OnButtonCommand(which); });
        m_buttons[which] = b;
    }
    if (m_layout.flags.sharedScrollBar) {
        m_scrollBar = new QScrollBar(Qt::Horizontal, this);
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &CUIFTabWnd::scrolled);
    }
    setMouseTracking(TRUE);
    installEventFilter(this); // Ctrl+PageUp/PageDown on the window itself
    m_created = TRUE;
    UpdateFontsAndHeight();
    RecalcLayout();
    show();
    return TRUE;
}

void CUIFTabWnd::UpdateFontsAndHeight()
{
    const CUIFGlobalState& g = theGlobalState;
    if (m_layout.flags.flat) {
        m_layout.tabHeight = m_layout.scrollBarExtent + 2;
        // The label font shrinks until its text fits the strip.
        m_flatFont = g.regularFont;
        int pixels = QFontMetrics(m_flatFont).height();
        while (pixels > 1 && m_layout.tabHeight < QFontMetrics(m_flatFont).height() + 2)
            m_flatFont.setPixelSize(--pixels);
        m_flatBoldFont = m_flatFont;
        m_flatBoldFont.setBold(true);
        return;
    }
    const int h = m_layout.imageHeight;
    const BOOL overlap = m_layout.style == TabStyle3DOverlap;
    const int imagePart = h > 0 ? h + (overlap ? 4 : 7) : 0;
    const int textPart = QFontMetrics(g.regularFont).height() + (overlap ? 2 : 5);
    m_layout.tabHeight = std::max(imagePart, textPart);
}

BOOL CUIFTabWnd::SetImageList(const QImage& strip, QSize cellSize)
{
    if (m_layout.flags.flat || strip.isNull() || cellSize.isEmpty())
        return FALSE;
    m_images = strip;
    m_layout.imageWidth = cellSize.width();
    m_layout.imageHeight = cellSize.height();
    UpdateFontsAndHeight();
    return TRUE;
}

void CUIFTabWnd::DrawTabImage(QPainter* dc, int image, const QPoint& pt) const
{
    if (m_images.isNull() || image < 0 || m_layout.imageWidth <= 0)
        return;
    const int perRow = m_images.width() / m_layout.imageWidth;
    if (image >= perRow)
        return;
    dc->drawImage(pt, m_images, QRect(image * m_layout.imageWidth, 0, m_layout.imageWidth, m_layout.imageHeight));
}

void CUIFTabWnd::SetLocation(int location)
{
    m_layout.location = location;
    RecalcLayout();
}

void CUIFTabWnd::SetLabelsNoPrefix(BOOL noPrefix, BOOL redraw)
{
    labelsNoPrefix = noPrefix;
    if (redraw)
        update();
}

void CUIFTabWnd::RecalcLayout()
{
    if (!m_created)
        return;
    m_layout.RecalcLayout(rect());
    ApplyGeometry();
}

void CUIFTabWnd::ApplyGeometry()
{
    for (int which = 0; which < 5; ++which)
        if (m_buttons[which])
            m_buttons[which]->setGeometry(m_layout.buttonRects[which]);
    if (m_scrollBar)
        m_scrollBar->setGeometry(m_layout.scrollBarRect);
    if (autoSizeWindows)
        for (const CUIFTabRecord& rec : m_layout.tabs)
            if (rec.visible && rec.window)
                rec.window->setGeometry(m_layout.windowArea);
    UpdateButtons();
    update();
}

void CUIFTabWnd::UpdateButtons()
{
    for (int which = 0; which < 5; ++which) {
        CUIFTabScrollButton* b = m_buttons[which];
        if (!b)
            continue;
        b->setEnabled(m_layout.IsButtonEnabled(which));
        if (m_layout.autoHideScrollButtons)
            b->setVisible(m_layout.buttonsShown);
        b->update();
    }
    if (m_buttons[TabButtonRight] && m_layout.windowListMode)
        m_buttons[TabButtonRight]->SetGlyphImage(m_layout.ScrollRightGlyph());
}

void CUIFTabWnd::AddTab(QWidget* window, const QString& label, int image)
{
    InsertTab(window, label, -1, image);
}

void CUIFTabWnd::InsertTab(QWidget* window, const QString& label, int position, int image)
{
    if (m_layout.flags.flat)
        image = -1;
    QList<CUIFTabRecord>& tabs = m_layout.tabs;
    if (position < 0 || position > tabs.size())
        position = int(tabs.size());
    QWidget* previous = GetActiveWnd();
    CUIFTabRecord rec;
    rec.label = label;
    rec.image = image;
    rec.window = window;
    if (window) {
        window->setParent(this);
        window->installEventFilter(this);
    }
    tabs.insert(position, rec);
    if (position <= m_layout.activeTab && tabs.size() > 1 && position != m_layout.activeTab)
        ++m_layout.activeTab;
    RecalcLayout();
    if (tabs.size() == 1) {
        SetActiveTab(0);
        return;
    }
    if (!window)
        return;
    if (position == m_layout.activeTab) {
        if (previous && hideInactiveWindows)
            previous->hide();
        window->show();
    } else if (hideInactiveWindows) {
        window->hide();
    } else {
        window->show();
        if (previous)
            previous->raise();
    }
}

BOOL CUIFTabWnd::RemoveTab(int index)
{
    QList<CUIFTabRecord>& tabs = m_layout.tabs;
    if (index < 0 || index >= tabs.size())
        return FALSE;
    if (tabs.size() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    const CUIFTabRecord rec = tabs.takeAt(index);
    if (rec.window) {
        rec.window->removeEventFilter(this);
        if (autoDestroyWindows)
            delete rec.window.data();
        else
            rec.window->hide();
    }
    int candidate = m_layout.activeTab;
    if (m_layout.activeTab >= index) {
        candidate = m_layout.activeTab - 1;
        m_layout.activeTab = -1;
    }
    candidate = std::clamp(candidate, 0, int(tabs.size()) - 1);
    if ((m_layout.style == TabStyle3DWideOverlap || m_layout.style == TabStyle3DOverlap) &&
        m_layout.firstVisibleTab >= index)
        m_layout.firstVisibleTab = std::clamp(m_layout.firstVisibleTab - 1, 0, int(tabs.size()));
    RecalcLayout();
    if ((m_layout.style == TabStyle3DWideOverlap || m_layout.style == TabStyle3DOverlap) && m_layout.scrollOffset == 0)
        m_layout.firstVisibleTab = 0;
    const int previous = m_layout.activeTab;
    SetActiveTab(candidate);
    emit activeTabChanged(m_layout.activeTab, previous);
    return TRUE;
}

void CUIFTabWnd::RemoveAllTabs()
{
    for (CUIFTabRecord& rec : m_layout.tabs) {
        if (!rec.window)
            continue;
        rec.window->removeEventFilter(this);
        if (autoDestroyWindows)
            delete rec.window.data();
        else
            rec.window->hide();
    }
    m_layout.tabs.clear();
    m_layout.activeTab = -1;
    RecalcLayout();
}

void CUIFTabWnd::MoveTab(int index, int newPosition)
{
    const int before = m_layout.activeTab;
    m_layout.MoveRecord(index, newPosition);
    RecalcLayout();
    if (before != m_layout.activeTab)
        EnsureTabVisible(m_layout.activeTab);
}

QWidget* CUIFTabWnd::GetTabWnd(int index) const
{
    if (index < 0 || index >= m_layout.tabs.size())
        return nullptr;
    return m_layout.tabs[index].window;
}

QWidget* CUIFTabWnd::GetActiveWnd() const
{
    return GetTabWnd(m_layout.activeTab);
}

int CUIFTabWnd::GetTabFromWindow(const QWidget* window) const
{
    for (int i = 0; i < m_layout.tabs.size(); ++i)
        if (window && m_layout.tabs[i].window == window)
            return i;
    return -1;
}

BOOL CUIFTabWnd::IsTabVisible(int index) const
{
    return index >= 0 && index < m_layout.tabs.size() && m_layout.tabs[index].visible;
}

BOOL CUIFTabWnd::ShowTab(int index, BOOL show)
{
    if (index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    m_layout.tabs[index].visible = show;
    RecalcLayout();
    return TRUE;
}

BOOL CUIFTabWnd::GetTabRect(int index, QRect& rect) const
{
    if (!IsTabVisible(index)) {
        rect = QRect();
        return FALSE;
    }
    rect = m_layout.tabs[index].rect;
    return TRUE;
}

BOOL CUIFTabWnd::GetTabLabel(int index, QString& label) const
{
    if (index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    label = m_layout.tabs[index].iconOnly ? QString() : m_layout.tabs[index].label;
    return TRUE;
}

BOOL CUIFTabWnd::SetTabLabel(int index, const QString& label)
{
    if (index < 0 || index >= m_layout.tabs.size() || label.isEmpty())
        return FALSE;
    m_layout.tabs[index].label = label;
    RecalcLayout();
    return TRUE;
}

int CUIFTabWnd::GetTabImage(int index) const
{
    if (index < 0 || index >= m_layout.tabs.size())
        return -1;
    return m_layout.tabs[index].image;
}

BOOL CUIFTabWnd::SetTabImage(int index, int image)
{
    if (index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    m_layout.tabs[index].image = m_layout.flags.flat ? -1 : image;
    UpdateFontsAndHeight();
    return TRUE;
}

BOOL CUIFTabWnd::HasImage(int index) const
{
    return !m_images.isNull() && m_layout.HasImage(index);
}

COLORREF CUIFTabWnd::GetTabBackColor(int index) const
{
    return m_layout.GetTabBackColor(index);
}

BOOL CUIFTabWnd::SetTabBackColor(int index, COLORREF color)
{
    if (index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    m_layout.tabs[index].backColor = color;
    return TRUE;
}

COLORREF CUIFTabWnd::GetTabForeColor(int index) const
{
    if (index < 0 || index >= m_layout.tabs.size())
        return COLORREF(-1);
    return m_layout.tabs[index].textColor;
}

BOOL CUIFTabWnd::SetTabForeColor(int index, COLORREF color)
{
    if (index < 0 || index >= m_layout.tabs.size())
        return FALSE;
    m_layout.tabs[index].textColor = color;
    return TRUE;
}

BOOL CUIFTabWnd::HasTabColors() const
{
    return m_layout.HasTabColors();
}

void CUIFTabWnd::EnableAutoColors(BOOL enable)
{
    m_layout.autoColors = enable;
    // Automatic colours read the palette at once: it must not be empty.
    if (enable && m_layout.palette.isEmpty())
        BuildAutoColors();
    update();
}

void CUIFTabWnd::BuildAutoColors()
{
    m_layout.BuildAutoColors(GetUIFEnvironment().ColorDepth());
}

void CUIFTabWnd::SetAutoColors(const QList<COLORREF>& colors)
{
    m_layout.defaultPalette = colors.isEmpty();
    m_layout.palette = colors;
    if (colors.isEmpty())
        BuildAutoColors();
    update();
}

BOOL CUIFTabWnd::SetActiveTab(int index)
{
    QList<CUIFTabRecord>& tabs = m_layout.tabs;
    if (index < 0 || index >= tabs.size())
        return FALSE;
    if (index == m_layout.activeTab)
        return TRUE;
    const BOOL hadActive = m_layout.activeTab >= 0;
    if (hadActive && hideInactiveWindows)
        if (QWidget* old = GetActiveWnd())
            old->hide();
    m_layout.activeTab = index;
    QWidget* window = tabs[index].window;
    if (!window) {
        update();
        return FALSE;
    }
    if (autoSizeWindows)
        window->setGeometry(m_layout.windowArea);
    window->show();
    if (!hideInactiveWindows)
        window->raise();
    EnsureTabVisible(index);
    update();
    if (hadActive && isVisible())
        window->setFocus();
    return TRUE;
}

BOOL CUIFTabWnd::EnsureTabVisible(int index)
{
    // A hidden window resized gets its resize event only when it shows, so
    // the strip may still be the old size: scrolling against it would keep
    // an offset the real strip does not need (a restored active tab opened
    // the strip scrolled into the first tab).
    if (m_created && m_layout.client != rect())
        m_layout.OnSize(rect());
    BOOL moved = FALSE;
    const BOOL ok = m_layout.EnsureTabVisible(index, &moved);
    if (moved)
        RecalcLayout();
    else
        ApplyGeometry();
    return ok;
}

void CUIFTabWnd::InvalidateTab(int index)
{
    if (IsTabVisible(index))
        update(m_layout.tabs[index].rect.adjusted(-m_layout.tabHeight, 0, m_layout.tabHeight, 0));
}

void CUIFTabWnd::OnButtonCommand(int which)
{
    if (which == TabButtonClose) {
        if (QWidget* w = GetActiveWnd())
            w->close();
        return;
    }
    if (which == TabButtonRight && m_layout.windowListMode) {
        CUIFTabScrollButton* b = m_buttons[TabButtonRight];
        ShowWindowsListMenu(b ? b->mapToGlobal(QPoint(0, b->height())) : mapToGlobal(QPoint()));
        return;
    }
    if (m_layout.ScrollCommand(which))
        ApplyGeometry();
}

void CUIFTabWnd::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!m_created)
        return;
    m_layout.OnSize(rect());
    ApplyGeometry();
}

void CUIFTabWnd::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (m_created && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)) {
        UpdateFontsAndHeight();
        RecalcLayout();
    } else if (e->type() == QEvent::PaletteChange && m_layout.autoColors) {
        BuildAutoColors();
    }
}
