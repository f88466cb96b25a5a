#include "MenuTestSupport.h"

#include "controls/GdiHelpers.h"
#include "controls/menu/CMenuCH.h"
#include "controls/menu/QZMenu.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Add Blank Image colours, commands 32861 to 32876.
const COLORREF kBlankColours[16] = {0x000000, 0xFFFFFF, 0x000080, 0x008000, 0x008080, 0x800000,
                                    0x800080, 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00,
                                    0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};

// Built as the main window builds it.
void buildBlankImageMenu(CMenuCH& menu)
{
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.SetItemHeight(18);
    menu.SetItemWidth(6);
    menu.SetDrawStyle(2);
    for (int i = 0; i < 16; ++i)
        menu.AppendBitmapItem(0, 32861 + i, QString::asprintf("%d", kBlankColours[i]), QImage(), 0, TRUE);
    menu.AppendBitmapItem(0, 32877, "More Colors ...", QImage(), 0, FALSE);
    menu.AppendBitmapItem(0, 32878, "Custom Blank Image ...", QImage(), 0, FALSE);
}

void open(QMenu* popup)
{
    popup->popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
}

} // namespace

TEST(CMenuCH, SwatchesShowTheirColoursFramedAtTheirItemSize)
{
    CMenuCH menu;
    buildBlankImageMenu(menu);
    QMenu* popup = menu.GetMenu();
    open(popup);
    const QImage shot = popup->grab().toImage();
    for (int i = 0; i < 16; ++i) {
        const QRect r = popup->actionGeometry(popup->actions().at(i));
        EXPECT_EQ(r.height(), 18);
        EXPECT_EQ(QColor(shot.pixel(r.center())), ToQColor(kBlankColours[i])) << i;
        EXPECT_EQ(QColor(shot.pixel(r.left() + 3, r.center().y())), QColor(0x80, 0x80, 0x80)) << i;
        EXPECT_EQ(QColor(shot.pixel(r.topLeft())), ToQColor(GetSysColor(COLOR_BTNFACE))) << i;
    }
    // The text items are plain menu items, wider than the swatches.
    EXPECT_GT(popup->actionGeometry(popup->actions().at(16)).width(), 6);
    popup->hide();
}

TEST(CMenuCH, TheSwatchUnderTheMouseIsRaisedAndPickedWithItsCommand)
{
    CMenuCH menu;
    buildBlankImageMenu(menu);
    QSignalSpy picked(&menu, &CMenuCH::commandTriggered);
    QMenu* popup = menu.GetMenu();
    open(popup);
    const QRect r = popup->actionGeometry(popup->actions().at(10));
    QTest::mouseMove(popup, r.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->activeAction() == popup->actions().at(10); }));
    EXPECT_EQ(menu.GetHighlightedColor(), 0x0000FFu);
    EXPECT_EQ(menu.GetHighlightedCommand(), 32871u);
    const QImage shot = popup->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(r.topLeft())), ToQColor(GetSysColor(COLOR_3DLIGHT)));          // raised edge
    EXPECT_EQ(QColor(shot.pixel(r.bottomRight())), ToQColor(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(QColor(shot.pixel(r.center())), ToQColor(0x0000FF));

    QTest::mouseClick(popup, Qt::LeftButton, {}, r.center());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toUInt(), 32871u);
    EXPECT_EQ(menu.GetHighlightedColor(), 0x0000FFu);
}

TEST(CMenuCH, ATextThatIsNoNumberDrawsBlackAndSizesAreKeptPerItem)
{
    CMenuCH menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.SetDrawStyle(2);
    menu.SetItemHeight(18);
    menu.AppendBitmapItem(0, 1, "not a colour", QImage(), 0, TRUE);
    menu.SetItemHeight(30); // changes no item already there
    menu.AppendBitmapItem(0, 2, "255\tCtrl+R", QImage(), 7, TRUE);
    EXPECT_EQ(menu.Items()[0]->height, 18);
    EXPECT_EQ(menu.Items()[1]->height, 30);
    EXPECT_EQ(menu.Items()[1]->text, "255");
    EXPECT_EQ(menu.Items()[1]->accelerator, "Ctrl+R");
    EXPECT_EQ(menu.Items()[1]->itemData, 7u);
    QMenu* popup = menu.GetMenu();
    open(popup);
    const QImage shot = popup->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(popup->actionGeometry(popup->actions().at(0)).center())), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(popup->actionGeometry(popup->actions().at(1)).center())), QColor(Qt::red));
    EXPECT_EQ(popup->actionGeometry(popup->actions().at(1)).height(), 30);
    popup->hide();
}

TEST(CMenuCH, InsertedIntoAnOwnerDrawnPopupItsColoursReachThatMenu)
{
    RegisterMenuResource(menutest::kMenuId, menutest::sampleMenu());
    QZMenu bar;
    ASSERT_TRUE(bar.LoadMenu(menutest::kMenuId));
    CMenuCH colours;
    buildBlankImageMenu(colours);
    QZMenu* organize = bar.GetSubMenuAt(2);
    ASSERT_NE(organize->InsertMenu(1, MF_POPUP, 0, "Add Blank Image", colours.GetMenu()), nullptr);
    QSignalSpy barSpy(&bar, &QZMenu::commandTriggered);
    QSignalSpy organizeSpy(organize, &QZMenu::commandTriggered);

    QMenu* popup = organize->GetMenu();
    open(popup);
    EXPECT_EQ(organize->Records()[1]->popup, colours.GetMenu()); // owner-drawn popup item now
    const QRect item = popup->actionGeometry(popup->actions().at(1));
    QTest::mouseMove(popup, item.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return colours.GetMenu()->isVisible(); }));
    QMenu* sub = colours.GetMenu();
    const QRect swatch = sub->actionGeometry(sub->actions().at(3));
    QTest::mouseMove(sub, swatch.center());
    QTest::mouseClick(sub, Qt::LeftButton, {}, swatch.center());
    ASSERT_EQ(organizeSpy.size(), 1);
    EXPECT_EQ(organizeSpy.at(0).at(0).toUInt(), 32864u);
    EXPECT_EQ(colours.GetHighlightedColor(), 0x008000u);
    EXPECT_TRUE(barSpy.isEmpty()); // opened as a context menu, not through the bar
}
