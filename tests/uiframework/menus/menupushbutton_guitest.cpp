#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UIFMenuPushButton, ChoiceBecomesTheResultAndAClick)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped(env);
    QWidget window;
    window.resize(300, 200);
    auto* button = new CUIFMenuButton(&window);
    button->Create(QStringLiteral("&Show"), WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 100, 24), &window, 0);
    CUIFMenu menu;
    menu.AddCommand(501, QStringLiteral("&Start"));
    menu.AddCommand(502, QStringLiteral("From &here"));
    button->SetMenu(menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    CUIFPopupMenu* popup = button->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MenuRect().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_TRUE(button->isDown());
    QTest::keyClick(button, Qt::Key_H);
    EXPECT_EQ(button->GetMenuResult(), 502u);
    EXPECT_EQ(clicks.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button->GetPopupMenu(), nullptr);
    EXPECT_FALSE(button->isDown());

    // Escape chooses nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(button->GetMenuResult(), 0u);
    EXPECT_EQ(clicks.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A disabled menu button draws its arrow in the arrow's disabled form, so
// it does not look like a button that opens a menu.
TEST(UIFMenuPushButton, ADisabledButtonGreysItsArrow)
{
    QWidget window;
    auto* button = new CUIFMenuButton(&window);
    button->Create(QString(), BS_PUSHBUTTON | WS_VISIBLE, QRect(0, 0, 40, 24), &window, 0);
    button->rightArrow = TRUE;
    CUIFMenu menu;
    menu.AddCommand(501, QStringLiteral("&Start"));
    button->SetMenu(menu);
    const QImage enabled = button->grab().toImage();
    button->setEnabled(false);
    const QImage disabled = button->grab().toImage();
    // The arrow sits in the right part of the face.
    const QRect arrow(button->width() - 20, 0, 20, button->height());
    EXPECT_NE(enabled.copy(arrow), disabled.copy(arrow));
    button->setEnabled(true);
    EXPECT_EQ(button->grab().toImage().copy(arrow), enabled.copy(arrow));
}

// The office look fills a pressed menu button with its pressed highlight
// and frames it; the classic look raises it.
TEST(UIFMenuPushButton, LooksDrawTheFace)
{
    QWidget window;
    auto* button = new CUIFMenuButton(&window);
    button->Create(QStringLiteral("Show"), WS_VISIBLE, QRect(0, 0, 80, 24), &window, 0);
    QImage image(80, 24, QImage::Format_ARGB32);
    {
        CUIFVisualManagerXP office(TRUE);
        office.OnUpdateSystemColors();
        button->setDown(true);
        image.fill(Qt::black);
        QPainter p(&image);
        office.OnFillMenuButton(&p, image.rect(), button);
        office.OnDrawMenuButtonBorder(&p, image.rect(), button);
        p.end();
        EXPECT_EQ(QColor(image.pixel(40, 12)), UIFColor(office.highlightFillColor));
        EXPECT_EQ(QColor(image.pixel(0, 12)), UIFColor(office.highlightFrameColor));
    }
    {
        CUIFVisualManager classic(TRUE);
        button->setDown(false);
        image.fill(Qt::black);
        QPainter p(&image);
        classic.OnDrawMenuButtonBorder(&p, image.rect(), button);
        p.end();
        EXPECT_EQ(QColor(image.pixel(0, 12)), UIFColor(theGlobalState.barLightColor));
        EXPECT_EQ(QColor(image.pixel(79, 12)), UIFColor(theGlobalState.barDarkShadowColor));
    }
}

// Alt with the button's underlined letter drops its menu, as a press does;
// a button whose face runs a command of its own (defaultClick) clicks.
TEST(UIFMenuPushButton, TheAccessKeyDropsTheMenu)
{
    const struct {
        BOOL defaultClick;
        bool drops;
        int clicks;
    } kCases[] = {{FALSE, true, 0}, {TRUE, false, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.defaultClick);
        QWidget window;
        window.resize(300, 200);
        auto* button = new CUIFMenuButton(&window);
        button->Create(QStringLiteral("Slide sho&w"), WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 120, 24), &window, 0);
        button->defaultClick = c.defaultClick;
        CUIFMenu menu;
        menu.AddCommand(501, QStringLiteral("&Start"));
        button->SetMenu(menu);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicks(button, &QAbstractButton::clicked);

        QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
        // The click of QAbstractButton's access key comes after a short
        // animation.
        QTest::qWait(300);
        EXPECT_EQ(button->GetPopupMenu() != nullptr, c.drops);
        EXPECT_EQ(clicks.count(), c.clicks);
        if (CUIFPopupMenu* popup = button->GetPopupMenu()) {
            QTest::keyClick(popup, Qt::Key_S);
            EXPECT_EQ(button->GetMenuResult(), 501u);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
