#include "album/media/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace {
int g_depth = 0;
int g_paused = 0;
}

CBusyCursor::CBusyCursor()
{
    ++g_depth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CBusyCursor::~CBusyCursor()
{
    --g_depth;
    QApplication::restoreOverrideCursor();
}

CBusyCursor::Pause::Pause()
{
    ++g_paused;
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

CBusyCursor::Pause::~Pause()
{
    --g_paused;
    QApplication::restoreOverrideCursor();
}

bool CBusyCursor::IsBusy()
{
    return g_depth > 0 && g_paused == 0;
}
