// The image strip: counting and adding cells, right-to-left cells, shared
// aliases, saving, and what Draw puts on a known background for the plain,
// disabled, shadow and scaled forms. Expected pixels are worked out from the
// known desktop colours (KnownColours.h).

#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/support/KnownColours.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor kKey(192, 192, 192);     // light grey: the key of images without alpha
const QColor kInk(100, 60, 201);      // a colour that maps to nothing
const QColor kCanvas(10, 200, 10);    // what lies under the drawn cell

// A 16 x 15 cell: the key colour with a 4 x 4 ink square at (4, 4).
QImage InkCell(QImage::Format format = QImage::Format_RGB32)
{
    QImage cell(16, 15, QImage::Format_RGB32);
    cell.fill(kKey);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            cell.setPixelColor(x, y, kInk);
    return cell.convertToFormat(format);
}

QImage Canvas(int w = 40, int h = 40)
{
    QImage canvas(w, h, QImage::Format_ARGB32);
    canvas.fill(kCanvas);
    return canvas;
}

QImage DrawOnce(CUIFImageStrip& strip, BOOL disabled, BOOL shadow, QSize size = QSize())
{
    QImage canvas = Canvas();
    QPainter p(&canvas);
    StripDrawContext ctx;
    EXPECT_TRUE(strip.BeginDraw(ctx, size.width(), size.height()));
    EXPECT_TRUE(strip.Draw(&p, 0, 0, 0, FALSE, disabled, FALSE, shadow));
    strip.EndDraw(ctx);
    return canvas;
}

class ImageStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        CUIFVisualManager::SetDefaultManager(nullptr); // the classic look
    }
    void TearDown() override
    {
        CUIFImageStrip::SetRightToLeft(FALSE);
        CUIFVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_F(ImageStrip, CountsCellsAndRefusesIndexesOutsideThem)
{
    CUIFImageStrip strip;
    EXPECT_EQ(strip.AddImage(QImage(32, 15, QImage::Format_RGB32)), 1); // the index of the last image
    EXPECT_EQ(strip.AddImage(QImage(16, 15, QImage::Format_RGB32)), 2);
    EXPECT_EQ(strip.GetCount(), 3);
    QImage canvas = Canvas();
    QPainter p(&canvas);
    StripDrawContext ctx;
    ASSERT_TRUE(strip.BeginDraw(ctx));
    EXPECT_FALSE(strip.Draw(&p, 0, 0, 3));
    EXPECT_TRUE(strip.Draw(&p, 0, 0, 2));
    strip.EndDraw(ctx);
}

TEST_F(ImageStrip, PlainCellsDropTheKeyColour)
{
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(InkCell(), TRUE);
    const QImage canvas = DrawOnce(strip, FALSE, FALSE);
    EXPECT_EQ(Px(canvas, 5, 5), kInk);
    EXPECT_EQ(Px(canvas, 1, 1), kCanvas);
    EXPECT_EQ(strip.GetLastDrawnRect(), QRect()); // cleared by EndDraw
}

TEST_F(ImageStrip, DisabledDeepImagesAreGreyedTowardTheHighlight)
{
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(InkCell(), TRUE);
    ASSERT_EQ(strip.GetBitsPerPixel(), 24);
    const QImage canvas = DrawOnce(strip, TRUE, FALSE);
    // (100, 60, 201): lightness grey 130, half-way to white 192.
    EXPECT_EQ(Px(canvas, 5, 5), QColor(192, 192, 192));
    EXPECT_EQ(Px(canvas, 1, 1), kCanvas);
}

TEST_F(ImageStrip, DisabledFewColourImagesAreEmbossedInTheClassicLook)
{
    QImage few = InkCell(QImage::Format_Indexed8);
    few.setColorCount(16);
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(few, TRUE);
    ASSERT_EQ(strip.GetBitsPerPixel(), 4);
    const QImage canvas = DrawOnce(strip, TRUE, FALSE);
    // The ink square in the shadow colour (128 grey), its highlight copy
    // one pixel right and down showing white past it.
    EXPECT_EQ(Px(canvas, 5, 5), QColor(128, 128, 128));
    EXPECT_EQ(Px(canvas, 8, 8), QColor(255, 255, 255));
    EXPECT_EQ(Px(canvas, 1, 1), kCanvas);
}

TEST_F(ImageStrip, ShadowImagesAreTheToolbarHighlightAtTwoThirds)
{
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(InkCell(), TRUE);
    EXPECT_FALSE(strip.HasShadowImage());
    ASSERT_TRUE(strip.BuildShadedImage(TRUE));
    const QImage canvas = DrawOnce(strip, FALSE, TRUE);
    // The classic look's toolbar highlight is the bar face (192): 192 x 67 / 100 = 128.
    EXPECT_EQ(Px(canvas, 5, 5), QColor(128, 128, 128));
    EXPECT_EQ(Px(canvas, 1, 1), kCanvas);
}

TEST_F(ImageStrip, TheOfficeLookPreparesShadowsWhenAPassStarts)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFVisualManagerXP));
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(InkCell(), TRUE);
    StripDrawContext ctx;
    ASSERT_TRUE(strip.BeginDraw(ctx));
    strip.EndDraw(ctx);
    EXPECT_TRUE(strip.HasShadowImage());
}

TEST_F(ImageStrip, ScaledCellsGrowPixelByPixel)
{
    CUIFImageStrip strip;
    strip.SetTransparentColor(RGB(192, 192, 192));
    strip.AddImage(InkCell(), TRUE);
    const QImage canvas = DrawOnce(strip, FALSE, FALSE, QSize(32, 30));
    // Source (4..7, 4..7) covers (8..15, 8..15) at twice the size.
    EXPECT_EQ(Px(canvas, 8, 8), kInk);
    EXPECT_EQ(Px(canvas, 15, 15), kInk);
    EXPECT_EQ(Px(canvas, 16, 16), kCanvas);
    EXPECT_EQ(Px(canvas, 7, 7), kCanvas);
}

TEST_F(ImageStrip, AlphaImagesDrawDisabledAtHalfOpacityWithoutGreying)
{
    QImage cell(16, 15, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    cell.setPixelColor(5, 5, QColor(255, 0, 0));
    CUIFImageStrip strip;
    strip.AddImage(cell, TRUE);
    ASSERT_EQ(strip.GetBitsPerPixel(), 32);
    const QImage canvas = DrawOnce(strip, TRUE, FALSE);
    // Opacity 127 / 255 over (10, 200, 10): 10 + (255 - 10) x 0.498 = 132,
    // 200 - 200 x 0.498 = 100 (within one for rounding).
    const QColor c = Px(canvas, 5, 5);
    EXPECT_NEAR(c.red(), 132, 1);
    EXPECT_NEAR(c.green(), 100, 1);
    EXPECT_EQ(Px(canvas, 1, 1), kCanvas);
}

TEST_F(ImageStrip, RightToLeftStoresAddedCellsMirrored)
{
    CUIFImageStrip::SetRightToLeft(TRUE);
    CUIFImageStrip strip;
    QImage cell(16, 15, QImage::Format_RGB32);
    cell.fill(Qt::black);
    cell.setPixelColor(0, 0, Qt::red);
    strip.AddImage(cell);
    EXPECT_EQ(QColor(strip.GetImage().pixel(15, 0)), QColor(Qt::red));
}

TEST_F(ImageStrip, AClearedAliasLeavesTheSourceIntact)
{
    CUIFImageStrip source;
    source.AddImage(InkCell());
    CUIFImageStrip alias;
    ASSERT_TRUE(source.CopyAsShared(alias));
    EXPECT_TRUE(alias.IsShared());
    EXPECT_EQ(alias.AddImage(InkCell()), -1);
    alias.Clear();
    EXPECT_EQ(source.GetCount(), 1);
    EXPECT_EQ(alias.GetCount(), 1);
}

TEST_F(ImageStrip, SavesChangedFileStripsOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("strip.bmp");
    QImage file(32, 15, QImage::Format_RGB32);
    file.fill(kKey);
    ASSERT_TRUE(file.save(path, "BMP"));

    CUIFImageStrip strip;
    ASSERT_TRUE(strip.LoadFromFile(path));
    EXPECT_EQ(strip.GetCount(), 2);
    // Light grey was mapped to the face colour (also 192 here).
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(strip.Save()); // unchanged: nothing written
    EXPECT_FALSE(QFileInfo::exists(path));

    QImage cell(16, 15, QImage::Format_RGB32);
    cell.fill(QColor(128, 128, 128));
    ASSERT_TRUE(strip.UpdateImage(1, cell));
    const QString copy = dir.filePath("copy.bmp");
    ASSERT_TRUE(strip.Save(copy));
    const QImage saved(copy);
    EXPECT_EQ(QColor(saved.pixel(20, 3)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(saved.pixel(3, 3)), kKey);
}

TEST_F(ImageStrip, AStripMadeAfterTheLibraryCleanUpDraws)
{
    {
        CUIFImageStrip before;
        before.AddImage(InkCell());
        DrawOnce(before, FALSE, FALSE);
    }
    ASSERT_TRUE(CUIFImageStrip::HasDrawingBuffers());
    CleanUpUILibrary();
    EXPECT_FALSE(CUIFImageStrip::HasDrawingBuffers());

    UseKnownColours();
    CUIFImageStrip after;
    after.SetTransparentColor(RGB(192, 192, 192));
    after.AddImage(InkCell(), TRUE);
    const QImage canvas = DrawOnce(after, FALSE, FALSE);
    EXPECT_EQ(Px(canvas, 5, 5), kInk);
    EXPECT_TRUE(CUIFImageStrip::HasDrawingBuffers());
}

} // namespace
