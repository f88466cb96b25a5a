#pragma once
// A button that holds a colour and shows it as a swatch. A click asks the
// user for another colour (the prompt service's colour dialog); a colour
// picked becomes the button's and is posted to the parent as
// WM_COLOR_PICKED (wParam the colour, lParam the button's control id).

#include "platform/core/WinTypes.h"

#include <QPushButton>

class CColorPickerButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorPickerButton(QWidget* parent = nullptr);

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF colour);
    // The colour dialog's title.
    void SetDialogTitle(const QString& title) { m_title = title; }
    // What a click does, callable without a click.
    void PickColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_color = RGB(0xEC, 0xE9, 0xD8);
    QString m_title;
};
