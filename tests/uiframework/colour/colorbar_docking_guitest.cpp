// A colour bar and its frame: the command prompt in the frame's status bar
// while the mouse is over the bar (popup content, a torn-off bar; never a
// dialog's control), taken back when it leaves; and a torn-off bar moved by
// its margin onto the left, right and bottom dock sides of the frame's
// window, lying along each side, and floating again off it.

#include "../frames/FrameFixture.h"

#include "uiframework/bars/StatusBar.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include <QBoxLayout>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kFill = 0x8300;
constexpr UINT kDockingColourBarId = 0xE831;

QList<COLORREF> TwelveColours()
{
    QList<COLORREF> colours;
    for (int i = 0; i < 12; ++i)
        colours << RGB(20 * i, 255 - 20 * i, 7 * i);
    return colours;
}

// A torn-off bar with every entry, 3 columns floating, 2 rows docked
// horizontally, 2 columns docked vertically.
CUIFColorBar* TornOff()
{
    CUIFColorBar content(nullptr, TwelveColours(), RGB(1, 2, 3), QStringLiteral("Automatic"),
                         QStringLiteral("More colours..."), QStringLiteral("Document"), {RGB(255, 0, 0)}, 3, 2, 2,
                         RGB(9, 9, 9), kFill, nullptr);
    auto* torn = new CUIFColorBar(content, kFill, nullptr);
    torn->Create(nullptr);
    return torn;
}

// The first colour cell's centre.
QPoint CellCentre(const CUIFColorBar& bar)
{
    for (int i = 0; i < bar.GetCount(); ++i)
        if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(bar.GetButton(i));
            cell && !cell->IsTextEntry() && !cell->rect.isEmpty())
            return cell->rect.center();
    return {};
}

// The frame's content with dock sides left, right and below it, each as
// thick as its rows (one pixel while empty), as a program lays them out.
class ColourBarFrameTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, content);
        right = new CUIFDockBar(AFX_IDW_DOCKBAR_RIGHT, content);
        bottom = new CUIFDockBar(AFX_IDW_DOCKBAR_BOTTOM, content);
        row->addWidget(left);
        row->addWidget(edit, 1);
        row->addWidget(right);
        column->addLayout(row, 1);
        column->addWidget(bottom);
        for (CUIFDockBar* side : {left, right, bottom}) {
            QObject::connect(side, &CUIFDockBar::arrangementChanged, side, [side] { Fit(side); });
            Fit(side);
        }
        frame->SetCentralWidget(content);
        status = new CUIFStatusBar;
        status->SetIndicators({0});
        status->SetText(QStringLiteral("Ready"));
        frame->SetStatusBar(status);
    }
    static void Fit(CUIFDockBar* side)
    {
        if (side->IsHorizontal())
            side->setFixedHeight(std::max(1, side->sizeHint().height()));
        else
            side->setFixedWidth(std::max(1, side->sizeHint().width()));
    }
    void SetUp() override
    {
        UIFFrameFixture<CUIFFrameWnd>::SetUp();
        frame->resize(640, 420);
        QApplication::processEvents();
        frame->commandPrompt = [](UINT id) {
            return id == kFill ? QStringLiteral("Fills the shape\nFill colour") : QString();
        };
    }
    // Moves a torn-off bar by its margin (press, move, release) to a global point.
    static void DragByMargin(CUIFColorBar* bar, QPoint to)
    {
        const QPoint margin(1, 1);
        ASSERT_LT(bar->HitTest(margin), 0) << "the margin has no cell";
        QTest::mousePress(bar, Qt::LeftButton, {}, margin);
        QTest::mouseMove(bar, bar->mapFromGlobal(to));
        ASSERT_TRUE(bar->IsMoving());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(to));
        QApplication::processEvents();
    }

    CUIFDockBar* left = nullptr;
    CUIFDockBar* right = nullptr;
    CUIFDockBar* bottom = nullptr;
    CUIFStatusBar* status = nullptr;
};

TEST_F(ColourBarFrameTest, ATornOffBarShowsItsCommandPromptWhileTheMouseIsOverItAndTakesItBack)
{
    QPointer<CUIFColorBar> torn = TornOff();
    frame->AddControlBar(torn);
    frame->Core().RegisterTornOffBar(torn);
    QApplication::processEvents();

    Hover(torn, CellCentre(*torn));
    EXPECT_EQ(status->GetText(), QStringLiteral("Fills the shape")) << "the prompt's first line";
    Hover(torn, QPoint(1, 1)); // the margin: nothing hot
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready")) << "the text from before comes back";

    // What the program wrote meanwhile is what comes back.
    status->SetText(QStringLiteral("Finished"));
    Hover(torn, CellCentre(*torn));
    EXPECT_EQ(status->GetText(), QStringLiteral("Fills the shape"));
    Leave(torn);
    EXPECT_EQ(status->GetText(), QStringLiteral("Finished"));

    // A program's own idle prompt wins over the text from before.
    frame->commandPrompt = [](UINT id) {
        return id == kFill ? QStringLiteral("Fills the shape") : id == AFX_IDS_IDLEMESSAGE ? QStringLiteral("Idle")
                                                                                           : QString();
    };
    Hover(torn, CellCentre(*torn));
    Leave(torn);
    EXPECT_EQ(status->GetText(), QStringLiteral("Idle"));
    frame->RemoveControlBar(torn);
    frame->Core().UnregisterTornOffBar(torn);
    delete torn.data();
}

TEST_F(ColourBarFrameTest, APopupsColourBarShowsThePromptUntilThePopupCloses)
{
    auto* bar = new CUIFToolBar(nullptr, kDockingColourBarId);
    auto* button = new CUIFColorMenuButton(kFill, QStringLiteral("Fill"), -1);
    bar->InsertButton(button);
    frame->AddControlBar(bar);
    QApplication::processEvents();
    QTest::mouseClick(bar, Qt::LeftButton, {}, button->ArrowRect().center());
    auto* popup = dynamic_cast<CColorPopup*>(button->GetPopupMenu());
    ASSERT_NE(popup, nullptr);
    auto* colours = dynamic_cast<CUIFColorBar*>(popup->GetMenuBar());
    ASSERT_NE(colours, nullptr);
    Hover(colours, CellCentre(*colours));
    EXPECT_EQ(status->GetText(), QStringLiteral("Fills the shape"));
    popup->CloseChain();
    QApplication::processEvents();
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready")) << "closed under the mouse, it takes its prompt back";
}

TEST_F(ColourBarFrameTest, AColourBarInADialogLeavesTheFramesStatusBarAlone)
{
    QDialog dialog(frame.get());
    CUIFColorBar colours;
    ASSERT_TRUE(colours.CreateInDialog(&dialog, QRect(10, 10, 120, 100), kFill));
    dialog.show();
    QApplication::processEvents();
    Hover(&colours, CellCentre(colours));
    EXPECT_EQ(status->GetText(), QStringLiteral("Ready"));
}

TEST_F(ColourBarFrameTest, MovedOntoADockSideATornOffBarLiesAlongItAndFloatsAgainOffIt)
{
    struct Case {
        const char* name;
        CUIFDockBar* side;
        BOOL horizontal;
    };
    for (const Case& c : {Case{"left", left, FALSE}, Case{"right", right, FALSE}, Case{"bottom", bottom, TRUE}}) {
        SCOPED_TRACE(c.name);
        QPointer<CUIFColorBar> torn = TornOff();
        torn->setParent(frame.get(), Qt::Tool);
        torn->show();
        QApplication::processEvents();
        ASSERT_TRUE(torn->IsFloating());
        ASSERT_TRUE(frame->Core().GetTornOffBars().contains(torn.data()));

        // Into the side's zone towards the content.
        const QPoint inZone = c.side->GetDockBarId() == AFX_IDW_DOCKBAR_LEFT
                                  ? c.side->mapToGlobal(QPoint(c.side->width() + 10, 30))
                              : c.side->GetDockBarId() == AFX_IDW_DOCKBAR_RIGHT ? c.side->mapToGlobal(QPoint(-10, 30))
                                                                               : c.side->mapToGlobal(QPoint(80, -10));
        DragByMargin(torn, inZone);
        ASSERT_FALSE(torn.isNull());
        EXPECT_EQ(torn->DockSide(), c.side);
        EXPECT_EQ(torn->parentWidget(), c.side);
        EXPECT_FALSE(torn->isWindow());
        EXPECT_FALSE(torn->IsFloating());
        EXPECT_EQ(torn->IsHorizontal(), c.horizontal) << "it lies along the side";
        EXPECT_EQ(c.side->BarRows().size(), 1);
        EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data())) << "the frame keeps and stores it";
        EXPECT_FALSE(frame->GetDockedBars().contains(torn.data()));
        // Docked vertically: 2 columns of 6 rows; horizontally: 2 rows of 6.
        EXPECT_EQ(torn->GetGridSize(!c.horizontal), c.horizontal ? QSize(6, 2) : QSize(2, 6));
        EXPECT_EQ(torn->size(), torn->CalcSize(!c.horizontal));
        for (int i = 0; i < torn->GetCount(); ++i)
            if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(torn->GetButton(i)); cell && cell->documentEntry) {
                EXPECT_TRUE(cell->rect.isEmpty()) << "docked, the document colours are hidden";
            }
        EXPECT_EQ(c.horizontal ? c.side->height() : c.side->width(),
                  c.horizontal ? torn->height() : torn->width())
            << "the side's host laid it out for the bar";

        // Dragged by its margin into the content: it floats there.
        const QPoint content = edit->mapToGlobal(edit->rect().center());
        DragByMargin(torn, content);
        ASSERT_FALSE(torn.isNull());
        EXPECT_NE(qobject_cast<CUIFMiniDockFrameWnd*>(torn->parentWidget()), nullptr) << "in the floating frame";
        EXPECT_TRUE(torn->IsFloating());
        EXPECT_EQ(torn->DockSide(), nullptr);
        EXPECT_TRUE(c.side->BarRows().isEmpty());
        EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data()));
        frame->Core().UnregisterTornOffBar(torn);
        delete torn.data();
    }
}

TEST_F(ColourBarFrameTest, ADropAwayFromEverySideAndTheBarRowsLeavesTheBarFloating)
{
    QPointer<CUIFColorBar> torn = TornOff();
    torn->setParent(frame.get(), Qt::Tool);
    torn->show();
    QApplication::processEvents();
    EXPECT_EQ(CUIFColorBar::DockSideAt(frame.get(), edit->mapToGlobal(edit->rect().center())), nullptr);
    EXPECT_EQ(CUIFColorBar::DockSideAt(frame.get(), left->mapToGlobal(QPoint(left->width() + 10, 30))), left);
    EXPECT_EQ(CUIFColorBar::DockSideAt(nullptr, left->mapToGlobal(QPoint(0, 30))), nullptr);
    EXPECT_FALSE(torn->DockInFrame(edit->mapToGlobal(edit->rect().center())));
    EXPECT_TRUE(torn->isWindow());
    frame->Core().UnregisterTornOffBar(torn);
    delete torn.data();
}

TEST_F(ColourBarFrameTest, MovedToAnotherSideByTheGripperTheBarTurnsAndStillFloatsByItsMargin)
{
    QPointer<CUIFColorBar> torn = TornOff();
    torn->setParent(frame.get(), Qt::Tool);
    torn->show();
    QApplication::processEvents();
    DragByMargin(torn, left->mapToGlobal(QPoint(left->width() + 10, 30)));
    ASSERT_EQ(torn->DockSide(), left);

    // The side's gripper before the bar drags it to the bottom side.
    const QRect grip = left->GripperRect(torn);
    ASSERT_FALSE(grip.isEmpty());
    const QPoint below = bottom->mapToGlobal(QPoint(bottom->width() / 2, -10)); // clear of the left side
    QTest::mousePress(left, Qt::LeftButton, {}, grip.center());
    QTest::mouseMove(left, left->mapFromGlobal(below));
    QTest::mouseRelease(left, Qt::LeftButton, {}, left->mapFromGlobal(below));
    QApplication::processEvents();
    ASSERT_EQ(torn->DockSide(), bottom);
    EXPECT_TRUE(torn->IsHorizontal()) << "it turned along the bottom side";
    EXPECT_EQ(torn->size(), torn->CalcSize(FALSE));
    EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data()));

    DragByMargin(torn, edit->mapToGlobal(edit->rect().center()));
    EXPECT_TRUE(torn->IsFloating()) << "its margin still floats it";
    EXPECT_TRUE(bottom->BarRows().isEmpty());
    frame->Core().UnregisterTornOffBar(torn);
    delete torn.data();
}

} // namespace
