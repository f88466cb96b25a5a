#include "shell/startup/SplashWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int splashWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CSplashWindow*>(w) && w->isVisible())
            ++n;
    return n;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

TEST(Splash, ShowsOnceAndTheFirstPressOnlyClosesIt)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Press"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();

    CSplashWindow::EnableSplash(FALSE);
    CSplashWindow::ShowSplash(&window);
    EXPECT_EQ(CSplashWindow::Current(), nullptr) << "switched off: nothing shows";

    CSplashWindow::EnableSplash(TRUE);
    CSplashWindow::ShowSplash(&window);
    CSplashWindow* splash = CSplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    CSplashWindow::ShowSplash(&window);
    EXPECT_EQ(CSplashWindow::Current(), splash);
    EXPECT_EQ(splashWindows(), 1);

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(clicks, 0) << "the press that closes the splash reaches no widget";
    EXPECT_EQ(CSplashWindow::Current(), nullptr);
    EXPECT_EQ(splashWindows(), 0);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "later presses work as usual";
}

TEST(Splash, ClosesByItselfAfterItsTime)
{
    QWidget window;
    window.show();
    CSplashWindow::EnableSplash(TRUE);
    CSplashWindow::ShowSplash(&window);
    ASSERT_NE(CSplashWindow::Current(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWindow::Current() == nullptr; }, CSplashWindow::kShowMs + 2000));
}
