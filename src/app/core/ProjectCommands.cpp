#include "app/core/ProjectCommands.h"

#include <atomic>

namespace {
std::atomic<IProjectCommands*> g_commands{nullptr};
}

IProjectCommands* GetProjectCommands()
{
    return g_commands.load();
}

void SetProjectCommands(IProjectCommands* commands)
{
    g_commands = commands;
}
