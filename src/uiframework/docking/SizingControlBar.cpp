#include "uiframework/docking/SizingControlBar.h"

#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/DockBarDragGuard.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/docking/SizingBarButton.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/RectUtil.h"
#include "uiframework/tabs/TabWnd.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>

namespace {
constexpr DWORD kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeBottom = 8, kHasEdges = 0x10;
constexpr DWORD LM_LENGTHY = 0x08;

// A glyph cell plus 5 each way.
QSize ButtonSize()
{
    return QSize(CUIFMenuGlyphs::kCell + 5, CUIFMenuGlyphs::kCell + 5);
}

// The resize tracker: a rubber band drawn as the halftone band the looks'
// trackers use (every other pixel in the bars' darkest colour), so it shows
// over any bar face and content.
class HalftoneBand : public QRubberBand {
public:
    explicit HalftoneBand(QWidget* parent) : QRubberBand(QRubberBand::Line, parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QBrush(UIFColor(theGlobalState.barDarkShadowColor), Qt::Dense4Pattern));
    }
};

// Raises a loaded dimension to the minimum.
int AtLeast(int value, int minimum)
{
    return std::max(value, minimum);
}
} // namespace

CUIFSizingControlBar::CUIFSizingControlBar(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

CUIFSizingControlBar::~CUIFSizingControlBar()
{
    // A bar going away cancels nothing: the guard goes before it hides.
    delete m_guard.data();
    // The tracker belongs to the window, which may outlive the bar.
    delete m_tracker.data();
}

BOOL CUIFSizingControlBar::Create(const QString& title, QWidget* parent, QSize size, BOOL caption, UINT id)
{
    if (m_created)
        return FALSE;
    theGlobalState.EnsureInitialised();
    if (parent)
        setParent(parent);
    setWindowTitle(title);
    sizeHorz = sizeVert = sizeFloat = size;
    hasCaption = caption;
    m_id = id;
    edgeFlags |= kHasEdges;
    m_created = TRUE;
    CalcClientRect(rect());
    return TRUE;
}

void CUIFSizingControlBar::SetMinSize(QSize size)
{
    m_sizeMin = size;
    sizeFloat = sizeFloat.expandedTo(size);
}

void CUIFSizingControlBar::SetMaxSize(QSize size)
{
    m_sizeMax = size;
    if (size.width() > 0)
        sizeFloat.setWidth(std::min(sizeFloat.width(), size.width()));
    if (size.height() > 0)
        sizeFloat.setHeight(std::min(sizeFloat.height(), size.height()));
}

void CUIFSizingControlBar::SetDockBarId(int id)
{
    m_dockBarId = id;
    CalcClientRect(rect());
    updateGeometry();
    update();
}

QSize& CUIFSizingControlBar::OrientationSize()
{
    return IsHorzDocked() ? sizeHorz : IsVertDocked() ? sizeVert : sizeFloat;
}

QSize CUIFSizingControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (stretch)
        return horizontal ? QSize(0x7FFF, sizeHorz.height()) : QSize(sizeVert.width(), 0x7FFF);
    QSize size = horizontal ? sizeHorz : sizeVert;
    // Only the cross dimension is kept to a (positive) maximum.
    if (horizontal && m_sizeMax.height() > 0)
        size.setHeight(std::min(size.height(), m_sizeMax.height()));
    if (!horizontal && m_sizeMax.width() > 0)
        size.setWidth(std::min(size.width(), m_sizeMax.width()));
    return size.expandedTo(m_sizeMin);
}

QSize CUIFSizingControlBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (mode & LM_LENGTHY)
        sizeFloat.setHeight(length);
    else
        sizeFloat.setWidth(length);
    if (m_sizeMax.width() > 0)
        sizeFloat.setWidth(std::min(sizeFloat.width(), m_sizeMax.width()));
    if (m_sizeMax.height() > 0)
        sizeFloat.setHeight(std::min(sizeFloat.height(), m_sizeMax.height()));
    sizeFloat = sizeFloat.expandedTo(m_sizeMin);
    return sizeFloat;
}

BOOL CUIFSizingControlBar::IsEdgeSizable(int hit) const
{
    switch (hit) {
    case HTLEFT:
        return (edgeFlags & kEdgeLeft) && m_dockBarId == AFX_IDW_DOCKBAR_RIGHT;
    case HTRIGHT:
        return (edgeFlags & kEdgeRight) && (m_dockBarId == AFX_IDW_DOCKBAR_LEFT || IsEdgeBetweenBars(hit));
    case HTTOP:
        return (edgeFlags & kEdgeTop) && m_dockBarId == AFX_IDW_DOCKBAR_BOTTOM;
    case HTBOTTOM:
        return (edgeFlags & kEdgeBottom) && (m_dockBarId == AFX_IDW_DOCKBAR_TOP || IsEdgeBetweenBars(hit));
    default:
        return FALSE;
    }
}

BOOL CUIFSizingControlBar::IsEdgeBetweenBars(int hit) const
{
    if (!dockBar)
        return FALSE;
    if ((IsHorzDocked() && hit == HTRIGHT) || (IsVertDocked() && hit == HTBOTTOM))
        return dockBar->Neighbour(this, TRUE) != nullptr;
    return FALSE;
}

void CUIFSizingControlBar::UpdateNonClient()
{
    CalcClientRect(rect());
    if (m_content)
        m_content->setGeometry(m_client);
    update();
}

QRect CUIFSizingControlBar::CalcClientRect(const QRect& window)
{
    const int border = std::max(1, borderWidth);
    int l = window.x() + border, t = window.y() + border;
    int r = RectRight(window) - border, b = RectBottom(window) - border;
    captionHeight = hasCaption ? std::max(12, theGlobalState.horzTextHeight) : 0;
    edgeFlags &= kHasEdges;
    switch (m_dockBarId) {
    case AFX_IDW_DOCKBAR_TOP:
        edgeFlags |= kEdgeBottom;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        edgeFlags |= kEdgeTop;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        edgeFlags |= kEdgeRight;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        edgeFlags |= kEdgeLeft;
        break;
    default:
        break;
    }
    // Within a row the edge towards the next bar is sizable too.
    if (IsEdgeBetweenBars(HTBOTTOM))
        edgeFlags |= kEdgeBottom;
    if (IsEdgeBetweenBars(HTRIGHT))
        edgeFlags |= kEdgeRight;
    if (IsVertDocked())
        t += captionHeight;
    else if (IsHorzDocked())
        l += captionHeight;
    if (edgeFlags & kHasEdges) {
        if (IsEdgeSizable(HTLEFT))
            l += edgeWidth;
        if (IsEdgeSizable(HTRIGHT))
            r -= edgeWidth;
        if (IsEdgeSizable(HTTOP))
            t += edgeWidth;
        if (IsEdgeSizable(HTBOTTOM))
            b -= edgeWidth;
    }
    m_client = RectLTRB(l, t, std::max(l, r), std::max(t, b));
    return m_client;
}

QRect CUIFSizingControlBar::GetEdgeRect(int hit, const QRect& window) const
{
    if (!IsEdgeSizable(hit))
        return QRect();
    const int ew = edgeWidth;
    const int wl = window.x(), wt = window.y(), wr = RectRight(window), wb = RectBottom(window);
    int l = wl, t = wt, r = wr, b = wb;
    if (edgeFlags & kHasEdges) {
        ++l;
        ++t;
        --r;
        --b;
    }
    if (hit == HTLEFT || hit == HTRIGHT) {
        if (hit == HTLEFT)
            r = l + ew;
        else
            l = r - ew;
        if (IsHorzDocked()) {
            t += ew;
            b -= ew;
        }
        if (m_dockBarId == AFX_IDW_DOCKBAR_BOTTOM)
            b = wb + 1;
        else if (m_dockBarId == AFX_IDW_DOCKBAR_TOP)
            t = wt - 1;
    } else {
        if (hit == HTTOP)
            b = t + ew;
        else
            t = b - ew;
        if (!IsHorzDocked()) {
            l += ew;
            r -= ew;
        }
        if (m_dockBarId == AFX_IDW_DOCKBAR_LEFT)
            l = wl - 1;
        else if (m_dockBarId == AFX_IDW_DOCKBAR_RIGHT)
            r = wr + 1;
    }
    return RectLTRB(l, t, r, b);
}

QRect CUIFSizingControlBar::GetCaptionRect() const
{
    if (!hasCaption || IsFloating())
        return QRect();
    const QRect w = rect();
    if (IsHorzDocked())
        return RectLTRB(2, m_client.y(), 2 + captionHeight, RectBottom(m_client));
    return RectLTRB(m_client.x(), 2, RectRight(m_client), 2 + captionHeight);
    Q_UNUSED(w);
}

QRect CUIFSizingControlBar::GetButtonRect(int hit) const
{
    const QRect caption = GetCaptionRect();
    if (caption.isEmpty())
        return QRect();
    const QSize size = ButtonSize();
    const int index = hit == HTSIZINGBAR_HIDE ? 0 : 1;
    if (IsHorzDocked()) {
        // From top to bottom, centred across the caption.
        const int x = caption.x() + std::max(0, (caption.width() - size.width()) / 2);
        const int y = caption.y() + 2 + index * (size.height() + 1);
        return QRect(QPoint(x, y), size);
    }
    // From right to left, centred down the caption.
    const int right = RectRight(caption) - 2 - index * (size.width() + 1);
    const int y = caption.y() + std::max(0, (caption.height() - size.height()) / 2);
    return QRect(QPoint(right - size.width(), y), size);
}

int CUIFSizingControlBar::HitTest(const QPoint& pt) const
{
    for (int hit : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM})
        if (GetEdgeRect(hit, rect()).contains(pt))
            return hit;
    if (IsFloating())
        return HTCLIENT;
    if (GetButtonRect(HTSIZINGBAR_HIDE).contains(pt))
        return HTSIZINGBAR_HIDE;
    if (GetButtonRect(HTSIZINGBAR_EXPAND).contains(pt))
        return HTSIZINGBAR_EXPAND;
    return m_client.contains(pt) ? HTCLIENT : HTCAPTION;
}

void CUIFSizingControlBar::SetContent(QWidget* content)
{
    if (m_content && m_content != content)
        delete m_content.data();
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(m_client);
        content->show();
    }
}

QSize CUIFSizingControlBar::sizeHint() const
{
    auto* self = const_cast<CUIFSizingControlBar*>(this);
    return self->CalcFixedLayout(FALSE, IsHorzDocked());
}

QSize CUIFSizingControlBar::minimumSizeHint() const
{
    return m_sizeMin;
}

void CUIFSizingControlBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    CalcClientRect(rect());
    if (m_content)
        m_content->setGeometry(m_client);
}

void CUIFSizingControlBar::DrawCaption(QPainter* dc, const QRect& caption)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const BOOL active = isActiveWindow() && m_content && m_content->hasFocus();
    const COLORREF text = look->OnDrawControlBarCaption(dc, this, active, caption, QRect());
    m_captionText = text;
    const QString title = windowTitle();
    if (title.isEmpty() || caption.width() <= 8 || caption.height() <= 8)
        return;
    dc->save();
    dc->setPen(UIFColor(text));
    dc->setFont(theGlobalState.boldFont);
    dc->setClipRect(caption);
    if (IsHorzDocked()) {
        // Vertical text reading upwards along the caption.
        dc->translate(caption.x(), RectBottom(caption));
        dc->rotate(-90);
        dc->drawText(QRect(0, 0, caption.height() - 2 * (ButtonSize().height() + 2), caption.width()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
    } else {
        const QRect textRect = caption.adjusted(4, 0, -2 * (ButtonSize().width() + 2), 0);
        dc->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     dc->fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));
    }
    dc->restore();
}

void CUIFSizingControlBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CUIFGlobalState& g = theGlobalState;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillBarBackground(&p, this, rect(), QRect(), TRUE);
    for (int hit : {HTBOTTOM, HTRIGHT, HTTOP, HTLEFT}) {
        const QRect edge = GetEdgeRect(hit, rect());
        if (edge.isEmpty() || !look->HasSizingBarEdges())
            continue;
        Draw3dRect(p, edge, g.barHighlightColor, look->look2000 ? g.barShadowColor : g.barDarkShadowColor);
    }
    const QRect caption = GetCaptionRect();
    if (!caption.isEmpty()) {
        DrawCaption(&p, caption);
        // The two caption buttons, drawn by the look in the caption's text
        // colour: hide, and expand (disabled while alone in the row).
        for (int hit : {HTSIZINGBAR_HIDE, HTSIZINGBAR_EXPAND}) {
            CUIFSizingBarButton button(hit);
            button.pos = GetButtonRect(hit).topLeft();
            const BOOL disabled = hit == HTSIZINGBAR_EXPAND && singleInRow;
            button.pushed = !disabled && m_pushedButton == hit;
            button.focused = !disabled && m_hotButton == hit;
            p.setPen(UIFColor(m_captionText));
            button.Draw(&p, IsHorzDocked(), expanded, disabled);
        }
    }
}

void CUIFSizingControlBar::mousePressEvent(QMouseEvent* e)
{
    if (m_tracking) {
        // Another button ends the drag as a release would.
        EndResize();
        return;
    }
    if (e->button() != Qt::LeftButton || IsFloating())
        return QWidget::mousePressEvent(e);
    const QPoint pt = e->position().toPoint();
    const int hit = HitTest(pt);
    if (hit >= HTLEFT && hit <= HTBOTTOM) {
        BeginResize(hit, pt);
        return;
    }
    if (hit == HTSIZINGBAR_HIDE || (hit == HTSIZINGBAR_EXPAND && !singleInRow)) {
        m_pushedButton = hit;
        update();
        return;
    }
    if (hit == HTCAPTION) {
        m_captionPressed = TRUE;
        m_captionPress = e->globalPosition().toPoint();
        if (m_content)
            m_content->setFocus();
    }
}

void CUIFSizingControlBar::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (m_tracking) {
        OnResizeMove(pt);
        return;
    }
    const QPoint global = e->globalPosition().toPoint();
    if (m_captionPressed && (e->buttons() & Qt::LeftButton) &&
        (global - m_captionPress).manhattanLength() >= QApplication::startDragDistance()) {
        m_captionPressed = FALSE;
        emit floatRequested(global, m_captionPress - mapToGlobal(QPoint(0, 0)));
        return;
    }
    const int hit = HitTest(pt);
    if (hit == HTLEFT || hit == HTRIGHT)
        setCursor(Qt::SizeHorCursor);
    else if (hit == HTTOP || hit == HTBOTTOM)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    int hot = hit == HTSIZINGBAR_HIDE || (hit == HTSIZINGBAR_EXPAND && !singleInRow) ? hit : 0;
    if (m_pushedButton && hot != m_pushedButton)
        hot = 0;
    if (hot != m_hotButton) {
        m_hotButton = hot;
        update();
    }
}

void CUIFSizingControlBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The caption of a docked bar floats it (its floating frame's caption
    // docks it again); an edge or a caption button is no caption.
    if (e->button() == Qt::LeftButton && !IsFloating() && !m_tracking &&
        HitTest(e->position().toPoint()) == HTCAPTION) {
        m_captionPressed = FALSE;
        emit floatByDoubleClickRequested();
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void CUIFSizingControlBar::mouseReleaseEvent(QMouseEvent* e)
{
    m_captionPressed = FALSE;
    if (m_tracking) {
        if (e->button() == Qt::LeftButton)
            EndResize();
        return;
    }
    const int pushed = m_pushedButton;
    m_pushedButton = 0;
    update();
    if (!pushed || HitTest(e->position().toPoint()) != pushed)
        return;
    if (pushed == HTSIZINGBAR_EXPAND && dockBar && !singleInRow) {
        dockBar->ToggleExpand(this);
    } else if (pushed == HTSIZINGBAR_HIDE && CanHide()) {
        hide();
        emit hidden();
    }
}

QString CUIFSizingControlBar::CaptionButtonTip(int hit) const
{
    if (hit == HTSIZINGBAR_HIDE)
        return UIFString(UIFStringId::SizingBarHide);
    if (hit == HTSIZINGBAR_EXPAND)
        return UIFString(expanded ? UIFStringId::SizingBarRestore : UIFStringId::SizingBarExpand);
    return QString();
}

bool CUIFSizingControlBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        // Only the caption buttons have tips; the text follows the button
        // under the cursor and the current language.
        auto* help = static_cast<QHelpEvent*>(e);
        const int hit = HitTest(help->pos());
        const QString tip = m_tracking ? QString() : CaptionButtonTip(hit);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, GetButtonRect(hit));
        }
        return true;
    }
    return QWidget::event(e);
}

void CUIFSizingControlBar::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (m_hotButton) {
        m_hotButton = 0;
        update();
    }
}

void CUIFSizingControlBar::BeginResize(int hit, QPoint start)
{
    m_tracking = TRUE;
    m_trackEdge = hit;
    m_dragStart = start;
    m_sizeBeforeDrag = OrientationSize();
    m_trackSize = m_sizeBeforeDrag;
    m_neighbour = nullptr;
    // The thickness never goes below the largest minimum of the row.
    m_trackMin = m_sizeMin;
    if (dockBar)
        for (const CUIFSizingControlBar* bar : dockBar->VisibleRow(this)) {
            if (IsHorzDocked())
                m_trackMin.setHeight(std::max(m_trackMin.height(), bar->m_sizeMin.height()));
            else
                m_trackMin.setWidth(std::max(m_trackMin.width(), bar->m_sizeMin.width()));
        }
    // Escape, or the drag losing the mouse (the window deactivated, a popup,
    // the bar hidden), cancels the drag.
    delete m_guard.data();
    m_guard = new CUIFDockDragGuard(this, [this] {
        CancelResize();
        m_neighbour = nullptr;
    }, this);
    if (IsEdgeBetweenBars(hit)) {
        // Between two bars: what one gains the other loses, down to its minimum.
        m_neighbour = dockBar->Neighbour(this, TRUE);
        m_neighbourBefore = m_neighbour->OrientationSize();
        m_trackMax = m_sizeBeforeDrag + m_neighbourBefore - m_neighbour->m_sizeMin;
    } else {
        // At the row's outer edge the bar may take the parent's free room.
        QSize room(0x7FFF, 0x7FFF);
        if (QWidget* host = dockBar ? dockBar->parentWidget() : parentWidget())
            room = host->size() - QSize(4, 4);
        m_trackMax = room;
        if (IsVertDocked() && m_sizeMax.width() > 0)
            m_trackMax.setWidth(std::min(m_trackMax.width(), m_sizeMax.width()));
        if (IsHorzDocked() && m_sizeMax.height() > 0)
            m_trackMax.setHeight(std::min(m_trackMax.height(), m_sizeMax.height()));
    }
    DrawResizeTracker();
}

void CUIFSizingControlBar::OnResizeMove(QPoint pt)
{
    if (pt == m_dragStart)
        return;
    QSize size = m_sizeBeforeDrag;
    switch (m_trackEdge) {
    case HTLEFT:
        size.setWidth(m_sizeBeforeDrag.width() + (m_dragStart.x() - pt.x()));
        break;
    case HTRIGHT:
        size.setWidth(m_sizeBeforeDrag.width() + (pt.x() - m_dragStart.x()));
        break;
    case HTTOP:
        size.setHeight(m_sizeBeforeDrag.height() + (m_dragStart.y() - pt.y()));
        break;
    default:
        size.setHeight(m_sizeBeforeDrag.height() + (pt.y() - m_dragStart.y()));
        break;
    }
    m_trackSize = size.boundedTo(m_trackMax).expandedTo(m_trackMin);
    DrawResizeTracker();
}

QRect CUIFSizingControlBar::ResizeTrackerRect(const QRect& edge, const QRect& dockBarRect, int dockBarId, int hit,
                                              BOOL outerEdge, QSize change)
{
    if (edge.isEmpty())
        return QRect();
    QRect band = edge;
    const BOOL horizontal = dockBarId == AFX_IDW_DOCKBAR_TOP || dockBarId == AFX_IDW_DOCKBAR_BOTTOM;
    if (outerEdge && !dockBarRect.isEmpty()) {
        if (horizontal)
            band = RectLTRB(dockBarRect.x() + 1, band.y(), RectRight(dockBarRect) - 1, RectBottom(band));
        else
            band = RectLTRB(band.x(), dockBarRect.y() + 1, RectRight(band), RectBottom(dockBarRect) - 1);
    }
    // Growing moves a left or top edge the other way.
    const BOOL against = (dockBarId == AFX_IDW_DOCKBAR_LEFT && hit == HTTOP) ||
                         (dockBarId == AFX_IDW_DOCKBAR_RIGHT && hit != HTBOTTOM) ||
                         (dockBarId == AFX_IDW_DOCKBAR_TOP && hit == HTLEFT) ||
                         (dockBarId == AFX_IDW_DOCKBAR_BOTTOM && hit != HTRIGHT);
    const QPoint offset(change.width(), change.height());
    return band.translated(against ? -offset : offset);
}

QRubberBand* CUIFSizingControlBar::Tracker() const
{
    return m_tracker.data();
}

void CUIFSizingControlBar::DrawResizeTracker()
{
    QWidget* frame = window();
    if (!m_tracking || IsFloating() || !frame)
        return;
    const QRect edge = GetEdgeRect(m_trackEdge, rect());
    const QRect edgeInFrame(mapTo(frame, edge.topLeft()), edge.size());
    QRect dockRect;
    if (dockBar)
        dockRect = QRect(dockBar->mapTo(frame, QPoint(0, 0)), dockBar->size());
    const QRect band = ResizeTrackerRect(edgeInFrame, dockRect, m_dockBarId, m_trackEdge, m_neighbour == nullptr,
                                         m_trackSize - m_sizeBeforeDrag);
    if (!m_tracker || m_tracker->parentWidget() != frame)
        m_tracker = new HalftoneBand(frame);
    m_tracker->setGeometry(band);
    m_tracker->raise();
    m_tracker->show();
}

void CUIFSizingControlBar::EndResize()
{
    if (!m_tracking)
        return;
    const QSize size = m_trackSize;
    CancelResize();
    OrientationSize() = size;
    const QList<CUIFSizingControlBar*> row = dockBar ? dockBar->VisibleRow(this) : QList<CUIFSizingControlBar*>{this};
    if (m_neighbour) {
        QSize& other = m_neighbour->OrientationSize();
        if (IsHorzDocked())
            other.setWidth(m_neighbourBefore.width() - (size.width() - m_sizeBeforeDrag.width()));
        else
            other.setHeight(m_neighbourBefore.height() - (size.height() - m_sizeBeforeDrag.height()));
    } else {
        // At the outer edge the whole row takes the new thickness.
        for (CUIFSizingControlBar* bar : row) {
            if (IsHorzDocked())
                bar->OrientationSize().setHeight(size.height());
            else
                bar->OrientationSize().setWidth(size.width());
        }
    }
    // A bar dragged through the edge between two bars to the whole of a
    // two-bar row is expanded: its expand button gives back the sizes from
    // before the drag (half its length when the drag did not change it).
    // Any other bar of the row is not expanded. A drag of the row's outer
    // edge changes the thickness only and leaves the expansion alone.
    const auto along = [this](QSize s) { return IsHorzDocked() ? s.width() : s.height(); };
    for (CUIFSizingControlBar* bar : m_neighbour ? row : QList<CUIFSizingControlBar*>{}) {
        const BOOL full = row.size() == 2 && along(bar->OrientationSize()) == along(m_trackMax);
        if (full && !bar->expanded) {
            for (CUIFSizingControlBar* other : row)
                other->sizeBeforeExpand = other == this ? m_sizeBeforeDrag
                                          : other == m_neighbour ? m_neighbourBefore
                                                                 : other->OrientationSize();
            if (bar->sizeBeforeExpand == bar->OrientationSize()) {
                const int half = along(bar->OrientationSize()) / 2;
                if (IsHorzDocked())
                    bar->sizeBeforeExpand.setWidth(half);
                else
                    bar->sizeBeforeExpand.setHeight(half);
            }
        }
        if (bar->expanded != full) {
            bar->expanded = full;
            bar->update();
        }
    }
    m_neighbour = nullptr;
    updateGeometry();
    emit sizeChanged();
}

void CUIFSizingControlBar::CancelResize()
{
    if (!m_tracking)
        return;
    m_tracking = FALSE;
    m_trackEdge = 0;
    // The guard may be the caller: it goes later.
    if (m_guard)
        m_guard->deleteLater();
    if (m_tracker)
        m_tracker->hide();
}

QString CUIFSizingControlBar::StateSection(const QString& profile) const
{
    return BuildRegistryPath(QStringLiteral("VOVSizingControlBar"), profile) +
           QStringLiteral("SCBar-%1").arg(m_id);
}

BOOL CUIFSizingControlBar::LoadState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    if (!reg->Open(StateSection(profile)))
        return FALSE;
    auto readSize = [&](const char* cx, const char* cy, QSize& size) {
        int w = size.width(), h = size.height();
        reg->Read(QString::fromLatin1(cx), w);
        reg->Read(QString::fromLatin1(cy), h);
        size = QSize(AtLeast(w, m_sizeMin.width()), AtLeast(h, m_sizeMin.height()));
    };
    readSize("sizeHorzCX", "sizeHorzCY", sizeHorz);
    readSize("sizeVertCX", "sizeVertCY", sizeVert);
    readSize("sizeFloatCX", "sizeFloatCY", sizeFloat);
    int expandedValue = expanded;
    if (reg->Read(QStringLiteral("Expanded"), expandedValue))
        expanded = expandedValue != 0;
    int rolledValue = rolled, rollValue = rollState;
    reg->Read(QStringLiteral("RolledFloat"), rolledValue);
    reg->Read(QStringLiteral("RolledFloatDynamicState"), rollValue);
    rolled = rolledValue != 0 || rollValue == 2 || rollValue == 4;
    rollState = rollValue;
    int activeTab = 0;
    if (saveTabState && reg->Read(QStringLiteral("ActiveTab"), activeTab))
        if (auto* tabs = qobject_cast<CUIFTabWnd*>(m_content.data()))
            tabs->SetActiveTab(activeTab);
    updateGeometry();
    return TRUE;
}

BOOL CUIFSizingControlBar::SaveState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->CreateKey(StateSection(profile)))
        return FALSE;
    // In a row one bar has expanded over, every bar keeps the size it had
    // before: loading expands that bar again, and collapsing then gives each
    // its size back.
    QSize horz = sizeHorz, vert = sizeVert;
    bool rowExpanded = expanded;
    if (dockBar)
        for (const CUIFSizingControlBar* bar : dockBar->VisibleRow(this))
            rowExpanded = rowExpanded || bar->expanded;
    if (rowExpanded && sizeBeforeExpand.isValid() && !sizeBeforeExpand.isEmpty())
        (IsHorzDocked() ? horz : vert) = sizeBeforeExpand;
    BOOL ok = reg->Write(QStringLiteral("sizeHorzCX"), horz.width()) &&
              reg->Write(QStringLiteral("sizeHorzCY"), horz.height()) &&
              reg->Write(QStringLiteral("sizeVertCX"), vert.width()) &&
              reg->Write(QStringLiteral("sizeVertCY"), vert.height()) &&
              reg->Write(QStringLiteral("sizeFloatCX"), sizeFloat.width()) &&
              reg->Write(QStringLiteral("sizeFloatCY"), sizeFloat.height()) &&
              reg->Write(QStringLiteral("Expanded"), int(expanded));
    if (ok && rollState != 0)
        ok = reg->Write(QStringLiteral("RolledFloat"), int(rolled)) &&
             reg->Write(QStringLiteral("RolledFloatDynamicState"), rollState);
    if (ok && saveTabState)
        if (auto* tabs = qobject_cast<CUIFTabWnd*>(m_content.data()))
            ok = reg->Write(QStringLiteral("ActiveTab"), tabs->GetActiveTab());
    return ok;
}
