#include "uiframework/workspace/CleanUp.h"

#include "uiframework/bars/MenuSounds.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"

void CleanUpUILibrary()
{
    // Order: shared drawing state (with the menu sound worker), menu-state
    // cache, toolbar images, menu glyphs, command images, cached
    // accelerators, then the visual manager. The menu sound worker stops for
    // good; every other holder stays usable and fills itself again on its
    // next use.
    PlayMenuSound(CUIFMenuSounds::kStop);
    theGlobalState.CleanUp();
    GetMenuStateCache().CleanUp();
    // The image strips' shared drawing buffers go with the toolbar images.
    CUIFToolBar::CleanUpImages();
    CUIFImageStrip::CleanUp();
    CUIFMenuGlyphs::CleanUp();
    GetCommandManager()->ClearAllCmdImages();
    CUIFKeyboardManager::FreeCachedTables();
    CUIFVisualManager::DestroyAutoManager(TRUE);
}
