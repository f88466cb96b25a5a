// Escape in the photo configuration dialog with the real keyboard and mouse:
// this test program runs itself again on an Xvfb display managed by openbox
// (the child case below shows the dialog and tells its state on standard
// output), xdotool double-clicks on the canvas, types a text, ends an edit
// with Escape, finds the dialog still open after a second Escape and closes
// it by its close box.

#include "PhotoConfigFixture.h"

#include "support/DesktopChild.h"
#include "uiframework/support/XvfbSession.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace pctest;

namespace {

constexpr const char* kChildVariable = "QFU_PHOTOCONFIG_DESKTOP_CHILD";

// The dialog on the real desktop; run only as the child of the test below.
struct PhotoConfigDesktopChild : PhotoConfigFixture {};

using qfutest::SayLine;

TEST_F(PhotoConfigDesktopChild, ShowsTheDialogAndTellsItsState)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs as the child of PhotoConfigRealInput";
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    const QPoint at = canvas()->mapToGlobal(canvasPoint(QPoint(100, 100)));
    SayLine(QStringLiteral("READY %1 %2").arg(at.x()).arg(at.y()));
    QString last;
    QElapsedTimer timer;
    timer.start();
    while (dlg->isVisible() && timer.elapsed() < uiftest::kWaitMs) {
        CDVDImageText* text = photo->GetImageSpriteArray().GetSize() > 0 ? textOf(*photo, 0) : nullptr;
        const QString state = QStringLiteral("STATE editing=%1 texts=%2 text=%3")
                                  .arg(canvas()->IsEditing())
                                  .arg(photo->GetImageSpriteArray().GetSize())
                                  .arg(text ? text->Get_strText() : QString());
        if (state != last)
            SayLine(last = state);
        QTest::qWait(20);
    }
    SayLine(QStringLiteral("CLOSED visible=%1 result=%2").arg(dlg->isVisible()).arg(dlg->result()));
}

struct ChildSession {
    QProcess child;
    QString seen;
    // Waits for the line that is exactly line (other lines go by).
    bool WaitFor(const QString& line)
    {
        for (;;) {
            const QString got = uiftest::WaitForLine(child, line.section(u' ', 0, 0), seen);
            if (got.isEmpty())
                return false;
            if (got == line)
                return true;
        }
    }
};

TEST(PhotoConfigRealInput, EscapeEndsTheEditAndLeavesTheDialogOpen)
{
    const uiftest::DesktopTools tools;
    if (!tools.Present())
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ChildSession s;
    QString display;
    const QString ready = qfutest::StartDesktopChildAndWaitFor(
        s.child, display, kChildVariable, QStringLiteral("PhotoConfigDesktopChild.ShowsTheDialogAndTellsItsState"),
        QStringLiteral("READY "), s.seen);
    ASSERT_FALSE(ready.isEmpty()) << qPrintable(s.seen);
    const QString x = ready.section(u' ', 1, 1), y = ready.section(u' ', 2, 2);
    const auto doX = [&](const QStringList& args) {
        return uiftest::XDoTool(tools.xdotool, display, args).has_value();
    };
    // The pointer goes to the canvas once and stays there: xdotool's
    // "mousemove --sync" to where the pointer already is waits for a move
    // that never comes (about 16 s here, past the child's time under load).
    const QStringList doubleClick = {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")};
    ASSERT_TRUE(doX({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y}));

    // A new text typed on the canvas and kept with Return.
    ASSERT_TRUE(doX(doubleClick));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=1 texts=0 text="))) << qPrintable(s.seen);
    ASSERT_TRUE(doX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Hi")}));
    ASSERT_TRUE(doX({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=0 texts=1 text=Hi"))) << qPrintable(s.seen);

    // Edited again: Escape ends the edit, the text as it was, the dialog open.
    uiftest::WaitOutTheDoubleClickInterval();
    ASSERT_TRUE(doX(doubleClick));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=1 texts=1 text=Hi"))) << qPrintable(s.seen);
    ASSERT_TRUE(doX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("XX")}));
    ASSERT_TRUE(doX({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=0 texts=1 text=Hi"))) << qPrintable(s.seen);

    // With no edit open Escape leaves the dialog open: the next double-click
    // still edits the text; the window's close box (Alt+F4) closes it.
    ASSERT_TRUE(doX({QStringLiteral("key"), QStringLiteral("Escape")}));
    uiftest::WaitOutTheDoubleClickInterval();
    ASSERT_TRUE(doX(doubleClick));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=1 texts=1 text=Hi"))) << qPrintable(s.seen);
    ASSERT_TRUE(doX({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(s.WaitFor(QStringLiteral("STATE editing=0 texts=1 text=Hi"))) << qPrintable(s.seen);
    ASSERT_TRUE(doX({QStringLiteral("key"), QStringLiteral("alt+F4")}));
    EXPECT_TRUE(s.WaitFor(QStringLiteral("CLOSED visible=0 result=0"))) << qPrintable(s.seen);
    EXPECT_TRUE(s.child.waitForFinished(uiftest::kWaitMs));
    EXPECT_EQ(s.child.exitCode(), 0) << qPrintable(s.seen);
}

} // namespace
