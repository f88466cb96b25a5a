#include "burning/engines/ActiveBurnEngine.h"

CBurnEngine* g_pActiveBurnEngine = nullptr;
