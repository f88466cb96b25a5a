#include "controls/ColorPickerButton.h"

#include "controls/GdiHelpers.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CColorPickerButton::CColorPickerButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { PickColor(); });
}

void CColorPickerButton::SetColor(COLORREF colour)
{
    m_color = colour;
    update();
}

void CColorPickerButton::PickColor()
{
    COLORREF c = m_color;
    if (!qfu::Prompts().ChooseColor(this, c, m_title))
        return;
    SetColor(c);
    if (parentWidget())
        PostMessage(parentWidget(), WM_COLOR_PICKED, WPARAM(c), LPARAM(qfu::controlId(this)));
}

void CColorPickerButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The bevel only: the swatch is the button's face, its text is for
    // screen readers and would show through at the swatch's edges.
    QStyleOptionButton bevel;
    initStyleOption(&bevel);
    bevel.text.clear();
    bevel.icon = QIcon();
    QStylePainter(this).drawControl(QStyle::CE_PushButton, bevel);
    QPainter p(this);
    const QRect swatch = rect().adjusted(6, 6, -20, -6);
    p.fillRect(swatch, isEnabled() ? ToQColor(m_color) : QColor(0xD0, 0xD0, 0xD0));
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    // A small arrow: the button opens a choice.
    const int x = width() - 14, y = height() / 2 - 2;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(isEnabled() ? QColor(0x30, 0x30, 0x30) : QColor(0xA0, 0xA0, 0xA0));
    p.setPen(Qt::NoPen);
    const QPointF arrow[3] = {QPointF(x, y), QPointF(x + 8, y), QPointF(x + 4, y + 5)};
    p.drawPolygon(arrow, 3);
}
