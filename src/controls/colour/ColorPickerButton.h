#pragma once
// CColorPickerButton: a button that shows a colour swatch and lets the user
// choose another colour through the colour dialog (the prompt service). A
// pick posts WM_COLOR_PICKED (wParam the button's control id, lParam the
// colour) to the button's parent and emits colorPicked.

#include "platform/core/WinTypes.h"

#include <QPushButton>

class CColorPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorPickerButton(QWidget* parent = nullptr);

    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    // Opens the colour dialog; TRUE when a colour was chosen.
    BOOL Pick();

signals:
    void colorPicked(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0;
};
