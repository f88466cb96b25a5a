// A colour bar torn off its popup: its stored form (what comes back, what
// does not, damaged bytes), the frame keeping it through a save and a load
// as a colour bar, and dropping the torn-off bar on the frame's bar rows
// docking it (elsewhere it floats), driven with real mouse events.

#include "../frames/FrameFixture.h"

#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/colour/ColorPopup.h"
#include "uiframework/bars/TearOffDrag.h"
#include "uiframework/docking/MiniDockFrame.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kTornFill = 0x8300;
constexpr UINT kTornColourBarId = 0xE830;

QList<COLORREF> SevenGreys()
{
    QList<COLORREF> colours;
    for (int i = 0; i < 7; ++i)
        colours << RGB(10 * i, 10 * i, 10 * i);
    return colours;
}

// A torn-off bar copied from popup content with every entry and count set.
std::unique_ptr<CUIFColorBar> TornOffCopy()
{
    CUIFColorBar content(nullptr, SevenGreys(), RGB(1, 2, 3), QStringLiteral("Automatic"),
                         QStringLiteral("More colours..."), QStringLiteral("Document"), {RGB(255, 0, 0)}, 3, 2, 4,
                         RGB(9, 9, 9), kTornFill, nullptr);
    content.systemColorDialog = TRUE;
    auto torn = std::make_unique<CUIFColorBar>(content, kTornFill, nullptr);
    torn->Create(nullptr);
    return torn;
}

int TextEntries(const CUIFColorBar& bar)
{
    int n = 0;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(bar.GetButton(i)); cell && cell->IsTextEntry())
            ++n;
    return n;
}

using ColourBarTornOffTest = UIFFrameFixture<CUIFFrameWnd>;

} // namespace

TEST(ColourBarStoredForm, KeepsCountsTextsCommandAndColoursButNotSelectionOrDocumentColours)
{
    const std::unique_ptr<CUIFColorBar> torn = TornOffCopy();
    ASSERT_EQ(TextEntries(*torn), 3) << "automatic, document caption, other colours";
    const std::unique_ptr<CUIFToolBarImage> image(torn->CreateStoredImage());
    ASSERT_NE(image, nullptr);
    const QByteArray bytes = CUIFToolBarImage::ToBytes(*image);

    const std::unique_ptr<CUIFToolBarImage> read = CUIFToolBarImage::FromBytes(bytes);
    ASSERT_NE(read, nullptr);
    std::unique_ptr<CUIFToolBar> made(read->CreateBar(0xF200));
    auto* bar = dynamic_cast<CUIFColorBar*>(made.get());
    ASSERT_NE(bar, nullptr) << "the stored class makes a colour bar";
    EXPECT_EQ(read->CreateBar(0xF200), nullptr) << "one bar per read";
    EXPECT_EQ(bar->GetBarId(), 0xF200u);
    EXPECT_EQ(bar->GetColors(), SevenGreys());
    EXPECT_EQ(bar->GetBarCommandId(), kTornFill);
    EXPECT_TRUE(bar->IsTornOff());
    EXPECT_TRUE(bar->systemColorDialog);
    EXPECT_EQ(bar->GetGridSize(TRUE), QSize(3, 3)) << "the columns came back";
    bar->SetDocking(FALSE, TRUE);
    EXPECT_EQ(bar->GetGridSize(FALSE), QSize(4, 2)) << "so did the rows docked horizontally";
    EXPECT_EQ(bar->GetSelectedColor(), COLORREF(-1)) << "the selection is not stored";
    EXPECT_EQ(TextEntries(*bar), 2) << "no document colours, so no document caption";

    // A colour count beyond the stored colours, and bytes cut short, read as nothing.
    QByteArray cut = bytes;
    cut.chop(4);
    EXPECT_EQ(CUIFToolBarImage::FromBytes(cut), nullptr);
    EXPECT_EQ(CUIFToolBarImage::FromBytes(QByteArray("\x01\x02", 2)), nullptr);
}

TEST_F(ColourBarTornOffTest, TheFrameKeepsATornOffColourBarThroughASaveAndALoad)
{
    std::unique_ptr<CUIFColorBar> owned = TornOffCopy();
    CUIFColorBar* torn = owned.release();
    torn->setParent(frame.get(), Qt::Tool);
    torn->setWindowTitle(QStringLiteral("Fill colour"));
    torn->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(torn));
    ASSERT_TRUE(frame->Core().GetTornOffBars().contains(torn));
    EXPECT_TRUE(torn->IsFloating());
    ASSERT_TRUE(frame->Core().SaveBarState());

    frame->Core().LoadBarState(); // the old bar goes, the stored one comes back
    ASSERT_EQ(frame->Core().GetTornOffBars().size(), 1);
    auto* back = dynamic_cast<CUIFColorBar*>(frame->Core().GetTornOffBars()[0]);
    ASSERT_NE(back, nullptr) << "a colour bar, not a plain toolbar of cells";
    EXPECT_EQ(back->GetBarId(), kTornFill);
    EXPECT_EQ(back->windowTitle(), QStringLiteral("Fill colour"));
    EXPECT_EQ(back->GetColors(), SevenGreys());
    EXPECT_TRUE(frame->GetDockedBars().contains(back)) << "restored bars dock in the frame";
    EXPECT_FALSE(back->IsFloating());
    EXPECT_EQ(back->size(), back->CalcSize(FALSE)) << "laid out as a horizontally docked bar";
}

TEST_F(ColourBarTornOffTest, DroppedOnTheBarRowsATornOffColourBarDocksElsewhereItFloats)
{
    for (const bool onRows : {true, false}) {
        auto* bar = new CUIFToolBar(nullptr, kTornColourBarId);
        auto* button = new CUIFColorMenuButton(kTornFill, QStringLiteral("Fill"), -1);
        button->tearOff = TRUE;
        button->EnableDocumentColors(QStringLiteral("Document"));
        CUIFColorMenuButton::documentColors = [](UINT) { return QList<COLORREF>{RGB(255, 0, 0)}; };
        bar->InsertButton(button);
        frame->AddControlBar(bar);
        QApplication::processEvents();
        QTest::mouseClick(bar, Qt::LeftButton, {}, button->ArrowRect().center());
        auto* popup = dynamic_cast<CColorPopup*>(button->GetPopupMenu());
        ASSERT_NE(popup, nullptr);
        ASSERT_FALSE(popup->TearOffRect().isNull()) << "the popup has a tear-off caption";

        // Drag the caption out of the popup: a colour bar follows the mouse.
        QTest::mousePress(popup, Qt::LeftButton, {}, popup->TearOffRect().center());
        QTest::mouseMove(popup, popup->TearOffRect().center() + QPoint(0, 40));
        CUIFTearOffDrag* drag = CUIFTearOffDrag::Active();
        ASSERT_NE(drag, nullptr);
        QPointer<CUIFColorBar> torn = dynamic_cast<CUIFColorBar*>(drag->Bar());
        ASSERT_NE(torn, nullptr);
        EXPECT_TRUE(torn->IsFloating());
        EXPECT_EQ(TextEntries(*torn), 1) << "floating, it shows the document colours' caption";

        const QPoint drop = onRows ? frame->mapToGlobal(QPoint(200, frame->ClientAreaRect().top() + 5))
                                   : frame->mapToGlobal(QPoint(200, frame->height() - 20));
        env.cursor = drop;
        QMouseEvent up(QEvent::MouseButtonRelease, torn->mapFromGlobal(QPointF(drop)), QPointF(drop), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(torn.data(), &up);
        EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr);
        ASSERT_FALSE(torn.isNull());
        EXPECT_EQ(frame->GetDockedBars().contains(torn.data()), onRows) << onRows;
        EXPECT_EQ(qobject_cast<CUIFMiniDockFrameWnd*>(torn->parentWidget()) != nullptr, !onRows)
            << onRows << ": floating, it lies in the framework's floating frame";
        EXPECT_EQ(torn->IsFloating(), !onRows) << onRows;
        EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data())) << "the frame keeps and stores it";
        if (onRows) {
            for (int i = 0; i < torn->GetCount(); ++i)
                if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(torn->GetButton(i)); cell && cell->documentEntry) {
                    EXPECT_TRUE(cell->rect.isEmpty()) << "docked, the document colours are hidden";
                }
            EXPECT_EQ(torn->size(), torn->CalcSize(FALSE));
        }
        CUIFColorMenuButton::documentColors = nullptr;
        frame->RemoveControlBar(bar);
        delete bar;
        frame->RemoveControlBar(torn.data());
        frame->Core().UnregisterTornOffBar(torn.data());
        delete torn.data();
    }
}

TEST_F(ColourBarTornOffTest, MovedByItsMarginADockedColourBarFloatsAndDocksAgainOverTheBarRows)
{
    std::unique_ptr<CUIFColorBar> owned = TornOffCopy();
    QPointer<CUIFColorBar> torn = owned.release();
    frame->AddControlBar(torn);
    frame->Core().RegisterTornOffBar(torn);
    QApplication::processEvents();
    ASSERT_FALSE(torn->IsFloating());
    const QPoint margin(1, 1); // beside the cells
    ASSERT_LT(torn->HitTest(margin), 0);

    // A press and a release without a move leave it where it is.
    QTest::mouseClick(torn, Qt::LeftButton, {}, margin);
    EXPECT_TRUE(frame->GetDockedBars().contains(torn.data()));

    // Dragged into the content: it floats there, the frame still keeps it.
    const QPoint content = frame->mapToGlobal(QPoint(250, frame->height() - 30));
    QTest::mousePress(torn, Qt::LeftButton, {}, margin);
    QTest::mouseMove(torn, torn->mapFromGlobal(content));
    EXPECT_TRUE(torn->IsMoving());
    EXPECT_NE(qobject_cast<CUIFMiniDockFrameWnd*>(torn->parentWidget()), nullptr) << "in the floating frame";
    EXPECT_TRUE(torn->IsFloating());
    EXPECT_FALSE(frame->GetDockedBars().contains(torn.data()));
    EXPECT_EQ(torn->mapToGlobal(QPoint(0, 0)), content - margin) << "the cursor keeps its place on the bar";
    QTest::mouseRelease(torn, Qt::LeftButton, {}, torn->mapFromGlobal(content));
    EXPECT_FALSE(torn->IsMoving());
    EXPECT_NE(qobject_cast<CUIFMiniDockFrameWnd*>(torn->parentWidget()), nullptr)
        << "dropped on the content it stays floating";
    EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data()));

    // Moved back over the bar rows: it docks again.
    const QPoint rows = frame->mapToGlobal(QPoint(200, frame->ClientAreaRect().top() + 5));
    QTest::mousePress(torn, Qt::LeftButton, {}, margin);
    QTest::mouseMove(torn, torn->mapFromGlobal(rows));
    QTest::mouseRelease(torn, Qt::LeftButton, {}, torn->mapFromGlobal(rows));
    EXPECT_TRUE(frame->GetDockedBars().contains(torn.data()));
    EXPECT_FALSE(torn->IsFloating());
    EXPECT_TRUE(frame->Core().GetTornOffBars().contains(torn.data()));
    frame->RemoveControlBar(torn);
    frame->Core().UnregisterTornOffBar(torn);
    delete torn.data();
}
