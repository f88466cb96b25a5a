// The painter's pixel effects on a known picture. Every expected value is
// worked out here from the rules (channel arithmetic written out in the
// comments), not by the colour functions under test.

#include "uiframework/support/KnownColours.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/Painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 4 x 2 picture: a left half of (30, 60, 90) and a right half of the
// "transparent" magenta key, on a 32-bit image.
QImage Picture()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(QColor(30, 60, 90));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 255));
    return image;
}

class PainterEffects : public ::testing::Test {
protected:
    void SetUp() override { UseKnownColours(); }
};

TEST_F(PainterEffects, HighlightMovesAThirdTowardTheHighlightColourAndSkipsTheKey)
{
    QImage image = Picture();
    QPainter p(&image);
    EXPECT_TRUE(CUIFPainter(p).HighlightRect(image.rect(), -1, RGB(255, 0, 255)));
    p.end();
    // (255 + 2 x 30) / 3 = 105, (255 + 120) / 3 = 125, (255 + 180) / 3 = 145.
    EXPECT_EQ(Px(image, 0, 0), QColor(105, 125, 145));
    EXPECT_EQ(Px(image, 1, 1), QColor(105, 125, 145));
    EXPECT_EQ(Px(image, 3, 1), QColor(255, 0, 255));
}

TEST_F(PainterEffects, HighlightScalesBlendsAndRefusesAsTheRulesSay)
{
    struct Case {
        int percent;
        COLORREF blend;
        QColor expected;
    } cases[] = {
        // 30 x 1.5 + 0.5 = 45.5 -> 45; 60 -> 90.5 -> 90; 90 -> 135.5 -> 135.
        {150, COLORREF(-1), QColor(45, 90, 135)},
        // 30 x 0.5 + 0.5 = 15.5 -> 15; 30.5 -> 30; 45.5 -> 45.
        {50, COLORREF(-1), QColor(15, 30, 45)},
        // Toward (201, 100, 0) by half: 30 + round(171 / 2 = 85.5 -> 86) = 116;
        // 60 + 20 = 80; 90 + round(-45) = 45.
        {50, RGB(201, 100, 0), QColor(116, 80, 45)},
        // 100 % changes nothing.
        {100, COLORREF(-1), QColor(30, 60, 90)},
    };
    for (const Case& c : cases) {
        QImage image = Picture();
        QPainter p(&image);
        EXPECT_TRUE(CUIFPainter(p).HighlightRect(QRect(0, 0, 2, 2), c.percent, COLORREF(-1), 0, c.blend));
        p.end();
        EXPECT_EQ(Px(image, 1, 0), c.expected) << c.percent;
        EXPECT_EQ(Px(image, 2, 0), QColor(255, 0, 255)) << "outside the rectangle";
    }
    QImage image = Picture();
    QPainter p(&image);
    EXPECT_FALSE(CUIFPainter(p).HighlightRect(image.rect(), 150, COLORREF(-1), 0, RGB(0, 0, 0)));
}

TEST_F(PainterEffects, HighlightHonoursTheTranslationAndAToleranceAroundTheKey)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(250, 5, 250)); // within 10 of the key in every channel
    image.setPixelColor(1, 0, QColor(30, 60, 90));
    image.setPixelColor(2, 0, QColor(30, 60, 90));
    image.setPixelColor(3, 0, QColor(30, 60, 90));
    QPainter p(&image);
    p.translate(1, 0);
    // Device columns 1..2 (logical -1..0 is not asked): logical 0..1.
    EXPECT_TRUE(CUIFPainter(p).HighlightRect(QRect(-1, 0, 3, 1), 150, RGB(255, 0, 255), 10));
    p.end();
    EXPECT_EQ(Px(image, 0, 0), QColor(250, 5, 250));
    EXPECT_EQ(Px(image, 1, 0), QColor(45, 90, 135));
    EXPECT_EQ(Px(image, 3, 0), QColor(30, 60, 90));
}

TEST_F(PainterEffects, DesaturateGivesTheLightnessGreyThenMovesHalfWayToTheBlend)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(100, 60, 201));
    image.setPixelColor(1, 0, QColor(255, 0, 255));
    QPainter p(&image);
    EXPECT_TRUE(CUIFPainter(p).DesaturateRect(image.rect(), -1, RGB(255, 0, 255)));
    p.end();
    // Lightness (201 + 60) / 2 / 255 -> grey trunc(130.5) = 130; half-way to
    // white: 130 + (255 - 130) / 2 = 130 + 62 = 192.
    EXPECT_EQ(Px(image, 0, 0), QColor(192, 192, 192));
    EXPECT_EQ(Px(image, 1, 0), QColor(255, 0, 255));

    QImage scaled(1, 1, QImage::Format_ARGB32);
    scaled.setPixelColor(0, 0, QColor(100, 60, 201));
    QPainter q(&scaled);
    EXPECT_TRUE(CUIFPainter(q).DesaturateRect(scaled.rect(), 50));
    q.end();
    // 130 x 0.5 + 0.5 = 65.5 -> 65.
    EXPECT_EQ(Px(scaled, 0, 0), QColor(65, 65, 65));
}

TEST_F(PainterEffects, MirrorSwapsColumnsOrRows)
{
    QImage image = Picture();
    image.setPixelColor(0, 1, QColor(1, 2, 3));
    QImage across = image;
    QPainter p(&across);
    CUIFPainter(p).MirrorRect(across.rect(), TRUE);
    p.end();
    EXPECT_EQ(Px(across, 3, 1), QColor(1, 2, 3));
    EXPECT_EQ(Px(across, 0, 0), QColor(255, 0, 255));

    QImage down = image;
    QPainter q(&down);
    CUIFPainter(q).MirrorRect(down.rect(), FALSE);
    q.end();
    EXPECT_EQ(Px(down, 0, 0), QColor(1, 2, 3));
    EXPECT_EQ(Px(down, 0, 1), QColor(30, 60, 90));
}

TEST_F(PainterEffects, GradientBandsAndFlatParts)
{
    QImage image(64, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CUIFPainter(p).FillGradient(image.rect(), RGB(0, 0, 0), RGB(64, 128, 255), FALSE, 0, 0);
    p.end();
    // Band i (one column each): ((start << 6) + i x (end - start)) >> 6.
    EXPECT_EQ(Px(image, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(Px(image, 10, 1), QColor(10, 20, 39)); // 2550 >> 6 = 39
    EXPECT_EQ(Px(image, 63, 0), QColor(63, 126, 251)); // 16065 >> 6 = 251

    QImage flat(10, 10, QImage::Format_ARGB32);
    flat.fill(Qt::white);
    QPainter q(&flat);
    CUIFPainter(q).FillGradient(flat.rect(), RGB(255, 0, 0), RGB(0, 0, 255), TRUE, 60, 60);
    q.end();
    // Top 6 rows in the end colour, then 60 % of the 4 left (2 rows) in the
    // start colour at the bottom; the 2 rows between stay untouched.
    EXPECT_EQ(Px(flat, 0, 5), QColor(0, 0, 255));
    EXPECT_EQ(Px(flat, 0, 7), QColor(255, 255, 255));
    EXPECT_EQ(Px(flat, 0, 9), QColor(255, 0, 0));
}

TEST_F(PainterEffects, ShadowShadesRingsAndReplaysFromTheSavedStrips)
{
    auto canvas = [] {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(QColor(200, 200, 200));
        return image;
    };
    QImage first = canvas();
    QImage bottom, side;
    QPainter p(&first);
    EXPECT_TRUE(CUIFPainter(p).DrawShadow(QRect(0, 0, 10, 10), 2, 100, 50, &bottom, &side));
    p.end();
    // Step (50 - 100) / 2 = -25: the ring next to the area at 50 %, the
    // outer one at 75 %; 200 x 50 / 100 = 100, 200 x 75 / 100 = 150.
    EXPECT_EQ(Px(first, 10, 5), QColor(100, 100, 100));
    EXPECT_EQ(Px(first, 11, 5), QColor(150, 150, 150));
    EXPECT_EQ(Px(first, 15, 5), QColor(200, 200, 200));
    EXPECT_EQ(Px(first, 5, 5), QColor(200, 200, 200));
    ASSERT_FALSE(bottom.isNull());
    ASSERT_FALSE(side.isNull());

    // The second call draws the saved strips back, computing nothing: on a
    // white canvas the shades of the grey one appear.
    QImage second(20, 20, QImage::Format_ARGB32);
    second.fill(Qt::white);
    QPainter q(&second);
    EXPECT_TRUE(CUIFPainter(q).DrawShadow(QRect(0, 0, 10, 10), 2, 100, 50, &bottom, &side));
    q.end();
    EXPECT_EQ(Px(second, 10, 5), QColor(100, 100, 100));
    EXPECT_EQ(Px(second, 11, 5), QColor(150, 150, 150));
}

TEST_F(PainterEffects, EffectsNeedAnImageDevice)
{
    QImage image = Picture();
    QPainter p(&image);
    EXPECT_TRUE(CUIFPainter(p).HighlightRect(QRect(0, 0, 0, 5)));
    p.end();
    QPixmap pixmap(4, 4);
    QPainter q(&pixmap);
    EXPECT_FALSE(CUIFPainter(q).HighlightRect(QRect(0, 0, 4, 4), 150));
}

TEST_F(PainterEffects, OnAScreenOfFewColoursTheEffectsPaintTheHalftone)
{
    CUIFFakeEnvironment few;
    few.colorDepth = 8;
    {
        CUIFScopedEnvironment scope(few);
        theGlobalState.ReloadSystemColors();
        QImage image = Picture();
        QPainter p(&image);
        EXPECT_TRUE(CUIFPainter(p).HighlightRect(QRect(0, 0, 4, 2), 150, COLORREF(-1), 0, RGB(0, 0, 0)));
        p.end();
        // The 8 x 8 checker of face (192) and highlight (white), whatever the
        // arguments: even a refused blend draws it.
        EXPECT_EQ(Px(image, 0, 0), QColor(192, 192, 192));
        EXPECT_EQ(Px(image, 1, 0), QColor(255, 255, 255));
        EXPECT_EQ(Px(image, 3, 1), QColor(192, 192, 192));
    }
    theGlobalState.ReloadSystemColors();
    EXPECT_EQ(theGlobalState.bitsPerPixel, 32);
}

} // namespace
