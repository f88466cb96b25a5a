#pragma once
// A toolbar button that hosts a combo box. A default-constructed button makes
// no window and its destruction touches none: the property grid draws its
// drop-down buttons through such a temporary button (the looks receive it as
// the button whose drop part they draw). The hosted combo box itself comes
// with the toolbars.

#include "uiframework/bars/ToolbarButton.h"

#include <QList>
#include <QStringList>

class CUIFToolbarComboBoxButton : public CUIFToolbarButton {
    UIF_DECLARE_DYNCREATE(CUIFToolbarComboBoxButton)
public:
    CUIFToolbarComboBoxButton() = default;

    // WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST
    DWORD comboStyle = 0x50200403u;
    QStringList items;
    QList<DWORD> itemData;
    int width = 150;
    int selected = -1;
    BOOL storeItems = TRUE;
    QString comboText;
    int dropHeight = 150;
};
