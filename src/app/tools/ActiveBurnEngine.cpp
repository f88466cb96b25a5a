#include "app/tools/ActiveBurnEngine.h"

CBurnEngine* g_pActiveBurnEngine = nullptr;
