#include "album/options/ColourSwatchButton.h"

#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"

#include <QPainter>
#include <QStyleOptionButton>

CColourSwatchButton::CColourSwatchButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { PickColour(); });
}

void CColourSwatchButton::SetColor(COLORREF colour)
{
    m_colour = colour;
    update();
}

BOOL CColourSwatchButton::PickColour()
{
    COLORREF c = m_colour;
    if (!qfu::Prompts().ChooseColor(this, c))
        return FALSE;
    SetColor(c);
    emit colourPicked(c);
    return TRUE;
}

void CColourSwatchButton::paintEvent(QPaintEvent* e)
{
    QPushButton::paintEvent(e);
    QPainter p(this);
    const QRect swatch = rect().adjusted(5, 4, -5, -4);
    p.fillRect(swatch, ToQColor(m_colour));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}
