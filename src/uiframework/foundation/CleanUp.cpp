#include "uiframework/foundation/CleanUp.h"

#include "uiframework/bars/MenuSounds.h"
#include "uiframework/bars/MenuStateCache.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/VisualManager.h"

void CleanUpUILibrary()
{
    // Order: shared drawing state, menu-state cache, toolbar images, menu
    // glyphs, command images, cached accelerators, then the visual manager.
    // The menu sound worker stops first (and for good) and the caches and
    // images go before the visual manager.
    PlayMenuSound(CUIFMenuSounds::kStop);
    GetMenuStateCache().CleanUp();
    GetCommandManager()->ClearAllCmdImages();
    CUIFKeyboardManager::FreeCachedTables();
    CUIFVisualManager::DestroyAutoManager(TRUE);
}
