#include "datamodel/Metafile.h"
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace {

// A picture's natural size in whole pixels, or empty for a size no clip art
// has: the numbers come from the file, and rounding a size beyond int's range
// (QSizeF::toSize) is undefined.
QSize pixelSizeOf(const QSizeF& size)
{
    constexpr double kMaxSide = 1 << 16;
    if (!(size.width() <= kMaxSide && size.height() <= kMaxSide))
        return QSize();
    return size.toSize();
}

QColor fromColorRef(quint32 c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// Bounds-checked little-endian reads of a record.
struct Reader {
    const QByteArray& data;
    qsizetype base;
    qsizetype size;
    bool ok = true;
    quint32 u32(qsizetype off)
    {
        if (off < 0 || off + 4 > size || base + off + 4 > data.size()) {
            ok = false;
            return 0;
        }
        return qFromLittleEndian<quint32>(data.constData() + base + off);
    }
    qint32 i32(qsizetype off) { return qint32(u32(off)); }
    quint16 u16(qsizetype off)
    {
        if (off < 0 || off + 2 > size || base + off + 2 > data.size()) {
            ok = false;
            return 0;
        }
        return qFromLittleEndian<quint16>(data.constData() + base + off);
    }
    qint16 i16(qsizetype off) { return qint16(u16(off)); }
};

// The drawing state both metafile kinds share: an object table of pens and
// brushes, the selected pen and brush, the fill rule, and the shapes so far.
struct Builder {
    struct Object {
        std::optional<QPen> pen;
        std::optional<QBrush> brush;
    };
    QList<std::optional<Object>> table;
    QPen pen{Qt::black};
    QBrush brush{Qt::white};
    Qt::FillRule rule = Qt::OddEvenFill;
    QList<CEMF::Shape> shapes;

    int add(const Object& o, int index = -1)
    {
        if (index < 0) {
            index = int(table.indexOf(std::nullopt));
            if (index < 0) {
                index = int(table.size());
                table.append(std::nullopt);
            }
        }
        if (index > 100000)
            return -1;
        while (table.size() <= index)
            table.append(std::nullopt);
        table[index] = o;
        return index;
    }
    void select(quint32 index)
    {
        if (index & 0x80000000u) {
            // Stock objects.
            switch (index & 0xff) {
            case 0: brush = QBrush(Qt::white); break;
            case 1: brush = QBrush(QColor(192, 192, 192)); break;
            case 2: brush = QBrush(QColor(128, 128, 128)); break;
            case 3: brush = QBrush(QColor(64, 64, 64)); break;
            case 4: brush = QBrush(Qt::black); break;
            case 5: brush = Qt::NoBrush; break;
            case 6: pen = QPen(Qt::white); break;
            case 7: pen = QPen(Qt::black); break;
            case 8: pen = Qt::NoPen; break;
            default: break;
            }
            return;
        }
        if (index >= quint32(table.size()) || !table.at(int(index)))
            return;
        const Object& o = *table.at(int(index));
        if (o.pen)
            pen = *o.pen;
        if (o.brush)
            brush = *o.brush;
    }
    void remove(quint32 index)
    {
        if (index < quint32(table.size()))
            table[int(index)] = std::nullopt;
    }
    void shape(QPainterPath path, bool filled)
    {
        path.setFillRule(rule);
        shapes.append({path, pen, filled ? brush : QBrush(Qt::NoBrush)});
    }
    static QPen makePen(quint32 style, int width, quint32 colour)
    {
        if ((style & 0xf) == 5)
            return QPen(Qt::NoPen);
        QPen p(fromColorRef(colour), std::max(0, width));
        p.setCosmetic(width <= 1);
        return p;
    }
    static QBrush makeBrush(quint32 style, quint32 colour)
    {
        if (style == 1)
            return QBrush(Qt::NoBrush);
        return QBrush(fromColorRef(colour));
    }
};

QPainterPath polyPath(const QList<QPointF>& points, bool close, bool bezier)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    if (bezier) {
        for (qsizetype i = 1; i + 2 < points.size(); i += 3)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
    } else {
        for (qsizetype i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);
    }
    if (close)
        path.closeSubpath();
    return path;
}

constexpr int kMaxPoints = 1 << 20;

} // namespace

bool CEMF::IsMetafilePath(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("emf") || ext == QLatin1String("wmf") || ext == QLatin1String("svg");
}

BOOL CEMF::Load(const QString& path)
{
    QFile f(path);
    if (!qfu::IsRegularFile(path) || !f.open(QIODevice::ReadOnly)) {
        *this = CEMF();
        return FALSE;
    }
    return LoadData(f.read(64 << 20), QFileInfo(path).suffix().toLower());
}

BOOL CEMF::LoadData(const QByteArray& data, const QString& kind)
{
    *this = CEMF();
    bool ok = false;
    if (kind == QLatin1String("svg")) {
        QSvgRenderer renderer(data);
        if (renderer.isValid()) {
            m_svg = data;
            const QRectF box = renderer.viewBoxF();
            m_size = box.isEmpty() ? renderer.defaultSize() : pixelSizeOf(box.size());
            m_window = QRectF(QPointF(0, 0), QSizeF(m_size));
            ok = !m_size.isEmpty();
        }
    } else if (kind == QLatin1String("emf")) {
        ok = readEmf(data);
    } else if (kind == QLatin1String("wmf")) {
        ok = readWmf(data);
    }
    if (!ok) {
        *this = CEMF();
        return FALSE;
    }
    m_valid = true;
    return TRUE;
}

BOOL CEMF::GetWidthHeight(int& width, int& height) const
{
    if (!m_valid || m_size.isEmpty())
        return FALSE;
    width = m_size.width();
    height = m_size.height();
    return TRUE;
}

void CEMF::Draw(QPainter& dc, const QRectF& target) const
{
    if (!m_valid || target.isEmpty())
        return;
    if (!m_svg.isEmpty()) {
        // A renderer per draw: loaders on several threads may draw one picture.
        QSvgRenderer renderer(m_svg);
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&dc, target);
        return;
    }
    if (m_window.isEmpty())
        return;
    dc.save();
    QTransform t;
    t.translate(target.left(), target.top());
    t.scale(target.width() / m_window.width(), target.height() / m_window.height());
    t.translate(-m_window.left(), -m_window.top());
    dc.setTransform(t, true);
    dc.setRenderHint(QPainter::Antialiasing);
    // A pen wider than twice the picture's diagonal already covers all of it;
    // the file's width (up to 2^31) would make the stroker work for seconds.
    const double widest = 2 * std::hypot(m_window.width(), m_window.height());
    for (const Shape& s : m_shapes) {
        QPen pen = s.pen;
        if (pen.widthF() > widest)
            pen.setWidthF(widest);
        dc.setPen(pen);
        dc.setBrush(s.brush);
        dc.drawPath(s.path);
    }
    dc.restore();
}

bool CEMF::readEmf(const QByteArray& data)
{
    if (data.size() < 88)
        return false;
    Reader head{data, 0, data.size()};
    if (head.u32(0) != 1 || head.u32(40) != 0x464D4520u)
        return false;
    // Inclusive bounds: one more than the right and bottom edges, counted in
    // floating point so that an edge of int's maximum does not overflow.
    const QRectF bounds(QPointF(head.i32(8), head.i32(12)), QPointF(head.i32(16) + 1.0, head.i32(20) + 1.0));
    Builder b;
    std::optional<QPointF> windowOrg;
    std::optional<QSizeF> windowExt;
    qsizetype pos = 0;
    while (pos + 8 <= data.size()) {
        Reader r{data, pos, 8};
        const quint32 type = r.u32(0);
        const quint32 size = r.u32(4);
        if (size < 8 || size % 4 != 0 || pos + qsizetype(size) > data.size())
            return false;
        r.size = size;
        auto points = [&](qsizetype countOff, qsizetype first, bool wide, qsizetype count) {
            QList<QPointF> pts;
            Q_UNUSED(countOff);
            if (count < 0 || count > kMaxPoints)
                return pts;
            for (qsizetype i = 0; i < count && r.ok; ++i)
                pts.append(wide ? QPointF(r.i32(first + i * 8), r.i32(first + i * 8 + 4))
                                : QPointF(r.i16(first + i * 4), r.i16(first + i * 4 + 2)));
            return r.ok ? pts : QList<QPointF>();
        };
        switch (type) {
        case 2: case 3: case 4: case 85: case 86: case 87: { // Bezier, polygon, polyline (32/16 bit)
            const bool wide = type < 85;
            const bool close = type == 3 || type == 86;
            const bool bezier = type == 2 || type == 85;
            const QList<QPointF> pts = points(24, 28, wide, qsizetype(r.u32(24)));
            if (!pts.isEmpty())
                b.shape(polyPath(pts, close, bezier), close);
            break;
        }
        case 7: case 8: case 90: case 91: { // poly-polyline, poly-polygon (32/16 bit)
            const bool wide = type < 90;
            const bool close = type == 8 || type == 91;
            const quint32 polys = r.u32(24);
            const quint32 total = r.u32(28);
            if (polys > 65536 || total > quint32(kMaxPoints))
                break;
            const QList<QPointF> pts = points(28, 32 + qsizetype(polys) * 4, wide, qsizetype(total));
            QPainterPath path;
            qsizetype at = 0;
            for (quint32 k = 0; k < polys && r.ok; ++k) {
                const qsizetype n = qsizetype(r.u32(32 + qsizetype(k) * 4));
                if (at + n > pts.size())
                    break;
                path.addPath(polyPath(pts.mid(at, n), close, false));
                at += n;
            }
            if (!path.isEmpty())
                b.shape(path, close);
            break;
        }
        case 42: case 43: { // ellipse, rectangle
            const QRectF rect(QPointF(r.i32(8), r.i32(12)), QPointF(r.i32(16), r.i32(20)));
            QPainterPath path;
            if (type == 42)
                path.addEllipse(rect.normalized());
            else
                path.addRect(rect.normalized());
            b.shape(path, true);
            break;
        }
        case 38: // create pen
            b.add({Builder::makePen(r.u32(12), r.i32(16), r.u32(24)), std::nullopt}, int(r.u32(8)));
            break;
        case 95: // extended pen
            b.add({Builder::makePen(r.u32(28), r.i32(32), r.u32(40)), std::nullopt}, int(r.u32(8)));
            break;
        case 39: // create brush
            b.add({std::nullopt, Builder::makeBrush(r.u32(12), r.u32(16))}, int(r.u32(8)));
            break;
        case 37: b.select(r.u32(8)); break;
        case 40: b.remove(r.u32(8)); break;
        case 19: b.rule = r.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case 9: windowExt = QSizeF(r.i32(8), r.i32(12)); break;
        case 10: windowOrg = QPointF(r.i32(8), r.i32(12)); break;
        default: break;
        }
        if (!r.ok)
            return false;
        pos += size;
        if (type == 14)
            break;
    }
    m_shapes = b.shapes;
    if (windowExt && windowExt->width() != 0 && windowExt->height() != 0)
        m_window = QRectF(windowOrg.value_or(QPointF()), *windowExt).normalized();
    else
        m_window = bounds.normalized();
    m_size = pixelSizeOf(bounds.normalized().size());
    if (m_size.isEmpty())
        m_size = pixelSizeOf(m_window.size());
    return !m_shapes.isEmpty() && !m_window.isEmpty() && !m_size.isEmpty();
}

bool CEMF::readWmf(const QByteArray& data)
{
    qsizetype pos = 0;
    std::optional<QRectF> placeable;
    if (data.size() >= 22 && qFromLittleEndian<quint32>(data.constData()) == 0x9AC6CDD7u) {
        Reader p{data, 0, 22};
        placeable = QRectF(QPointF(p.i16(6), p.i16(8)), QPointF(p.i16(10), p.i16(12))).normalized();
        pos = 22;
    }
    if (data.size() < pos + 18)
        return false;
    Reader head{data, pos, 18};
    const quint16 headerWords = head.u16(2);
    if ((head.u16(0) != 1 && head.u16(0) != 2) || headerWords != 9)
        return false;
    pos += 18;
    Builder b;
    std::optional<QPointF> windowOrg;
    std::optional<QSizeF> windowExt;
    while (pos + 6 <= data.size()) {
        Reader r{data, pos, 6};
        const qsizetype size = qsizetype(r.u32(0)) * 2;
        const quint16 fn = r.u16(4);
        if (fn == 0)
            break;
        if (size < 6 || pos + size > data.size())
            return false;
        r.size = size;
        auto pointsAt = [&](qsizetype first, qsizetype count) {
            QList<QPointF> pts;
            for (qsizetype i = 0; i < count && i < kMaxPoints && r.ok; ++i)
                pts.append(QPointF(r.i16(first + i * 4), r.i16(first + i * 4 + 2)));
            return r.ok ? pts : QList<QPointF>();
        };
        switch (fn) {
        case 0x020B: windowOrg = QPointF(r.i16(8), r.i16(6)); break;
        case 0x020C: windowExt = QSizeF(r.i16(8), r.i16(6)); break;
        case 0x0324: case 0x0325: {
            const bool close = fn == 0x0324;
            const QList<QPointF> pts = pointsAt(8, r.i16(6));
            if (!pts.isEmpty())
                b.shape(polyPath(pts, close, false), close);
            break;
        }
        case 0x0538: {
            const int polys = r.i16(6);
            QPainterPath path;
            qsizetype at = 8 + qsizetype(std::max(0, polys)) * 2;
            for (int k = 0; k < polys && r.ok; ++k) {
                const int n = r.i16(8 + k * 2);
                path.addPath(polyPath(pointsAt(at, n), true, false));
                at += qsizetype(std::max(0, n)) * 4;
            }
            if (!path.isEmpty())
                b.shape(path, true);
            break;
        }
        case 0x0418: case 0x041B: {
            const QRectF rect(QPointF(r.i16(12), r.i16(10)), QPointF(r.i16(8), r.i16(6)));
            QPainterPath path;
            if (fn == 0x0418)
                path.addEllipse(rect.normalized());
            else
                path.addRect(rect.normalized());
            b.shape(path, true);
            break;
        }
        case 0x02FA: b.add({Builder::makePen(r.u16(6), r.i16(8), r.u32(12)), std::nullopt}); break;
        case 0x02FC: b.add({std::nullopt, Builder::makeBrush(r.u16(6), r.u32(8))}); break;
        case 0x00F7: case 0x0142: case 0x01F9: case 0x02FB: case 0x06FF: b.add({}); break; // take a slot
        case 0x012D: b.select(r.u16(6)); break;
        case 0x01F0: b.remove(r.u16(6)); break;
        case 0x0106: b.rule = r.u16(6) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        default: break;
        }
        if (!r.ok)
            return false;
        pos += size;
    }
    m_shapes = b.shapes;
    if (windowExt && windowExt->width() != 0 && windowExt->height() != 0)
        m_window = QRectF(windowOrg.value_or(QPointF()), *windowExt).normalized();
    else if (placeable)
        m_window = *placeable;
    m_size = pixelSizeOf(m_window.size());
    if (placeable && !placeable->isEmpty())
        m_size = pixelSizeOf(placeable->size());
    return !m_shapes.isEmpty() && !m_window.isEmpty() && !m_size.isEmpty();
}
