#include "uiframework/bars/ToolbarButton.h"

UIF_IMPLEMENT_DYNCREATE(CUIFToolbarButton, CUIFObject)
