#include "shell/startup/MainApp.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A request of the system to end the program while a context menu is open
// (with its sub-menu) and a box is shown: the menus close, so the loop the
// menu runs returns and the main window can close, and the box is rejected.
// The menus used to stay open and keep the program waiting.
TEST(TerminationRequest, ClosesOpenMenusAndRejectsBoxes)
{
    QWidget main;
    main.resize(320, 240);
    main.show();
    QDialog box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    QMenu menu(&main);
    menu.addAction(QStringLiteral("One"));
    QMenu* more = menu.addMenu(QStringLiteral("More"));
    more->addAction(QStringLiteral("Two"));

    bool subMenuOpened = false;
    bool requested = false;
    QTimer::singleShot(50, &main, [&] {
        // The menu's own loop runs this: open its sub-menu as a user would.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Right);
        QTest::qWait(50);
        subMenuOpened = QApplication::activePopupWidget() == more;
        CloseBoxesAndMenusAround(&main);
        requested = true;
    });
    // Without the closing, end the test's wait instead of hanging.
    bool stillOpen = false;
    QTimer::singleShot(3000, &main, [&] {
        stillOpen = menu.isVisible();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        menu.close();
    });

    QElapsedTimer clock;
    clock.start();
    menu.exec(main.mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(requested);
    EXPECT_TRUE(subMenuOpened);
    EXPECT_FALSE(stillOpen) << "the menu stayed open after the request";
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), int(QDialog::Rejected));
    EXPECT_TRUE(main.isVisible()) << "the main window is closed by its own code, not here";
}
