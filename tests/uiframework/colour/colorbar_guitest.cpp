// The colour bar, the colour menu button, the colour popup and the colour
// push button, driven with real mouse events: the grid's dimensions and
// placement, fitting into a dialog, selection and swatch, and where a chosen
// colour goes.

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorButton.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/support/KnownColours.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kTextColour = 0x8100;

QList<COLORREF> Greys(int n)
{
    QList<COLORREF> colours;
    for (int i = 0; i < n; ++i)
        colours << RGB(i, i, i);
    return colours;
}

struct ColourBarTest : ::testing::Test {
    void SetUp() override
    {
        UseKnownColours();
        GetToolbarOptions().menuAnimation = 0;
        GetToolbarOptions().customizeMode = FALSE;
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetToolbarOptions().customizeMode = FALSE;
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment useEnv{env};
};

// A toolbar with one colour menu button of the text colour command.
struct ColourToolbar {
    ColourToolbar()
    {
        bar.InsertButton(new CUIFToolbarButton(0x8200, 0, QStringLiteral("Bold")));
        auto* button = new CUIFColorMenuButton(kTextColour, QStringLiteral("Text colour"), 1);
        button->EnableAutomaticButton(QStringLiteral("Automatic"), RGB(0, 0, 0));
        button->EnableOtherButton(QStringLiteral("More colours..."), FALSE);
        bar.InsertButton(button);
        bar.commandSink = [this](UINT id) { commands << id; };
        bar.UpdateLayout();
        bar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    CUIFColorMenuButton* Button() { return static_cast<CUIFColorMenuButton*>(bar.GetButton(1)); }
    CColorPopup* OpenPopup()
    {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, Button()->ArrowRect().center());
        return dynamic_cast<CColorPopup*>(Button()->GetPopupMenu());
    }
    CUIFToolBar bar{nullptr, 0xE810};
    QList<UINT> commands;
};

TEST_F(ColourBarTest, TheGridHasTheSquareRootRuleAndNeverNoColumn)
{
    struct Row { int colours; int columns; int rowsDockedH; BOOL dockedH; QSize grid; };
    const Row rows[] = {
        {20, 0, 0, FALSE, QSize(5, 4)}, {16, 0, 0, FALSE, QSize(5, 4)}, {25, 0, 0, FALSE, QSize(6, 5)},
        {0, 0, 0, FALSE, QSize(1, 0)},  {20, 8, 0, FALSE, QSize(8, 3)},
        // Docked horizontally with a row count: columns from the rows, at
        // least one even without colours.
        {20, 0, 3, TRUE, QSize(7, 3)},  {0, 0, 3, TRUE, QSize(1, 0)},
    };
    for (const Row& r : rows) {
        CUIFColorBar bar;
        const QList<COLORREF> colours = Greys(r.colours);
        bar.Create(nullptr, r.colours == 20 ? nullptr : &colours, r.columns, r.rowsDockedH, 0);
        if (r.dockedH)
            bar.SetDocking(FALSE, TRUE);
        EXPECT_EQ(bar.GetGridSize(!r.dockedH), r.grid) << r.colours << " colours";
        const QSize size = bar.CalcSize(!r.dockedH);
        EXPECT_EQ(size.width(), r.grid.width() * bar.GetCellSize().width() + 8);
        EXPECT_EQ(size.height(), r.grid.height() * bar.GetCellSize().height() + 8);
    }
}

TEST_F(ColourBarTest, MarginsOfDifferentWidthsAgreeBetweenSizeAndPlacement)
{
    CUIFColorBar bar;
    bar.Create(nullptr);
    bar.SetHorzMargin(7);
    bar.SetVertMargin(3);
    const QSize size = bar.CalcSize(TRUE);
    ASSERT_EQ(bar.size(), size);
    QRect cells;
    for (int i = 0; i < bar.GetCount(); ++i)
        cells |= bar.GetButton(i)->rect;
    EXPECT_EQ(cells.left(), 7);
    EXPECT_EQ(cells.top(), 3);
    EXPECT_EQ(size.width() - (cells.right() + 1), 7);
    EXPECT_EQ(size.height() - (cells.bottom() + 1), 3);
}

TEST_F(ColourBarTest, InADialogTheCellsFitTheRectangleAndNeverShrinkBelowOnePixel)
{
    QWidget dialog;
    dialog.resize(300, 200);
    CUIFColorBar fitted;
    ASSERT_TRUE(fitted.CreateInDialog(&dialog, QRect(10, 10, 120, 100), 77));
    EXPECT_EQ(fitted.geometry(), QRect(10, 10, 120, 100));
    const QSize cell = fitted.GetCellSize();
    EXPECT_EQ(cell.width(), cell.height()) << "square cells";
    QRect cells;
    for (int i = 0; i < fitted.GetCount(); ++i)
        cells |= fitted.GetButton(i)->rect;
    EXPECT_TRUE(QRect(0, 0, 120, 100).contains(cells)) << "every cell inside";
    EXPECT_GE(cell.width(), 10);

    for (const QRect& tiny : {QRect(0, 0, 3, 3), QRect(0, 0, 0, 0), QRect(0, 0, 9, 2)}) {
        CUIFColorBar small;
        ASSERT_TRUE(small.CreateInDialog(&dialog, tiny, 78));
        EXPECT_GE(small.GetCellSize().width(), 1);
        EXPECT_GE(small.GetCellSize().height(), 1);
    }
}

TEST_F(ColourBarTest, TheAutomaticEntryAndTheSwatchFollowTheSelection)
{
    CColorPopup popup(Greys(4), COLORREF(-1), QStringLiteral("Automatic"), QStringLiteral("Other..."), QString(), {},
                      0, 0, 0, RGB(0, 0, 0), 0);
    CUIFColorBar* bar = popup.GetColorBar();
    bar->Create(&popup);
    auto cell = [bar](int i) { return static_cast<CUIFToolBarColorButton*>(bar->GetButton(i)); };
    // automatic, 4 cells, separator, other, swatch
    ASSERT_EQ(bar->GetCount(), 8);
    EXPECT_TRUE(cell(0)->automaticEntry);
    EXPECT_TRUE(cell(0)->cellHighlighted);
    EXPECT_TRUE(cell(7)->currentColorEntry);
    EXPECT_TRUE(cell(7)->rect.isEmpty()) << "no swatch while the selection is automatic";

    bar->SetSelectedColor(RGB(2, 2, 2));
    EXPECT_FALSE(cell(0)->cellHighlighted);
    EXPECT_TRUE(cell(3)->cellHighlighted);
    EXPECT_TRUE(cell(7)->rect.isEmpty()) << "the colour is a cell";

    bar->SetSelectedColor(RGB(200, 10, 10));
    EXPECT_FALSE(cell(3)->cellHighlighted);
    EXPECT_FALSE(cell(7)->rect.isEmpty()) << "the swatch shows a colour that is no cell";
    EXPECT_TRUE(cell(7)->cellHighlighted);
    EXPECT_EQ(cell(7)->color, RGB(200, 10, 10));
    EXPECT_GT(cell(7)->rect.left(), cell(6)->rect.right()) << "at the right end of the other-colours row";
    EXPECT_EQ(bar->TooltipFor(2), QStringLiteral("Hex={01,01,01}"));
}

CUIFToolBarColorButton* CellOf(CUIFColorBar* bar, COLORREF colour)
{
    for (int i = 0; i < bar->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(bar->GetButton(i));
            cell && !cell->IsTextEntry() && !cell->currentColorEntry && cell->color == colour)
            return cell;
    return nullptr;
}

TEST_F(ColourBarTest, AChoiceInThePopupReachesEveryButtonAndBarOfTheCommand)
{
    ColourToolbar first, second;
    QWidget dialog;
    dialog.resize(200, 150);
    CUIFColorBar standalone;
    ASSERT_TRUE(standalone.CreateInDialog(&dialog, QRect(0, 0, 120, 100), kTextColour));

    CColorPopup* popup = first.OpenPopup();
    ASSERT_NE(popup, nullptr);
    CUIFColorBar* bar = popup->GetColorBar();
    CUIFToolBarColorButton* red = CellOf(bar, RGB(255, 0, 0));
    ASSERT_NE(red, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, red->rect.center());

    EXPECT_EQ(first.Button()->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(second.Button()->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(standalone.GetSelectedColor(), RGB(255, 0, 0));
    EXPECT_EQ(first.commands, QList<UINT>{kTextColour}) << "the command runs once";
    EXPECT_TRUE(second.commands.isEmpty());
    EXPECT_EQ(first.Button()->GetPopupMenu(), nullptr) << "the popup closed";
}

TEST_F(ColourBarTest, AChoiceOnABarOfItsOwnRunsItsCommandAndReachesTheButtons)
{
    ColourToolbar toolbar;
    QWidget dialog;
    dialog.resize(200, 150);
    CUIFColorBar palette;
    ASSERT_TRUE(palette.CreateInDialog(&dialog, QRect(0, 0, 120, 100), kTextColour));
    QList<UINT> commands;
    palette.commandSink = [&commands](UINT id) { commands << id; };
    QSignalSpy chosen(&palette, &CUIFColorBar::colorChosen);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    CUIFToolBarColorButton* blue = CellOf(&palette, RGB(0, 0, 255));
    ASSERT_NE(blue, nullptr);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, blue->rect.center());
    EXPECT_EQ(palette.GetSelectedColor(), RGB(0, 0, 255));
    EXPECT_TRUE(blue->cellHighlighted);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(commands, QList<UINT>{kTextColour});
    EXPECT_EQ(toolbar.Button()->GetColor(), RGB(0, 0, 255));
    EXPECT_TRUE(toolbar.commands.isEmpty());
}

TEST_F(ColourBarTest, CellsOfADisabledCommandShowNoColourAndGiveNoTooltip)
{
    QWidget dialog;
    dialog.resize(200, 150);
    CUIFColorBar palette;
    ASSERT_TRUE(palette.CreateInDialog(&dialog, QRect(0, 0, 120, 100), kTextColour));
    CUIFCommandRouter nobody; // no handler: the command is disabled
    palette.SetCommandRouter(&nobody);
    palette.OnUpdateCmdUI();
    EXPECT_FALSE(palette.IsCommandEnabled());
    CUIFToolBarColorButton* red = CellOf(&palette, RGB(255, 0, 0));
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->nStyle & TBBS_DISABLED);
    EXPECT_TRUE(palette.TooltipFor(palette.ButtonToIndex(red)).isEmpty());
    const QImage img = palette.grab().toImage();
    EXPECT_NE(img.pixelColor(red->rect.center()), QColor(255, 0, 0));

    QSignalSpy chosen(&palette, &CUIFColorBar::colorChosen);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(&palette, Qt::LeftButton, {}, red->rect.center());
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(ColourBarTest, TheOtherColoursEntryOpensTheDialogAndItsColourReachesTheButtons)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerColour(RGB(1, 2, 3));
    ColourToolbar first, second;
    CColorPopup* popup = first.OpenPopup();
    ASSERT_NE(popup, nullptr);
    CUIFColorBar* bar = popup->GetColorBar();
    CUIFToolbarButton* other = nullptr;
    for (int i = 0; i < bar->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(bar->GetButton(i)); cell && cell->otherEntry)
            other = cell;
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, other->rect.center());
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor).size(), 1);
    EXPECT_EQ(first.Button()->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(second.Button()->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(first.commands, QList<UINT>{kTextColour});
}

TEST_F(ColourBarTest, NoColourPopupOpensWhileCustomising)
{
    ColourToolbar toolbar;
    GetToolbarOptions().customizeMode = TRUE;
    EXPECT_EQ(toolbar.OpenPopup(), nullptr);
}

TEST_F(ColourBarTest, ThePushButtonDropsItsPopupAndTakesTheChosenColour)
{
    QWidget dialog;
    dialog.resize(200, 100);
    auto* button = new CUIFColorButton(&dialog);
    button->setGeometry(10, 10, 60, 24);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    CColorPopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    CUIFColorBar* bar = popup->GetColorBar();
    EXPECT_EQ(bar->GetParentColorButton(), button);
    CUIFToolBarColorButton* green = CellOf(bar, RGB(0, 128, 0));
    ASSERT_NE(green, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, green->rect.center());
    EXPECT_EQ(button->GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(clicked.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button->GetPopup(), nullptr);
}

TEST_F(ColourBarTest, AStoredColourMenuButtonComesBackAndRefusesADamagedCount)
{
    CUIFColorMenuButton button(kTextColour, QStringLiteral("Text"), 1);
    button.SetColors({RGB(1, 2, 3), RGB(4, 5, 6)});
    button.EnableAutomaticButton(QStringLiteral("Auto"), RGB(9, 9, 9));
    button.columns = 3;
    const QByteArray bytes = UIFSerializeToBytes(button);
    CUIFColorMenuButton loaded;
    ASSERT_TRUE(UIFSerializeFromBytes(loaded, bytes));
    EXPECT_EQ(loaded.popupColors, (QList<COLORREF>{RGB(1, 2, 3), RGB(4, 5, 6)}));
    EXPECT_EQ(loaded.columns, 3);
    EXPECT_TRUE(loaded.showAutomatic);
    EXPECT_EQ(loaded.automaticLabel, QStringLiteral("Auto"));
    EXPECT_EQ(loaded.automaticColor, RGB(9, 9, 9));
    EXPECT_EQ(loaded.rowsDockedHorizontally, -1) << "no workspace: the layout without the docked counts";

    CUIFColorMenuButton plain(kTextColour, QStringLiteral("Text"), 1);
    QByteArray damaged = UIFSerializeToBytes(plain);
    const QByteArray count = QByteArray::fromRawData("\x14\0\0\0", 4); // 20 colours
    const qsizetype at = damaged.indexOf(count);
    ASSERT_GE(at, 0);
    damaged.replace(at, 4, QByteArray("\xff\xff\xff\x0f", 4));
    CUIFColorMenuButton refused;
    EXPECT_FALSE(UIFSerializeFromBytes(refused, damaged));
}

TEST_F(ColourBarTest, EveryLookFillsPopupContentAndTornOffBarsApart)
{
    struct Row { const CUIFRuntimeClass* look; bool office; };
    const Row rows[] = {{nullptr, false}, {UIF_RUNTIME_CLASS(CUIFVisualManagerXP), true},
                        {UIF_RUNTIME_CLASS(CUIFWinXPVisualManager), true}};
    for (const Row& r : rows) {
        CUIFVisualManager::SetDefaultManager(r.look);
        CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
        auto* office = dynamic_cast<CUIFVisualManagerXP*>(look);
        ASSERT_EQ(office != nullptr, r.office);
        CColorPopup popup(Greys(4), COLORREF(-1), QString(), QString(), QString(), {}, 0, 0, 0, COLORREF(-1), 0);
        popup.GetColorBar()->Create(&popup);
        CUIFColorBar torn;
        torn.Create(nullptr);
        const QColor content = popup.GetColorBar()->grab().toImage().pixelColor(1, 1);
        const QColor toolbar = torn.grab().toImage().pixelColor(1, 1);
        const COLORREF face = theGlobalState.barFaceColor;
        EXPECT_EQ(content, UIFColor(office ? office->menuBackColor : face));
        EXPECT_EQ(toolbar, UIFColor(office ? office->barBackColor : face));
    }
    CUIFVisualManager::SetDefaultManager(nullptr);
}

TEST_F(ColourBarTest, OnEightBitDisplaysCellsDrawWithTheFirstHundredColours)
{
    // 100 greys, then red: the palette holds the greys only.
    QList<COLORREF> colours;
    for (int i = 0; i < 100; ++i)
        colours << RGB(2 * i, 2 * i, 2 * i);
    colours << RGB(255, 0, 0);
    for (int depth : {8, 32}) {
        env.colorDepth = depth;
        CUIFColorBar bar;
        bar.Create(nullptr, &colours);
        CUIFToolBarColorButton* red = static_cast<CUIFToolBarColorButton*>(bar.GetButton(100));
        ASSERT_EQ(red->color, RGB(255, 0, 0));
        const QColor drawn = bar.grab().toImage().pixelColor(red->rect.center());
        if (depth == 8)
            EXPECT_EQ(drawn.red(), drawn.blue()) << "the nearest grey of the palette";
        else
            EXPECT_EQ(drawn, QColor(255, 0, 0));
    }
}

} // namespace
