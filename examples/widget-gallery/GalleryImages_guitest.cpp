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
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/ImageStrip.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

constexpr UINT kSave = 40003, kCut = 40013, kCopy = 40014, kTriangleShape = 40104;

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

// A command on several bars shows one picture on all of them, the one its
// menu entry shows: Save was the star on the frame's toolbar but the grid's
// square on the content bar, and the menus showed the square.
TEST(GalleryImages, ACommandShowsOnePictureOnEveryBarAndInTheMenus)
{
    GalleryInput input;
    GalleryWindow window;
    // The File and Edit commands, on the frame's toolbar and the content bars.
    const QList<UINT> commands = {40001, 40002, kSave, 40004, kCut, kCopy, 40015};
    QMap<UINT, int> seen;
    for (const CUIFToolBar* bar : window.findChildren<CUIFToolBar*>())
        for (int i = 0; i < bar->GetCount(); ++i) {
            const CUIFToolbarButton* b = bar->GetButton(i);
            if (b->IsSeparator() || !commands.contains(b->nID) || b->GetImage() < 0)
                continue;
            if (seen.contains(b->nID))
                EXPECT_EQ(b->GetImage(), seen.value(b->nID)) << "command " << b->nID << " on " << bar->GetBarId();
            else
                seen.insert(b->nID, b->GetImage());
        }
    ASSERT_TRUE(seen.contains(kSave));
    ASSERT_TRUE(GetCommandManager());
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(GetCommandManager()->GetCmdImage(it.key(), FALSE), it.value()) << "the menus' picture of " << it.key();
}

TEST(GalleryImages, SampleIconsLeaveTheKeyColourOut)
{
    const QImage icon = MakeSampleIcon(SampleImage::Gear);
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "the grey key around the picture";
    EXPECT_EQ(icon.pixelColor(8, 3).alpha(), 255) << "the picture itself";
}

} // namespace
