#include "controls/HoverTipWnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QBitmap>
#include <QCursor>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTransform>

namespace {

constexpr int kIconGap = 5;

} // namespace

CHoverTipWnd::CHoverTipWnd(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_showDelay.setSingleShot(true);
    m_showDelay.setInterval(kDefaultShowDelay);
    connect(&m_showDelay, &QTimer::timeout, this, [this] { showBalloon(); });
    // While shown, the balloon goes when the mouse has left its anchor.
    m_check.setInterval(500);
    connect(&m_check, &QTimer::timeout, this, [this] {
        if (QCursor::pos() != m_anchor)
            HideTip();
    });
    qApp->installEventFilter(this);
}

CHoverTipWnd::~CHoverTipWnd()
{
    qApp->removeEventFilter(this);
}

void CHoverTipWnd::SetShowDelay(int ms)
{
    m_showDelay.setInterval(ms);
}

void CHoverTipWnd::AddTool(QWidget* widget, const QString& text, const QIcon& icon)
{
    if (!widget)
        return;
    if (text.isEmpty()) {
        m_tools.remove(widget);
        return;
    }
    if (!m_tools.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget] { m_tools.remove(widget); });
    m_tools.insert(widget, Tool{text, icon});
}

QString CHoverTipWnd::ToolText(QWidget* widget) const
{
    return m_tools.value(widget).text;
}

void CHoverTipWnd::ShowTip(const QString& text, const QPoint& at)
{
    m_anchor = at;
    m_text = text;
    m_showDelay.start(); // restarts a pending show
}

void CHoverTipWnd::HideTip()
{
    m_showDelay.stop();
    m_check.stop();
    hide();
}

QWidget* CHoverTipWnd::registeredAt(const QPoint& global) const
{
    // The registered widget under the point, or the one that holds the
    // child under it (a list's viewport belongs to its list).
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget())
        if (m_tools.contains(w))
            return w;
    return nullptr;
}

void CHoverTipWnd::mouseMovedTo(const QPoint& global)
{
    if (global == m_anchor)
        return;
    if (QWidget* w = registeredAt(global)) {
        const Tool& tool = m_tools[w];
        m_icon = tool.icon;
        ShowTip(tool.text, global);
        if (isVisible())
            hide(); // shows again at the new point after the delay
        return;
    }
    HideTip();
    m_anchor = QPoint(-1, -1);
}

bool CHoverTipWnd::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Seen at the window (widgets without mouse tracking get no moves);
        // a move reaches several receivers, and a repeated point changes
        // nothing.
        if (watched != this)
            mouseMovedTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        HideTip();
        break;
    default:
        break;
    }
    return false;
}

QSize CHoverTipWnd::boxSize() const
{
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, m_text);
    int w = text.width() + 2 * kMarginX, h = text.height() + 2 * kMarginY;
    if (!m_icon.isNull()) {
        const QSize icon = m_icon.actualSize(QSize(32, 32));
        w += icon.width() + kIconGap;
        h = std::max(h, icon.height());
    }
    return QSize(w, h);
}

QPainterPath CHoverTipWnd::BalloonPath(const QSize& box)
{
    return BalloonPath(box, BalloonPlacement::For(QPoint(0, 0), box, kPointer, QRect()));
}

QPainterPath CHoverTipWnd::BalloonPath(const QSize& box, const BalloonPlacement& place)
{
    const int w = box.width(), h = box.height();
    QPainterPath body;
    body.addRoundedRect(QRectF(0, 0, w, h), 6, 5);
    // Drawn below the box, its slanted side towards the box's middle; its
    // base 10 pixels inside the box, its tip the lift above the window's edge.
    const int tip = place.tipX, base = h - 10, slant = 25;
    QPainterPath pointer;
    pointer.moveTo(tip, base);
    pointer.lineTo(tip, h + kPointer - BalloonPlacement::kTipLift);
    pointer.lineTo(place.SlantsLeft() ? tip - slant : tip + slant, base);
    pointer.closeSubpath();
    const QPainterPath whole = body.united(pointer);
    if (place.pointerBelow)
        return whole;
    // On top: the balloon mirrored within its window.
    return QTransform(1, 0, 0, -1, 0, h + kPointer).map(whole);
}

void CHoverTipWnd::showBalloon()
{
    const QSize box = boxSize();
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_place = BalloonPlacement::For(m_anchor, box, kPointer, screen ? screen->availableGeometry() : QRect());
    resize(m_place.window.size());
    setMask(QRegion(BalloonPath(box, m_place).toFillPolygon().toPolygon()));
    move(m_place.window.topLeft());
    QWidget::show();
    raise();
    m_check.start();
}

void CHoverTipWnd::paintEvent(QPaintEvent*)
{
    const QSize box = boxSize();
    QPainter p(this);
    const QPainterPath path = BalloonPath(box, m_place);
    p.fillPath(path, palette().color(QPalette::ToolTipBase));
    p.setPen(QPen(palette().color(QPalette::Mid), 3));
    p.drawPath(path);
    p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    p.drawPath(path);
    // The box starts below the pointer when the pointer is on top.
    const int top = (m_place.pointerBelow ? 0 : kPointer) + kMarginY;
    int left = kMarginX;
    if (!m_icon.isNull()) {
        const QSize icon = m_icon.actualSize(QSize(32, 32));
        m_icon.paint(&p, QRect(QPoint(kMarginX, top), icon));
        left += icon.width() + kIconGap;
    }
    p.drawText(QRect(left, top, width() - left, box.height() - kMarginY), Qt::AlignLeft | Qt::AlignTop, m_text);
}
