#include "burning/engines/ActiveBurnEngine.h"

#include "platform/ui/PromptService.h"

#include <QtGlobal>

namespace {
CBurnEngine* g_active = nullptr;
}

CBurnEngine* GetActiveBurnEngine()
{
    Q_ASSERT(qfu::IsGuiThread());
    return g_active;
}

void SetActiveBurnEngine(CBurnEngine* engine)
{
    Q_ASSERT(qfu::IsGuiThread());
    g_active = engine;
}

void ReleaseActiveBurnEngine(const CBurnEngine* engine)
{
    if (g_active == engine)
        SetActiveBurnEngine(nullptr);
}
