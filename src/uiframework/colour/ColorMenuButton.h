#pragma once
// A menu button for toolbars, menu bars and popup menus that shows its
// colour as a strip under its image and drops a colour popup (CColorPopup):
// a press on its arrow opens the popup, a press on the rest runs its command
// with the colour it shows. A colour chosen in the popup reaches every colour
// menu button and colour bar of the same command.
//
// The popup's document colours come from the application through
// documentColors (asked with the button's command when the popup opens).

#include "platform/core/WinTypes.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QList>

#include <functional>

class CUIFColorMenuButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CUIFColorMenuButton)
public:
    CUIFColorMenuButton();
    // A button of the command with the image and label; its popup shows the
    // 20 standard colours until SetColors gives others.
    CUIFColorMenuButton(UINT id, const QString& text, int image = -1);

    // Stores the colour (-1: automatic) and repaints; with notify, every
    // other colour menu button and colour bar of the command takes it too.
    virtual void SetColor(COLORREF color, BOOL notify = TRUE);
    COLORREF GetColor() const { return color; }
    // The colour dialog (the desktop's with systemColorDialog): 1 with the
    // result set when a colour was chosen, else 0.
    virtual int OpenColorDialog(COLORREF defaultColor, COLORREF& result);
    // Runs the desktop's (system) or the framework's colour dialog.
    static BOOL RunColorDialog(BOOL system, COLORREF defaultColor, COLORREF& result);

    void SetColors(const QList<COLORREF>& colors) { popupColors = colors; }
    void EnableAutomaticButton(const QString& label, COLORREF automatic, BOOL enable = TRUE);
    void EnableOtherButton(const QString& label, BOOL frameworkDialog = TRUE, BOOL enable = TRUE);
    void EnableDocumentColors(const QString& label, BOOL enable = TRUE);

    CUIFPopupMenu* CreatePopupMenu() override;
    // No colour popup opens while the toolbars are being customised.
    BOOL OpenPopupMenu() override;
    BOOL AllowsEmptyPopup() const override { return TRUE; }
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CUIFToolBar* bar) override;
    void CopyFrom(const CUIFToolbarButton& src) override;
    void Serialize(CUIFArchive& ar) override;
    // The strip the colour is shown in, for the rectangle the image was drawn in.
    QRect ColorStripRect(const QRect& imageRect, BOOL highlightedRaised) const;

    // The application's document colours for a command (none when unset).
    static std::function<QList<COLORREF>(UINT commandId)> documentColors;

    COLORREF color = COLORREF(-1);
    COLORREF automaticColor = 0;
    QList<COLORREF> popupColors;
    int columns = -1;
    int columnsDockedVertically = -1;
    int rowsDockedHorizontally = -1;
    BOOL showAutomatic = FALSE;
    BOOL showOther = FALSE;
    BOOL showDocumentColors = FALSE;
    QString automaticLabel, otherLabel, documentLabel;
    BOOL systemColorDialog = FALSE;
};
