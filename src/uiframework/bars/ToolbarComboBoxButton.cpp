#include "uiframework/bars/ToolbarComboBoxButton.h"

UIF_IMPLEMENT_DYNCREATE(CUIFToolbarComboBoxButton, CUIFToolbarButton)
