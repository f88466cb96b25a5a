// The hyperlink static as a user clicks it: the link turns visited only when
// the desktop really opened its target; a refused open beeps, and the box
// that names the address is the desktop layer's alone.

#include "controls/LinkLabel.h"
#include "platform/ui/Beep.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(CLinkLabel, OnlyAnOpenThatWorkedMarksTheLinkVisited)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    struct Case {
        bool desktopTakesIt;
        bool visited;
        int beeps;
        int messages;
    };
    for (const Case c : {Case{false, false, 1, 1}, Case{true, true, 0, 0}}) {
        SCOPED_TRACE(c.desktopTakesIt);
        QList<QUrl> asked;
        const auto previous = qfu::SetDesktopOpener([&](const QUrl& u) {
            asked << u;
            return c.desktopTakesIt;
        });
        QWidget parent;
        CLinkLabel link(&parent);
        link.SetURL(QStringLiteral("https://www.example.org/help"));
        parent.show();
        int opened = 0;
        QObject::connect(&link, &CLinkLabel::opened, [&] { ++opened; });
        const int beeps = qfu::MessageBeepCount();
        const int messages = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size();
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        qfu::SetDesktopOpener(previous);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first(), QUrl(QStringLiteral("https://www.example.org/help")));
        EXPECT_EQ(link.IsVisited(), c.visited);
        EXPECT_EQ(opened, c.visited ? 1 : 0);
        EXPECT_EQ(qfu::MessageBeepCount() - beeps, c.beeps);
        const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
        ASSERT_EQ(boxes.size() - messages, c.messages);
        // One box, the desktop layer's, naming the address.
        if (c.messages) {
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("https://www.example.org/help")));
        }
    }
}
