#include "controls/colour/ColorPickerButton.h"

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

CColorPickerButton::CColorPickerButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Pick(); });
}

void CColorPickerButton::SetColor(COLORREF colour)
{
    m_colour = colour;
    update();
}

BOOL CColorPickerButton::Pick()
{
    COLORREF c = m_colour;
    if (!qfu::Prompts().ChooseColor(window(), c, text()))
        return FALSE;
    SetColor(c);
    emit colorPicked(c);
    if (QWidget* parent = parentWidget())
        PostMessage(parent, WM_COLOR_PICKED, WPARAM(qfu::controlId(this)), LPARAM(c));
    return TRUE;
}

void CColorPickerButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString label = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    // The swatch on the left, the caption beside it.
    const int h = height() - 10;
    const QRect swatch(6, 5, std::max(10, h * 3 / 2), h);
    p.setPen(isEnabled() ? QColor(60, 60, 60) : QColor(160, 160, 160));
    p.setBrush(isEnabled() ? QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour))
                           : palette().color(QPalette::Button));
    p.drawRect(swatch);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect().adjusted(swatch.right() + 6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
}
