#pragma once
// The colour picker: an owner-drawn button with a colour swatch and a small
// drop arrow. A click opens the shared palette under it (CColorPalettePopup);
// a colour chosen there becomes the button's, is posted to the parent as
// WM_COLOR_PICKED (wParam the colour, lParam the button's control id) and
// signalled (colourPicked) for owners that sit deeper than the parent.

#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QPushButton>

class CColorPalettePopup;

class CColorPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorPickerButton(QWidget* parent = nullptr);

    // The colour shown in the swatch (black at first).
    COLORREF GetPickedColor() const { return m_color; }
    void SetPickedColor(COLORREF colour);
    // The face colour owners pass (their page's skin colour); nothing is
    // filled with it.
    void SetColor(COLORREF face);
    COLORREF GetFaceColor() const { return m_face; }

    // What a click does: the palette under the button.
    void OpenPalette();
    // The palette while it is open, else null.
    CColorPalettePopup* Palette() const;

signals:
    void colourPicked(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void picked(int cell);

    COLORREF m_color = 0;
    COLORREF m_face = 0xD8E9EC;
    QPointer<CColorPalettePopup> m_popup;
};
