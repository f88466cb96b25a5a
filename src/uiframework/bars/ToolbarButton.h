#pragma once
// A button of a framework toolbar: its command, style bits and rectangle. So
// far the looks use it as the button they draw a border or a drop-down button
// for; the bar behaviour (images, text, clicks, customisation) comes with the
// toolbars.

#include "uiframework/foundation/RuntimeClass.h"

#include <QRect>
#include <QString>

// Style and state bits of a button (nStyle).
constexpr UINT TBBS_SEPARATOR = 0x1;
constexpr UINT TBBS_CHECKBOX = 0x2;
constexpr UINT TBBS_CHECKED = 0x10000;
constexpr UINT TBBS_PRESSED = 0x20000;
constexpr UINT TBBS_DISABLED = 0x40000;
constexpr UINT TBBS_INDETERMINATE = 0x100000;

class CUIFToolbarButton : public CUIFObject {
    UIF_DECLARE_DYNCREATE(CUIFToolbarButton)
public:
    CUIFToolbarButton() = default;
    CUIFToolbarButton(UINT id, const QString& text)
        : nID(id)
        , strText(text)
    {
    }

    // TRUE while the button's popup menu is open (a plain button has none).
    virtual BOOL IsDroppedDown() const { return FALSE; }

    UINT nID = 0;
    UINT nStyle = 0;
    QString strText;
    QRect rect;
};
