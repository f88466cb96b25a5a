#include "controls/IconButton.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kLeftMargin = 4; // from the left edge to the icon
constexpr int kGap = 8;        // the caption's room starts this far in

// Halves as an arithmetic shift: an odd negative difference rounds down.
int half(int v)
{
    return v >> 1;
}

} // namespace

CIconButton::CIconButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
}

BOOL CIconButton::SetIcon(const QImage& icon, int cx, int cy)
{
    if (icon.isNull() || cx <= 0 || cy <= 0)
        return FALSE;
    m_icon = icon.size() == QSize(cx, cy) ? icon : icon.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_iconWidth = cx;
    m_iconHeight = cy;
    update();
    return TRUE;
}

QPoint CIconButton::IconPosition(const QSize& button, const QSize& icon, bool hasCaption)
{
    const int x = hasCaption ? kLeftMargin : half(button.width() - icon.width());
    return {x, half(button.height() - icon.height())};
}

QPoint CIconButton::CaptionPosition(const QSize& button, const QSize& icon, const QSize& text)
{
    int x = 0;
    if (!icon.isEmpty())
        x = kGap + half(std::max(0, button.width() - kGap - icon.width() - kLeftMargin - text.width())) + icon.width()
            + kLeftMargin;
    else
        x = half(button.width() - text.width());
    return {x, half(button.height() - text.height()) - 1};
}

QRect CIconButton::FocusRect(const QRect& item)
{
    const int m = std::min(item.width(), item.height());
    const int inset = m <= 15 ? m / 4 : 3;
    return item.adjusted(inset, inset, -inset, -inset);
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPoint pressed = isDown() ? QPoint(1, 1) : QPoint(0, 0);
    const QSize iconSize = m_icon.isNull() ? QSize() : QSize(m_iconWidth, m_iconHeight);
    const QString caption = text();
    if (!m_icon.isNull()) {
        // The style's disabled look stands for the system's embossing.
        const QIcon icon(QPixmap::fromImage(m_icon));
        const QPixmap shown = icon.pixmap(iconSize, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(QRect(IconPosition(size(), iconSize, !caption.isEmpty()) + pressed, iconSize), shown);
    }
    if (!caption.isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, caption);
        const QRect where(CaptionPosition(size(), iconSize, textSize) + pressed, textSize);
        style()->drawItemText(&p, where, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(), isEnabled(),
                              caption, QPalette::ButtonText);
    }
    if (isEnabled() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = FocusRect(rect());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
