#pragma once
// The expand item a personalised popup menu ends with when it hid rarely
// used commands: a click (or resting on it for twice the menu delay, when
// "ShowAllMenusAfterDelay" is on) shows every command in place.

#include "uiframework/bars/ToolbarMenuButton.h"

class CUIFShowAllButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_DYNCREATE(CUIFShowAllButton)
public:
    CUIFShowAllButton() = default;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    BOOL OpensOnHover() const override { return TRUE; }
    BOOL OpenPopupMenu() override;
    // "Expand (Ctrl+Down)" in the framework's language.
    QString GetTooltipText() const override;
};
