#include "burning/view/capacity/CapacityMeter.h"

#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr COLORREF kFrameDark = 0x780000;
constexpr COLORREF kFrameDarker = 0x320000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kDvdGreen = 0x32A03C;
constexpr COLORREF kCdGreen = 0x00DE00;

// x + 0.5 cut toward zero.
int roundHalf(double x)
{
    return int(x + 0.5);
}

// An overflow of a single megabyte has to show: the red part reaches at
// least this far past the limit line, however narrow the meter is.
constexpr int kMinRedWidth = 3;

// Free pixels between two scale labels.
constexpr int kLabelGap = 4;

} // namespace

CCapacityMeter::CCapacityMeter(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CCapacityMeter"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCapacityMeter::Scale CCapacityMeter::ScaleOfOutput(int outputType)
{
    switch (outputType) {
    case 0: return Scale::Dvd;
    case 1:
    case 2: return Scale::Cd;
    case 3: return Scale::BluRay;
    default: return Scale::Files;
    }
}

int CCapacityMeter::FullScaleMB(Scale scale, int sizeMB)
{
    switch (scale) {
    case Scale::Dvd: return 4800;
    case Scale::Cd: return 800;
    case Scale::BluRay: return 25600;
    case Scale::Files: break;
    }
    // Eight steps of 1, 2 or 5 times a power of ten, the least that holds
    // the size (800 MB at least).
    for (qint64 power = 100; power < qint64(1) << 40; power *= 10)
        for (const int m : {1, 2, 5}) {
            const qint64 full = 8 * power * m;
            if (full >= 800 && full >= sizeMB)
                return int(std::min<qint64>(full, std::numeric_limits<int>::max()));
        }
    return std::numeric_limits<int>::max();
}

int CCapacityMeter::LimitMB(Scale scale)
{
    switch (scale) {
    case Scale::Dvd: return 4700;
    case Scale::Cd: return 740;
    case Scale::BluRay: return 25000;
    case Scale::Files: break;
    }
    return 0;
}

QString CCapacityMeter::SizeText(int sizeMB)
{
    const int mb = std::max(sizeMB, 0);
    if (mb < 1000)
        return QStringLiteral("%1 MB").arg(mb);
    return QStringLiteral("%1 GB").arg(QString::number(mb / 1000.0, 'f', 1));
}

QString CCapacityMeter::ToolTipText(int sizeMB, Scale scale)
{
    const int limit = LimitMB(scale);
    if (limit == 0)
        return LoadLangString(IDS_CAPACITY_SIZE).replace(QStringLiteral("%s"), SizeText(sizeMB));
    const QString disc = scale == Scale::Dvd ? QStringLiteral("DVD")
                         : scale == Scale::Cd ? QStringLiteral("CD")
                                              : QStringLiteral("Blu-ray");
    QString text = LoadLangString(IDS_CAPACITY_SIZE_OF_DISC);
    text.replace(text.indexOf(QStringLiteral("%s")), 2, SizeText(sizeMB));
    text.replace(text.indexOf(QStringLiteral("%s")), 2, SizeText(limit));
    text.replace(text.indexOf(QStringLiteral("%s")), 2, disc);
    return text;
}

void CCapacityMeter::SetUsage(int sizeMB, Scale scale)
{
    m_nSizeMB = sizeMB;
    m_scale = scale;
    setToolTip(ToolTipText(sizeMB, scale));
    update();
    repaint();
}

CCapacityMeter::Layout CCapacityMeter::Measure(const QRect& client, int sizeMB, Scale scale)
{
    Layout l;
    // Right and bottom edges exclusive, as the drawing code counts them.
    const int left = client.left() + 2;
    const int right = client.left() + client.width() - 2;
    const int top = client.top();
    const int bottom = client.top() + client.height() - 12;
    l.scale = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int w = right - left;
    const double wf = double(w);
    if (scale == Scale::Cd) {
        l.limitX = left + roundHalf(wf * 0.925);
        const int t = std::min(6 * std::max(sizeMB, 0), 4800);
        if (t > 0 && t <= 4440) {
            l.greenLeft = left + 1;
            l.greenRight = left + (w * t) / 4800;
        } else if (t > 4440) {
            l.greenLeft = left + 1;
            l.greenRight = left + (74 * w) / 80;
            l.redLeft = l.greenRight;
            l.redRight = std::max(left + (w * t) / 4800 - 2, l.greenRight + kMinRedWidth);
        }
        return l;
    }
    const double full = FullScaleMB(scale, sizeMB);
    const int limit = LimitMB(scale);
    const int s = int(std::min<double>(std::max(sizeMB, 0), full));
    if (limit == 0) {
        // No disc, no limit: all green, the line left out.
        l.limitX = -1;
        if (s > 0) {
            l.greenLeft = left + 1;
            l.greenRight = std::max(left + roundHalf(wf * s / full) - (s == int(full) ? 2 : 0), left + 2);
        }
        return l;
    }
    l.limitX = left + roundHalf(wf * limit / full);
    if (s > 0 && s <= limit) {
        l.greenLeft = left + 1;
        l.greenRight = left + roundHalf(wf * s / full);
    } else if (s > limit) {
        l.greenLeft = left + 1;
        l.greenRight = l.limitX;
        l.redLeft = l.limitX;
        l.redRight = std::max(left + int(wf * s / full) - 2, l.limitX + kMinRedWidth);
    }
    return l;
}

QRect CCapacityMeter::FigureRect(const QRect& client, int sizeMB, Scale scale)
{
    const Layout l = Measure(client, sizeMB, scale);
    const QFontMetrics fm(FigureFont(client));
    const int width = fm.horizontalAdvance(SizeText(sizeMB));
    const int height = std::min(fm.height(), l.scale.height() - 2);
    if (height >= fm.ascent()) {
        const int barEnd = std::max({l.scale.left(), l.greenRight, l.redRight}) + 2;
        const int end = l.scale.left() + l.scale.width() - 3;
        // Right-aligned before the limit line, else after it; never over the bar.
        const int ends[] = {l.limitX > barEnd ? l.limitX - 2 : -1, end};
        for (const int to : ends) {
            const int from = to == end ? std::max(barEnd, l.limitX + 2) : barEnd;
            if (to >= 0 && to - from >= width)
                return QRect(to - width, l.scale.top() + (l.scale.height() - height) / 2, width, height);
        }
    }
    // A scale too thin or too full for it (the status bar's): the figure
    // stands in the label row, just left of the full-scale label, whose
    // neighbours it replaces.
    const QList<Label> labels = LabelLayout(client, scale, sizeMB);
    if (labels.size() < 2)
        return {};
    const QRect last = labels.last().rect;
    const int right = last.left() - kLabelGap;
    const int left = labels.first().rect.right() + 1 + kLabelGap;
    if (right - left < width)
        return {};
    return QRect(right - width, last.top(), width, last.height());
}

QFont CCapacityMeter::FigureFont(const QRect& client)
{
    QFont font = LabelFont(client);
    font.setWeight(QFont::Bold);
    return font;
}

QFont CCapacityMeter::LabelFont(const QRect& client)
{
    // The labels stand in the rows under the scale's bottom line.
    const int room = client.height() - (Measure(client, 0, true).scale.bottom() + 2 - client.top());
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Light);
    font.setPixelSize(std::clamp(room - 1, 7, 14));
    return font;
}

QList<CCapacityMeter::Label> CCapacityMeter::LabelLayout(const QRect& client, Scale scale, int sizeMB)
{
    const Layout l = Measure(client, 0, scale);
    const int left = l.scale.left();
    const int right = l.scale.left() + l.scale.width();
    const int bottom = l.scale.top() + l.scale.height();
    const double wf = double(right - left);
    const int step = roundHalf(wf / 8);
    const int w = right - left;
    const int k = w > 320 ? 1 : (w > 160 ? 2 : 4);
    const QFontMetrics fm(LabelFont(client));
    const int height = std::min(fm.height(), client.top() + client.height() - (bottom + 1));
    const qint64 full = FullScaleMB(scale, sizeMB);
    QList<Label> labels;
    int lastRight = client.left() - 1000;
    for (int i = 0; i <= 8; i += 2) {
        if (i % k != 0)
            continue;
        QString text;
        const qint64 m = full * i / 8;
        if (i == 0)
            text = QStringLiteral("0 MB");
        else if (m >= 1000 && m % 1000 == 0 && m >= 10000)
            text = QStringLiteral("%1 G").arg(m / 1000);
        else if (m >= 1000)
            text = QString::asprintf("%lld.%lld G", m / 1000, (m % 1000) / 100);
        else
            text = QStringLiteral("%1 M").arg(m);
        const int width = fm.horizontalAdvance(text);
        // The last label ends at the scale's right end; the others start just
        // right of their tick.
        int x = i < 8 ? left + i * step + 2 : right - width;
        x = std::min(x, client.left() + client.width() - width);
        if (i < 8 && x < lastRight + kLabelGap)
            continue;
        labels.append({text, QRect(x, bottom + 1, width, height)});
        lastRight = x + width;
    }
    // The last label is the one that counts (the full scale): it stays, and a
    // label it would touch goes.
    if (labels.size() >= 2 && labels.last().rect.left() < labels[labels.size() - 2].rect.right() + 1 + kLabelGap)
        labels.removeAt(labels.size() - 2);
    return labels;
}

void CCapacityMeter::Draw(QPainter& p, const QRect& client) const
{
    // Every scale but the CD's is drawn as the DVD's.
    const bool dvd = m_scale != Scale::Cd;
    FillSolidRect(p, client, GetSkinColor(0));
    const Layout l = Measure(client, m_nSizeMB, m_scale);
    const QRect& s = l.scale;
    const int left = s.left();
    const int right = s.left() + s.width();
    const int top = s.top();
    const int bottom = s.top() + s.height();
    const int w = right - left;
    const double wf = double(w);

    FillSolidRect(p, s, dvd ? GetSkinColor(0) : GetSysColor(COLOR_BTNFACE));
    Draw3dRect(p, s, kFrameDark, kFrameDarker);
    DrawEdge(p, s, BDR_SUNKENOUTER, BF_RECT);

    p.setFont(LabelFont(client));
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(QPen(Qt::black, 1));
    p.setRenderHint(QPainter::Antialiasing, false);

    // A line from a to b without its end point, as the system draws lines.
    auto line = [&p](int x1, int y1, int x2, int y2) {
        if (x1 == x2)
            p.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
        else
            p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
    };
    line(left, bottom, right, bottom);

    const int step = roundHalf(wf / 8);
    for (int i = 0; i <= 8; ++i) {
        const int x = i < 8 ? left + i * step : right - 1;
        line(x, bottom, x, bottom + 6);
        if (i < 8) {
            const int mx = dvd ? left + i * step + step / 2 : i * step + roundHalf(left + wf / 8) / 2;
            line(mx, bottom, mx, bottom + 3);
        }
    }
    const QRect figure = FigureRect(client, m_nSizeMB, m_scale);
    for (const Label& label : LabelLayout(client, m_scale, m_nSizeMB))
        if (!label.rect.intersects(figure.adjusted(-kLabelGap, 0, kLabelGap, 0)))
            p.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop, label.text);
    if (!figure.isEmpty()) {
        p.save();
        p.setFont(FigureFont(client));
        p.drawText(figure, Qt::AlignLeft | Qt::AlignVCenter, SizeText(m_nSizeMB));
        p.restore();
    }

    p.setPen(QPen(ToQColor(kRed), 1));
    if (l.limitX >= 0)
        line(l.limitX, top, l.limitX, bottom);

    const int barTop = top + 1;
    const int barBottom = bottom - 1;
    if (l.greenRight > l.greenLeft)
        FillSolidRect(p, QRect(QPoint(l.greenLeft, barTop), QPoint(l.greenRight - 1, barBottom - 1)),
                      dvd ? kDvdGreen : kCdGreen);
    if (l.redRight > l.redLeft)
        FillSolidRect(p, QRect(QPoint(l.redLeft, barTop), QPoint(l.redRight - 1, barBottom - 1)), kRed);
}

QImage CCapacityMeter::Render(const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    Draw(p, QRect(QPoint(0, 0), size));
    return image;
}

void CCapacityMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Draw(p, rect());
}
