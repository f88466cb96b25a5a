#include "app/core/WindowRegistry.h"

CWindowRegistry* GetWindowRegistry()
{
    static CWindowRegistry registry;
    return &registry;
}
