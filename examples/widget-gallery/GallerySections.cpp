#include "GallerySections.h"

#include "GalleryStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

// The glyphs that exist (5 is unused).
constexpr int kGlyphs[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
constexpr int kGlyphCount = int(sizeof(kGlyphs) / sizeof(kGlyphs[0]));
constexpr int kColumns = 8;
constexpr int kCellW = 40;
constexpr int kCellH = 40;

} // namespace

GlyphTable::GlyphTable(QWidget* parent)
    : QWidget(parent)
{
}

QSize GlyphTable::sizeHint() const
{
    return QSize(kColumns * kCellW, ((kGlyphCount + kColumns - 1) / kColumns) * kCellH);
}

void GlyphTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillBarArea(&p, rect());
    const QFontMetrics fm(font());
    p.setPen(UIFColor(theGlobalState.buttonTextColor));
    for (int n = 0; n < kGlyphCount; ++n) {
        const int i = kGlyphs[n];
        const QRect cell((n % kColumns) * kCellW, (n / kColumns) * kCellH, kCellW, kCellH);
        const QRect box(cell.left() + (kCellW - 22) / 2, cell.top() + 2, 22, 22);
        // Glyphs in the selection text colour show on the selection colour.
        const bool selected = i == CUIFMenuGlyphs::kArrowRightSelected || i == CUIFMenuGlyphs::kArrowDownSelected ||
                              (i >= 29 && i <= 31);
        p.fillRect(box, selected ? theGlobalState.selectionBrush : theGlobalState.windowBrush);
        CUIFMenuGlyphs::DrawCentered(&p, i, box, QSize(18, 18));
        p.drawText(QRect(cell.left(), box.bottom() + 1, kCellW, fm.height()), Qt::AlignHCenter, QString::number(i));
    }
}

CaptionSample::CaptionSample(QWidget* parent)
    : QWidget(parent)
{
}

QSize CaptionSample::sizeHint() const
{
    const int row = QFontMetrics(font()).height() + 8;
    return QSize(320, 4 * (row + 6));
}

void CaptionSample::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillBarArea(&p, rect());
    const int row = QFontMetrics(font()).height() + 8;
    auto line = [&](int i) { return QRect(4, 4 + i * (row + 6), width() - 8, row); };

    const COLORREF active = look->OnDrawControlBarCaption(&p, this, TRUE, line(0), QRect());
    p.setPen(UIFColor(active));
    p.drawText(line(0).adjusted(6, 0, 0, 0), Qt::AlignVCenter, GalleryString(GalleryText::ActiveCaption));
    const COLORREF inactive = look->OnDrawControlBarCaption(&p, this, FALSE, line(1), QRect());
    p.setPen(UIFColor(inactive));
    p.drawText(line(1).adjusted(6, 0, 0, 0), Qt::AlignVCenter, GalleryString(GalleryText::InactiveCaption));
    look->OnDrawCaptionText(&p, 0, line(2), GalleryString(GalleryText::CaptionText));
    look->OnDrawTearOffCaption(&p, line(3).adjusted(0, row / 2 - 4, 0, -(row / 2 - 4)), TRUE);
}

QImage MakeSampleIcon(SampleImage kind)
{
    QImage image = MakeSampleImage(kind).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(192, 192, 192))
                image.setPixelColor(x, y, Qt::transparent);
    return image;
}

QImage MakeSampleImage(SampleImage kind, bool hot)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192)); // the key: left out when drawn
    QPainter p(&image);
    // No antialiasing: edge pixels blended with the key would show as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor dark(0, 0, 0);
    switch (kind) {
    case SampleImage::Page:
        p.fillRect(QRect(3, 1, 10, 14), hot ? QColor(255, 255, 200) : QColor(255, 255, 255));
        p.setPen(dark);
        p.drawRect(QRect(3, 1, 9, 13));
        for (int y = 4; y < 13; y += 2)
            p.drawLine(5, y, 10, y);
        break;
    case SampleImage::Gear:
        p.setBrush(hot ? QColor(90, 140, 255) : QColor(40, 90, 200));
        p.setPen(dark);
        p.drawEllipse(QRect(2, 2, 11, 11));
        p.setBrush(QColor(192, 192, 192));
        p.drawEllipse(QRect(6, 6, 3, 3));
        break;
    case SampleImage::Star: {
        QPainterPath star;
        star.moveTo(8, 1);
        star.lineTo(10, 6);
        star.lineTo(15, 6);
        star.lineTo(11, 9);
        star.lineTo(13, 14);
        star.lineTo(8, 11);
        star.lineTo(3, 14);
        star.lineTo(5, 9);
        star.lineTo(1, 6);
        star.lineTo(6, 6);
        star.closeSubpath();
        p.setPen(QColor(120, 80, 0));
        p.setBrush(hot ? QColor(255, 230, 60) : QColor(230, 180, 0));
        p.drawPath(star);
        break;
    }
    case SampleImage::Circle:
        p.setPen(dark);
        p.setBrush(hot ? QColor(255, 90, 90) : QColor(200, 30, 30));
        p.drawEllipse(QRect(3, 3, 9, 9));
        break;
    case SampleImage::Square:
        p.setPen(dark);
        p.setBrush(hot ? QColor(90, 220, 90) : QColor(30, 150, 30));
        p.drawRect(QRect(3, 3, 9, 9));
        break;
    case SampleImage::Triangle: {
        const QPoint points[3] = {QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)};
        p.setPen(dark);
        p.setBrush(hot ? QColor(200, 120, 255) : QColor(130, 50, 200));
        p.drawPolygon(points, 3);
        break;
    }
    }
    return image;
}

QImage MakeBackgroundTile()
{
    QImage tile(24, 24, QImage::Format_RGB32);
    tile.fill(QColor(236, 240, 248));
    QPainter p(&tile);
    p.fillRect(QRect(0, 0, 12, 12), QColor(226, 232, 244));
    p.fillRect(QRect(12, 12, 12, 12), QColor(226, 232, 244));
    return tile;
}
