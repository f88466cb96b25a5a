// The gallery's pictures as its window builds them: the content bars' buttons
// show their own images (the colour button's letter, added to the shared
// strip first, took the circle's place once), their commands have default
// images for the appearance dialog, and the tasks pane's pictures have no
// grey box around them.

#include "GalleryInput.h"
#include "GallerySections.h"
#include "GalleryWindow.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/ImageStrip.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kCut = 40013, kCopy = 40014, kTriangleShape = 40104;

// The colour at the middle of a shared strip cell.
QColor CellCentre(int index)
{
    const CUIFImageStrip& strip = CUIFToolBar::GetImages();
    const QSize size = strip.GetImageSize();
    return strip.GetImage().pixelColor(index * size.width() + size.width() / 2, size.height() / 2);
}

QColor SampleCentre(SampleImage kind)
{
    const QImage image = MakeSampleImage(kind);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(GalleryImages, ContentBarsShowTheirOwnImagesWhichAreTheCommandsDefaults)
{
    GalleryInput input;
    GalleryWindow window;
    const CUIFToolbarButton* cut = nullptr;
    const CUIFToolbarButton* copy = nullptr;
    for (const CUIFToolBar* bar : window.findChildren<CUIFToolBar*>())
        for (int i = 0; i < bar->GetCount(); ++i) {
            const CUIFToolbarButton* b = bar->GetButton(i);
            if (b->nID == kCut && !cut)
                cut = b;
            if (b->nID == kCopy && !copy)
                copy = b;
        }
    ASSERT_TRUE(cut && copy);
    ASSERT_GE(cut->GetImage(), 0);
    ASSERT_LT(cut->GetImage(), CUIFToolBar::GetImages().GetCount());
    EXPECT_EQ(CellCentre(cut->GetImage()), SampleCentre(SampleImage::Triangle)) << "Cut shows the triangle";
    EXPECT_EQ(CellCentre(copy->GetImage()), SampleCentre(SampleImage::Circle)) << "Copy shows the circle";
    EXPECT_EQ(CUIFToolBar::DefaultImages().value(kCut, -1), cut->GetImage()) << "the appearance dialog's default";
    EXPECT_EQ(CUIFToolBar::DefaultImages().value(kTriangleShape, -1), cut->GetImage()) << "the Shapes group's triangle";
}

TEST(GalleryImages, SampleIconsLeaveTheKeyColourOut)
{
    const QImage icon = MakeSampleIcon(SampleImage::Gear);
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "the grey key around the picture";
    EXPECT_EQ(icon.pixelColor(8, 3).alpha(), 255) << "the picture itself";
}

} // namespace
