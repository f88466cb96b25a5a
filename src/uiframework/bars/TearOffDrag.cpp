#include "uiframework/bars/TearOffDrag.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {
CUIFTearOffDrag* g_active = nullptr;
}

std::function<QWidget*(CUIFToolBar*, CUIFTearOffDrag*)> CUIFTearOffDrag::floatingFrameFor;
std::function<void(CUIFToolBar*, QPoint)> CUIFTearOffDrag::droppedAt;
std::function<CUIFToolBar*(QWidget*, UINT)> CUIFTearOffDrag::tornOffBar;

CUIFTearOffDrag::CUIFTearOffDrag(CUIFToolBar* bar, CUIFPopupMenu* popup)
    : m_bar(bar), m_popup(popup)
{
}

CUIFTearOffDrag* CUIFTearOffDrag::Active()
{
    return g_active;
}

CUIFTearOffDrag* CUIFTearOffDrag::Start(CUIFToolBar* bar, CUIFPopupMenu* popup, QPoint global, BOOL existing)
{
    if (!bar)
        return nullptr;
    auto* drag = new CUIFTearOffDrag(bar, popup);
    drag->m_existing = existing;
    // The main window: a bar torn off before may float in a window of its own.
    QWidget* top = bar->parentWidget() ? bar->parentWidget()->window() : nullptr;
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    drag->m_focusAfterDrop = top;
    if (popup)
        popup->hide();
    QWidget* frame = floatingFrameFor ? floatingFrameFor(bar, drag) : nullptr;
    drag->m_moved = frame ? frame : static_cast<QWidget*>(bar);
    drag->m_grip = QPoint(drag->m_moved->width() / 2, kGripY);
    drag->m_moved->move(BarPosFor(global, drag->m_grip));
    // A window holding the mouse would never give it to the bar, and a
    // closing application runs no drag: both end as a cancelled drag would.
    QWidget* grabber = QWidget::mouseGrabber();
    if (g_active || (grabber && grabber != bar) || QCoreApplication::closingDown()) {
        drag->Finish(false);
        return nullptr;
    }
    g_active = drag;
    drag->m_running = TRUE;
    qApp->installEventFilter(drag);
    bar->grabMouse();
    bar->grabKeyboard();
    return drag;
}

bool CUIFTearOffDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_running)
        return false;
    if (!m_bar) {
        Finish(false);
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint at = move->globalPosition().toPoint();
        if (m_moved)
            m_moved->move(BarPosFor(at, m_grip));
        // The release went elsewhere (a window manager may take it from the
        // grab): the button is up, so the bar was dropped.
        if (!(move->buttons() & Qt::LeftButton))
            Finish(true, at);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Finish(true, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Finish(false);
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            Finish(false);
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::UngrabMouse:
    case QEvent::Hide:
        // The bar lost the mouse or went away under the drag.
        if (watched == m_bar.data())
            Finish(false);
        return false;
    default:
        return false;
    }
}

void CUIFTearOffDrag::Finish(bool dropped, QPoint global)
{
    if (m_running) {
        m_running = FALSE;
        qApp->removeEventFilter(this);
        if (m_bar) {
            m_bar->releaseKeyboard();
            m_bar->releaseMouse();
        }
    }
    if (g_active == this)
        g_active = nullptr;
    if (dropped) {
        if (m_popup)
            m_popup->CloseChain();
        if (m_focusAfterDrop)
            m_focusAfterDrop->activateWindow();
        if (m_bar)
            m_bar->OnTearOffDropped();
        if (m_bar && droppedAt)
            droppedAt(m_bar, global);
    } else {
        if (m_popup)
            m_popup->show(); // without activation, as popups always show
        if (CUIFToolBar* bar = m_existing ? nullptr : m_bar.data()) {
            // Out of the frame now (it stops keeping and storing the bar);
            // deleted later because the drag may be inside the bar's events.
            QWidget* frame = m_moved != bar ? m_moved.data() : nullptr;
            bar->hide();
            bar->setParent(nullptr);
            bar->deleteLater();
            if (frame) {
                frame->hide();
                frame->deleteLater();
            }
        }
    }
    emit finished(dropped);
    deleteLater();
}
