#include "controls/lists/BufferedListHint.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

QRect BufferedListHintRect(const QRect& client, const QSize& textSize)
{
    const int x = client.left() + (client.width() - textSize.width()) / 2;
    const int y = client.top() + client.height() / 2 - textSize.height() / 2;
    return QRect(QPoint(x, y), textSize);
}

void PaintBufferedListHint(QPainter& painter, const QRect& client, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFontMetrics fm(painter.font());
    // One pixel wider than the advance, so that the last glyph's overhang is not clipped.
    const QRect at = BufferedListHintRect(client, QSize(fm.horizontalAdvance(text) + 1, fm.height()));
    painter.save();
    painter.setPen(QColor::fromRgb(kBufferedListHintRgb));
    painter.drawText(at, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}
