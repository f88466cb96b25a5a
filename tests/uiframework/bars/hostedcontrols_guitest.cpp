// Buttons that host controls and the chevron: combo and edit boxes of one
// command stay in step on every bar and keep their text through a save and
// load; the chevron lists exactly the buttons its bar has no room for.
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/CustomizeMenuButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarComboBoxButton.h"
#include "uiframework/bars/ToolbarEditBoxButton.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UINT kFind = 500;
constexpr UINT kZoom = 501;

std::unique_ptr<CUIFToolBar> MakeHostBar()
{
    auto bar = std::make_unique<CUIFToolBar>(nullptr, 0xE803);
    bar->SetButtons({101, 102});
    bar->InsertButton(new CUIFToolbarEditBoxButton(kFind, -1, 120));
    auto* zoom = new CUIFToolbarComboBoxButton(kZoom, -1, 0x50200402u /* typed or chosen */, 90);
    for (const char* z : {"50 %", "100 %", "200 %"})
        zoom->AddItem(QString::fromLatin1(z));
    bar->InsertButton(zoom);
    bar->UpdateLayout();
    bar->show();
    return bar;
}

template <class T>
T* Find(const CUIFToolBar& bar, UINT id)
{
    return dynamic_cast<T*>(bar.GetButton(bar.CommandToIndex(id)));
}

TEST(UIFHostedControls, BoxesOfOneCommandShowTheSameTextAndKeepIt)
{
    auto first = MakeHostBar();
    auto second = MakeHostBar();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    auto* edit1 = Find<CUIFToolbarEditBoxButton>(*first, kFind);
    auto* edit2 = Find<CUIFToolbarEditBoxButton>(*second, kFind);
    ASSERT_TRUE(edit1 && edit2 && edit1->GetEdit() && edit2->GetEdit());
    // The edit sits inside its button.
    EXPECT_TRUE(edit1->rect.contains(edit1->GetEdit()->geometry()));

    // Typed into the first bar's edit: the second shows it too.
    edit1->GetEdit()->setFocus();
    QTest::keyClicks(edit1->GetEdit(), QStringLiteral("Sunset"));
    EXPECT_EQ(edit2->GetEdit()->text(), QStringLiteral("Sunset"));
    EXPECT_EQ(edit2->GetEditText(), QStringLiteral("Sunset"));

    // An item chosen in the second bar's combo box: the first follows.
    auto* zoom1 = Find<CUIFToolbarComboBoxButton>(*first, kZoom);
    auto* zoom2 = Find<CUIFToolbarComboBoxButton>(*second, kZoom);
    ASSERT_TRUE(zoom1 && zoom2 && zoom2->GetComboBox());
    UINT fired = 0;
    second->commandSink = [&fired](UINT id) { fired = id; };
    zoom2->GetComboBox()->setFocus();
    QTest::keyClick(zoom2->GetComboBox(), Qt::Key_Down); // activates the next item
    EXPECT_EQ(zoom2->GetCurSel(), 0);
    EXPECT_EQ(zoom1->GetCurSel(), 0);
    EXPECT_EQ(zoom1->GetComboBox()->currentText(), QStringLiteral("50 %"));
    EXPECT_EQ(fired, kZoom);
    // Typed into the editable combo box: the other follows.
    zoom1->GetComboBox()->lineEdit()->selectAll();
    QTest::keyClicks(zoom1->GetComboBox()->lineEdit(), QStringLiteral("75 %"));
    EXPECT_EQ(zoom2->GetComboBox()->currentText(), QStringLiteral("75 %"));
    EXPECT_EQ(zoom2->GetText(), QStringLiteral("75 %"));

    // Through a save and load every box comes back with its text and items.
    for (CUIFToolBar* bar : {first.get(), second.get()}) {
        const QByteArray bytes = bar->SaveToBytes();
        CUIFToolBar loaded(nullptr, 0xE804);
        ASSERT_TRUE(loaded.LoadFromBytes(bytes));
        loaded.UpdateLayout();
        auto* edit = Find<CUIFToolbarEditBoxButton>(loaded, kFind);
        auto* zoom = Find<CUIFToolbarComboBoxButton>(loaded, kZoom);
        ASSERT_TRUE(edit && zoom && edit->GetEdit() && zoom->GetComboBox());
        EXPECT_EQ(edit->GetEdit()->text(), QStringLiteral("Sunset"));
        EXPECT_EQ(zoom->GetComboBox()->currentText(), QStringLiteral("75 %"));
        EXPECT_EQ(zoom->GetComboBox()->count(), 3);
        EXPECT_EQ(zoom->width, 90);
    }
}

TEST(UIFHostedControls, OnAVerticalBarTheBoxesArePlainButtons)
{
    auto bar = MakeHostBar();
    auto* edit = Find<CUIFToolbarEditBoxButton>(*bar, kFind);
    auto* zoom = Find<CUIFToolbarComboBoxButton>(*bar, kZoom);
    EXPECT_EQ(edit->rect.width(), 120);
    bar->SetHorizontal(FALSE);
    EXPECT_FALSE(edit->GetEdit()->isVisible());
    EXPECT_FALSE(zoom->GetComboBox()->isVisible());
    EXPECT_LT(edit->rect.height(), 120);
    bar->SetHorizontal(TRUE);
    EXPECT_TRUE(edit->GetEdit()->isVisible());
    EXPECT_TRUE(zoom->GetComboBox()->isVisible());
}

TEST(UIFHostedControls, CustomiseModeDisablesTheControls)
{
    auto bar = MakeHostBar();
    auto* edit = Find<CUIFToolbarEditBoxButton>(*bar, kFind);
    CUIFToolBar::SetCustomizeMode(TRUE);
    EXPECT_FALSE(edit->GetEdit()->isEnabled());
    // A press on the control selects its button.
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, edit->rect.center());
    EXPECT_EQ(bar->GetSelectedIndex(), bar->CommandToIndex(kFind));
    CUIFToolBar::SetCustomizeMode(FALSE);
    EXPECT_TRUE(edit->GetEdit()->isEnabled());
}

TEST(UIFHostedControls, TheFlatLookDrawsTheFaceAndTypesInItsOwnEdit)
{
    CUIFToolbarComboBoxButton::SetFlatMode(TRUE);
    auto first = MakeHostBar();
    auto second = MakeHostBar();
    CUIFToolbarComboBoxButton::SetFlatMode(FALSE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    auto* zoom1 = Find<CUIFToolbarComboBoxButton>(*first, kZoom);
    auto* zoom2 = Find<CUIFToolbarComboBoxButton>(*second, kZoom);
    ASSERT_TRUE(zoom1->GetFlatEdit() && zoom2->GetFlatEdit());
    EXPECT_FALSE(zoom1->GetComboBox()->isVisible());
    EXPECT_TRUE(zoom1->GetFlatEdit()->isVisible());
    EXPECT_TRUE(zoom1->rect.contains(zoom1->GetFlatEdit()->geometry()));
    EXPECT_TRUE(zoom1->rect.contains(zoom1->GetDropButtonRect()));
    // The look draws the drop button: its arrow is darker than the window.
    const QImage face = first->grab().toImage();
    const QRect drop = zoom1->GetDropButtonRect();
    int darkest = 255;
    for (int y = drop.top(); y <= drop.bottom(); ++y)
        for (int x = drop.left(); x <= drop.right(); ++x)
            darkest = std::min(darkest, qGray(face.pixel(x, y)));
    EXPECT_LT(darkest, 100);
    // Typing in one flat box shows in the other.
    zoom1->GetFlatEdit()->setFocus();
    zoom1->GetFlatEdit()->selectAll();
    QTest::keyClicks(zoom1->GetFlatEdit(), QStringLiteral("300 %"));
    EXPECT_EQ(zoom2->GetFlatEdit()->text(), QStringLiteral("300 %"));
    EXPECT_EQ(zoom2->GetText(), QStringLiteral("300 %"));
    // A click on the drop button drops the list.
    QTest::mouseClick(first.get(), Qt::LeftButton, {}, drop.center());
    EXPECT_TRUE(zoom1->GetComboBox()->view()->isVisible());
    zoom1->GetComboBox()->hidePopup();
}

TEST(UIFHostedControls, CustomiseModeStretchesABoxAtItsRightEdge)
{
    auto bar = MakeHostBar();
    auto* zoom = Find<CUIFToolbarComboBoxButton>(*bar, kZoom);
    CUIFToolBar::SetCustomizeMode(TRUE);
    struct Row {
        int dx;    // where the stretch ends, from the old right edge
        int width; // the width afterwards
    };
    // 6 pixels or less from the old edge, or 4 or less from the left edge: no change.
    const Row rows[] = {{6, 90}, {-6, 90}, {40, 130}, {-60, 70}, {-67, 70}};
    for (const Row& r : rows) {
        const QRect b = zoom->rect;
        const QPoint press(b.right() - 1, b.center().y());
        const QPoint end(b.right() + 1 + r.dx, b.center().y());
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, press);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), QPointF(bar->mapToGlobal(end)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(bar.get(), &move);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, end);
        EXPECT_EQ(zoom->width, r.width) << r.dx;
        EXPECT_EQ(zoom->rect.width(), r.width) << r.dx;
        EXPECT_EQ(zoom->GetComboBox()->geometry().right(), zoom->rect.right() - 1) << r.dx;
    }
    CUIFToolBar::SetCustomizeMode(FALSE);
}

// A bar of six 23-pixel buttons (a separator after the second) with a
// chevron, docked in a window (a floating bar shows every button).
struct ChevronBar {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CUIFToolBar* bar = new CUIFToolBar(window.get(), 0xE805);
    CUIFToolBar* operator->() const { return bar; }
    CUIFToolBar* get() const { return bar; }
    CUIFToolBar& operator*() const { return *bar; }
};

ChevronBar MakeChevronBar(int customizeCommand = 0)
{
    ChevronBar bar;
    bar.window->resize(500, 100);
    bar.window->show();
    bar->SetButtons({101, 102, 0, 103, 104, 105, 106});
    for (int i = 0; i < bar->GetCount(); ++i)
        bar->GetButton(i)->strText = QStringLiteral("Command %1").arg(bar->GetButton(i)->nID);
    bar->EnableCustomizeButton(TRUE, customizeCommand, QStringLiteral("Customize..."));
    return bar;
}

QList<UINT> HiddenIds(const CUIFToolBar& bar)
{
    QList<UINT> ids;
    for (const CUIFToolbarButton* b : bar.GetCustomizeButton()->hiddenButtons)
        ids << (b->IsSeparator() ? 0u : b->nID);
    return ids;
}

TEST(UIFChevron, ListsExactlyTheHiddenButtons)
{
    struct Row {
        int width;
        QList<UINT> hidden;
    };
    // Buttons: 1..23, 24..46, separator 47..54, 55..77, 78..100, 101..123, 124..146.
    const Row rows[] = {
        {400, {}},
        {147, {}},                       // everything fits: no chevron
        {146, {106}},                    // the chevron (13 wide) takes the last one's room
        {100, {104, 105, 106}},
        {90, {103, 104, 105, 106}},
        {60, {0, 103, 104, 105, 106}},
    };
    for (const Row& r : rows) {
        auto bar = MakeChevronBar();
        bar->resize(r.width, bar->height());
        EXPECT_EQ(HiddenIds(*bar), r.hidden) << r.width;
        CCustomizeButton* chevron = bar->GetCustomizeButton();
        EXPECT_EQ(chevron->collapsed, r.hidden.isEmpty()) << r.width;
        for (int i = 0; i < bar->GetCount() - 1; ++i) {
            const CUIFToolbarButton* b = bar->GetButton(i);
            if (!b->IsSeparator()) {
                EXPECT_EQ(bool(b->hidden), r.hidden.contains(b->nID)) << r.width << " " << i;
            }
        }
        // The menu: the hidden buttons, a leading separator left out.
        QList<UINT> menuIds;
        for (const CUIFMenuItem& item : chevron->BuildHiddenMenu().items)
            menuIds << item.id;
        QList<UINT> expected = r.hidden;
        if (!expected.isEmpty() && expected.first() == 0)
            expected.removeFirst();
        EXPECT_EQ(menuIds, expected) << r.width;
    }
}

TEST(UIFChevron, ClickOpensTheListWithTheCustomizeCommand)
{
    auto bar = MakeChevronBar(900);
    bar->resize(100, bar->height());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.window.get()));
    UINT chosen = 0;
    bar->commandSink = [&chosen](UINT id) { chosen = id; };
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    ASSERT_FALSE(chevron->rect.isEmpty());
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, chevron->rect.center());
    CUIFPopupMenu* popup = chevron->GetPopupMenu();
    ASSERT_TRUE(popup);
    CUIFPopupMenuBar* items = popup->GetMenuBar();
    QList<UINT> ids;
    for (int i = 0; i < items->GetCount(); ++i)
        ids << (items->GetButton(i)->IsSeparator() ? 0u : items->GetButton(i)->nID);
    EXPECT_EQ(ids, (QList<UINT>{104, 105, 106, 0, 900}));
    // Choosing a hidden button's item runs its command.
    const int item = items->CommandToIndex(105);
    QTest::mouseMove(items, items->GetButton(item)->rect.center());
    QTest::mouseClick(items, Qt::LeftButton, {}, items->GetButton(item)->rect.center());
    EXPECT_EQ(chosen, 105u);
    // In customise mode the chevron takes no room and shows everything.
    CUIFToolBar::SetCustomizeMode(TRUE);
    EXPECT_TRUE(chevron->hiddenButtons.isEmpty());
    CUIFToolBar::SetCustomizeMode(FALSE);
    EXPECT_EQ(HiddenIds(*bar), (QList<UINT>{104, 105, 106}));
}

TEST(UIFChevron, AHiddenMenuButtonWithoutACommandIsListedWithItsMenu)
{
    auto bar = MakeChevronBar(900);
    CUIFMenu menu;
    menu.AddCommand(710, QStringLiteral("&Grid"));
    bar->InsertButton(new CUIFToolbarMenuButton(0, menu, -1, QStringLiteral("&Menu")));
    bar->resize(100, bar->height());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.window.get()));
    UINT chosen = 0;
    bar->commandSink = [&chosen](UINT id) { chosen = id; };
    CCustomizeButton* chevron = bar->GetCustomizeButton();
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, chevron->rect.center());
    ASSERT_TRUE(chevron->GetPopupMenu());
    CUIFPopupMenuBar* items = chevron->GetPopupMenu()->GetMenuBar();
    int menuItem = -1;
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->GetButton(i)->strText == QStringLiteral("&Menu"))
            menuItem = i;
    ASSERT_NE(menuItem, -1) << "the menu button is hidden, so the chevron lists it";
    auto* item = dynamic_cast<CUIFToolbarMenuButton*>(items->GetButton(menuItem));
    ASSERT_TRUE(item && item->HasSubMenu());
    QTest::mouseMove(items, item->rect.center());
    QTest::mouseClick(items, Qt::LeftButton, {}, item->rect.center());
    ASSERT_TRUE(item->GetPopupMenu()) << "its menu opens from the chevron's list";
    CUIFPopupMenuBar* sub = item->GetPopupMenu()->GetMenuBar();
    const int grid = sub->CommandToIndex(710);
    ASSERT_NE(grid, -1);
    QTest::mouseMove(sub, sub->GetButton(grid)->rect.center());
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->GetButton(grid)->rect.center());
    EXPECT_EQ(chosen, 710u);
}

TEST(UIFChevron, StaysOutOfTheStoredButtonsAndThroughALoad)
{
    auto bar = MakeChevronBar(900);
    const QByteArray bytes = bar->SaveToBytes();
    bar->RemoveButtonAt(0);
    ASSERT_TRUE(bar->LoadFromBytes(bytes));
    EXPECT_EQ(bar->GetCount(), 8); // seven stored buttons and the chevron
    ASSERT_TRUE(bar->GetCustomizeButton());
    EXPECT_EQ(bar->GetButton(7), bar->GetCustomizeButton());
    EXPECT_EQ(bar->GetCustomizeButton()->customizeCommand, 900);
    CUIFToolBar plain(nullptr, 0xE806);
    ASSERT_TRUE(plain.LoadFromBytes(bytes));
    EXPECT_EQ(plain.GetCount(), 7);
    EXPECT_FALSE(plain.GetCustomizeButton());
}

TEST(UIFChevron, AHiddenComboBoxIsListedByItsCommandAndInsertionsGoBeforeTheChevron)
{
    auto bar = MakeChevronBar();
    auto* zoom = new CUIFToolbarComboBoxButton(kZoom, -1);
    zoom->strText = QStringLiteral("Zoom");
    const int before = bar->GetCount();
    EXPECT_EQ(bar->InsertButton(zoom), before - 1);
    EXPECT_EQ(bar->GetButton(bar->GetCount() - 1), bar->GetCustomizeButton());
    EXPECT_FALSE(bar->RemoveButtonAt(bar->GetCount() - 1)); // the chevron stays
    bar->resize(60, bar->height());
    ASSERT_TRUE(HiddenIds(*bar).contains(kZoom));
    EXPECT_FALSE(zoom->GetComboBox()->isVisible());
    const CUIFMenu menu = bar->GetCustomizeButton()->BuildHiddenMenu();
    EXPECT_EQ(menu.items.last().id, kZoom);
    EXPECT_EQ(menu.items.last().text, QStringLiteral("Zoom"));
}

// The add-or-remove list of a bar, opened as its popup.
CUIFPopupMenuBar* OpenAddRemoveList(const ChevronBar& bar)
{
    auto* popup = new CUIFPopupMenu;
    const QPoint at = bar->mapToGlobal(QPoint(0, bar->height()));
    if (!popup->Create(bar.window.get(), at.x(), at.y(), CUIFCustomizeMenuButton::PlaceholderFor(bar.get())))
        return nullptr;
    return popup->GetMenuBar();
}

void ClickItem(CUIFPopupMenuBar* items, UINT id)
{
    const QRect r = items->GetButton(items->CommandToIndex(id))->rect;
    QTest::mouseMove(items, r.center());
    QTest::mouseClick(items, Qt::LeftButton, {}, r.center());
}

TEST(UIFAddRemoveButtons, ItemsHideAndShowButtonsWithTheirGroup)
{
    ChevronBar bar;
    bar.window->resize(400, 100);
    bar.window->show();
    bar->SetButtons({101, 102, 0, 103, 104});
    bar->EnableCustomizeButton(TRUE, 900, QStringLiteral("Customize..."));
    bar->EnableAddRemoveButtons(TRUE);
    bar->resize(400, bar->height()); // room for every button
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.window.get()));
    // The chevron offers the list under "Add or remove buttons".
    const CUIFMenu chevronMenu = bar->GetCustomizeButton()->BuildHiddenMenu();
    ASSERT_EQ(chevronMenu.items.size(), 1);
    ASSERT_TRUE(chevronMenu.items[0].subMenu);
    EXPECT_EQ(CUIFCustomizeMenuButton::TargetOfPlaceholder(*chevronMenu.items[0].subMenu->items[0].subMenu), bar.get());

    CUIFPopupMenuBar* items = OpenAddRemoveList(bar);
    ASSERT_TRUE(items);
    QList<UINT> ids;
    for (int i = 0; i < items->GetCount(); ++i)
        ids << (items->GetButton(i)->IsSeparator() ? 0u : items->GetButton(i)->nID);
    EXPECT_EQ(ids, (QList<UINT>{101, 102, 103, 104, 0, CUIFCustomizeMenuButton::kNoCommand}));
    auto item = [&](UINT id) { return dynamic_cast<CUIFCustomizeMenuButton*>(items->GetButton(items->CommandToIndex(id))); };
    EXPECT_TRUE(item(104)->checked);

    // Hiding the group's buttons hides its separator with the last one; the list stays open.
    ClickItem(items, 104);
    EXPECT_FALSE(bar->GetButton(4)->visible);
    EXPECT_FALSE(item(104)->checked);
    EXPECT_TRUE(bar->GetButton(2)->visible);
    ClickItem(items, 103);
    EXPECT_FALSE(bar->GetButton(3)->visible);
    EXPECT_FALSE(bar->GetButton(2)->visible) << "the separator before the hidden group";
    ASSERT_TRUE(items->GetPopup()->isVisible());
    // Showing one again shows the separator, a visible button being before it.
    ClickItem(items, 103);
    EXPECT_TRUE(bar->GetButton(3)->visible);
    EXPECT_TRUE(bar->GetButton(2)->visible);
    EXPECT_TRUE(item(103)->checked);
    items->GetPopup()->CloseChain();
}

TEST(UIFAddRemoveButtons, AnOriginalItemComesBackAtItsPlace)
{
    ChevronBar bar;
    bar.window->resize(400, 100);
    bar.window->show();
    bar->SetButtons({101, 102, 103});
    bar->EnableCustomizeButton(TRUE, 900, QStringLiteral("Customize..."));
    bar->RemoveButtonAt(1);
    CUIFPopupMenuBar* items = OpenAddRemoveList(bar);
    ASSERT_TRUE(items);
    auto* lost = dynamic_cast<CUIFCustomizeMenuButton*>(items->GetButton(items->CommandToIndex(102)));
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->onToolbar);
    EXPECT_FALSE(lost->checked);
    ClickItem(items, 102);
    EXPECT_EQ(bar->CommandToIndex(102), 1);
    EXPECT_TRUE(lost->onToolbar && lost->checked);
    // The item of the button that moved up by one follows it.
    auto* third = dynamic_cast<CUIFCustomizeMenuButton*>(items->GetButton(items->CommandToIndex(103)));
    EXPECT_EQ(third->itemIndex, 2);
    items->GetPopup()->CloseChain();
}

} // namespace
