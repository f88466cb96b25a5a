// A paste key in a multi-line text field while the clipboard holds data of no
// format (an X clipboard without an owner) crashed the program inside Qt's
// text control; with the guard the field stays as it is, and a paste of real
// data still goes through.

#include "platform/ui/EmptyPasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

template <class Edit>
void pasteInto(const char* what)
{
    SCOPED_TRACE(what);
    Edit edit;
    edit.setPlainText(QStringLiteral("kept"));
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    ASSERT_TRUE(edit.toPlainText().isEmpty());

    // Data of no format: the keys do nothing (and the process lives on).
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(edit.toPlainText().isEmpty());

    // A text on the clipboard is pasted as before.
    QGuiApplication::clipboard()->setText(QStringLiteral("Grüße"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Grüße"));
}

} // namespace

TEST(EmptyPasteGuard, APasteOfNothingLeavesTheTextFieldsAsTheyAre)
{
    qfu::InstallEmptyPasteGuard(qApp);
    qfu::InstallEmptyPasteGuard(qApp); // a second call adds nothing
    EXPECT_EQ(qApp->findChildren<QObject*>(QStringLiteral("qfu-empty-paste-guard")).size(), 1);
    pasteInto<QPlainTextEdit>("plain text field");
    pasteInto<QTextEdit>("rich text field");
}
