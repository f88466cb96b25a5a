// The customisation's dictionary of commands: categories from menus, path
// names, one entry per command, and the commands that never enter.
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/Categories.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <gtest/gtest.h>

namespace {

const QString kAll = QStringLiteral("All Commands");

QStringList Texts(const CUIFCommandCategories::EntryList* list)
{
    QStringList texts;
    if (list)
        for (const auto& e : *list)
            texts << e->ListText();
    return texts;
}

QList<UINT> Ids(const CUIFCommandCategories::EntryList* list)
{
    QList<UINT> ids;
    if (list)
        for (const auto& e : *list)
            ids << e->button->nID;
    return ids;
}

TEST(UIFCommandCategories, AMenuCommandGetsItsCategoryTextAndPathName)
{
    CUIFMenu menu;
    CUIFMenu& file = menu.AddSubMenu(QStringLiteral("&File"));
    file.AddCommand(101, QStringLiteral("&Open..."), QStringLiteral("Ctrl+O"));
    file.AddCommand(102, QStringLiteral("Save &as copy"));
    CUIFCommandCategories cats(kAll);
    cats.CollectMenuCommands(menu);

    EXPECT_EQ(cats.CategoryNames(), (QStringList{QStringLiteral("File"), kAll}));
    const auto* fileList = cats.Category(QStringLiteral("File"));
    ASSERT_NE(fileList, nullptr);
    ASSERT_EQ(fileList->size(), 2u);
    EXPECT_EQ(fileList->at(0)->button->strText, QStringLiteral("Open..."));
    EXPECT_EQ(fileList->at(0)->listText, QStringLiteral("FileOpen..."));
    EXPECT_EQ(fileList->at(1)->listText, QStringLiteral("FileSaveAsCopy"));
    EXPECT_EQ(Texts(cats.Category(kAll)), (QStringList{QStringLiteral("FileOpen..."), QStringLiteral("FileSaveAsCopy")}));
    EXPECT_EQ(cats.FindButton(101), QStringLiteral("Open..."));
    EXPECT_TRUE(cats.FindButton(999).isEmpty());
}

TEST(UIFCommandCategories, ACommandUnderTwoMenusIsOnceInAllCommandsAndInEachMenu)
{
    CUIFMenu menu;
    menu.AddSubMenu(QStringLiteral("&File")).AddCommand(101, QStringLiteral("&Print"));
    menu.AddSubMenu(QStringLiteral("&View")).AddCommand(101, QStringLiteral("&Print"));
    CUIFCommandCategories cats(kAll);
    cats.CollectMenuCommands(menu);

    EXPECT_EQ(Ids(cats.Category(QStringLiteral("File"))), QList<UINT>{101});
    EXPECT_EQ(Ids(cats.Category(QStringLiteral("View"))), QList<UINT>{101});
    EXPECT_EQ(Ids(cats.Category(kAll)), QList<UINT>{101});
    EXPECT_EQ(CUIFCommandCategories::CountButtonsNamed(QStringLiteral("Print"), *cats.Category(kAll)), 1);
}

TEST(UIFCommandCategories, CommandsThatNeverReachABarNeverEnter)
{
    struct Row {
        UINT id;
        const char* what;
    };
    const Row rows[] = {{0xE110, "recent file"}, {0xE11F, "last recent file"}, {0xF060, "system close"},
                        {0xF000, "system size"}, {0xE210, "OLE verb"},      {0xFF00, "window list"}};
    CUIFMenu menu;
    CUIFMenu& file = menu.AddSubMenu(QStringLiteral("&File"));
    file.AddCommand(101, QStringLiteral("&Open"));
    for (const Row& row : rows)
        file.AddCommand(row.id, QString::fromLatin1(row.what));
    CUIFCommandCategories cats(kAll);
    cats.CollectMenuCommands(menu);
    EXPECT_EQ(Ids(cats.Category(QStringLiteral("File"))), QList<UINT>{101});
    EXPECT_EQ(Ids(cats.Category(kAll)), QList<UINT>{101});
    for (const Row& row : rows)
        EXPECT_FALSE(cats.InsertCategoryButton(QStringLiteral("File"), CUIFToolbarButton(row.id, QStringLiteral("x"))))
            << row.what;
}

TEST(UIFCommandCategories, NestedSubMenusLandInTheTopLevelCategoryAsMenuButtons)
{
    CUIFMenu menu;
    CUIFMenu& edit = menu.AddSubMenu(QStringLiteral("&Edit"));
    CUIFMenu& find = edit.AddSubMenu(QStringLiteral("&Find"));
    CUIFMenu& deeper = find.AddSubMenu(QStringLiteral("&More"));
    deeper.AddCommand(301, QStringLiteral("Find &next"));
    CUIFCommandCategories cats(kAll);
    cats.CollectMenuCommands(menu);

    EXPECT_EQ(cats.CategoryNames(), (QStringList{QStringLiteral("Edit"), kAll}));
    const auto* list = cats.Category(QStringLiteral("Edit"));
    EXPECT_EQ(Ids(list), (QList<UINT>{CUIFMenuItem::kSubMenuId, CUIFMenuItem::kSubMenuId, 301}));
    EXPECT_NE(dynamic_cast<CUIFToolbarMenuButton*>(list->at(0)->button.get()), nullptr);
    EXPECT_EQ(list->at(2)->listText, QStringLiteral("EditFindMoreFindNext"));
}

TEST(UIFCommandCategories, ACategoryOfMenuButtonsOnlyIsListedOnlyWhenEmptyOnesAreAsked)
{
    CUIFCommandCategories cats(kAll);
    cats.InsertCategoryButton(QStringLiteral("New menu"), CUIFToolbarMenuButton(0, CUIFMenu(), -1, QStringLiteral("New menu")));
    EXPECT_EQ(cats.CategoryNames(TRUE), (QStringList{QStringLiteral("New menu"), kAll}));
    EXPECT_EQ(cats.CategoryNames(FALSE), QStringList{kAll});
    EXPECT_EQ(Texts(cats.Category(kAll)), QStringList{QStringLiteral("New menu")});
}

TEST(UIFCommandCategories, AButtonWithoutTextIsNamedByItsPromptOrLeftOut)
{
    CUIFCommandCategories cats(kAll);
    cats.commandPrompt = [](UINT id) { return id == 7 ? QStringLiteral("Opens a file\nOpen file") : QString(); };
    EXPECT_TRUE(cats.InsertCategoryButton(QStringLiteral("File"), CUIFToolbarButton(7, QString())));
    EXPECT_FALSE(cats.InsertCategoryButton(QStringLiteral("File"), CUIFToolbarButton(8, QString())));
    EXPECT_EQ(cats.FindButton(7), QStringLiteral("Open file"));
}

TEST(UIFCommandCategories, AnIndexPlacesTheEntryAndAmpersandsMayStay)
{
    CUIFCommandCategories cats(kAll, TRUE);
    cats.InsertCategoryButton(QStringLiteral("A"), CUIFToolbarButton(1, QStringLiteral("&One")));
    cats.InsertCategoryButton(QStringLiteral("A"), CUIFToolbarButton(2, QStringLiteral("&Two\tF2")), 0);
    EXPECT_EQ(Texts(cats.Category(QStringLiteral("A"))), (QStringList{QStringLiteral("&Two"), QStringLiteral("&One")}));
}

} // namespace
