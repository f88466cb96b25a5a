// The dialog base's background and the property sheet's page tree, driven
// with real mouse and keyboard events.

#include "uiframework/frames/Dialog.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/PropertySheet.h"
#include "uiframework/support/KnownColours.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(DialogBase, TilesItsImageOrFillsAndPlacesItInACorner)
{
    UseKnownColours();
    QImage tile(10, 10, QImage::Format_RGB32);
    tile.fill(QColor(0, 0, 200));
    tile.setPixelColor(0, 0, QColor(200, 0, 0));

    CUIFDialog tiled;
    tiled.resize(35, 25);
    tiled.SetBackgroundImage(tile, CUIFDialog::Tile);
    QImage img = tiled.grab().toImage();
    EXPECT_EQ(Px(img, 30, 20), QColor(200, 0, 0)); // a tile starts every 10 pixels
    EXPECT_EQ(Px(img, 34, 24), QColor(0, 0, 200));

    CUIFDialog corner;
    corner.resize(40, 30);
    corner.SetBackgroundColor(RGB(0, 150, 0));
    corner.SetBackgroundImage(tile, CUIFDialog::BottomRight);
    img = corner.grab().toImage();
    EXPECT_EQ(Px(img, 5, 5), QColor(0, 150, 0));
    EXPECT_EQ(Px(img, 30, 20), QColor(200, 0, 0));
    EXPECT_EQ(Px(img, 39, 29), QColor(0, 0, 200));
}

TEST(PropertySheet, TheTreeShowsPagesAndCategoriesOpenTheirFirstInnerPage)
{
    UseKnownColours();
    CUIFPropertySheet sheet(QStringLiteral("Options"));
    auto* outer = sheet.AddTreeCategory(QStringLiteral("Appearance"));
    auto* inner = sheet.AddTreeCategory(QStringLiteral("Colours"), -1, -1, outer);
    auto* general = new QLabel(QStringLiteral("general"));
    auto* colours = new QLabel(QStringLiteral("colours"));
    sheet.AddPage(general, QStringLiteral("General"));
    sheet.AddPage(colours, QStringLiteral("Palette"), inner);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_EQ(sheet.GetActivePage(), general);

    QTreeWidget* tree = sheet.GetTree();
    const QRect outerRow = tree->visualItemRect(outer->item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, outerRow.center());
    EXPECT_EQ(sheet.GetActivePage(), colours);
    EXPECT_TRUE(outer->item->isExpanded());
    EXPECT_TRUE(inner->item->isExpanded());

    // Back to the first page with the keyboard: the category branch closes.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_End); // the page after the category
    EXPECT_EQ(sheet.GetActivePage(), general);
    EXPECT_FALSE(outer->item->isExpanded());
}

TEST(PropertySheet, ButtonsSpeakTheFrameworksLanguage)
{
    ASSERT_TRUE(SetUIFLanguage(QStringLiteral("de")));
    CUIFPropertySheet sheet(QStringLiteral("Optionen"));
    QStringList texts;
    for (QPushButton* b : sheet.findChildren<QPushButton*>())
        texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen")));
    SetUIFLanguage(QStringLiteral("en"));
    sheet.RetranslateButtons();
    texts.clear();
    for (QPushButton* b : sheet.findChildren<QPushButton*>())
        texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Cancel")));
}
