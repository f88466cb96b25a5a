#include "shell/mainframe/WindowFrameFitter.h"

#include "shell/mainframe/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

CWindowFrameFitter::CWindowFrameFitter(QWidget* window, QSize least)
    : QObject(window)
    , m_window(window)
    , m_least(least)
{
    window->installEventFilter(this);
}

void CWindowFrameFitter::Arm()
{
    m_armed = true;
}

bool CWindowFrameFitter::FitNow()
{
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (margins.isNull())
        return false; // not decorated yet
    const QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect available = screen->availableGeometry();
    m_window->setMinimumSize(FitMinimumSize(m_least, available.marginsRemoved(margins)));
    if (available.contains(frame))
        return true;
    const QRect fitted = FitFrameOnScreen(client, margins, available, m_window->minimumSize());
    if (m_window->isMaximized() || m_window->isFullScreen()) {
        // Maximized beyond the free area (the old least size was too big for
        // it): maximized again with the least size that fits.
        m_window->showNormal();
        m_window->setGeometry(fitted);
        m_window->showMaximized();
    } else {
        m_window->setGeometry(fitted);
    }
    return true;
}

bool CWindowFrameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_armed && !m_queued
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // After the event has been handled, when the geometry is the new one.
        m_queued = true;
        QTimer::singleShot(0, this, [this] {
            m_queued = false;
            if (m_armed && FitNow())
                m_armed = false;
        });
    }
    return QObject::eventFilter(watched, event);
}
