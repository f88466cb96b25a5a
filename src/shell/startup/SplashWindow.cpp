#include "shell/startup/SplashWindow.h"

#include "app/skin/ResourceBitmap.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace {

bool g_enabled = false;
CSplashWindow* g_splash = nullptr;

} // namespace

void CSplashWindow::EnableSplash(BOOL enable)
{
    g_enabled = enable != FALSE;
}

BOOL CSplashWindow::IsSplashEnabled()
{
    return g_enabled ? TRUE : FALSE;
}

CSplashWindow* CSplashWindow::Current()
{
    return g_splash;
}

void CSplashWindow::ShowSplash(QWidget* parent)
{
    if (!g_enabled || g_splash)
        return;
    auto* splash = new CSplashWindow(parent);
    g_splash = splash;
    if (!splash->Create()) {
        delete splash;
        return;
    }
    splash->update();
}

CSplashWindow::CSplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
}

CSplashWindow::~CSplashWindow()
{
    qApp->removeEventFilter(this);
    if (g_splash == this)
        g_splash = nullptr;
}

BOOL CSplashWindow::Create()
{
    if (!LoadResourceBitmap(&m_bitmap, 101) || m_bitmap.isNull())
        return FALSE;
    resize(m_bitmap.size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    startTimer(kShowMs);
    // The first press anywhere closes the splash and goes no further.
    qApp->installEventFilter(this);
    return TRUE;
}

bool CSplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
        qApp->removeEventFilter(this);
        close();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_bitmap);
}

void CSplashWindow::timerEvent(QTimerEvent*)
{
    close();
}
