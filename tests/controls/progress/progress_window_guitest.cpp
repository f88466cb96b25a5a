// The progress window: its caption's percentage, modality over its owner,
// and cancelling with Esc while the owner pumps.

#include "controls/progress/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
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

// The explore bar's form sets its range and button text before GoModal
// makes the window: both hold, so 568 of 1000 steps read 57%, not 568%.
TEST(ProgressWindow, RangeAndButtonTextSetBeforeTheWindowHold)
{
    QWidget owner;
    owner.show();
    QApplication::processEvents();
    CProgressWindow::SetMainWindow(&owner);
    CProgressWindow w(TRUE);
    w.SetRange(0, 1000, 1);
    w.SetCancelText(QStringLiteral("Abbrechen"));
    ASSERT_TRUE(w.GoModal(QStringLiteral("Add Files"), FALSE));
    w.SetPos(568);
    EXPECT_EQ(w.GetCaption(), QStringLiteral("Add Files [57%]"));
    EXPECT_EQ(w.GetBar()->maximum(), 1000);
    EXPECT_EQ(w.GetBar()->value(), 568);
    QPushButton* cancel = w.GetCancelButton();
    EXPECT_EQ(cancel->text().trimmed(), QStringLiteral("Abbrechen"));
    // The button is wide enough for its text and stays inside the window.
    EXPECT_GE(cancel->width(), cancel->fontMetrics().horizontalAdvance(cancel->text()));
    EXPECT_LE(cancel->geometry().right(), w.GetWindow()->width());
    CProgressWindow::SetMainWindow(nullptr);
}

// A line wider than the window is shortened in its middle: the end of the
// sentence after a long path still shows.
TEST(ProgressWindow, ALongLineKeepsItsStartAndEnd)
{
    QWidget owner;
    owner.show();
    CProgressWindow w(TRUE);
    ASSERT_TRUE(w.GoModal(QStringLiteral("Add Files"), FALSE));
    const QString text = QStringLiteral("/home/someone/Pictures/") + QString(80, QLatin1Char('x'))
                         + QStringLiteral("/f570.jpg wird hinzugef\u00fcgt");
    w.SetText(text);
    EXPECT_EQ(w.GetText(), text);
    const QString shown = w.GetShownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("wird hinzugef\u00fcgt"))) << qPrintable(shown);
    auto* label = w.GetWindow()->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
    // A short line is shown as it is.
    w.SetText(QStringLiteral("Adding a.jpg ..."));
    EXPECT_EQ(w.GetShownText(), QStringLiteral("Adding a.jpg ..."));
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
