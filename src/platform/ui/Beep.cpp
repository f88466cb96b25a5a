#include "platform/ui/Beep.h"

#include <QApplication>

#include <atomic>

namespace {
std::atomic<int> g_beeps{0};
}

void MessageBeep(UINT)
{
    ++g_beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int qfu::MessageBeepCount()
{
    return g_beeps.load();
}
