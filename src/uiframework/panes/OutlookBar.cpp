#include "uiframework/panes/OutlookBar.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/MemDC.h"
#include "uiframework/panes/OutlookBarToolBar.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

constexpr int kSlideStepMs = 10; // one page-button step per 10 ms of the clock
constexpr int kGlyphArrowUp = 16, kGlyphArrowDown = 0, kGlyphArrowLeft = 19, kGlyphArrowRight = 2;
constexpr int kScrollRepeatMs = 100;
constexpr QSize kShortcutImage(32, 32);

// The scroll arrows: framework buttons the look fills as the bar's.
class CScrollArrow : public CUIFButton {
public:
    using CUIFButton::CUIFButton;

protected:
    void OnFillBackground(QPainter* dc, const QRect& rect) override
    {
        CUIFVisualManager::GetActiveManager()->OnFillOutlookScrollButton(dc, rect, this);
    }
    void OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState) override
    {
        CUIFVisualManager::GetActiveManager()->OnDrawOutlookScrollButtonBorder(dc, rect, this, itemState);
    }
};

} // namespace

CUIFOutlookBarPageButton::CUIFOutlookBarPageButton(CUIFOutlookBar* bar) : CUIFButton(bar), m_bar(bar) {}

void CUIFOutlookBarPageButton::OnFillBackground(QPainter* dc, const QRect& rect)
{
    QRect r = rect;
    COLORREF text = COLORREF(-1);
    if (CUIFVisualManager::GetActiveManager()->OnFillOutlookPageButton(this, dc, &r, text))
        m_textColor = text;
    else {
        m_textColor = COLORREF(-1);
        CUIFButton::OnFillBackground(dc, rect);
    }
}

void CUIFOutlookBarPageButton::OnDrawBorder(QPainter* dc, QRect& rect, UINT itemState)
{
    if (!CUIFVisualManager::GetActiveManager()->OnDrawOutlookPageButtonBorder(this, dc, &rect, itemState))
        CUIFButton::OnDrawBorder(dc, rect, itemState);
}

void CUIFOutlookBarPageButton::OnDrawText(QPainter* dc, const QRect& rect, const QString& text, int flags,
                                          UINT itemState)
{
    if (m_textColor != COLORREF(-1)) {
        dc->save();
        dc->setPen(UIFColor(m_textColor));
        dc->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        dc->restore();
        return;
    }
    CUIFButton::OnDrawText(dc, rect, text, flags, itemState);
}

UIF_IMPLEMENT_SERIAL(CUIFOutlookBarPage, CUIFObject, 1)

void CUIFOutlookBarPage::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt(id);
        ar.WriteString(name);
        return;
    }
    id = int(ar.ReadInt());
    name = ar.ReadString();
    window = nullptr;
}

void CUIFOutlookBarPage::SetRect(const QRect& r)
{
    if (r == rect)
        return;
    rect = r;
    if (button) {
        button->setGeometry(r);
        button->setVisible(!r.isEmpty());
    }
}

CUIFOutlookBar::CUIFOutlookBar(QWidget* parent, UINT barId) : CUIFToolBar(parent, barId)
{
    CUIFMenuGlyphs::Initialize();
    m_horizontal = FALSE; // shortcuts run down a bar docked at a side
    setWindowTitle(QStringLiteral("Shortcuts"));
    m_images.SetImageSize(kShortcutImage);
    m_layout.pageButtonHeight = QFontMetrics(theGlobalState.regularFont).height() + 8;
    const QSize cell = CUIFMenuGlyphs::IsInitialized() ? CUIFMenuGlyphs::Strip().GetImageSize() : QSize(14, 14);
    m_layout.arrowSide = std::max(cell.width(), cell.height()) + 2;
    auto makeArrow = [this](UINT id) {
        auto* b = new CScrollArrow(this);
        b->Create(QString(), BS_PUSHBUTTON, QRect(0, 0, 1, 1), this, id);
        b->SetAutorepeatMode(kScrollRepeatMs);
        // A mouse-only arrow, as the tab strip's: a focus frame would cover
        // its glyph, so it takes no focus (by a click or by a hidden
        // focused widget passing it on) and draws none.
        b->drawFocus = FALSE;
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        return b;
    };
    m_scrollUpButton = makeArrow(1);
    m_scrollDownButton = makeArrow(2);
    connect(m_scrollUpButton, &QAbstractButton::clicked, this, [this] { pageScrollMode ? ScrollPageUp() : ScrollUp(); });
    connect(m_scrollDownButton, &QAbstractButton::clicked, this,
            [this] { pageScrollMode ? ScrollPageDown() : ScrollDown(); });
    SetSide(CUIFOutlookBarLayout::DockLeft);
    m_animationTimer.setInterval(kSlideStepMs);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] { OnAnimationTick(); });
    m_pendingTimer.setInterval(50);
    connect(&m_pendingTimer, &QTimer::timeout, this, [this] { OnPendingPageTick(); });
}

CUIFOutlookBar::~CUIFOutlookBar()
{
    // Page windows are not owned: they are only hidden.
    for (auto& page : m_pages)
        if (page->window)
            page->window->hide();
}

int CUIFOutlookBar::AddPage(const QString& name, QWidget* window, const QImage& smallImage)
{
    auto page = std::make_unique<CUIFOutlookBarPage>();
    page->id = m_nextPageId++;
    page->name = name;
    page->window = window;
    page->button = new CUIFOutlookBarPageButton(this);
    page->button->Create(name, BS_PUSHBUTTON | WS_VISIBLE, QRect(0, 0, 1, 1), this, UINT(page->id));
    page->button->installEventFilter(this); // a double click renames
    if (!smallImage.isNull())
        page->smallImage = CUIFToolBar::GetImages().AddImage(
            smallImage.scaled(CUIFToolBar::GetImages().GetImageSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const int id = page->id;
    connect(page->button, &QAbstractButton::clicked, this, [this, id] { SetActivePage(id, TRUE); });
    if (window) {
        window->setParent(this);
        window->hide();
    }
    m_pageList.append(page.get());
    m_pages.push_back(std::move(page));
    if (m_visiblePageButtons >= 0 && m_visiblePageButtons == int(m_pages.size()) - 1
        && m_visiblePageButtons < maxPageButtons)
        ++m_visiblePageButtons; // a new page shows its button while all others show theirs
    if (m_activePage == -1)
        SetActivePage(id, FALSE);
    else {
        RebuildSmallToolBar();
        ArrangeButtons();
    }
    return id;
}

CUIFOutlookBarPage* CUIFOutlookBar::FindPage(int id) const
{
    for (CUIFOutlookBarPage* page : m_pageList)
        if (page->id == id)
            return page;
    return nullptr;
}

CUIFOutlookBarPage* CUIFOutlookBar::PageFromPoint(const QPoint& client) const
{
    for (CUIFOutlookBarPage* page : m_pageList)
        if (page->rect.contains(client))
            return page;
    return nullptr;
}

void CUIFOutlookBar::SetActivePage(int id, BOOL animate)
{
    if (id == m_activePage || (id != -1 && !FindPage(id)))
        return;
    EndRename(FALSE);
    if (m_animation.active) { // a slide under way ends at once
        m_animationTimer.stop();
        m_animation = Animation();
    }
    CUIFOutlookBarPage* oldPage = FindPage(m_activePage);
    CUIFOutlookBarPage* newPage = FindPage(id);
    const QRect oldRect = oldPage ? oldPage->rect : QRect();
    if (oldPage && oldPage->window)
        oldPage->window->hide();
    const QRect newBefore = newPage ? newPage->rect : QRect();
    m_activePage = id;
    m_scrollOffset = 0;
    m_firstVisibleButton = 0;
    m_hot = m_pressed = -1;
    for (CUIFOutlookBarPage* page : m_pageList) {
        page->button->selectedPage = page->id == id;
        page->button->update();
    }
    OnActivatePage();
    RebuildSmallToolBar();
    ArrangeButtons();
    emit activePageChanged(id);

    // Slide the page button from its previous place to its new one; when it
    // did not move, the old page's button slides instead.
    if (animatePages && animate && !oldRect.isEmpty() && newPage) {
        CUIFOutlookBarPage* sliding = newPage;
        QRect from = newBefore, to = newPage->rect;
        if (from == to && oldPage) {
            sliding = oldPage;
            from = oldRect;
            to = oldPage->rect;
        }
        if (from != to && !from.isEmpty() && !to.isEmpty()) {
            m_animation.active = TRUE;
            m_animation.page = sliding;
            m_animation.from = from;
            m_animation.to = to;
            m_animation.startMs = GetUIFEnvironment().TickCountMs();
            sliding->SetRect(from);
            sliding->button->raise();
            m_animationTimer.start();
        }
    }
    update();
}

void CUIFOutlookBar::OnAnimationTick()
{
    if (!m_animation.active)
        return;
    const std::int64_t steps = (GetUIFEnvironment().TickCountMs() - m_animation.startMs) / kSlideStepMs;
    const int distance = m_animation.to.top() - m_animation.from.top();
    const int step = std::max(1, m_layout.pageButtonHeight);
    const std::int64_t moved = std::min<std::int64_t>(std::abs(distance), steps * step);
    if (moved >= std::abs(distance)) {
        m_animationTimer.stop();
        m_animation = Animation();
        ArrangeButtons();
        update();
        return;
    }
    QRect r = m_animation.from;
    r.translate(0, distance > 0 ? int(moved) : -int(moved));
    m_animation.page->SetRect(r);
    update(m_layout.workArea);
}

void CUIFOutlookBar::AddButton(int pageId, UINT command, const QString& label, const QImage& image)
{
    int index = -1;
    if (!image.isNull())
        index = m_images.AddImage(image.size() == kShortcutImage
                                      ? image
                                      : image.scaled(kShortcutImage, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    InsertButton(new CUIFOutlookButton(command, index, label, pageId));
    ArrangeButtons();
    update();
}

QList<CUIFOutlookButton*> CUIFOutlookBar::PageButtons() const
{
    QList<CUIFOutlookButton*> result;
    for (CUIFToolbarButton* b : m_buttons)
        if (auto* shortcut = dynamic_cast<CUIFOutlookButton*>(b))
            if (m_pages.empty() || shortcut->pageId == m_activePage)
                result.append(shortcut);
    return result;
}

CUIFOutlookButton* CUIFOutlookBar::GetShortcut(int index) const
{
    const QList<CUIFOutlookButton*> buttons = PageButtons();
    return index >= 0 && index < buttons.size() ? buttons[index] : nullptr;
}

int CUIFOutlookBar::GetShortcutCount() const
{
    return int(PageButtons().size());
}

int CUIFOutlookBar::ShortcutFromPoint(const QPoint& client) const
{
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    if (page && page->window)
        return -1;
    return m_layout.ButtonAt(client);
}

void CUIFOutlookBar::ScrollUp()
{
    if (m_scrollOffset > 0 && m_firstVisibleButton > 0) {
        CUIFOutlookButton* button = GetShortcut(m_firstVisibleButton - 1);
        if (!button)
            return;
        --m_firstVisibleButton;
        m_scrollOffset -= (m_layout.IsHorizontal() ? button->rect.width() : button->rect.height()) +
                          m_layout.buttonSpacing;
        if (m_firstVisibleButton == 0)
            m_scrollOffset = 0;
        m_scrollOffset = std::max(0, m_scrollOffset);
    } else {
        m_scrollOffset = 0;
        m_firstVisibleButton = 0;
    }
    ArrangeButtons();
    update(m_layout.workArea);
}

void CUIFOutlookBar::ScrollDown()
{
    if (!m_layout.canScrollDown || m_firstVisibleButton + 1 >= GetShortcutCount())
        return;
    CUIFOutlookButton* button = GetShortcut(m_firstVisibleButton);
    ++m_firstVisibleButton;
    m_scrollOffset += (m_layout.IsHorizontal() ? button->rect.width() : button->rect.height()) + m_layout.buttonSpacing;
    ArrangeButtons();
    update(m_layout.workArea);
}

int CUIFOutlookBar::GetPageStep() const
{
    const CUIFOutlookButton* first = GetShortcut(m_firstVisibleButton);
    if (!first)
        return 1;
    const BOOL horizontal = m_layout.IsHorizontal();
    const int visible = horizontal ? m_layout.workArea.width() : m_layout.workArea.height();
    const int length = m_layout.buttonSpacing + (horizontal ? first->rect.width() : first->rect.height());
    return std::max(1, visible / std::max(1, length));
}

void CUIFOutlookBar::ScrollPageDown()
{
    const int step = GetPageStep();
    if (!m_layout.canScrollDown || m_firstVisibleButton + step >= GetShortcutCount())
        return;
    // The offset grows by the buttons scrolled past, whatever their sizes.
    for (int i = 0; i < step; ++i) {
        const CUIFOutlookButton* b = GetShortcut(m_firstVisibleButton + i);
        m_scrollOffset += (m_layout.IsHorizontal() ? b->rect.width() : b->rect.height()) + m_layout.buttonSpacing;
    }
    m_firstVisibleButton += step;
    ArrangeButtons();
    update(m_layout.workArea);
}

void CUIFOutlookBar::ScrollPageUp()
{
    if (m_scrollOffset <= 0 || m_firstVisibleButton <= 0) {
        m_scrollOffset = 0;
        m_firstVisibleButton = 0;
    } else {
        const int step = GetPageStep();
        if (m_firstVisibleButton - step <= 0) {
            m_scrollOffset = 0;
            m_firstVisibleButton = 0;
        } else {
            for (int i = 1; i <= step; ++i) {
                const CUIFOutlookButton* b = GetShortcut(m_firstVisibleButton - i);
                m_scrollOffset -= (m_layout.IsHorizontal() ? b->rect.width() : b->rect.height()) + m_layout.buttonSpacing;
            }
            m_firstVisibleButton -= step;
            m_scrollOffset = std::max(0, m_scrollOffset);
        }
    }
    ArrangeButtons();
    update(m_layout.workArea);
}

void CUIFOutlookBar::SetSide(CUIFOutlookBarLayout::Side side)
{
    m_layout.side = side;
    const BOOL horizontal = m_layout.IsHorizontal();
    m_horizontal = horizontal;
    m_scrollUpButton->SetGlyphImage(horizontal ? kGlyphArrowLeft : kGlyphArrowUp);
    m_scrollDownButton->SetGlyphImage(horizontal ? kGlyphArrowRight : kGlyphArrowDown);
    ArrangeButtons();
    update();
}

void CUIFOutlookBar::SetResizable(BOOL resizable)
{
    m_layout.resizable = resizable;
    ArrangeButtons();
    update();
}

QRect CUIFOutlookBar::GetPagesArea() const
{
    QRect r = rect();
    const QRect& header = m_layout.headerRect;
    if (header.isEmpty())
        return r;
    if (m_layout.IsHorizontal()) {
        r.setLeft(header.right() + 1);
        if (m_layout.side == CUIFOutlookBarLayout::DockTop)
            r.translate(0, -3);
    } else {
        r.setTop(header.bottom() + 1);
        if (m_layout.side == CUIFOutlookBarLayout::DockRight)
            r.translate(3, 0);
    }
    return r;
}

QSize CUIFOutlookBar::CalcSize(BOOL)
{
    // The bar takes the size its holder gives it.
    return size();
}

void CUIFOutlookBar::ComputeLayout()
{
    m_layout.client = rect();
    m_layout.pageCount = int(m_pageList.size());
    m_layout.activeIndex = -1;
    for (int i = 0; i < m_pageList.size(); ++i)
        if (m_pageList[i]->id == m_activePage)
            m_layout.activeIndex = i;
    m_layout.visiblePageButtons = m_visiblePageButtons;
    m_layout.toolBarHeight = m_smallToolBar ? m_smallToolBar->GetRowHeight() + 2 : 0;
    m_layout.buttonSizes.clear();
    const QFontMetrics fm(theGlobalState.regularFont);
    const QList<CUIFOutlookButton*> buttons = PageButtons();
    const BOOL horizontal = m_layout.IsHorizontal();
    // The room across the bar for a shortcut (a margin each side).
    const int across = std::max(1, (horizontal ? rect().height() : rect().width()) - 8);
    for (CUIFOutlookButton* b : buttons) {
        b->textBelow = TRUE;
        b->minWidth = kShortcutImage.width();
        b->minHeight = kShortcutImage.height() + 10;
        const QSize base = horizontal ? QSize(kShortcutImage.width(), across) : QSize(across, kShortcutImage.height());
        m_layout.buttonSizes.append(b->OnCalculateSize(fm, base, horizontal));
    }
    m_layout.scrollOffset = m_scrollOffset;
    m_layout.Compute();
    for (CUIFToolbarButton* b : m_buttons) {
        b->hidden = TRUE;
        b->rect = QRect();
    }
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    const BOOL showsWindow = page && page->window;
    for (int i = 0; i < buttons.size() && i < m_layout.buttonRects.size(); ++i) {
        buttons[i]->rect = m_layout.buttonRects[i];
        // Only what shows in the work area takes the mouse.
        buttons[i]->hidden = showsWindow || !m_layout.workArea.intersects(buttons[i]->rect);
    }
}

void CUIFOutlookBar::ArrangeButtons()
{
    ComputeLayout();
    for (int i = 0; i < m_pageList.size() && i < m_layout.pageRects.size(); ++i)
        if (!m_animation.active || m_pageList[i] != m_animation.page)
            m_pageList[i]->SetRect(m_layout.pageRects[i]);
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    const BOOL showsWindow = page && page->window;
    if (showsWindow) {
        page->window->setGeometry(m_layout.workArea);
        page->window->show();
    }
    m_scrollUpButton->setGeometry(m_layout.scrollUpRect);
    m_scrollUpButton->setVisible(!showsWindow && !m_layout.scrollUpRect.isEmpty());
    m_scrollDownButton->setGeometry(m_layout.scrollDownRect);
    m_scrollDownButton->setVisible(!showsWindow && !m_layout.scrollDownRect.isEmpty());
    if (m_scrollUpButton->isVisible())
        m_scrollUpButton->raise();
    if (m_scrollDownButton->isVisible())
        m_scrollDownButton->raise();
    if (m_smallToolBar) {
        m_smallToolBar->setGeometry(m_layout.toolBarRect.adjusted(1, 1, -1, -1));
        m_smallToolBar->setVisible(!m_layout.toolBarRect.isEmpty());
    }
    if (m_renameEdit) {
        CUIFOutlookBarPage* renamed = FindPage(m_renamePage);
        if (!renamed || renamed->rect.isEmpty())
            EndRename(FALSE);
        else
            m_renameEdit->setGeometry(renamed->rect);
    }
}

void CUIFOutlookBar::resizeEvent(QResizeEvent* event)
{
    CUIFToolBar::resizeEvent(event);
    // A larger bar scrolls back so that no empty room is left after the buttons.
    while (m_scrollOffset > 0) {
        const QList<CUIFOutlookButton*> buttons = PageButtons();
        if (buttons.isEmpty())
            break;
        const QRect last = buttons.last()->rect;
        const int end = m_layout.IsHorizontal() ? m_layout.workArea.right() : m_layout.workArea.bottom();
        if ((m_layout.IsHorizontal() ? last.right() : last.bottom()) >= end)
            break;
        const int before = m_scrollOffset;
        ScrollUp();
        if (m_scrollOffset == before)
            break;
    }
}

void CUIFOutlookBar::OnActivatePage() {}

void CUIFOutlookBar::OnDrawWorkArea(QPainter* dc, const QRect& rect)
{
    dc->fillRect(rect, UIFColor(theGlobalState.barShadowColor));
    if (HasBackgroundImage()) {
        // The image fills the work area, stretched.
        StripDrawContext ctx;
        if (m_backImage.BeginDraw(ctx, rect.width(), rect.height())) {
            m_backImage.Draw(dc, rect.left(), rect.top(), 0);
            m_backImage.EndDraw(ctx);
        }
    }
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    if (page && page->window)
        return;
    dc->save();
    dc->setClipRect(rect);
    dc->setFont(theGlobalState.regularFont);
    const BOOL customizing = IsCustomizing();
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (b->hidden || b->rect.isEmpty())
            continue;
        const BOOL highlighted = !customizing && i == m_hot && (m_pressed == -1 || m_pressed == i);
        b->OnDraw(dc, b->rect, &m_images, m_layout.IsHorizontal(), customizing, highlighted);
    }
    dc->restore();
}

void CUIFOutlookBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUIFMemDC mem(painter, rect());
    QPainter& dc = mem.GetDC();
    dc.fillRect(rect(), UIFColor(theGlobalState.barFaceColor));
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (!m_layout.splitterRect.isEmpty())
        look->OnDrawOutlookBarSplitter(&dc, m_layout.splitterRect);
    if (!m_layout.pageSplitterRect.isEmpty())
        look->OnDrawOutlookBarSplitter(&dc, m_layout.pageSplitterRect);
    if (!m_layout.workArea.isEmpty())
        OnDrawWorkArea(&dc, m_layout.workArea);
    PaintCustomizeMarks(&dc);
}
