// Customise mode of the toolbars: selecting, dragging buttons within a bar,
// between bars and off every bar (drops are constructed events that a test
// drag runner sends to the target bar), groups, the customisation menu, and
// a failed insertion that must lose no button.
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QMap>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

QList<UINT> Ids(const CUIFToolBar& bar)
{
    QList<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i)
        ids << (bar.GetButton(i)->IsSeparator() ? 0u : bar.GetButton(i)->nID);
    return ids;
}

// Two horizontal bars, one above the other, in one shown window.
class UIFCustomize : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        top = new CUIFToolBar(window.get(), 0xE801);
        bottom = new CUIFToolBar(window.get(), 0xE802);
        top->SetButtons({101, 102, 0, 103, 104});
        bottom->SetButtons({201, 202});
        layout->addWidget(top);
        layout->addWidget(bottom);
        layout->addStretch(1);
        window->resize(400, 200);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        top->UpdateLayout();
        bottom->UpdateLayout();
        CUIFToolBar::SetCustomizeMode(TRUE);
        QCursor::setPos(window->mapToGlobal(QPoint(390, 190))); // away from every button
    }
    void TearDown() override
    {
        CUIFToolBar::SetCustomizeMode(FALSE);
        CUIFToolBar::dragRunner = nullptr;
        GetToolbarOptions().nonPermittedCommands.clear();
        if (CUIFPopupMenu* open = CUIFPopupMenu::GetActiveMenu())
            open->CloseChain();
        window.reset();
    }

    // Drags the button at index of the source bar: press on it, move out of
    // it, and let the drop land on the target at the point (a null target:
    // dropped where no bar is).
    void Drag(CUIFToolBar* source, int index, CUIFToolBar* target, QPoint at, Qt::KeyboardModifiers keys = {})
    {
        CUIFToolBar::dragRunner = [&](QDrag* drag) {
            if (!target)
                return Qt::IgnoreAction;
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, actions, drag->mimeData(), Qt::LeftButton, keys);
            QApplication::sendEvent(target, &enter);
            if (!enter.isAccepted())
                return Qt::IgnoreAction;
            QDragMoveEvent move(at, actions, drag->mimeData(), Qt::LeftButton, keys);
            QApplication::sendEvent(target, &move);
            if (!move.isAccepted()) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(target, &leave);
                return Qt::IgnoreAction;
            }
            QDropEvent drop(QPointF(at), actions, drag->mimeData(), Qt::LeftButton, keys);
            QApplication::sendEvent(target, &drop);
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        };
        const QRect r = source->GetButton(index)->rect;
        QTest::mousePress(source, Qt::LeftButton, keys, r.center());
        QMouseEvent move(QEvent::MouseMove, QPointF(r.right() + 20, r.center().y()),
                         QPointF(source->mapToGlobal(QPoint(r.right() + 20, r.center().y()))), Qt::NoButton,
                         Qt::LeftButton, keys);
        QApplication::sendEvent(source, &move);
        QTest::mouseRelease(source, Qt::LeftButton, keys, r.center());
    }

    std::unique_ptr<QWidget> window;
    CUIFToolBar* top = nullptr;
    CUIFToolBar* bottom = nullptr;
};

TEST_F(UIFCustomize, DropPositionAndMarker)
{
    // Buttons at x 1, 24, separator 47 (8 wide), 55, 78; 23 x 22 each.
    struct Row {
        QPoint at;
        int index;
        int markerLeft; // the 6-pixel marker starts 3 pixels left of the edge
    };
    const Row rows[] = {
        {{5, 10}, 0, 0},     // left half of the first button (the marker stays in the bar)
        {{12, 10}, 0, 0},    // the middle counts as left
        {{20, 10}, 1, 21},   // right half: after it
        {{60, 10}, 3, 52},   // left half of the button after the separator
        {{100, 10}, 5, 98},  // right half of the last button
        {{300, 10}, 5, 98},  // past the end of the row: at the end
        {{10, 200}, -1, 0},  // below the last row: no drop
        {{10, -5}, 0, 0},    // above the bar counts as its top
    };
    for (const Row& r : rows) {
        QRect marker;
        EXPECT_EQ(top->GetDropPosition(r.at, marker), r.index) << r.at.x() << "," << r.at.y();
        if (r.index >= 0) {
            EXPECT_EQ(marker.left(), r.markerLeft) << r.at.x();
            EXPECT_EQ(marker.width(), 6);
        }
    }
    // A vertical bar walks the buttons top to bottom; below the last: no drop.
    CUIFToolBar column(nullptr, 0xE803);
    column.SetButtons({101, 102, 0, 103, 104});
    column.SetHorizontal(FALSE);
    // Buttons at y 1, 23, separator 45 (8 tall), 53, 75; the bar is 97 tall.
    const Row vertical[] = {{{5, 5}, 0, 0}, {{5, 20}, 1, 20}, {{5, 90}, 5, 91}, {{5, 300}, -1, 0}};
    for (const Row& r : vertical) {
        QRect marker;
        EXPECT_EQ(column.GetDropPosition(r.at, marker), r.index) << "vertical " << r.at.y();
        if (r.index >= 0) {
            EXPECT_EQ(marker.top(), r.markerLeft) << "vertical " << r.at.y();
            EXPECT_EQ(marker.height(), 6);
        }
    }
    // With a chevron a drop after the last button goes before the chevron.
    top->EnableCustomizeButton(TRUE, 0);
    QRect marker;
    EXPECT_EQ(top->GetDropPosition(QPoint(300, 10), marker), top->GetCount() - 1);
}

TEST_F(UIFCustomize, DragWithinABarLandsAtTheMarker)
{
    // 101 dropped in the right half of 104: after it.
    Drag(top, 0, top, top->GetButton(4)->rect.center() + QPoint(5, 0));
    EXPECT_EQ(Ids(*top), (QList<UINT>{102, 0, 103, 104, 101}));
    // 104 (now at 3) dropped before 102.
    Drag(top, 3, top, top->GetButton(0)->rect.topLeft() + QPoint(2, 5));
    EXPECT_EQ(Ids(*top), (QList<UINT>{104, 102, 0, 103, 101}));
}

TEST_F(UIFCustomize, DragOntoAnotherBarMovesOrCopies)
{
    Drag(top, 1, bottom, bottom->GetButton(1)->rect.topLeft() + QPoint(2, 5));
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 0, 103, 104}));
    EXPECT_EQ(Ids(*bottom), (QList<UINT>{201, 102, 202}));
    // With Ctrl the source keeps its button.
    Drag(top, 0, bottom, QPoint(200, 10), Qt::ControlModifier);
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 0, 103, 104}));
    EXPECT_EQ(Ids(*bottom), (QList<UINT>{201, 102, 202, 101}));
}

TEST_F(UIFCustomize, DragOffEveryBarDeletesTheButton)
{
    Drag(top, 3, nullptr, QPoint());
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 102, 0, 104}));
}

TEST_F(UIFCustomize, AFailedInsertionLosesNoButton)
{
    // The command may no longer be placed: every insertion of it fails.
    GetToolbarOptions().nonPermittedCommands = {102};
    Drag(top, 1, top, top->GetButton(4)->rect.center() + QPoint(5, 0));
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 102, 0, 103, 104})) << "same bar";
    Drag(top, 1, bottom, QPoint(200, 10));
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 102, 0, 103, 104})) << "other bar";
    EXPECT_EQ(Ids(*bottom), (QList<UINT>{201, 202}));
}

TEST_F(UIFCustomize, DroppingOnItsOwnPlaceTogglesTheGroup)
{
    struct Row {
        int dx;
        QList<UINT> expected;
    };
    // 103 (after the separator): back by 6 ends the group, forward starts it again.
    const Row rows[] = {
        {-5, {101, 102, 0, 103, 104}},
        {-6, {101, 102, 103, 104}},
        {5, {101, 102, 103, 104}},
        {8, {101, 102, 0, 103, 104}},
        {9, {101, 102, 0, 103, 104}}, // a group already: nothing more
    };
    for (const Row& r : rows) {
        const int index = top->CommandToIndex(103);
        Drag(top, index, top, top->GetButton(index)->rect.center() + QPoint(r.dx, 0));
        EXPECT_EQ(Ids(*top), r.expected) << r.dx;
    }
}

TEST_F(UIFCustomize, ForeignDataAndLockedBarsAreRefused)
{
    QMimeData foreign;
    foreign.setText(QStringLiteral("101"));
    EXPECT_EQ(top->OnDragOver(&foreign, {}, QPoint(5, 5)), Qt::IgnoreAction);
    std::unique_ptr<QMimeData> data(top->GetButton(0)->PutOnMimeData());
    ASSERT_TRUE(data);
    EXPECT_EQ(bottom->OnDragOver(data.get(), {}, QPoint(5, 5)), Qt::MoveAction);
    EXPECT_EQ(bottom->OnDragOver(data.get(), Qt::ControlModifier, QPoint(5, 5)), Qt::CopyAction);
    bottom->OnDragLeave();
    bottom->SetLocked(TRUE);
    EXPECT_EQ(bottom->OnDragOver(data.get(), {}, QPoint(5, 5)), Qt::IgnoreAction);
    // A press on a locked bar selects nothing.
    QTest::mouseClick(bottom, Qt::LeftButton, {}, bottom->GetButton(0)->rect.center());
    EXPECT_EQ(bottom->GetSelectedIndex(), -1);
}

// Opens the customisation menu on a button with a right click and chooses an item.
void ChooseFromMenu(CUIFToolBar* bar, int index, UINT command)
{
    const QPoint at = bar->GetButton(index)->rect.center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    CUIFPopupMenu* popup = bar->GetCustomizeMenuPopup();
    ASSERT_TRUE(popup);
    CUIFPopupMenuBar* items = popup->GetMenuBar();
    const int item = items->CommandToIndex(command);
    ASSERT_GE(item, 0);
    ASSERT_FALSE(items->GetButton(item)->nStyle & TBBS_DISABLED) << command;
    QTest::mouseMove(items, items->GetButton(item)->rect.center());
    QTest::mouseClick(items, Qt::LeftButton, {}, items->GetButton(item)->rect.center());
}

TEST_F(UIFCustomize, ContextMenuGroupImageTextAndReset)
{
    top->GetButton(3)->strText = QStringLiteral("&Third");
    CUIFToolBar::commandNames = [](UINT id) { return QStringLiteral("Command %1").arg(id); };

    // Begin a group on 104 (a separator goes before it), then end it again.
    ChooseFromMenu(top, 4, 16917);
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 102, 0, 103, 0, 104}));
    EXPECT_EQ(top->GetSelectedIndex(), 5);
    ChooseFromMenu(top, 5, 16917);
    EXPECT_EQ(Ids(*top), (QList<UINT>{101, 102, 0, 103, 104}));

    // Text only, image and text, image only.
    CUIFToolbarButton* b = top->GetButton(3);
    ChooseFromMenu(top, 3, 16915);
    EXPECT_TRUE(b->showText && !b->showImage);
    ChooseFromMenu(top, 3, 16916);
    EXPECT_TRUE(b->showText && b->showImage);
    ChooseFromMenu(top, 3, 16914);
    EXPECT_TRUE(!b->showText && b->showImage);

    // Reset: the default image and the command's name come back.
    ChooseFromMenu(top, 3, 16915);
    b->SetImage(7);
    ChooseFromMenu(top, 3, 16910);
    EXPECT_EQ(b->GetImage(), 2);
    EXPECT_TRUE(b->showImage && !b->showText);
    EXPECT_EQ(b->strText, QStringLiteral("Command 103"));

    // Delete.
    ChooseFromMenu(top, 0, 16912);
    EXPECT_EQ(Ids(*top), (QList<UINT>{102, 0, 103, 104}));
    CUIFToolBar::commandNames = nullptr;
}

// Each item of the customisation menu a right click opens has a key of its
// own in every language: in English "Button &appearance..." and "Image &and
// text" shared A, and the key chose "Image and text", so the appearance
// dialog could not be reached from the keyboard.
TEST_F(UIFCustomize, TheCustomizationMenusItemsHaveAKeyEachInEveryLanguage)
{
    for (const char* language : {"de", "en"}) {
        SetUIFLanguage(QString::fromLatin1(language));
        const QPoint at = top->GetButton(1)->rect.center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, top->mapToGlobal(at));
        QApplication::sendEvent(top, &event);
        CUIFPopupMenu* popup = top->GetCustomizeMenuPopup();
        ASSERT_TRUE(popup) << language;
        CUIFPopupMenuBar* items = popup->GetMenuBar();
        QMap<QChar, QString> keys;
        int shown = 0;
        for (int i = 0; i < items->GetCount(); ++i) {
            const QString text = items->GetButton(i)->strText;
            if (items->GetButton(i)->IsSeparator() || text.isEmpty())
                continue;
            ++shown;
            const int amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            ASSERT_GE(amp, 0) << language << ": no key in " << qPrintable(text);
            const QChar key = text.at(amp + 1).toUpper();
            EXPECT_FALSE(keys.contains(key)) << language << ": " << qPrintable(text) << " and "
                                             << qPrintable(keys.value(key)) << " share " << qPrintable(QString(key));
            keys.insert(key, text);
        }
        EXPECT_EQ(shown, 9) << language;
        popup->CloseChain();
        QApplication::processEvents();
    }
}

TEST_F(UIFCustomize, BeginGroupIsOffForTheFirstButtonAndCheckedAfterASeparator)
{
    struct Row {
        int index;
        bool disabled;
        bool checked;
    };
    for (const Row& r : {Row{0, true, false}, Row{1, false, false}, Row{3, false, true}}) {
        CUIFMenu menu;
        menu.AddCommand(16917, QStringLiteral("group"));
        top->PrepareCustomizeMenu(top->GetButton(r.index), menu);
        EXPECT_EQ(menu.items[0].IsDisabled(), r.disabled) << r.index;
        EXPECT_EQ(menu.items[0].IsChecked(), r.checked) << r.index;
    }
}

TEST_F(UIFCustomize, LeavingTheModeClearsTheSelection)
{
    QTest::mouseClick(top, Qt::LeftButton, {}, top->GetButton(1)->rect.center());
    EXPECT_EQ(top->GetSelectedIndex(), 1);
    EXPECT_EQ(CUIFToolBar::GetSelectedToolbar(), top);
    // Selecting on another bar moves the selection there.
    QTest::mouseClick(bottom, Qt::LeftButton, {}, bottom->GetButton(0)->rect.center());
    EXPECT_EQ(top->GetSelectedIndex(), -1);
    EXPECT_EQ(CUIFToolBar::GetSelectedToolbar(), bottom);
    EXPECT_TRUE(CUIFToolBar::SetCustomizeMode(FALSE));
    EXPECT_FALSE(CUIFToolBar::SetCustomizeMode(FALSE));
    EXPECT_EQ(CUIFToolBar::GetSelectedToolbar(), nullptr);
    EXPECT_EQ(bottom->GetSelectedIndex(), -1);
}

} // namespace
