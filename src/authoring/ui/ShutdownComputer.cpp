#include "authoring/ui/ShutdownComputer.h"

#include "platform/log/Log.h"
#include "platform/power/PowerOff.h"

BOOL ShutdownComputer()
{
    QString error;
    if (!qfu::PowerOffService().PowerOff(&error)) {
        LogError("Power-off request failed: %s", qUtf8Printable(error));
        return FALSE;
    }
    return TRUE;
}
