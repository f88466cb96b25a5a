// The capacity meter drawn into an image: the green part, the red limit line
// and the red overflow on the DVD and CD scales, and the scale labels.

#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "burning/view/capacity/CapacityMeter.h"
#include "controls/GdiHelpers.h"
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QSize kSize(404, 40); // W = 400
const QColor kRed(255, 0, 0);
const QColor kDvdGreen(0x3C, 0xA0, 0x32);
const QColor kCdGreen(0, 0xDE, 0);

struct Drawn {
    QImage image;
    CCapacityMeter::Layout layout;
    int y = 0; // a row through the bar
    QColor at(int x) const { return image.pixelColor(x, y); }
};

Drawn draw(int sizeMB, bool dvd, QSize size = kSize)
{
    CCapacityMeter meter;
    meter.SetUsage(sizeMB, dvd);
    Drawn d;
    d.image = meter.Render(size);
    d.layout = CCapacityMeter::Measure(QRect(QPoint(0, 0), size), sizeMB, dvd);
    d.y = d.layout.scale.top() + d.layout.scale.height() / 2;
    return d;
}

int countColour(const Drawn& d, const QColor& c, int from, int to)
{
    int n = 0;
    for (int x = from; x < to; ++x)
        n += d.at(x) == c;
    return n;
}

} // namespace

TEST(CapacityMeter, DvdAtTheLimitIsAllGreenEndingOnTheRedLine)
{
    const Drawn d = draw(4700, true);
    const int line = d.layout.limitX;
    EXPECT_EQ(line, 2 + 392); // round(400 x 4700 / 4800)
    EXPECT_EQ(d.at(line), kRed);
    EXPECT_EQ(d.at(line - 1), kDvdGreen);
    EXPECT_EQ(d.at(3), kDvdGreen);
    EXPECT_EQ(countColour(d, kDvdGreen, 3, line), line - 3);
    EXPECT_EQ(countColour(d, kRed, line + 1, kSize.width()), 0);
}

TEST(CapacityMeter, DvdOneMegabytePastTheLimitAddsRed)
{
    const Drawn d = draw(4701, true);
    const int line = d.layout.limitX;
    EXPECT_EQ(d.at(line - 1), kDvdGreen);
    EXPECT_GT(countColour(d, kRed, line + 1, kSize.width()), 0);
}

TEST(CapacityMeter, DvdBeyondTheScaleEndsTwoPixelsBeforeTheRightEnd)
{
    const Drawn d = draw(6000, true);
    const int right = d.layout.scale.left() + d.layout.scale.width();
    EXPECT_EQ(d.layout.redRight, right - 2);
    EXPECT_EQ(d.at(right - 3), kRed);
    EXPECT_NE(d.at(right - 2), kRed);
}

TEST(CapacityMeter, ZeroDrawsScaleAndLineWithoutBar)
{
    const Drawn d = draw(0, true);
    EXPECT_EQ(countColour(d, kDvdGreen, 0, kSize.width()), 0);
    EXPECT_EQ(d.at(d.layout.limitX), kRed);
    EXPECT_EQ(countColour(d, kRed, 0, kSize.width()), 1);
}

TEST(CapacityMeter, CdScale)
{
    const Drawn full = draw(740, false);
    const int line = full.layout.limitX;
    EXPECT_EQ(line, 2 + 370); // round(400 x 0.925)
    EXPECT_GT(countColour(full, kCdGreen, 0, kSize.width()), 300);
    EXPECT_EQ(countColour(full, kRed, line + 1, kSize.width()), 0);

    const Drawn over = draw(741, false);
    EXPECT_GT(countColour(over, kRed, line + 1, kSize.width()), 0);

    // 900 MB is drawn as 800 MB.
    const Drawn big = draw(900, false);
    const Drawn max = draw(800, false);
    EXPECT_EQ(big.image, max.image);
    EXPECT_EQ(big.layout.redRight, big.layout.scale.left() + 400 - 2);
}

TEST(CapacityMeter, LabelsDependOnTheWidth)
{
    // A meter 150 pixels wide (W = 146) labels only 0, 4 and 8: no ink where
    // the labels of 2 and 6 would stand.
    // The labels are drawn in black over skin colour 0: the skin is loaded.
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    ASSERT_NE(GetSkinColor(0), COLORREF(0));
    const QSize narrow(150, 40);
    const Drawn d = draw(0, true, narrow);
    const int step = int(146 / 8.0 + 0.5);
    auto inked = [&](int x0) {
        int n = 0;
        for (int y = d.layout.scale.bottom() + 8; y < narrow.height(); ++y) // below the ticks
            for (int x = x0; x < x0 + 8; ++x) // clear of the next label
                n += d.image.pixelColor(x, y) != ToQColor(GetSkinColor(0));
        return n;
    };
    EXPECT_GT(inked(2 + 0 * step + 2), 0);
    EXPECT_EQ(inked(2 + 2 * step + 2), 0);
    EXPECT_GT(inked(2 + 4 * step + 2), 0);
    EXPECT_EQ(inked(2 + 6 * step + 2), 0);
}

TEST(CapacityMeter, LabelsAreWholeAndApartAtEveryWidth)
{
    // The status bar's pane is about 20 pixels high; its width follows the
    // window. Every label lies whole inside the meter, in a font that fits
    // the room under the scale, and no two touch.
    for (const bool dvd : {true, false}) {
        for (int width = 60; width <= 700; width += 7) {
            for (const int height : {18, 20, 24, 40}) {
                const QRect client(0, 0, width, height);
                const QList<CCapacityMeter::Label> labels = CCapacityMeter::LabelLayout(client, dvd);
                ASSERT_FALSE(labels.isEmpty()) << width << "x" << height;
                const QFontMetrics fm(CCapacityMeter::LabelFont(client));
                for (int i = 0; i < labels.size(); ++i) {
                    const QRect r = labels[i].rect;
                    EXPECT_TRUE(client.contains(r)) << width << "x" << height << " " << labels[i].text.toStdString();
                    EXPECT_GE(r.width(), fm.horizontalAdvance(labels[i].text));
                    EXPECT_GE(r.height(), fm.ascent()) << width << "x" << height; // no letter cut in half
                    if (i > 0) {
                        EXPECT_GT(r.left(), labels[i - 1].rect.right()) << width << "x" << height;
                    }
                }
                // The full scale is always named.
                EXPECT_EQ(labels.last().text, dvd ? QStringLiteral("4.8 G") : QStringLiteral("800 M"));
            }
        }
    }
}

TEST(CapacityMeter, EachOutputHasItsScale)
{
    using S = CCapacityMeter::Scale;
    const S expected[] = {S::Dvd, S::Cd, S::Cd, S::BluRay, S::Files, S::Files};
    for (int type = 0; type < 6; ++type)
        EXPECT_EQ(CCapacityMeter::ScaleOfOutput(type), expected[type]) << type;
    EXPECT_EQ(CCapacityMeter::FullScaleMB(S::BluRay, 0), 25600);
    EXPECT_EQ(CCapacityMeter::LimitMB(S::BluRay), 25000);
    EXPECT_EQ(CCapacityMeter::LimitMB(S::Files), 0);
    // A files scale reaches just past the size in round steps.
    const struct {
        int size, full;
    } files[] = {{0, 800}, {800, 800}, {801, 1600}, {3000, 4000}, {30000, 40000}, {90000, 160000}};
    for (const auto& f : files)
        EXPECT_EQ(CCapacityMeter::FullScaleMB(S::Files, f.size), f.full) << f.size;
}

TEST(CapacityMeter, BluRaySetsTheSizeAgainstItsOwnLimit)
{
    // 20 GB is far past a DVD but fits a Blu-ray disc.
    CCapacityMeter meter;
    meter.SetUsage(20000, CCapacityMeter::Scale::BluRay);
    const QImage image = meter.Render(kSize);
    const auto layout = CCapacityMeter::Measure(QRect(QPoint(0, 0), kSize), 20000, CCapacityMeter::Scale::BluRay);
    const int y = layout.scale.top() + layout.scale.height() / 2;
    EXPECT_EQ(layout.limitX, 2 + 391); // round(400 x 25000 / 25600)
    EXPECT_EQ(image.pixelColor(layout.limitX, y), kRed);
    EXPECT_EQ(image.pixelColor(layout.greenRight - 1, y), kDvdGreen);
    EXPECT_EQ(layout.redRight, 0);
    EXPECT_EQ(CCapacityMeter::LabelLayout(QRect(QPoint(0, 0), kSize), CCapacityMeter::Scale::BluRay).last().text,
              QStringLiteral("25.6 G"));
    const auto over = CCapacityMeter::Measure(QRect(QPoint(0, 0), kSize), 26000, CCapacityMeter::Scale::BluRay);
    EXPECT_GT(over.redRight, over.redLeft);
}

TEST(CapacityMeter, FilesHaveNoLimitLineAndNoRed)
{
    CCapacityMeter meter;
    meter.SetUsage(30000, CCapacityMeter::Scale::Files);
    const QImage image = meter.Render(kSize);
    const auto layout = CCapacityMeter::Measure(QRect(QPoint(0, 0), kSize), 30000, CCapacityMeter::Scale::Files);
    const int y = layout.scale.top() + layout.scale.height() / 2;
    int red = 0;
    for (int x = 0; x < kSize.width(); ++x)
        red += image.pixelColor(x, y) == kRed;
    EXPECT_EQ(red, 0);
    EXPECT_EQ(layout.greenRight, 2 + 300); // 30 of 40 GB
    EXPECT_EQ(CCapacityMeter::LabelLayout(QRect(QPoint(0, 0), kSize), CCapacityMeter::Scale::Files, 30000).last().text,
              QStringLiteral("40 G"));
}

TEST(CapacityMeter, TheSizeStandsInTheToolTipAndAsAFigure)
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    CCapacityMeter meter;
    meter.SetUsage(1234, CCapacityMeter::Scale::Dvd);
    EXPECT_TRUE(meter.toolTip().contains(QStringLiteral("1.2 GB"))) << qPrintable(meter.toolTip());
    EXPECT_TRUE(meter.toolTip().contains(QStringLiteral("4.7 GB"))) << qPrintable(meter.toolTip());
    EXPECT_TRUE(meter.toolTip().contains(QStringLiteral("DVD")));
    meter.SetUsage(850, CCapacityMeter::Scale::Files);
    EXPECT_TRUE(meter.toolTip().contains(QStringLiteral("850 MB"))) << qPrintable(meter.toolTip());
    // The figure is ink in the empty part of the scale, clear of the bar.
    const QRect client(QPoint(0, 0), kSize);
    meter.SetUsage(1234, CCapacityMeter::Scale::Dvd);
    const QRect figure = CCapacityMeter::FigureRect(client, 1234, CCapacityMeter::Scale::Dvd);
    ASSERT_FALSE(figure.isEmpty());
    const auto layout = CCapacityMeter::Measure(client, 1234, CCapacityMeter::Scale::Dvd);
    EXPECT_GT(figure.left(), layout.greenRight);
    EXPECT_TRUE(layout.scale.contains(figure));
    const QImage image = meter.Render(kSize);
    int ink = 0;
    for (int y = figure.top(); y <= figure.bottom(); ++y)
        for (int x = figure.left(); x <= figure.right(); ++x)
            ink += image.pixelColor(x, y).lightness() < 160;
    EXPECT_GT(ink, 10);
    // A full bar leaves no room in the scale: the figure goes to the label
    // row, clear of the scale, left of the full-scale label.
    const QRect below = CCapacityMeter::FigureRect(client, 4700, CCapacityMeter::Scale::Dvd);
    ASSERT_FALSE(below.isEmpty());
    EXPECT_GT(below.top(), CCapacityMeter::Measure(client, 4700, CCapacityMeter::Scale::Dvd).scale.bottom());
    // So does the status bar's meter, 120 x 20, whose scale is too thin.
    const QRect bar(0, 0, 120, 20);
    const QRect small = CCapacityMeter::FigureRect(bar, 50, CCapacityMeter::Scale::Dvd);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_TRUE(bar.contains(small));
    const auto labels = CCapacityMeter::LabelLayout(bar, CCapacityMeter::Scale::Dvd);
    EXPECT_LT(small.right(), labels.last().rect.left());
    EXPECT_GT(small.left(), labels.first().rect.right());
}
