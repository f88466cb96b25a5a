#include "uiframework/panes/OutlookBar.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace {

constexpr int kSlideStepMs = 10; // one page-button step per 10 ms of the clock
constexpr int kGlyphArrowUp = 16, kGlyphArrowDown = 0, kGlyphArrowLeft = 19, kGlyphArrowRight = 2;
constexpr int kScrollRepeatMs = 100;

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

void CUIFOutlookBarPage::SetRect(const QRect& r)
{
    if (r == rect)
        return;
    rect = r;
    if (button)
        button->setGeometry(r);
}

CUIFOutlookBar::CUIFOutlookBar(QWidget* parent) : QWidget(parent)
{
    theGlobalState.EnsureInitialised();
    CUIFMenuGlyphs::Initialize();
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Shortcuts"));
    m_layout.pageButtonHeight = QFontMetrics(theGlobalState.regularFont).height() + 8;
    const QSize cell = CUIFMenuGlyphs::IsInitialized() ? CUIFMenuGlyphs::Strip().GetImageSize() : QSize(14, 14);
    m_layout.arrowSide = std::max(cell.width(), cell.height()) + 2;
    auto makeArrow = [this](UINT id) {
        auto* b = new CUIFButton(this);
        b->Create(QString(), BS_PUSHBUTTON, QRect(0, 0, 1, 1), this, id);
        b->SetAutorepeatMode(kScrollRepeatMs);
        b->hide();
        return b;
    };
    m_scrollUpButton = makeArrow(1);
    m_scrollDownButton = makeArrow(2);
    connect(m_scrollUpButton, &QAbstractButton::clicked, this, [this] { ScrollUp(); });
    connect(m_scrollDownButton, &QAbstractButton::clicked, this, [this] { ScrollDown(); });
    SetSide(CUIFOutlookBarLayout::DockLeft);
    m_animationTimer.setInterval(kSlideStepMs);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] { OnAnimationTick(); });
}

CUIFOutlookBar::~CUIFOutlookBar()
{
    // Page windows are not owned: they are only hidden.
    for (auto& page : m_pages)
        if (page->window)
            page->window->hide();
}

int CUIFOutlookBar::AddPage(const QString& name, QWidget* window)
{
    auto page = std::make_unique<CUIFOutlookBarPage>();
    page->id = m_nextPageId++;
    page->name = name;
    page->window = window;
    page->button = new CUIFOutlookBarPageButton(this);
    page->button->Create(name, BS_PUSHBUTTON | WS_VISIBLE, QRect(0, 0, 1, 1), this, UINT(page->id));
    const int id = page->id;
    connect(page->button, &QAbstractButton::clicked, this, [this, id] { SetActivePage(id, TRUE); });
    if (window) {
        window->setParent(this);
        window->hide();
    }
    m_pageList.append(page.get());
    m_pages.push_back(std::move(page));
    if (m_activePage == -1)
        SetActivePage(id, FALSE);
    else
        ArrangeButtons();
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
    m_hotButton = m_pressedButton = -1;
    for (CUIFOutlookBarPage* page : m_pageList) {
        page->button->selectedPage = page->id == id;
        page->button->update();
    }
    OnActivatePage();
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
        if (from != to && !from.isEmpty()) {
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
    auto button = std::make_unique<CUIFOutlookButton>();
    button->command = command;
    button->label = label;
    button->image = image;
    button->pageId = pageId;
    m_buttons.push_back(std::move(button));
    ArrangeButtons();
    update();
}

QList<CUIFOutlookButton*> CUIFOutlookBar::PageButtons() const
{
    QList<CUIFOutlookButton*> result;
    for (const auto& b : m_buttons)
        if (m_pages.empty() || b->pageId == m_activePage)
            result.append(b.get());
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

void CUIFOutlookBar::SetSide(CUIFOutlookBarLayout::Side side)
{
    m_layout.side = side;
    const BOOL horizontal = m_layout.IsHorizontal();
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

void CUIFOutlookBar::UpdateLayout()
{
    m_layout.client = rect();
    m_layout.pageCount = int(m_pageList.size());
    m_layout.activeIndex = -1;
    for (int i = 0; i < m_pageList.size(); ++i)
        if (m_pageList[i]->id == m_activePage)
            m_layout.activeIndex = i;
    m_layout.buttonSizes.clear();
    const QFontMetrics fm(theGlobalState.regularFont);
    const QList<CUIFOutlookButton*> buttons = PageButtons();
    const int width = std::max(1, rect().width() - 8);
    for (CUIFOutlookButton* b : buttons) {
        // The image over a word-wrapped label, 5 pixels of margin around.
        const QSize image = b->image.isNull() ? QSize(32, 32) : b->image.size();
        const QRect label =
            fm.boundingRect(QRect(0, 0, std::max(image.width(), width - 10), 1000), Qt::TextWordWrap, b->label);
        const int w = std::max(image.width(), label.width()) + 10;
        m_layout.buttonSizes.append(QSize(w, image.height() + 2 + label.height() + 10));
    }
    m_layout.scrollOffset = m_scrollOffset;
    m_layout.Compute();
    for (int i = 0; i < buttons.size() && i < m_layout.buttonRects.size(); ++i)
        buttons[i]->rect = m_layout.buttonRects[i];
}

void CUIFOutlookBar::ArrangeButtons()
{
    UpdateLayout();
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
}

void CUIFOutlookBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeButtons();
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
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    if (page && page->window)
        return;
    const QList<CUIFOutlookButton*> buttons = PageButtons();
    dc->save();
    dc->setClipRect(rect);
    for (int i = 0; i < buttons.size(); ++i)
        DrawShortcut(dc, *buttons[i], i);
    dc->restore();
}

void CUIFOutlookBar::DrawShortcut(QPainter* dc, const CUIFOutlookButton& button, int index)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const QRect r = button.rect;
    const QSize imageSize = button.image.isNull() ? QSize(32, 32) : button.image.size();
    const BOOL hot = index == m_hotButton;
    const BOOL pressed = hot && index == m_pressedButton;
    QRect image(r.left() + (r.width() - imageSize.width()) / 2, r.top() + 5, imageSize.width(), imageSize.height());
    if (pressed)
        image.translate(1, 1);
    const QRect frame = image.adjusted(-2, -2, 2, 2);
    if (hot || pressed) {
        const ButtonDrawState state = pressed ? ButtonDrawPressed : ButtonDrawHighlighted;
        look->OnFillButtonInterior(dc, nullptr, frame, state);
        look->OnDrawButtonBorder(dc, nullptr, frame, state);
    }
    if (!button.image.isNull())
        dc->drawImage(image, button.image);
    else
        dc->fillRect(image.adjusted(4, 4, -4, -4), UIFColor(theGlobalState.barFaceColor));
    const COLORREF text = textColor != COLORREF(-1)
                              ? textColor
                              : look->GetToolbarButtonTextColor(nullptr, hot ? ButtonDrawHighlighted : ButtonDrawRegular);
    dc->save();
    dc->setFont(theGlobalState.regularFont);
    dc->setPen(textColor == COLORREF(-1) ? UIFColor(theGlobalState.barHighlightColor) : UIFColor(text));
    const QRect label(r.left(), image.bottom() + 3, r.width(), r.bottom() - image.bottom() - 3);
    dc->drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, button.label);
    dc->restore();
}

void CUIFOutlookBar::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (!m_layout.splitterRect.isEmpty())
        look->OnDrawOutlookBarSplitter(&dc, m_layout.splitterRect);
    if (!m_layout.workArea.isEmpty())
        OnDrawWorkArea(&dc, m_layout.workArea);
}

void CUIFOutlookBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (m_layout.splitterRect.contains(pt)) {
        m_splitterDrag = TRUE;
        m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
        if (!m_tracker)
            m_tracker = new QRubberBand(QRubberBand::Line, this);
        return;
    }
    m_pressedButton = ShortcutFromPoint(pt);
    m_hotButton = m_pressedButton;
    update(m_layout.workArea);
}

void CUIFOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (m_splitterDrag) {
        m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
        const int axis = m_splitterPos;
        const QRect band = m_layout.IsHorizontal() ? QRect(0, axis - 1, width(), 3) : QRect(axis - 1, 0, 3, height());
        m_tracker->setGeometry(band);
        m_tracker->show();
        return;
    }
    if (m_layout.splitterRect.contains(pt) || m_splitterDrag)
        setCursor(m_layout.IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else
        unsetCursor();
    const int hot = ShortcutFromPoint(pt);
    if (hot != m_hotButton && (m_pressedButton == -1 || hot == m_pressedButton || hot == -1)) {
        m_hotButton = hot;
        update(m_layout.workArea);
    }
}

void CUIFOutlookBar::EndSplitterDrag(BOOL apply)
{
    if (!m_splitterDrag)
        return;
    m_splitterDrag = FALSE;
    if (m_tracker)
        m_tracker->hide();
    if (!apply)
        return;
    switch (m_layout.side) {
    case CUIFOutlookBarLayout::DockTop:
    case CUIFOutlookBarLayout::DockLeft:
        m_barSize = m_splitterPos + 3;
        break;
    case CUIFOutlookBarLayout::DockRight:
        m_barSize = width() - m_splitterPos;
        break;
    default:
        m_barSize = height() - m_splitterPos;
        break;
    }
    m_barSize = std::max(3, m_barSize);
    m_splitterPos = 0;
    emit barSizeChanged(m_barSize);
}

void CUIFOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (m_splitterDrag) {
        const QPoint pt = event->position().toPoint();
        m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
        EndSplitterDrag(TRUE);
        return;
    }
    const int pressed = m_pressedButton;
    m_pressedButton = -1;
    const int under = ShortcutFromPoint(event->position().toPoint());
    update(m_layout.workArea);
    if (pressed != -1 && pressed == under)
        if (CUIFOutlookButton* b = GetShortcut(pressed); b && commandSink)
            commandSink(b->command);
}

void CUIFOutlookBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_hotButton != -1 && m_pressedButton == -1) {
        m_hotButton = -1;
        update(m_layout.workArea);
    }
}
