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
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/colour/ColorMenuButton.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <functional>

namespace {

constexpr UINT kSave = 40003, kCut = 40013, kCopy = 40014, kTriangleShape = 40144;
// A toolbar button's "Reset" in customise mode.
constexpr UINT kResetButton = 16910;
// The frame's toolbar; the content bars and their shapes group.
constexpr UINT kFrameToolbar = 0xE801, kStandardBar = 0xE810, kEditBar = 0xE811, kShapesGroup = 0xE850;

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

// The content bars' commands name what the frame's menus and toolbar name:
// their shapes, find and zoom boxes once shared ids with the frame's text
// colour, Colours... and Show docked bars, so Tools > Colours... showed the
// circle, and a reset in customise mode gave the text colour button the
// star and the name "Star".
TEST(GalleryImages, ContentBarCommandsAreNotTheFramesAndAResetKeepsTheTextColourButton)
{
    GalleryInput input;
    GalleryWindow window;
    QMap<UINT, QString> content, frame;
    auto add = [](QMap<UINT, QString>& names, UINT id, QString text) {
        ParseTearOffTag(text);
        text = CUIFToolbarButton::StripMnemonics(text.section(u'\t', 0, 0)).trimmed();
        if (id != 0 && id != CUIFMenuItem::kSubMenuId && id != UINT(-1) && !text.isEmpty())
            names.insert(id, text);
    };
    std::function<void(const CUIFMenu&)> walk = [&](const CUIFMenu& menu) {
        for (const CUIFMenuItem& item : menu.items) {
            if (item.subMenu)
                walk(*item.subMenu);
            add(frame, item.id, item.text);
        }
    };
    CUIFToolBar* frameBar = nullptr;
    int colourAt = -1;
    for (CUIFToolBar* bar : window.findChildren<CUIFToolBar*>()) {
        const UINT barId = bar->GetBarId();
        const bool ofContent = barId == kStandardBar || barId == kEditBar || barId == kShapesGroup;
        if (!ofContent && bar != window.GetMenuBar() && barId != kFrameToolbar)
            continue;
        for (int i = 0; i < bar->GetCount(); ++i) {
            const CUIFToolbarButton* b = bar->GetButton(i);
            if (b->IsSeparator())
                continue;
            if (ofContent) {
                add(content, b->nID, b->strText);
                continue;
            }
            if (const auto* menuButton = dynamic_cast<const CUIFToolbarMenuButton*>(b))
                walk(menuButton->GetMenu());
            if (dynamic_cast<const CUIFColorMenuButton*>(b)) {
                add(frame, b->nID, b->strText);
                frameBar = bar;
                colourAt = i;
            }
        }
    }
    ASSERT_FALSE(content.isEmpty());
    ASSERT_FALSE(frame.isEmpty());
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        if (frame.contains(it.key())) {
            EXPECT_EQ(frame.value(it.key()).toStdString(), it.value().toStdString()) << "command " << it.key();
        }
    }

    // Reset on the text colour button gives back its own picture and name.
    ASSERT_TRUE(frameBar);
    CUIFToolbarButton* colour = frameBar->GetButton(colourAt);
    const int image = colour->GetImage();
    const QString text = colour->strText;
    frameBar->SelectButton(colourAt);
    frameBar->OnCustomizeCommand(kResetButton);
    EXPECT_EQ(colour->GetImage(), image);
    EXPECT_EQ(colour->strText.toStdString(), text.toStdString());
}

} // namespace
