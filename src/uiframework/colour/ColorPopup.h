#pragma once
// A popup menu whose content is a colour bar instead of a menu bar, opened
// by a colour menu button or a colour push button. Every popup operation
// (placement, keys, closing) works on the colour bar; torn off (from a
// colour menu button marked for tearing off) it becomes a floating colour
// toolbar running the button's command.

#include "uiframework/colour/ColorBar.h"
#include "uiframework/bars/PopupMenu.h"

class CColorPopup : public CUIFPopupMenu {
    Q_OBJECT
public:
    // The colour bar's content (see CUIFColorBar's popup constructor).
    CColorPopup(const QList<COLORREF>& colors, COLORREF selected, const QString& automaticText,
                const QString& otherText, const QString& documentCaption, const QList<COLORREF>& documentColors,
                int columns, int rowsDockedHorizontally, int columnsDockedVertically, COLORREF automaticColor,
                UINT commandId, CUIFColorButton* parentButton = nullptr);
    ~CColorPopup() override;

    CUIFColorBar* GetColorBar() const { return m_colorBar; }
    BOOL openInCustomizeMode = FALSE;

protected:
    CUIFPopupMenuBar* CreateMenuBar() override;
    void FillMenuBar() override;
    CUIFToolBar* CreateTearOffBar(QWidget* host) override;

private:
    CUIFColorBar* m_colorBar;
};
