#include "burning/view/capacity/CapacityMeter.h"

#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"

#include <QFont>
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

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setWeight(QFont::Light);
    font.setStyleHint(QFont::SansSerif);
    p.setFont(font);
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
    const int k = w > 320 ? 1 : (w > 160 ? 2 : 4);
    for (int i = 0; i <= 8; ++i) {
        const int x = i < 8 ? left + i * step : right - 1;
        line(x, bottom, x, bottom + 6);
        if (i % k == 0 && i % 2 == 0) {
            QString label;
            if (dvd) {
                const int m = 600 * i;
                if (m >= 1000)
                    label = QString::asprintf("%d.%d G", m / 1000, (m % 1000) / 100);
                else
                    label = QString::asprintf(i == 0 ? "%d MB" : "%d M", m);
            } else {
                label = QString::asprintf(i == 0 ? "%d MB" : "%d M", 100 * i);
            }
            const int lx = i < 8 ? left + i * step + 2 : left + int(wf) - (dvd ? 25 : 30);
            p.drawText(QRect(lx, bottom + 1, 200, 20), Qt::AlignLeft | Qt::AlignTop, label);
        }
        if (i < 8) {
            const int mx = dvd ? left + i * step + step / 2 : i * step + roundHalf(left + wf / 8) / 2;
            line(mx, bottom, mx, bottom + 3);
        }
    }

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
