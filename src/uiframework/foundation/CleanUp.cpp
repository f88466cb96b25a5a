#include "uiframework/foundation/CleanUp.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"

void CleanUpUILibrary()
{
    // Order: shared drawing state, menu-state cache, toolbar images, menu
    // glyphs, command images, cached accelerators, then the visual manager.
    // Each step leaves its holder usable: the next use fills it again.
    theGlobalState.CleanUp();
    // The menu-state cache, the toolbars' shared images, the command images
    // and the keyboard manager's cached accelerators join here as those
    // holders arrive. The image strips' shared drawing buffers go with the
    // toolbar images.
    CUIFImageStrip::CleanUp();
    CUIFMenuGlyphs::CleanUp();
    CUIFVisualManager::DestroyAutoManager(TRUE);
}
