#include "uiframework/docking/MiniDockFrame.h"

#include "uiframework/docking/DockBarDragGuard.h"
#include "uiframework/docking/SizingControlBar.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/docking/SizingBarButton.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

BOOL CUIFMiniDockFrameWnd::s_keepingVisible = FALSE;

namespace {
// The sizing bar's layout mode for a floating height (else the width).
constexpr DWORD kLengthY = 0x08;

Qt::CursorShape CursorFor(int hit)
{
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

CUIFMiniDockFrameWnd::CUIFMiniDockFrameWnd(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    theGlobalState.EnsureInitialised();
    setFont(theGlobalState.regularFont);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    m_timer = new QTimer(this);
    m_timer->setInterval(kRollPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &CUIFMiniDockFrameWnd::OnTimerTick);
}

CUIFMiniDockFrameWnd::~CUIFMiniDockFrameWnd()
{
    // A frame going away cancels nothing: the guard goes before it hides.
    EndDragGuard();
}

void CUIFMiniDockFrameWnd::SetBar(CUIFSizingControlBar* bar)
{
    m_bar = bar;
    m_widget = bar;
    if (!bar)
        return;
    bar->setParent(this);
    bar->SetDockBarId(0);
    setWindowTitle(bar->windowTitle());
    m_rolledWidth = -1;
    MirrorBar();
    ApplyRollGeometry();
    bar->setVisible(!m_rolled);
}

void CUIFMiniDockFrameWnd::SetFloatingBar(QWidget* bar)
{
    if (auto* sizing = qobject_cast<CUIFSizingControlBar*>(bar); sizing || !bar)
        return SetBar(sizing);
    m_bar = nullptr;
    m_widget = bar;
    bar->setParent(this);
    setWindowTitle(bar->windowTitle());
    MirrorBar();
    // The frame follows the bar's own layout (a toolbar sizes itself).
    bar->installEventFilter(this);
    bar->show();
    FitToBar();
}

QWidget* CUIFMiniDockFrameWnd::TakeFloatingBar()
{
    if (m_bar)
        return TakeBar();
    QWidget* bar = m_widget;
    m_widget = nullptr;
    if (bar) {
        bar->removeEventFilter(this);
        bar->setParent(nullptr);
    }
    MirrorBar();
    return bar;
}

void CUIFMiniDockFrameWnd::FitToBar()
{
    if (!m_widget || m_bar || m_fitting)
        return;
    m_fitting = TRUE;
    resize(FrameSizeFor(m_widget->sizeHint()).expandedTo(MinimumFrameSize()));
    LayoutBar();
    m_fitting = FALSE;
}

void CUIFMiniDockFrameWnd::ShowWithOwner()
{
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || owner->isVisible()) {
        show();
        return;
    }
    m_showWithOwner = TRUE;
    owner->installEventFilter(this);
}

void CUIFMiniDockFrameWnd::StayHidden()
{
    m_showWithOwner = FALSE;
    hide();
}

bool CUIFMiniDockFrameWnd::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Show && parentWidget() && watched == parentWidget()->window()) {
        watched->removeEventFilter(this);
        // After the owner's own show has gone through.
        QTimer::singleShot(0, this, [this] {
            if (m_showWithOwner)
                show();
            m_showWithOwner = FALSE;
        });
    }
    if (watched == m_widget.data() && !m_bar && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize))
        FitToBar();
    return QWidget::eventFilter(watched, e);
}

void CUIFMiniDockFrameWnd::ResizeToolBar(const QRect& wanted)
{
    auto* toolbar = qobject_cast<CUIFToolBar*>(m_widget.data());
    if (toolbar) {
        const bool across = m_resizeHit != HTTOP && m_resizeHit != HTBOTTOM;
        int width = wanted.width() - 2 * kBorder;
        if (!across) {
            // An upper or lower edge asks for a height: the widest wrapping
            // no taller than that.
            toolbar->SizeToolBar(std::max(1, wanted.height() - FrameSizeFor(QSize(0, 0)).height()), TRUE);
            width = toolbar->CalcSize(FALSE).width();
        }
        m_fitting = TRUE;
        toolbar->SetWrapWidth(std::max(1, width));
        m_fitting = FALSE;
    }
    const QSize frame = FrameSizeFor(m_widget->sizeHint()).expandedTo(MinimumFrameSize());
    setGeometry(ResizedRect(m_resizeStart, m_resizeHit, m_resizeDelta, frame, frame));
    LayoutBar();
}

CUIFSizingControlBar* CUIFMiniDockFrameWnd::TakeBar()
{
    CUIFSizingControlBar* bar = m_bar;
    m_bar = nullptr;
    m_widget = nullptr;
    m_timer->stop();
    if (bar) {
        // A bar docked again shows its content whatever its floating roll.
        bar->rolled = FALSE;
        bar->setParent(nullptr);
    }
    MirrorBar();
    return bar;
}

BOOL CUIFMiniDockFrameWnd::IsRollTimerActive() const
{
    return m_timer->isActive();
}

QRect CUIFMiniDockFrameWnd::CaptionRectFor(const QRect& window)
{
    return QRect(kBorder, kBorder, window.width() - 2 * kBorder, kCaption);
}

QRect CUIFMiniDockFrameWnd::CloseButtonRectFor(const QRect& window)
{
    const int right = window.width() - kBorder;
    return QRect(right - kButton, kBorder + 2, kButton - 2, kButton - 4);
}

QRect CUIFMiniDockFrameWnd::PinButtonRectFor(const QRect& window)
{
    const int right = window.width() - kBorder;
    // (right - 2 buttons, top + 2) to (right - 1 button - 2, top + button - 2).
    return QRect(right - 2 * kButton, kBorder + 2, kButton - 2, kButton - 4);
}

QPoint CUIFMiniDockFrameWnd::KeepCaptionVisible(const QRect& window, const QRect& workArea)
{
    QPoint at = window.topLeft();
    const int workBottom = workArea.top() + workArea.height();
    if (at.y() < workArea.top())
        at.setY(workArea.top());
    else if (at.y() + kCaption > workBottom)
        at.setY(std::max(workArea.top(), workBottom - kCaption));
    const int workRight = workArea.left() + workArea.width();
    const int visible = std::min(kMinVisibleWidth, window.width());
    if (at.x() + window.width() < workArea.left() + visible)
        at.setX(workArea.left() + visible - window.width());
    else if (at.x() > workRight - visible)
        at.setX(workRight - visible);
    return at;
}

int CUIFMiniDockFrameWnd::HitTestFor(const QRect& window, QPoint pt, BOOL sizable)
{
    const int w = window.width(), h = window.height();
    if (pt.x() < 0 || pt.y() < 0 || pt.x() >= w || pt.y() >= h)
        return HTNOWHERE;
    const bool left = pt.x() < kBorder, right = pt.x() >= w - kBorder;
    const bool top = pt.y() < kBorder, bottom = pt.y() >= h - kBorder;
    if (left || right || top || bottom) {
        if (!sizable)
            return HTBORDER;
        // A corner's grip runs along both of its edges.
        const bool nearLeft = pt.x() < kCornerGrip, nearRight = pt.x() >= w - kCornerGrip;
        const bool nearTop = pt.y() < kCornerGrip, nearBottom = pt.y() >= h - kCornerGrip;
        if ((top && nearLeft) || (left && nearTop))
            return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop))
            return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom))
            return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom))
            return HTBOTTOMRIGHT;
        return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
    }
    return CaptionRectFor(window).contains(pt) ? HTCAPTION : HTCLIENT;
}

int CUIFMiniDockFrameWnd::HitTest(QPoint pt) const
{
    return HitTestFor(rect(), pt, m_widget && !m_rolled);
}

QRect CUIFMiniDockFrameWnd::ResizedRect(const QRect& start, int hit, QPoint delta, QSize minSize, QSize maxSize)
{
    const bool movesLeft = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool movesRight = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    const bool movesTop = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool movesBottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    auto clamp = [](int size, int least, int most) { return std::max(least, most > 0 ? std::min(size, most) : size); };
    int width = start.width(), height = start.height();
    if (movesLeft)
        width -= delta.x();
    else if (movesRight)
        width += delta.x();
    if (movesTop)
        height -= delta.y();
    else if (movesBottom)
        height += delta.y();
    width = clamp(width, minSize.width(), maxSize.width());
    height = clamp(height, minSize.height(), maxSize.height());
    // The edges that did not move stay where they were.
    const int x = movesLeft ? start.left() + start.width() - width : start.left();
    const int y = movesTop ? start.top() + start.height() - height : start.top();
    return QRect(x, y, width, height);
}

QSize CUIFMiniDockFrameWnd::MinimumFrameSize() const
{
    const QSize bar = m_bar ? FrameSizeFor(m_bar->GetMinSize()) : FrameSizeFor(QSize(0, 0));
    // The caption keeps room for its text's start and its two buttons.
    return bar.expandedTo(QSize(3 * kButton + 2 * kBorder, RolledHeight()));
}

void CUIFMiniDockFrameWnd::MirrorBar()
{
    if (m_bar && m_bar->rollState != 0) {
        m_rollMode = m_bar->rollState;
        m_rolled = m_bar->rolled;
    } else {
        m_rollMode = 0;
        m_rolled = FALSE;
    }
    m_pinRect = m_rollMode != 0 ? PinButtonRectFor(rect()) : QRect();
}

void CUIFMiniDockFrameWnd::ApplyRollGeometry()
{
    if (!m_bar)
        return;
    const QSize open = FrameSizeFor(m_bar->sizeFloat);
    if (!m_rolled) {
        resize(open);
        return;
    }
    int width = open.width();
    if (m_rollMode == 4 || m_rollMode == 5) {
        if (m_rolledWidth < 0)
            m_rolledWidth = RolledWidth(QFontMetrics(theGlobalState.boldFont).horizontalAdvance(windowTitle()));
        width = m_rolledWidth;
    }
    resize(width, RolledHeight());
}

void CUIFMiniDockFrameWnd::LayoutBar()
{
    if (!m_widget)
        return;
    m_widget->setVisible(!m_rolled);
    if (!m_rolled)
        m_widget->setGeometry(kBorder, kBorder + kCaption, width() - 2 * kBorder, height() - 2 * kBorder - kCaption);
}

void CUIFMiniDockFrameWnd::SetRolled(BOOL rolled)
{
    if (!m_bar)
        return;
    m_bar->rolled = rolled;
    m_rolled = rolled;
    ApplyRollGeometry();
    LayoutBar();
    update();
}

void CUIFMiniDockFrameWnd::OnPinClick()
{
    if (!m_bar)
        return;
    int& mode = m_bar->rollState;
    switch (mode) {
    case 0:
        return;
    case 2:
        mode = 3;
        m_bar->rolled = FALSE;
        break;
    case 3:
        mode = 2;
        break;
    case 4:
        mode = 5;
        m_bar->rolled = FALSE;
        break;
    case 5:
        mode = 4;
        break;
    default:
        m_bar->rolled = !m_bar->rolled;
        break;
    }
    MirrorBar();
    SetRolled(m_bar->rolled);
}

QString CUIFMiniDockFrameWnd::CaptionButtonTip(QPoint pt) const
{
    if (CloseButtonRectFor(rect()).contains(pt))
        return UIFString(UIFStringId::MiniFrameTipClose);
    if (!m_pinRect.contains(pt))
        return QString();
    switch (m_rollMode) {
    case 2:
    case 4:
        return UIFString(UIFStringId::MiniFrameTipKeepOpen);
    case 3:
    case 5:
        return UIFString(UIFStringId::MiniFrameTipRollAgain);
    default:
        return UIFString(m_rolled ? UIFStringId::MiniFrameTipRollDown : UIFStringId::MiniFrameTipRollUp);
    }
}

bool CUIFMiniDockFrameWnd::event(QEvent* e)
{
    // Shown at its place: the window system's first report is checked
    // against it (KeepFirstPlace) until the user takes the frame.
    if (e->type() == QEvent::Show) {
        m_placing = TRUE;
        m_placedAt = pos();
    } else if (e->type() == QEvent::Hide || e->type() == QEvent::MouseButtonPress) {
        m_placing = FALSE;
    }
    if (e->type() == QEvent::ToolTip) {
        // Only the caption buttons have tips; the text follows the roll mode
        // and the current language at the moment the tip is asked for.
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = m_dragging || IsResizing() ? QString() : CaptionButtonTip(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            const QRect button = CloseButtonRectFor(rect()).contains(help->pos()) ? CloseButtonRectFor(rect())
                                                                                   : m_pinRect;
            QToolTip::showText(help->globalPos(), tip, this, button);
        }
        return true;
    }
    return QWidget::event(e);
}

BOOL CUIFMiniDockFrameWnd::IsPopupActive() const
{
    return CUIFPopupMenu::GetActiveMenu() != nullptr || QApplication::activePopupWidget() != nullptr;
}

void CUIFMiniDockFrameWnd::OnCaptionMouseMove()
{
    if (!m_bar || (m_rollMode != 2 && m_rollMode != 4))
        return;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if ((owner && !owner->isEnabled()) || IsPopupActive() || !QGuiApplication::focusWindow())
        return;
    if (m_rolled)
        SetRolled(FALSE);
    raise();
    m_countdown = kRollCountdown;
    if (!m_timer->isActive()) {
        m_lastTickAt = GetUIFEnvironment().TickCountMs();
        m_timer->start();
    }
}

void CUIFMiniDockFrameWnd::OnTimerTick()
{
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    const std::int64_t periods = (now - m_lastTickAt) / kRollPeriodMs;
    if (periods <= 0)
        return;
    m_lastTickAt += periods * kRollPeriodMs;
    // The checks the clock owes (a late timer catches up), up to the roll-up.
    for (std::int64_t i = 0; i < periods && m_timer->isActive(); ++i)
        RollTick();
}

void CUIFMiniDockFrameWnd::RollTick()
{
    const BOOL inside = isVisible() && frameGeometry().contains(GetUIFEnvironment().CursorPos());
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* grabber = QWidget::mouseGrabber();
    const BOOL popup = IsPopupActive();
    // The keyboard focus is only inside while the frame is the active window
    // (a bar floated by a caption drag carries a focus widget of the main window).
    // A drag of the frame's caption or edge holds the mouse without a grab
    // Qt reports, and may take the cursor off the frame.
    const BOOL busy = !inside && ((isActiveWindow() && focus && isAncestorOf(focus)) ||
                                  (grabber && m_bar && (grabber == m_bar || m_bar->isAncestorOf(grabber))) || popup ||
                                  m_dragging || m_resizeHit != HTNOWHERE);
    if (inside || busy) {
        m_countdown = kRollCountdown;
        if (inside && !popup && isEnabled() && QGuiApplication::focusWindow())
            raise();
        return;
    }
    if (m_rollMode != 2 && m_rollMode != 4)
        return;
    if (m_countdown <= 0 && !m_rolled) {
        SetRolled(TRUE);
        m_timer->stop();
    }
    --m_countdown;
}

void CUIFMiniDockFrameWnd::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    MirrorBar();
    LayoutBar();
    update();
}

void CUIFMiniDockFrameWnd::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (KeepFirstPlace(e->spontaneous()))
        return;
    if (s_keepingVisible || !m_widget || (m_bar && !m_bar->IsFloating()))
        return;
    const QRect window = frameGeometry();
    const QPoint at = KeepCaptionVisible(window, GetUIFEnvironment().WorkAreaAt(window.topLeft()));
    if (at == window.topLeft())
        return;
    s_keepingVisible = TRUE;
    move(at);
    s_keepingVisible = FALSE;
}

BOOL CUIFMiniDockFrameWnd::KeepFirstPlace(bool fromWindowSystem)
{
    // The frame's own moves (the program's, its drags) name its place.
    if (!fromWindowSystem) {
        m_placedAt = pos();
        return FALSE;
    }
    // Under a window manager the first report of a frame just shown may be
    // stale: the manager puts the window into a frame of its own, and a
    // position read while that frame still lies at the screen's origin
    // says (0, 0) although the window shows where it was put, and no later
    // report corrects it. Moving the frame once more to its place makes the
    // manager tell the place again. Only once per show, so a manager that
    // insists on another place is not fought.
    if (!m_placing)
        return FALSE;
    m_placing = FALSE;
    if (pos() == m_placedAt || m_dragging || IsResizing())
        return FALSE;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !m_dragging && !IsResizing() && pos() != m_placedAt)
            move(m_placedAt);
    });
    return TRUE;
}

void CUIFMiniDockFrameWnd::closeEvent(QCloseEvent* e)
{
    if (m_bar && !m_bar->CanHide()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void CUIFMiniDockFrameWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CUIFGlobalState& g = theGlobalState;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillBarBackground(&p, this, rect(), QRect(), TRUE);
    Draw3dRect(p, rect(), g.barHighlightColor, g.barDarkShadowColor);
    const QRect caption = CaptionRectFor(rect());
    const COLORREF text = look->OnDrawControlBarCaption(&p, this, isActiveWindow(), caption, QRect());
    p.setPen(ToQColor(text));
    p.setFont(g.boldFont);
    const int buttons = m_rollMode != 0 ? 2 : 1;
    const QRect textRect = caption.adjusted(3, 0, -buttons * kButton - 2, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               p.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, textRect.width()));
    // The caption buttons, drawn by the look in the caption's text colour:
    // the pin of a roll-up frame (raised; left while it rolls up by itself,
    // down while rolled up), and the close button.
    if (m_rollMode != 0) {
        CUIFSizingBarButton pin(CUIFSizingBarButton::kPin);
        pin.pos = m_pinRect.topLeft() - QPoint(0, 1);
        pin.focused = TRUE;
        pin.Draw(&p, m_rolled, m_rollMode == 2 || m_rollMode == 4, FALSE);
    }
    CUIFSizingBarButton close(CUIFSizingBarButton::kHide);
    close.pos = CloseButtonRectFor(rect()).topLeft() - QPoint(0, 1);
    close.Draw(&p, FALSE, FALSE, FALSE);
}

void CUIFMiniDockFrameWnd::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    if (m_pinRect.contains(pt)) {
        OnPinClick();
        return;
    }
    if (CloseButtonRectFor(rect()).contains(pt)) {
        close();
        return;
    }
    const int hit = HitTest(pt);
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        raise();
        m_resizeHit = hit;
        m_resizeStart = geometry();
        m_resizePress = e->globalPosition().toPoint();
        m_resizeStartFloat = m_bar ? m_bar->sizeFloat : QSize();
        if (const auto* toolbar = qobject_cast<const CUIFToolBar*>(m_widget.data()))
            m_resizeStartWrap = toolbar->GetWrapWidth();
        StartDragGuard();
        return;
    }
    if (hit == HTCAPTION) {
        raise();
        m_dragging = TRUE;
        m_dragOffset = e->globalPosition().toPoint() - pos();
        m_dragStartPos = pos();
        StartDragGuard();
    }
}

void CUIFMiniDockFrameWnd::mouseMoveEvent(QMouseEvent* e)
{
    if (m_resizeHit != HTNOWHERE) {
        if (!m_widget)
            return;
        const QPoint delta = e->globalPosition().toPoint() - m_resizePress;
        if (!m_bar) {
            m_resizeDelta = delta;
            return ResizeToolBar(ResizedRect(m_resizeStart, m_resizeHit, delta, MinimumFrameSize(), QSize()));
        }
        const QRect wanted = ResizedRect(m_resizeStart, m_resizeHit, delta, MinimumFrameSize(), QSize());
        // The bar's floating size follows within the bar's own limits.
        const QSize inner = wanted.size() - FrameSizeFor(QSize(0, 0));
        m_bar->CalcDynamicLayout(inner.width(), 0);
        const QSize frame = FrameSizeFor(m_bar->CalcDynamicLayout(inner.height(), kLengthY));
        setGeometry(ResizedRect(m_resizeStart, m_resizeHit, delta, frame, frame));
        return;
    }
    if (m_dragging) {
        move(e->globalPosition().toPoint() - m_dragOffset);
        emit dragMoved(e->globalPosition().toPoint());
        return;
    }
    if (e->buttons() == Qt::NoButton)
        setCursor(CursorFor(HitTest(e->position().toPoint())));
    OnCaptionMouseMove();
}

void CUIFMiniDockFrameWnd::leaveEvent(QEvent* e)
{
    if (m_resizeHit == HTNOWHERE)
        unsetCursor();
    QWidget::leaveEvent(e);
}

void CUIFMiniDockFrameWnd::BeginDrag(QPoint offset)
{
    m_dragging = TRUE;
    m_dragOffset = offset;
    m_dragStartPos = pos();
    grabMouse();
    StartDragGuard();
}

void CUIFMiniDockFrameWnd::StartDragGuard()
{
    EndDragGuard();
    m_guard = new CUIFDockDragGuard(this, [this] { CancelDrag(); }, this);
}

void CUIFMiniDockFrameWnd::EndDragGuard()
{
    delete m_guard.data();
}

void CUIFMiniDockFrameWnd::CancelDrag()
{
    // The guard calls this from its own event filter: it goes later.
    if (m_guard)
        m_guard->deleteLater();
    if (m_resizeHit != HTNOWHERE) {
        m_resizeHit = HTNOWHERE;
        if (m_bar && m_resizeStartFloat.isValid())
            m_bar->sizeFloat = m_resizeStartFloat;
        if (auto* toolbar = qobject_cast<CUIFToolBar*>(m_widget.data()); toolbar && !m_bar)
            toolbar->SetWrapWidth(m_resizeStartWrap);
        setGeometry(m_resizeStart);
        unsetCursor();
    }
    if (!m_dragging)
        return;
    m_dragging = FALSE;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    move(m_dragStartPos);
    emit dragCancelled();
}

void CUIFMiniDockFrameWnd::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_resizeHit != HTNOWHERE) {
        m_resizeHit = HTNOWHERE;
        EndDragGuard();
        emit resized();
        return;
    }
    if (e->button() != Qt::LeftButton || !m_dragging)
        return QWidget::mouseReleaseEvent(e);
    m_dragging = FALSE;
    EndDragGuard();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    emit dragEnded(e->globalPosition().toPoint());
    // The mouse is over the caption now: an automatic frame starts watching it.
    if (m_bar)
        OnCaptionMouseMove();
}

void CUIFMiniDockFrameWnd::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && CaptionRectFor(rect()).contains(e->position().toPoint()))
        emit dockRequested();
}

// --- the caption menu ----------------------------------------------------------

CUIFMenu CUIFMiniDockFrameWnd::CaptionMenu() const
{
    CUIFMenu menu;
    if (!m_widget)
        return menu;
    // Docking again is offered only where a host docks the bar.
    if (isSignalConnected(QMetaMethod::fromSignal(&CUIFMiniDockFrameWnd::dockRequested)))
        menu.AddCommand(ID_MINIFRAME_DOCK, UIFString(UIFStringId::MiniFrameDock));
    if (m_rollMode == 1) {
        menu.AddCommand(ID_MINIFRAME_ROLL,
                        UIFString(m_rolled ? UIFStringId::MiniFrameRollDown : UIFStringId::MiniFrameRollUp));
    } else if (m_rollMode >= 2) {
        menu.AddCommand(ID_MINIFRAME_KEEP_OPEN, UIFString(UIFStringId::MiniFrameKeepOpen))
            .SetFlag(CUIFMenuItem::Checked, m_rollMode == 3 || m_rollMode == 5);
    }
    if (!menu.items.isEmpty())
        menu.AddSeparator();
    menu.AddCommand(ID_MINIFRAME_CLOSE, UIFString(UIFStringId::SystemClose))
        .SetFlag(CUIFMenuItem::Disabled, m_bar && !m_bar->CanHide());
    return menu;
}

BOOL CUIFMiniDockFrameWnd::OnCaptionCommand(UINT id)
{
    if (!m_widget)
        return FALSE;
    switch (id) {
    case ID_MINIFRAME_DOCK:
        if (!isSignalConnected(QMetaMethod::fromSignal(&CUIFMiniDockFrameWnd::dockRequested)))
            return FALSE;
        emit dockRequested();
        return TRUE;
    case ID_MINIFRAME_ROLL:
        if (m_rollMode != 1)
            return FALSE;
        OnPinClick();
        return TRUE;
    case ID_MINIFRAME_KEEP_OPEN:
        if (m_rollMode < 2)
            return FALSE;
        OnPinClick();
        return TRUE;
    case ID_MINIFRAME_CLOSE:
        return close();
    default:
        return FALSE;
    }
}

CUIFPopupMenu* CUIFMiniDockFrameWnd::ShowCaptionMenu(QPoint global)
{
    if (GetToolbarOptions().customizeMode || !m_widget)
        return nullptr;
    auto* popup = new CUIFPopupMenu;
    QPointer<CUIFMiniDockFrameWnd> self(this);
    popup->commandSink = [self](UINT id) {
        if (self)
            self->OnCaptionCommand(id);
    };
    if (!popup->Create(this, global.x(), global.y(), CaptionMenu())) {
        popup->deleteLater();
        return nullptr;
    }
    return popup;
}

void CUIFMiniDockFrameWnd::contextMenuEvent(QContextMenuEvent* e)
{
    // The caption and the border; the bar's own area is the bar's business.
    const int hit = e->reason() == QContextMenuEvent::Mouse ? HitTest(e->pos()) : HTCAPTION;
    if (hit == HTCLIENT || hit == HTNOWHERE)
        return QWidget::contextMenuEvent(e);
    ShowCaptionMenu(e->globalPos());
    e->accept();
}
