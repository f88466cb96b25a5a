#include "uiframework/foundation/WindowStyles.h"

#include <QDialog>
#include <QVariant>

namespace {
constexpr const char* kDialogMark = "uifDialog";
}

void UIFMarkAsDialog(QWidget* widget)
{
    if (widget)
        widget->setProperty(kDialogMark, true);
}

BOOL UIFIsDialog(const QWidget* widget)
{
    if (!widget)
        return FALSE;
    return (qobject_cast<const QDialog*>(widget) || widget->property(kDialogMark).toBool()) ? TRUE : FALSE;
}

BOOL UIFHasDialogAncestor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (UIFIsDialog(w))
            return TRUE;
    return FALSE;
}
