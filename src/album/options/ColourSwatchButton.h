#pragma once
// A push button that shows a colour; a click asks for another colour through
// the prompt service and, when one is chosen, says so (colourPicked).

#include "platform/core/WinTypes.h"

#include <QPushButton>

class CColourSwatchButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColourSwatchButton(QWidget* parent = nullptr);
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    // Asks for a colour; TRUE (and the parent told) when one was chosen.
    BOOL PickColour();

signals:
    void colourPicked(COLORREF colour);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    COLORREF m_colour = 0;
};
