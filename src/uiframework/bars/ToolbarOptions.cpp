#include "uiframework/bars/ToolbarOptions.h"

CUIFToolbarOptions& GetToolbarOptions()
{
    static CUIFToolbarOptions options;
    return options;
}
