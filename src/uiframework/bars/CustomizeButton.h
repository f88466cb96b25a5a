#pragma once
// The chevron at the end of a toolbar. The bar's layout moves the buttons it
// has no room for into the chevron's hidden-button list; the chevron then
// shows its double-arrow mark and a click drops a popup menu listing exactly
// those buttons (a combo or edit box as an item named after its command),
// followed by the customise command when the bar has one. A bar with nothing
// hidden and no customise command collapses the chevron (it takes no room).

#include "uiframework/bars/ToolbarMenuButton.h"

#include <QList>

class CCustomizeButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    ~CCustomizeButton() override;

    void CopyFrom(const CUIFToolbarButton& src) override;
    QSize OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horizontal) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    BOOL OnClick(CUIFToolBar* bar, BOOL delay = FALSE) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HasHotBorder() const override { return FALSE; }
    BOOL IsCustomizable() const override { return FALSE; }
    BOOL OpensOnHover() const override { return FALSE; }
    CUIFPopupMenu* CreatePopupMenu() override;
    // The menu the popup shows: the hidden buttons (leading separators and
    // a trailing one left out), then a separator and the customise command.
    CUIFMenu BuildHiddenMenu() const;
    // The menu a click opens; a chevron of another kind gives its own.
    virtual CUIFMenu BuildChevronMenu() const { return BuildHiddenMenu(); }

    int customizeCommand = 0;          // 0 or less: no customise entry
    QString customizeText;
    BOOL collapsed = FALSE;            // nothing to list: no room taken
    QList<CUIFToolbarButton*> hiddenButtons; // the bar's buttons, not owned
    BOOL popupRightAligned = TRUE;
};
