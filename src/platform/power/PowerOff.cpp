#include "platform/power/PowerOff.h"

#include "platform/process/ToolRunner.h"

namespace qfu {

namespace {

class SystemPowerOff : public IPowerOff {
public:
    bool PowerOff(QString* error) override
    {
        ToolCommand cmd;
        cmd.program = QStringLiteral("systemctl");
        cmd.arguments = {QStringLiteral("poweroff")};
        cmd.timeoutMs = 30000;
        const ToolResult r = RunTool(cmd);
        if (!r.succeeded() && error)
            *error = r.describe();
        return r.succeeded();
    }
};

IPowerOff* g_installed = nullptr;

} // namespace

IPowerOff& PowerOffService()
{
    static SystemPowerOff system;
    return g_installed ? *g_installed : system;
}

IPowerOff* SetPowerOffService(IPowerOff* service)
{
    IPowerOff* old = g_installed;
    g_installed = service;
    return old;
}

} // namespace qfu
