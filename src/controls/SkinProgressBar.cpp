#include "controls/SkinProgressBar.h"

#include "controls/DrawHelpers.h"
#include "controls/GdiHelpers.h"

#include <QPainter>

CSkinProgressBar::CSkinProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
}

void CSkinProgressBar::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
}

void CSkinProgressBar::GetRange(int& lower, int& upper) const
{
    lower = m_lower;
    upper = m_upper;
}

double CSkinProgressBar::Fraction() const
{
    // An empty range has nothing to show (and no division to make).
    if (m_lower >= m_upper)
        return 0.0;
    return double(m_pos - m_lower) / double(m_upper - m_lower);
}

int CSkinProgressBar::SetPos(int pos)
{
    const int previous = m_pos;
    m_pos = pos;
    const int filled = int(Fraction() * width());
    if (filled != m_lastWidth) {
        m_lastWidth = filled;
        repaint();
    }
    return previous;
}

void CSkinProgressBar::SetText(const QString& text)
{
    m_text = text;
    update();
}

void CSkinProgressBar::SetWindowText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CSkinProgressBar::SetShowText(BOOL show)
{
    m_showText = show;
    update();
}

void CSkinProgressBar::resizeEvent(QResizeEvent* event)
{
    QProgressBar::resizeEvent(event);
    m_lastWidth = -1;
}

void CSkinProgressBar::paintEvent(QPaintEvent*)
{
    if (m_lower >= m_upper)
        return;
    QPainter target(this);
    CBufferedDC buffer(&target, rect());
    QPainter& p = buffer.dc();
    const double fraction = Fraction();
    FillSolidRect(p, rect(), kFrameColour);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // A position beyond the bounds fills the inner part, never the frame.
    const int filled = qBound(0, int(inner.width() * fraction), inner.width());
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    const QRect back(inner.left() + filled, inner.top(), inner.width() - filled, inner.height());
    FillSolidRect(p, bar, m_barColour);
    FillSolidRect(p, back, m_backColour);
    if (!m_showText)
        return;
    const QString caption = m_text.isEmpty() ? QString::asprintf("%d%%", int(fraction * 100)) : m_text;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    p.setFont(font());
    p.save();
    p.setClipRect(bar);
    p.setPen(ToQColor(m_textOverBar));
    p.drawText(inner, flags, caption);
    p.restore();
    p.save();
    p.setClipRect(back);
    p.setPen(ToQColor(m_textOverBack));
    p.drawText(inner, flags, caption);
    p.restore();
}
