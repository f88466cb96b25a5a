#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ShowAllButton.h"
#include "uiframework/bars/TearOffDrag.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr UINT kOpen = 201, kSave = 202, kZoom = 203, kZoomIn = 204, kOeffnen = 205;

CUIFMenu SampleMenu()
{
    CUIFMenu menu;
    menu.AddCommand(kOpen, QStringLiteral("&Open"), QStringLiteral("Ctrl+O"));
    menu.AddCommand(kSave, QStringLiteral("&Save"));
    menu.AddSeparator();
    CUIFMenu& zoom = menu.AddSubMenu(QStringLiteral("&Zoom"));
    zoom.AddCommand(kZoomIn, QStringLiteral("Zoom &in"));
    menu.items.last().SetFlag(CUIFMenuItem::MenuBarBreak, true); // may be torn off
    menu.AddCommand(kOeffnen, QStringLiteral("\u00d6&ffnen \u00fc&ber"));
    menu.items.last().text = QStringLiteral("&\u00d6ffnen");
    return menu;
}

// A toolbar with one pure menu button, and the commands the menu delivered.
class UIFPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetToolbarOptions().menuAnimation = 0;
        GetToolbarOptions().basicCommands.clear();
        CUIFPopupMenuBar::SetMenuShowDelay(500);
        bar = std::make_unique<CUIFToolBar>(nullptr, 0xE801);
        bar->InsertButton(new CUIFToolbarMenuButton(0, SampleMenu(), -1, QStringLiteral("&File")));
        bar->InsertButton(new CUIFToolbarButton(300, -1, QStringLiteral("Other")));
        CUIFMenu view;
        view.AddCommand(310, QStringLiteral("&Grid"));
        bar->InsertButton(new CUIFToolbarMenuButton(0, view, -1, QStringLiteral("&View")));
        bar->commandSink = [this](UINT id) { chosen << id; };
        bar->UpdateLayout();
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    }
    void TearDown() override
    {
        bar.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetToolbarOptions().menuAnimation = 0;
    }
    CUIFToolbarMenuButton* MenuButton() { return static_cast<CUIFToolbarMenuButton*>(bar->GetButton(0)); }
    CUIFPopupMenu* Open()
    {
        QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
        return MenuButton()->GetPopupMenu();
    }
    CUIFToolbarMenuButton* Item(CUIFPopupMenu* popup, int i)
    {
        return dynamic_cast<CUIFToolbarMenuButton*>(popup->GetMenuBar()->GetButton(i));
    }
    void Hover(CUIFPopupMenu* popup, int i)
    {
        QTest::mouseMove(popup->GetMenuBar(), popup->GetMenuBar()->GetButton(i)->rect.center());
    }
    void Key(int key, const QString& text = QString())
    {
        QTest::keyClick(bar.get(), Qt::Key(key), Qt::NoModifier);
        (void)text;
    }
    void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The tear-off sub-menu (Zoom) of the open popup.
    CUIFPopupMenu* OpenTearOffMenu(CUIFPopupMenu* popup)
    {
        if (!popup)
            return nullptr;
        Key(Qt::Key_Home);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        CUIFPopupMenu* sub = Item(popup, 3)->GetPopupMenu();
        return sub && !sub->TearOffRect().isNull() ? sub : nullptr;
    }
    // Presses on the sub-menu's caption and drags out of it: the drag's bar.
    CUIFToolBar* BeginTearOff(CUIFPopupMenu* sub)
    {
        const QRect caption = sub->TearOffRect();
        QTest::mousePress(sub, Qt::LeftButton, {}, caption.center());
        QTest::mouseMove(sub, QPoint(caption.center().x(), caption.bottom() + 20));
        CUIFTearOffDrag* drag = CUIFTearOffDrag::Active();
        return drag ? drag->Bar() : nullptr;
    }
    static void SendMouse(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    static void SendKey(QWidget* to, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    std::unique_ptr<CUIFToolBar> bar;
    QList<UINT> chosen;
};

TEST(UIFPopupMenuBar, EmptyMenuMeasures52By22)
{
    CUIFPopupMenu popup;
    CUIFPopupMenuBar menuBar(&popup);
    menuBar.ImportFromMenu(CUIFMenu(), TRUE);
    EXPECT_EQ(menuBar.CalcSize(TRUE), QSize(52, 22));
}

TEST(UIFPopupMenuBar, MenuDelayIsCapped)
{
    struct Row {
        int set, expected;
    };
    for (const Row r : {Row{0, 0}, Row{500, 500}, Row{5000, 5000}, Row{5001, 5000}, Row{-1, 5000}}) {
        CUIFPopupMenuBar::SetMenuShowDelay(r.set);
        EXPECT_EQ(CUIFPopupMenuBar::GetMenuShowDelay(), r.expected) << r.set;
    }
    CUIFPopupMenuBar::SetMenuShowDelay(500);
}

TEST(UIFPopupPlacement, FlipsAtTheWorkAreaEdges)
{
    const QRect work(0, 0, 1024, 768);
    struct Row {
        const char* name;
        QPoint asked;
        QSize size;
        QRect owner, parent;
        QPoint pos;
        int direction;
        int height;
        bool scrollable;
    };
    const QList<Row> rows = {
        {"below its button", {100, 42}, {150, 200}, {100, 20, 23, 22}, {}, {100, 42}, 1, 200, false},
        {"above at the bottom", {100, 700}, {150, 200}, {100, 678, 23, 22}, {}, {100, 478}, 2, 200, false},
        {"pulled left at the right edge", {950, 42}, {150, 200}, {950, 20, 23, 22}, {}, {873, 42}, 0, 200, false},
        {"sub-menu on the parent's left", {980, 100}, {150, 200}, {}, {830, 90, 150, 300}, {680, 100}, 4, 200, false},
        {"sub-menu ends level with its item", {300, 700}, {150, 200}, {}, {150, 600, 150, 160}, {300, 526}, 3, 200,
         false},
        {"context menu clamped", {-50, 300}, {150, 200}, {}, {}, {0, 300}, 0, 200, false},
        {"too tall scrolls", {100, 42}, {150, 2000}, {100, 20, 23, 22}, {}, {100, 42}, 1, 726, true},
    };
    for (const Row& r : rows) {
        const CUIFPopupPlacement p = CUIFPopupMenu::ComputePlacement(r.asked, r.size, work, r.owner, r.parent, 22, 2);
        EXPECT_EQ(p.pos, r.pos) << r.name;
        EXPECT_EQ(p.direction, r.direction) << r.name;
        EXPECT_EQ(p.height, r.height) << r.name;
        EXPECT_EQ(p.scrollable, r.scrollable) << r.name;
    }
}

TEST_F(UIFPopupMenuTest, OpensBelowItsButtonInTheInjectedWorkArea)
{
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MenuRect().topLeft(), bar->mapToGlobal(bar->GetButton(0)->rect.bottomLeft() + QPoint(0, 1)));
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), popup);
    EXPECT_TRUE(MenuButton()->IsDroppedDown());
}

TEST_F(UIFPopupMenuTest, SubMenuOpensAndClosesAfterTheDelay)
{
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CUIFToolbarMenuButton* zoom = Item(popup, 3);
    ASSERT_TRUE(zoom && zoom->HasSubMenu());
    Hover(popup, 3);
    env.Advance(499);
    popup->OnTick();
    EXPECT_FALSE(zoom->IsDroppedDown());
    env.Advance(1);
    popup->OnTick();
    ASSERT_TRUE(zoom->IsDroppedDown());

    // Leaving the item closes its sub-menu one delay (less a millisecond) later.
    Hover(popup, 0);
    env.Advance(498);
    popup->OnTick();
    EXPECT_TRUE(zoom->IsDroppedDown());
    env.Advance(1);
    popup->OnTick();
    EXPECT_FALSE(zoom->IsDroppedDown());
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), popup);
}

// Records the rectangles a widget repaints.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return QObject::eventFilter(o, e);
    }
    QRegion painted;
};

// An item whose sub-menu closes because the pointer went to another item is
// drawn again without its highlight: it stayed highlighted on screen beside
// the item under the pointer. With the menu delay and without one.
TEST_F(UIFPopupMenuTest, AnItemIsRepaintedWhenItsSubMenuCloses)
{
    for (const int delay : {500, 0}) {
        SCOPED_TRACE(delay);
        CUIFPopupMenuBar::SetMenuShowDelay(delay);
        CUIFPopupMenu* popup = Open();
        ASSERT_NE(popup, nullptr);
        CUIFToolbarMenuButton* zoom = Item(popup, 3);
        Hover(popup, 3);
        env.Advance(delay);
        popup->OnTick();
        ASSERT_TRUE(zoom->IsDroppedDown());
        // The pointer on another item: the sub-menu stays for the delay.
        Hover(popup, 0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(zoom->IsDroppedDown());
        PaintLog log(popup->GetMenuBar());
        env.Advance(delay);
        popup->OnTick();
        QCoreApplication::processEvents();
        ASSERT_FALSE(zoom->IsDroppedDown());
        EXPECT_TRUE(log.painted.contains(zoom->rect))
            << "painted " << log.painted.boundingRect().x() << "," << log.painted.boundingRect().y() << " "
            << log.painted.boundingRect().width() << "x" << log.painted.boundingRect().height();
        Key(Qt::Key_Escape);
        Flush();
        ASSERT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    }
}

TEST_F(UIFPopupMenuTest, ZeroDelayOpensAndClosesAtTheNextTick)
{
    CUIFPopupMenuBar::SetMenuShowDelay(0);
    CUIFPopupMenu* popup = Open();
    CUIFToolbarMenuButton* zoom = Item(popup, 3);
    Hover(popup, 3);
    popup->OnTick();
    ASSERT_TRUE(zoom->IsDroppedDown());
    Hover(popup, 0);
    popup->OnTick();
    EXPECT_FALSE(zoom->IsDroppedDown());
}

TEST_F(UIFPopupMenuTest, ArrowsEscapeAndMnemonics)
{
    CUIFPopupMenu* popup = Open();
    CUIFPopupMenuBar* menuBar = popup->GetMenuBar();
    Key(Qt::Key_Down);
    EXPECT_EQ(menuBar->GetHotIndex(), 0);
    Key(Qt::Key_Up); // wraps to the last item
    EXPECT_EQ(menuBar->GetHotIndex(), menuBar->GetCount() - 1);
    Key(Qt::Key_Home);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down); // the separator is passed
    EXPECT_EQ(menuBar->GetHotIndex(), 3);
    Key(Qt::Key_Right);
    CUIFPopupMenu* sub = Item(popup, 3)->GetPopupMenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), sub);
    EXPECT_EQ(sub->GetMenuBar()->GetHotIndex(), 0);
    Key(Qt::Key_Escape); // back to the parent
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), popup);
    EXPECT_FALSE(Item(popup, 3)->IsDroppedDown());

    // An access key by its typed character, beyond ASCII too.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u00f6"));
    QApplication::sendEvent(bar.get(), &press);
    EXPECT_EQ(chosen, (QList<UINT>{kOeffnen}));
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    Flush();
    EXPECT_FALSE(MenuButton()->IsDroppedDown());
}

// Down to a sub-menu item, the delay opens its sub-menu: Right then goes into
// it instead of on to the bar's next menu.
TEST_F(UIFPopupMenuTest, RightEntersASubMenuTheDelayOpened)
{
    CUIFPopupMenu* popup = Open();
    Key(Qt::Key_Home);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down); // the separator is passed
    ASSERT_EQ(popup->GetMenuBar()->GetHotIndex(), 3);
    env.Advance(500);
    popup->OnTick();
    CUIFPopupMenu* sub = Item(popup, 3)->GetPopupMenu();
    ASSERT_NE(sub, nullptr);
    Key(Qt::Key_Right);
    EXPECT_TRUE(MenuButton()->IsDroppedDown()) << "still the first menu of the bar";
    ASSERT_EQ(Item(popup, 3)->GetPopupMenu(), sub);
    EXPECT_EQ(sub->GetMenuBar()->GetHotIndex(), 0);
}

TEST_F(UIFPopupMenuTest, ItemsFollowTheirCommandsStates)
{
    CUIFCommandTarget target;
    target.OnCommand(kOpen, [] {});
    target.OnCommand(kOeffnen, [] {});
    target.OnUpdate(kOeffnen, [](CUIFCommandState& s) {
        s.checked = TRUE;
        s.radio = TRUE;
    });
    CUIFCommandRouter router;
    router.chain << &target;
    bar->commandSink = nullptr;
    bar->SetCommandRouter(&router);
    CUIFPopupMenu* popup = Open();
    CUIFPopupMenuBar* items = popup->GetMenuBar();
    EXPECT_FALSE(items->GetButton(items->CommandToIndex(kOpen))->nStyle & TBBS_DISABLED);
    EXPECT_TRUE(items->GetButton(items->CommandToIndex(kSave))->nStyle & TBBS_DISABLED); // nobody handles it
    auto* checked = Item(popup, items->CommandToIndex(kOeffnen));
    EXPECT_TRUE(checked->nStyle & TBBS_CHECKED);
    EXPECT_TRUE(checked->radio);
    popup->CloseChain();
    bar->SetCommandRouter(nullptr);
}

TEST_F(UIFPopupMenuTest, MovingBetweenTheBarsMenus)
{
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* view = static_cast<CUIFToolbarMenuButton*>(bar->GetButton(2));
    // Right on an item without sub-menu goes to the bar's next menu (wrapping).
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    EXPECT_FALSE(MenuButton()->IsDroppedDown());
    ASSERT_TRUE(view->IsDroppedDown());
    EXPECT_EQ(view->GetPopupMenu()->GetMenuBar()->GetHotIndex(), 0);
    Key(Qt::Key_Right);
    EXPECT_TRUE(MenuButton()->IsDroppedDown());
    Key(Qt::Key_Left);
    EXPECT_TRUE(view->IsDroppedDown());
    // Pointing at another menu button moves the open menu there.
    QTest::mouseMove(bar.get(), bar->GetButton(0)->rect.center());
    EXPECT_TRUE(MenuButton()->IsDroppedDown());
    EXPECT_FALSE(view->IsDroppedDown());
    Key(Qt::Key_Escape);
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(UIFPopupMenuTest, EnterChoosesAndEscapeCloses)
{
    Open();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(chosen, (QList<UINT>{kOpen}));
    Flush();
    Open();
    Key(Qt::Key_Escape);
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(UIFPopupMenuTest, OutsideClickCloses)
{
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->GetButton(1)->rect.center());
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    // A click on the button that dropped the menu closes it without opening it again.
    Open();
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    Flush();
    EXPECT_FALSE(MenuButton()->IsDroppedDown());
}

TEST_F(UIFPopupMenuTest, TornOffSubMenuBecomesAToolbar)
{
    CUIFPopupMenu* popup = Open();
    EXPECT_TRUE(popup->TearOffRect().isNull());
    CUIFPopupMenu* sub = OpenTearOffMenu(popup);
    ASSERT_NE(sub, nullptr);
    const QRect caption = sub->TearOffRect();
    EXPECT_GE(sub->GetMenuBar()->geometry().top(), caption.bottom() + 1);
    CUIFToolBar* torn = BeginTearOff(sub);
    ASSERT_NE(torn, nullptr);
    // The bar follows the mouse (held at its grip) until the button goes up.
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(torn->GetCount(), 1);
    EXPECT_TRUE(torn->isWindow());
    const QPoint grip = CUIFTearOffDrag::Active()->Grip();
    EXPECT_EQ(grip, QPoint(torn->width() / 2, CUIFTearOffDrag::kGripY));
    SendMouse(torn, QEvent::MouseMove, QPoint(400, 300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(torn->pos(), QPoint(400, 300) - grip);
    SendKey(torn, Qt::Key_A); // other keys do nothing while dragging
    ASSERT_NE(CUIFTearOffDrag::Active(), nullptr);
    SendMouse(torn, QEvent::MouseButtonRelease, QPoint(400, 300), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr);
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(torn->pos(), QPoint(400, 300) - grip);
    Flush();
    ASSERT_TRUE(CUIFToolBar::GetAllToolbars().contains(torn));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(torn));
    QTest::mouseClick(torn, Qt::LeftButton, {}, torn->GetButton(0)->rect.center());
    EXPECT_EQ(chosen, (QList<UINT>{kZoomIn}));
    delete torn;
}

TEST_F(UIFPopupMenuTest, TheClassicLookShowsTheTearOffCaption)
{
    CUIFVisualManager::SetDefaultManager(nullptr);
    CUIFPopupMenu* popup = Open();
    CUIFPopupMenu* sub = OpenTearOffMenu(popup);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
    const QRect caption = sub->TearOffRect();
    const QImage image = sub->grab().toImage();
    const QColor face = UIFColor(theGlobalState.barFaceColor);
    const QColor strip = image.pixelColor(caption.center());
    // Set apart from the menu's face, or the user sees no strip to drag.
    EXPECT_GT(std::abs(qGray(strip.rgb()) - qGray(face.rgb())), 40)
        << "strip " << strip.name().toStdString() << " on face " << face.name().toStdString();
    EXPECT_EQ(image.pixelColor(caption.left(), caption.center().y()), face) << "the strip's face-coloured edge";
    popup->CloseChain();
}

TEST_F(UIFPopupMenuTest, CancelledTearOffDeletesTheBarAndShowsThePopupAgain)
{
    struct Row {
        const char* name;
        std::function<void(CUIFToolBar*)> cancel;
    };
    const QList<Row> rows = {
        {"Esc", [this](CUIFToolBar* b) { SendKey(b, Qt::Key_Escape); }},
        {"right button",
         [this](CUIFToolBar* b) { SendMouse(b, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::LeftButton | Qt::RightButton); }},
        {"mouse lost", [](CUIFToolBar* b) { QEvent lost(QEvent::UngrabMouse); QApplication::sendEvent(b, &lost); }},
    };
    for (const Row& r : rows) {
        CUIFPopupMenu* sub = OpenTearOffMenu(Open());
        ASSERT_NE(sub, nullptr) << r.name;
        QPointer<CUIFToolBar> torn = BeginTearOff(sub);
        ASSERT_FALSE(torn.isNull()) << r.name;
        bool dropped = true;
        QObject::connect(CUIFTearOffDrag::Active(), &CUIFTearOffDrag::finished, [&](bool d) { dropped = d; });
        r.cancel(torn);
        EXPECT_FALSE(dropped) << r.name;
        EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr) << r.name;
        EXPECT_TRUE(sub->isVisible()) << r.name;
        EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), sub) << r.name;
        Flush();
        EXPECT_TRUE(torn.isNull()) << r.name;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << r.name;
        MenuButton()->GetPopupMenu()->CloseChain();
        Flush();
    }
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(UIFPopupMenuTest, TearOffThatCannotStartTakesTheCancelPath)
{
    // Another window holds the mouse: the drag does not start, and nothing
    // is left half torn (no hidden popup, no stray bar).
    CUIFPopupMenu* sub = OpenTearOffMenu(Open());
    ASSERT_NE(sub, nullptr);
    QWidget holder;
    holder.resize(20, 20);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    holder.grabMouse();
    if (QWidget::mouseGrabber() != &holder)
        GTEST_SKIP() << "the platform gives no mouse grab";
    const int before = CUIFToolBar::GetAllToolbars().size();
    EXPECT_EQ(sub->TearOff(QPoint(300, 300)), nullptr);
    holder.releaseMouse();
    EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr);
    EXPECT_TRUE(sub->isVisible());
    Flush();
    EXPECT_EQ(CUIFToolBar::GetAllToolbars().size(), before);
    MenuButton()->GetPopupMenu()->CloseChain();
}

TEST_F(UIFPopupMenuTest, AnimationFramesFollowTheClock)
{
    struct Row {
        int type;
    };
    for (int type : {CUIFPopupMenu::Unfold, CUIFPopupMenu::Slide, CUIFPopupMenu::Fade}) {
        GetToolbarOptions().menuAnimation = type;
        CUIFPopupMenu* popup = Open();
        ASSERT_NE(popup, nullptr);
        const int row = popup->GetMenuBar()->GetRowHeight();
        const QSize start = popup->GetAnimationSize();
        EXPECT_FALSE(popup->IsAnimationDone()) << type;
        popup->OnTick(); // no time passed: no frame
        EXPECT_EQ(popup->GetAnimationSize(), start) << type;
        env.Advance(15);
        popup->OnTick();
        if (type == CUIFPopupMenu::Fade)
            EXPECT_EQ(popup->GetFadePercent(), 10);
        else
            EXPECT_EQ(popup->GetAnimationSize().height(), start.height() + row) << type;
        for (int i = 0; i < 40 && !popup->IsAnimationDone(); ++i) {
            env.Advance(15);
            popup->OnTick();
        }
        EXPECT_TRUE(popup->IsAnimationDone()) << type;
        EXPECT_EQ(popup->GetAnimationSize(), popup->GetFinalSize() + QSize(popup->GetShadowDepth(), popup->GetShadowDepth()));
        EXPECT_TRUE(popup->GetMenuBar()->isVisible());
        popup->CloseChain();
        Flush();
    }
}

TEST_F(UIFPopupMenuTest, ShadowShowsTheScreenUnderIt)
{
    env.desktop.fill(QColor(10, 200, 30));
    CUIFPopupMenu* popup = Open();
    ASSERT_GT(popup->GetShadowDepth(), 0);
    const QImage shot = popup->grab().toImage();
    // The corner beside the shadow's start keeps the screen's pixel; the
    // shadow itself darkens it.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 1, 0)), QColor(10, 200, 30));
    const QColor shaded = shot.pixel(shot.width() - 2, shot.height() / 2);
    EXPECT_LT(shaded.green(), 200);
    EXPECT_GT(shaded.green(), 0);
}

TEST_F(UIFPopupMenuTest, TallMenuScrolls)
{
    env.workAreas = {QRect(0, 0, 1024, 200)};
    CUIFMenu tall;
    for (UINT i = 0; i < 30; ++i)
        tall.AddCommand(400 + i, QStringLiteral("Item %1").arg(i));
    MenuButton()->SetMenu(tall);
    CUIFPopupMenu* popup = Open();
    ASSERT_TRUE(popup->IsScrollable());
    EXPECT_LE(popup->MenuRect().bottom(), 199);
    EXPECT_TRUE(popup->ScrollUpRect().isNull());
    EXPECT_FALSE(popup->ScrollDownRect().isNull());
    Key(Qt::Key_End); // the last item comes into view
    CUIFPopupMenuBar* menuBar = popup->GetMenuBar();
    EXPECT_GT(menuBar->scrollOffset, 0);
    EXPECT_LT(menuBar->GetButton(29)->rect.bottom(), menuBar->height());
    EXPECT_FALSE(popup->ScrollUpRect().isNull());
    Key(Qt::Key_Home);
    EXPECT_EQ(menuBar->scrollOffset, 0);

    // Resting on the down button scrolls a row every 80 ms.
    const QPoint down = popup->ScrollDownRect().center();
    env.cursor = popup->mapToGlobal(down);
    QTest::mouseMove(popup, down);
    env.Advance(79);
    popup->OnTick();
    EXPECT_EQ(menuBar->scrollOffset, 0);
    env.Advance(1);
    popup->OnTick();
    EXPECT_EQ(menuBar->scrollOffset, 1);
    env.Advance(80);
    popup->OnTick();
    EXPECT_EQ(menuBar->scrollOffset, 2);
    // Moving away stops it.
    env.cursor = popup->mapToGlobal(QPoint(5, popup->height() / 2));
    env.Advance(80);
    popup->OnTick();
    EXPECT_EQ(menuBar->scrollOffset, 2);
}

TEST_F(UIFPopupMenuTest, PersonalisedMenuHidesRareCommandsUntilShowAll)
{
    GetToolbarOptions().basicCommands = {kOpen};
    CUIFPopupMenu* popup = Open();
    CUIFPopupMenuBar* menuBar = popup->GetMenuBar();
    EXPECT_FALSE(menuBar->AllCommandsShown());
    EXPECT_NE(dynamic_cast<CUIFShowAllButton*>(menuBar->GetButton(menuBar->GetCount() - 1)), nullptr);
    EXPECT_EQ(menuBar->CommandToIndex(kSave), -1);
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    QApplication::sendEvent(bar.get(), &ctrlDown);
    EXPECT_NE(menuBar->CommandToIndex(kSave), -1);
    GetToolbarOptions().basicCommands.clear();
    popup->CloseChain();
}

TEST_F(UIFPopupMenuTest, TranslatedRecentFilePlaceholderExpands)
{
    SetUIFLanguage(QStringLiteral("de"));
    CUIFPopupMenu::recentFiles = [] { return QStringList{QStringLiteral("a.gly"), QStringLiteral("b.gly")}; };
    CUIFMenu menu;
    menu.AddCommand(0xE110, UIFString(UIFStringId::RecentFilePlaceholder));
    MenuButton()->SetMenu(menu);
    CUIFPopupMenu* popup = Open();
    ASSERT_EQ(popup->GetMenuBar()->GetCount(), 2);
    EXPECT_EQ(popup->GetMenuBar()->GetButton(1)->strText, QStringLiteral("&2 b.gly"));
    popup->CloseChain();
    CUIFPopupMenu::recentFiles = nullptr;
    SetUIFLanguage(QStringLiteral("en"));
}

} // namespace
