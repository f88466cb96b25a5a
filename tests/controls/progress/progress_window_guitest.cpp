// The progress window: its caption's percentage, modality over its owner,
// and cancelling with Esc while the owner pumps.

#include "controls/progress/ProgressWindow.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(ProgressWindow, CaptionShowsTheRoundedPercentage)
{
    QWidget owner;
    owner.show();
    CProgressWindow w(&owner, QStringLiteral("Open project file..."), TRUE, FALSE);
    w.SetRange(0, 1000, 1);
    w.SetPos(505);
    EXPECT_EQ(w.GetCaption(), QStringLiteral("Open project file... [51%]"));
    w.SetPos(504);
    EXPECT_EQ(w.GetCaption(), QStringLiteral("Open project file... [50%]"));
    EXPECT_EQ(w.GetBar()->value(), 504);
    w.SetRange(7, 7, 1);
    w.SetPos(7);
    EXPECT_EQ(w.GetCaption(), QStringLiteral("Open project file... [0%]"));
}

TEST(ProgressWindow, TheMainWindowFormHasNoCancelButtonToHit)
{
    QWidget owner;
    CProgressWindow w(&owner, QStringLiteral("x"), TRUE, FALSE);
    EXPECT_EQ(w.GetCancelButton()->size(), QSize(0, 0));
    EXPECT_GT(w.GetBar()->width(), 300);
    w.SetText("Processing %s...", "project file");
    EXPECT_EQ(w.GetText(), QStringLiteral("Processing project file..."));
    w.SetText(QString(600, QLatin1Char('a')));
    EXPECT_EQ(w.GetText().size(), 511);
}

TEST(ProgressWindow, ModalDisablesTheOwnerUntilDestroyed)
{
    QWidget owner;
    owner.show();
    QApplication::processEvents();
    CProgressWindow::SetMainWindow(&owner);
    {
        CProgressWindow w(TRUE); // the explore bar's form: no window yet
        EXPECT_EQ(w.GetWindow(), nullptr);
        EXPECT_EQ(w.SetPos(5), 0);
        ASSERT_TRUE(w.GoModal(QStringLiteral("Progress"), TRUE));
        EXPECT_TRUE(w.IsModal());
        EXPECT_FALSE(owner.isEnabled());
        EXPECT_TRUE(w.GetWindow()->isEnabled());
        EXPECT_GT(w.GetCancelButton()->width(), 0);
        w.Cancel();
        EXPECT_TRUE(w.IsCancelled());
        EXPECT_FALSE(owner.isEnabled()) << "the owner stays disabled until the object goes";
    }
    EXPECT_TRUE(owner.isEnabled());
    CProgressWindow::SetMainWindow(nullptr);
}

TEST(ProgressWindow, EscapeCancelsWhileThePumpRuns)
{
    QWidget owner;
    owner.show();
    QApplication::processEvents();
    CProgressWindow::SetMainWindow(&owner);
    CProgressWindow w(TRUE);
    w.GoModal(QStringLiteral("Progress"), TRUE);
    QApplication::processEvents();
    // Queued as the window system would deliver it, then pumped.
    QCoreApplication::postEvent(w.GetWindow(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w.PeekAndPump(FALSE);
    EXPECT_FALSE(w.IsCancelled()) << "Esc only cancels when asked to";
    QCoreApplication::postEvent(w.GetWindow(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    w.PeekAndPump(TRUE);
    EXPECT_TRUE(w.IsCancelled());
    EXPECT_FALSE(w.GetWindow() && w.GetWindow()->isVisible());
    CProgressWindow::SetMainWindow(nullptr);
}
