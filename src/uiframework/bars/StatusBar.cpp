// The status bar's panes, their contents, the animation timer and input.
// The layout is in StatusBarLayout.cpp, the painting in StatusBarPaint.cpp.
#include "uiframework/bars/StatusBar.h"

#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

CUIFStatusBar::CUIFStatusBar(QWidget* parent)
    : QWidget(parent)
{
    theGlobalState.EnsureInitialised();
    setFont(theGlobalState.regularFont);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CUIFStatusBar::OnTick);
    if (parent)
        window()->installEventFilter(this);
}

CUIFStatusBar::~CUIFStatusBar() = default;

CUIFStatusBarPane* CUIFStatusBar::Pane(int index)
{
    return index >= 0 && index < m_panes.size() ? &m_panes[index] : nullptr;
}

const CUIFStatusBarPane* CUIFStatusBar::GetPane(int index) const
{
    return index >= 0 && index < m_panes.size() ? &m_panes[index] : nullptr;
}

BOOL CUIFStatusBar::SetIndicators(const QList<UINT>& ids)
{
    m_panes.clear();
    for (UINT id : ids) {
        CUIFStatusBarPane pane;
        pane.id = id;
        // The message pane (id 0) takes the free room, without a border.
        if (id == 0)
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        m_panes.append(pane);
    }
    RecalcLayout();
    update();
    return TRUE;
}

void CUIFStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return;
    pane->id = id;
    pane->style = style;
    pane->textWidth = width;
    RecalcLayout();
    update();
}

void CUIFStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (const CUIFStatusBarPane* pane = GetPane(index)) {
        id = pane->id;
        style = pane->style;
        width = pane->textWidth;
    }
}

int CUIFStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return i;
    return -1;
}

BOOL CUIFStatusBar::SetPaneText(int index, const QString& text, BOOL update)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return FALSE;
    if (pane->text == text)
        return TRUE; // nothing changes, nothing repaints
    pane->text = text;
    if (update)
        InvalidatePaneContent(index);
    return TRUE;
}

QString CUIFStatusBar::GetPaneText(int index) const
{
    const CUIFStatusBarPane* pane = GetPane(index);
    return pane ? pane->text : QString();
}

void CUIFStatusBar::SetPaneIcon(int index, const QImage& icon, BOOL update)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return;
    SetPaneAnimation(index, {}, 0, FALSE);
    pane->images.clear();
    if (!icon.isNull()) {
        pane->images << icon;
        pane->iconWidth = icon.width();
        pane->iconHeight = icon.height();
    } else {
        pane->iconWidth = pane->iconHeight = 0;
    }
    RecalcLayout();
    if (update)
        InvalidatePaneContent(index);
}

void CUIFStatusBar::SetPaneAnimation(int index, const QList<QImage>& frames, UINT periodMs, BOOL update)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return;
    const BOOL wasAnimated = pane->frameCount > 0;
    if (wasAnimated) {
        pane->images.clear();
        pane->iconWidth = pane->iconHeight = 0;
    }
    pane->frameCount = 0;
    pane->currentFrame = 0;
    if (!frames.isEmpty()) {
        pane->images = frames;
        pane->frameCount = int(frames.size());
        pane->iconWidth = frames.first().width();
        pane->iconHeight = frames.first().height();
        pane->periodMs = std::max(1, int(periodMs));
        pane->nextFrameAt = GetUIFEnvironment().TickCountMs() + pane->periodMs;
        RecalcLayout();
    } else if (wasAnimated) {
        RecalcLayout();
    }
    if (update)
        InvalidatePaneContent(index);
    UpdateTimer();
}

void CUIFStatusBar::UpdateTimer()
{
    int period = 0;
    for (const CUIFStatusBarPane& pane : m_panes)
        if (pane.frameCount > 0)
            period = period == 0 ? pane.periodMs : std::min(period, pane.periodMs);
    if (period == 0)
        m_timer->stop();
    else
        m_timer->start(period);
}

void CUIFStatusBar::OnTick()
{
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    for (int i = 0; i < m_panes.size(); ++i) {
        CUIFStatusBarPane& pane = m_panes[i];
        if (pane.frameCount == 0 || now < pane.nextFrameAt)
            continue;
        // One frame per period that has passed.
        const std::int64_t steps = (now - pane.nextFrameAt) / pane.periodMs + 1;
        pane.currentFrame = int((pane.currentFrame + steps) % pane.frameCount);
        pane.nextFrameAt += steps * pane.periodMs;
        update(IconArea(pane));
    }
}

void CUIFStatusBar::SetTipText(int index, const QString& text)
{
    if (CUIFStatusBarPane* pane = Pane(index))
        pane->tipText = text;
}

QString CUIFStatusBar::GetTipText(int index) const
{
    const CUIFStatusBarPane* pane = GetPane(index);
    return pane ? pane->tipText : QString();
}

void CUIFStatusBar::EnablePaneProgressBar(int index, long total, BOOL showText, COLORREF barColor, COLORREF barEnd,
                                          COLORREF textColor)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return;
    pane->progressTotal = total;
    pane->progressCurrent = 0;
    pane->progressText = showText;
    pane->progressColor = barColor;
    pane->progressEndColor = barEnd;
    pane->progressTextColor = textColor;
    InvalidatePaneContent(index);
}

void CUIFStatusBar::SetPaneProgress(int index, long current, BOOL update)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane || pane->progressTotal < 0)
        return;
    pane->progressCurrent = std::clamp(current, 0L, pane->progressTotal);
    if (update)
        InvalidatePaneContent(index);
}

void CUIFStatusBar::InvalidatePaneContent(int index)
{
    const CUIFStatusBarPane* pane = GetPane(index);
    if (!pane)
        return;
    QRect r = pane->rect;
    if (pane->style & SBPS_NOBORDERS)
        r.setTop(r.top() - 1);
    else
        r.adjust(1, 1, -1, -1);
    update(r);
}

BOOL CUIFStatusBar::SetText(const QString& text)
{
    const int index = CommandToIndex(0);
    return index >= 0 && SetPaneText(index, text, TRUE);
}

QString CUIFStatusBar::GetText() const
{
    return GetPaneText(CommandToIndex(0));
}

// --- input ------------------------------------------------------------------------

void CUIFStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsInGrip(event->position().toPoint())) {
        // The grip sizes the window.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemResize(layoutDirection() == Qt::RightToLeft ? (Qt::BottomEdge | Qt::LeftEdge)
                                                                           : (Qt::BottomEdge | Qt::RightEdge));
        return;
    }
    QWidget::mousePressEvent(event);
}

void CUIFStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    if (IsInGrip(event->position().toPoint()))
        setCursor(layoutDirection() == Qt::RightToLeft ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CUIFStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int hit = HitTestPane(event->position().toPoint());
    if (dblClkCommand && hit >= 0) {
        const UINT id = m_panes[hit].id;
        if (commandSink)
            commandSink(id);
        else if (router)
            router->Execute(id);
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool CUIFStatusBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = HitTestPane(help->pos());
        const QString tip = hit >= 0 ? m_panes[hit].tipText : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, m_panes[hit].rect);
        return true;
    }
    return QWidget::event(event);
}

void CUIFStatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        RecalcLayout();
        update();
    }
    if (event->type() == QEvent::ParentChange)
        window()->installEventFilter(this);
    QWidget::changeEvent(event);
}

bool CUIFStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // The window's state and size decide whether the grip shows.
    if (watched == window() && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        const BOOL before = m_noGrip;
        UpdateGrip();
        if (before != m_noGrip) {
            RecalcLayout();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}
