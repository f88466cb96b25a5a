#include "controls/ColorPickerButton.h"

#include "controls/ColorPalette.h"
#include "controls/ColorPalettePopup.h"
#include "controls/GdiHelpers.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QPainter>

CColorPickerButton::CColorPickerButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { OpenPalette(); });
}

void CColorPickerButton::SetPickedColor(COLORREF colour)
{
    m_color = colour;
    update();
}

void CColorPickerButton::SetColor(COLORREF face)
{
    m_face = face;
}

CColorPalettePopup* CColorPickerButton::Palette() const
{
    return m_popup && m_popup->isVisible() ? m_popup.data() : nullptr;
}

void CColorPickerButton::OpenPalette()
{
    if (Palette())
        return;
    m_popup = new CColorPalettePopup(this);
    connect(m_popup, &CColorPalettePopup::chosen, this, [this](int cell) { picked(cell); });
    m_popup->Open();
}

void CColorPickerButton::picked(int cell)
{
    SetPickedColor(SharedColorPalette().Colour(cell));
    if (parentWidget())
        PostMessage(parentWidget(), WM_COLOR_PICKED, WPARAM(m_color), LPARAM(qfu::controlId(this)));
    emit colourPicked(m_color);
}

void CColorPickerButton::paintEvent(QPaintEvent*)
{
    // Drawn whole by the button; the rest of its area stays as the parent
    // painted it.
    QPainter p(this);
    const QColor grey(0x80, 0x80, 0x80);
    QRect r = rect(); // right and bottom exclusive, as the drawing below counts
    int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    if (isDown()) {
        p.setPen(grey);
        p.drawLine(left, bottom - 1, left, top);
        p.drawLine(left, top, right - 1, top);
        ++left, ++top, ++right, ++bottom;
    } else {
        p.setPen(grey);
        p.drawRect(left, top, right - 1 - left - 1, bottom - 1 - top - 1);
    }
    // Separator between the swatch and the arrow.
    p.setPen(Qt::white);
    p.drawLine(right - 10, top + 4, right - 10, bottom - 4);
    p.setPen(grey);
    p.drawLine(right - 11, top + 4, right - 11, bottom - 4);
    // The arrow, embossed grey when disabled.
    const bool enabled = isEnabled();
    const int y = bottom / 2;
    p.setPen(enabled ? QColor(Qt::black) : grey);
    p.drawLine(right - 4, y - 1, right - 9, y - 1);
    p.drawLine(right - 5, y, right - 8, y);
    p.drawPoint(right - 6, y + 1);
    if (!enabled) {
        p.setPen(Qt::white);
        p.drawPoint(right - 4, y - 1);
        p.drawPoint(right - 5, y);
        p.drawPoint(right - 6, y + 1);
    }
    if (enabled)
        p.fillRect(QRect(QPoint(left + 5, top + 4), QPoint(right - 15 - 1, bottom - 4 - 1)), ToQColor(m_color));
    if (hasFocus()) {
        p.setPen(Qt::black);
        for (int x = left + 3; x < right - 4; x += 2) {
            p.drawPoint(x, top + 3);
            p.drawPoint(x, bottom - 4);
        }
        for (int yy = top + 3; yy < bottom - 4; yy += 2) {
            p.drawPoint(left + 3, yy);
            p.drawPoint(right - 4, yy);
        }
    }
}
