#include "uiframework/foundation/BarStyle.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kStyle = "uifBarStyle";
constexpr const char* kNoDocking = "uifNoDockContext";
} // namespace

DWORD UIFGetBarStyle(const QWidget* bar)
{
    return bar ? DWORD(bar->property(kStyle).toUInt()) : 0;
}

void UIFSetBarStyle(QWidget* bar, DWORD style)
{
    if (bar)
        bar->setProperty(kStyle, uint(style));
}

BOOL UIFHasDockContext(const QWidget* bar)
{
    return bar && !bar->property(kNoDocking).toBool();
}

void UIFSetDockContext(QWidget* bar, BOOL docks)
{
    if (bar)
        bar->setProperty(kNoDocking, !docks);
}
