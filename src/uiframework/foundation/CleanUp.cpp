#include "uiframework/foundation/CleanUp.h"

#include "uiframework/foundation/VisualManager.h"

void CleanUpUILibrary()
{
    // Order: shared drawing state, menu-state cache, toolbar images, menu
    // glyphs, command images, cached accelerators, then the visual manager.
    // Of these holders the library so far has only the visual manager.
    CUIFVisualManager::DestroyAutoManager(TRUE);
}
