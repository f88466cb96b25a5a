#include "authoring/ui/RunDialogMinimiser.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

CRunDialogMinimiser::CRunDialogMinimiser(QDialog* dialog, QWidget* mainWindow)
    : m_dialog(dialog)
    , m_main(mainWindow)
{
    if (dialog)
        dialog->installEventFilter(this);
    if (mainWindow)
        mainWindow->installEventFilter(this);
}

CRunDialogMinimiser::~CRunDialogMinimiser()
{
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    if (m_main)
        m_main->removeEventFilter(this);
}

bool CRunDialogMinimiser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange)
        return false;
    if (watched == m_dialog && m_dialog->isMinimized()) {
        m_hidden = true;
        // Changing windows inside their own state change confuses some
        // window managers: done right after it.
        QTimer::singleShot(0, this, [this] {
            if (m_dialog) {
                m_dialog->setWindowState(m_dialog->windowState() & ~Qt::WindowMinimized);
                m_dialog->hide();
            }
            if (m_main)
                m_main->showMinimized();
        });
    } else if (watched == m_main && m_hidden && !m_main->isMinimized()) {
        m_hidden = false;
        QTimer::singleShot(0, this, [this] {
            if (m_dialog)
                m_dialog->show();
        });
    }
    return false;
}
