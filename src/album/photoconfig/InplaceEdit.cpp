#include "album/photoconfig/InplaceEdit.h"

#include "platform/ui/ControlIds.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

CInplaceEdit::CInplaceEdit(const QFont& font, QWidget* parent) : QPlainTextEdit(parent), m_font(font)
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    document()->setDocumentMargin(0);
    setFont(font);
    connect(this, &QPlainTextEdit::textChanged, this, &CInplaceEdit::FitToText);
}

void CInplaceEdit::SetTextColor(COLORREF colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    setPalette(p);
}

void CInplaceEdit::SetEditFont(const QFont& font)
{
    m_font = font;
    setFont(font);
    FitToText();
}

void CInplaceEdit::DrawFrame(QPainter& dc) const
{
    QRect r = m_frame;
    if (parentWidget())
        r = r.intersected(parentWidget()->rect().adjusted(2, 2, -2, -2));
    dc.save();
    dc.setPen(QPen(QColor(255, 255, 0), 1, Qt::DotLine));
    dc.setBrush(Qt::NoBrush);
    dc.drawLine(r.topLeft(), r.bottomLeft());
    dc.drawLine(r.bottomLeft(), r.bottomRight());
    dc.drawLine(r.bottomRight(), r.topRight());
    dc.drawLine(r.topRight(), r.topLeft());
    dc.restore();
}

void CInplaceEdit::FitToText()
{
    if (parentWidget())
        parentWidget()->update();
    const QFontMetrics fm(m_font);
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& line : lines)
        w = std::max(w, fm.horizontalAdvance(line));
    int h = fm.lineSpacing() * int(lines.size());
    const QSize a(fm.horizontalAdvance(QStringLiteral("A")), fm.lineSpacing());
    if (w < a.width() || h < a.height()) {
        w = a.width();
        h = a.height();
    }
    const QPoint tl = pos();
    m_frame = QRect(QPoint(tl.x() + 2, tl.y() - 1), QPoint(tl.x() + w + a.width(), tl.y() + h + 1));
    resize(width(), h + 2);
}

void CInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (onEscape)
            onEscape();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & Qt::ShiftModifier)) {
        if (onEnter)
            onEnter();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}
