#include "burning/engines/NeroConnection.h"

#include "platform/log/Log.h"

int NeroUsed = 0;

namespace {

NeroConnector& connector()
{
    static NeroConnector c;
    return c;
}

} // namespace

void SetNeroConnector(NeroConnector c)
{
    connector() = std::move(c);
}

bool NeroConnect()
{
    QString why;
    if (connector().connect && connector().connect(&why))
        return true;
    if (why.isEmpty())
        why = QStringLiteral("NeroAPI is not installed");
    LogPrintf("NeroAPI not connected: %s", qUtf8Printable(why));
    return false;
}

void NeroDisconnect()
{
    if (connector().disconnect)
        connector().disconnect();
}
