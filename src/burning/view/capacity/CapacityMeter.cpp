#include "burning/view/capacity/CapacityMeter.h"

#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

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

void CCapacityMeter::SetUsage(int sizeMB, BOOL dvdScale)
{
    m_nSizeMB = sizeMB;
    m_bDvdScale = dvdScale ? 1 : 0;
    update();
    repaint();
}

CCapacityMeter::Layout CCapacityMeter::Measure(const QRect& client, int sizeMB, bool dvdScale)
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
    if (dvdScale) {
        l.limitX = left + roundHalf(wf * 4700 / 4800);
        const int s = std::min(sizeMB, 4800);
        if (s > 0 && s <= 4700) {
            l.greenLeft = left + 1;
            l.greenRight = left + roundHalf(wf * s / 4800);
        } else if (s > 4700) {
            l.greenLeft = left + 1;
            l.greenRight = l.limitX;
            l.redLeft = l.limitX;
            l.redRight = std::max(left + int(wf * s / 4800) - 2, l.limitX + kMinRedWidth);
        }
    } else {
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
    }
    return l;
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

QList<CCapacityMeter::Label> CCapacityMeter::LabelLayout(const QRect& client, bool dvd)
{
    const Layout l = Measure(client, 0, dvd);
    const int left = l.scale.left();
    const int right = l.scale.left() + l.scale.width();
    const int bottom = l.scale.top() + l.scale.height();
    const double wf = double(right - left);
    const int step = roundHalf(wf / 8);
    const int w = right - left;
    const int k = w > 320 ? 1 : (w > 160 ? 2 : 4);
    const QFontMetrics fm(LabelFont(client));
    const int height = std::min(fm.height(), client.top() + client.height() - (bottom + 1));
    QList<Label> labels;
    int lastRight = client.left() - 1000;
    for (int i = 0; i <= 8; i += 2) {
        if (i % k != 0)
            continue;
        QString text;
        if (dvd) {
            const int m = 600 * i;
            if (m >= 1000)
                text = QString::asprintf("%d.%d G", m / 1000, (m % 1000) / 100);
            else
                text = QString::asprintf(i == 0 ? "%d MB" : "%d M", m);
        } else {
            text = QString::asprintf(i == 0 ? "%d MB" : "%d M", 100 * i);
        }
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
    const bool dvd = m_bDvdScale != 0;
    FillSolidRect(p, client, GetSkinColor(0));
    const Layout l = Measure(client, m_nSizeMB, dvd);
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
    for (const Label& label : LabelLayout(client, dvd))
        p.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop, label.text);

    p.setPen(QPen(ToQColor(kRed), 1));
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
