#include "controls/preview/PreviewControl.h"

#include "platform/messages/Messages.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kKey = 30;    // a key's size
constexpr int kGap = 6;
constexpr int kMargin = 8;

} // namespace

CPreviewControl::CPreviewControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFixedSize(sizeHint());
    for (bool& e : m_enabled)
        e = true;
}

QSize CPreviewControl::sizeHint() const
{
    // Row 1: four arrows, OK, Menu, Play, Stop; row 2: keys 1 to 9 and the time.
    const int row1 = 8 * kKey + 7 * kGap + 2 * kGap;
    const int row2 = 9 * kKey + 8 * kGap;
    return QSize(2 * kMargin + std::max(row1 + 110, row2), 2 * kMargin + 2 * kKey + kGap);
}

QRect CPreviewControl::ButtonRect(int code) const
{
    if (code < kFirstCode || code > kLastCode)
        return {};
    if (code <= 8) {
        int x = kMargin + (code - 1) * (kKey + kGap);
        if (code >= 5)
            x += kGap;
        if (code >= 6)
            x += kGap;
        return QRect(x, kMargin, kKey, kKey);
    }
    return QRect(kMargin + (code - 9) * (kKey + kGap), kMargin + kKey + kGap, kKey, kKey);
}

void CPreviewControl::SetNotifyMessage(QObject* target, UINT message)
{
    m_target = target;
    m_message = message;
}

void CPreviewControl::SetTips(const QStringList& tips)
{
    m_tips = tips;
}

void CPreviewControl::EnableAllButtons(BOOL redraw)
{
    for (bool& e : m_enabled)
        e = true;
    if (redraw)
        update();
}

void CPreviewControl::DisableAllButtons(BOOL redraw)
{
    for (bool& e : m_enabled)
        e = false;
    if (redraw)
        update();
}

void CPreviewControl::EnableButton(int code, BOOL redraw)
{
    if (code >= kFirstCode && code <= kLastCode)
        m_enabled[code] = true;
    if (redraw)
        update();
}

void CPreviewControl::DisableButton(int code, BOOL redraw)
{
    if (code >= kFirstCode && code <= kLastCode)
        m_enabled[code] = false;
    if (redraw)
        update();
}

BOOL CPreviewControl::IsButtonEnabled(int code) const
{
    return code >= kFirstCode && code <= kLastCode && m_enabled[code] ? TRUE : FALSE;
}

void CPreviewControl::ShowPlayTime(const QString& text)
{
    m_time = text;
    update();
}

int CPreviewControl::codeAt(const QPoint& p) const
{
    for (int c = kFirstCode; c <= kLastCode; ++c)
        if (ButtonRect(c).contains(p))
            return c;
    return 0;
}

bool CPreviewControl::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const int code = codeAt(help->pos());
        if (code > 0 && code - 1 < m_tips.size())
            QToolTip::showText(help->globalPos(), m_tips[code - 1], this, ButtonRect(code));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

void CPreviewControl::mousePressEvent(QMouseEvent* e)
{
    const int code = codeAt(e->position().toPoint());
    m_pressed = code > 0 && m_enabled[code] ? code : 0;
    update();
}

void CPreviewControl::mouseReleaseEvent(QMouseEvent* e)
{
    const int code = codeAt(e->position().toPoint());
    const int pressed = m_pressed;
    m_pressed = 0;
    update();
    if (pressed > 0 && code == pressed && m_enabled[code] && m_target)
        SendMessage(m_target, m_message, WPARAM(code), 0);
}

void CPreviewControl::mouseMoveEvent(QMouseEvent* e)
{
    const int code = codeAt(e->position().toPoint());
    if (code != m_hot) {
        m_hot = code;
        update();
    }
}

void CPreviewControl::leaveEvent(QEvent*)
{
    m_hot = 0;
    update();
}

void CPreviewControl::paintKey(QPainter& p, int code) const
{
    const QRectF r = QRectF(ButtonRect(code)).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool on = m_enabled[code];
    QColor face = on ? QColor(0x3C, 0x4A, 0x5C) : QColor(0xB8, 0xBE, 0xC6);
    if (on && code == m_hot)
        face = face.lighter(130);
    if (on && code == m_pressed)
        face = QColor(0x1E, 0x6F, 0xD0);
    p.setPen(QPen(face.darker(140), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 7, 7);
    const QColor ink = on ? QColor(255, 255, 255) : QColor(0xEE, 0xF0, 0xF3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QPointF c = r.center();
    auto triangle = [&p, c](double angle) {
        QPainterPath t;
        const double s = 7;
        t.moveTo(s, 0);
        t.lineTo(-s * 0.7, -s);
        t.lineTo(-s * 0.7, s);
        t.closeSubpath();
        p.save();
        p.translate(c);
        p.rotate(angle);
        p.drawPath(t);
        p.restore();
    };
    switch (code) {
    case 1: triangle(180); break;
    case 2: triangle(0); break;
    case 3: triangle(270); break;
    case 4: triangle(90); break;
    case 7: triangle(0); break;
    case 8: p.drawRect(QRectF(c.x() - 6, c.y() - 6, 12, 12)); break;
    default: {
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(code == 6 ? 9 : 13);
        p.setFont(f);
        p.setPen(ink);
        const QString text = code == 5 ? QStringLiteral("OK") : code == 6 ? QStringLiteral("MENU")
                                                                          : QString::number(code - 8);
        p.drawText(r, Qt::AlignCenter, text);
    }
    }
}

void CPreviewControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xC4, 0xCC, 0xD6));
    p.setBrush(QColor(0xE9, 0xEE, 0xF4));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    for (int c = kFirstCode; c <= kLastCode; ++c)
        paintKey(p, c);
    // The play time, right of the first row.
    const QRect stop = ButtonRect(8);
    const QRect time(stop.right() + 2 * kGap, kMargin, width() - stop.right() - 2 * kGap - kMargin, kKey);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x18, 0x22));
    p.drawRoundedRect(time, 5, 5);
    QFont f = font();
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(0x7D, 0xFF, 0xB0));
    p.drawText(time, Qt::AlignCenter, m_time);
}
