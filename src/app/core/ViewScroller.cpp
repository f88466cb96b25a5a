#include "app/core/ViewScroller.h"

#include <QResizeEvent>
#include <QScrollBar>

QSize ViewScrollLayout::ContentSize(const QSize& viewport, const QSize& least)
{
    return viewport.expandedTo(least).expandedTo(QSize(0, 0));
}

CViewScroller::CViewScroller(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ViewScroller"));
    setFrameShape(QFrame::NoFrame);
    // No tab stop of its own: Tab goes from control to control of the view,
    // and the area scrolls to the one that takes the focus.
    setFocusPolicy(Qt::NoFocus);
    // The content is sized here, from the shown view's least size; the area
    // shows a bar only where the content is larger than what it shows.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ViewScrollerContent"));
    setWidget(content);
    // The views paint their own backgrounds.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

void CViewScroller::SetShownView(QWidget* view)
{
    // Another view starts at its top left, not where the last one was left.
    if (view != m_shown) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    m_shown = view;
    Relayout();
}

void CViewScroller::Relayout()
{
    // A bar that comes takes room from the viewport, which is then resized
    // and comes back here: the content follows until it holds.
    const QSize least = m_shown ? m_shown->minimumSize() : QSize();
    const QSize size = ViewScrollLayout::ContentSize(viewport()->size(), least);
    if (size == widget()->size())
        return;
    widget()->resize(size);
    if (m_resized)
        m_resized(size);
}

void CViewScroller::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Relayout();
}

bool CViewScroller::viewportEvent(QEvent* event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        Relayout();
    return handled;
}
