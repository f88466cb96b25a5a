#include "app/core/PageContainer.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class RecordingPage : public CMessageReceiver<QWidget> {
public:
    RecordingPage(QWidget* parent, QSize size, QStringList* log, QString name)
        : CMessageReceiver<QWidget>(parent), m_log(log), m_name(std::move(name))
    {
        resize(size);
    }
    LRESULT OnMessage(UINT message, WPARAM w, LPARAM l, const QVariant&) override
    {
        *m_log << QStringLiteral("%1:%2:%3:%4").arg(m_name).arg(message, 0, 16).arg(w).arg(l);
        return 1;
    }

private:
    QStringList* m_log;
    QString m_name;
};

struct Fixture {
    QWidget parent;
    QStringList log;
    CPageContainer box;
    QList<RecordingPage*> pages;

    Fixture(QRect frame, bool centre, QList<QSize> sizes)
    {
        parent.resize(800, 600);
        box.m_rcFrame = frame;
        box.m_bCenter = centre;
        for (int i = 0; i < sizes.size(); ++i) {
            pages << new RecordingPage(&parent, sizes[i], &log, QString::number(i));
            EXPECT_TRUE(box.AddPage(pages.last()));
        }
        parent.show();
    }
};

} // namespace

TEST(PageContainer, ShowsOnePageAtATime)
{
    Fixture f(QRect(10, 20, 400, 300), false, {{100, 100}, {100, 100}, {100, 100}});
    EXPECT_FALSE(f.box.AddPage(nullptr));
    EXPECT_EQ(f.box.GetCurrentPage(), -1);
    ASSERT_TRUE(f.box.ShowPage(1));
    EXPECT_FALSE(f.pages[0]->isVisible());
    EXPECT_TRUE(f.pages[1]->isVisible());
    EXPECT_FALSE(f.pages[2]->isVisible());
    ASSERT_TRUE(f.box.ShowPage(1)); // the page shown stays shown
    EXPECT_TRUE(f.pages[1]->isVisible());

    ASSERT_TRUE(f.box.ShowPage(-1));
    for (RecordingPage* p : f.pages)
        EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(f.box.GetCurrentPage(), 1) << "hiding all keeps the current index";

    EXPECT_FALSE(f.box.ShowPage(3));
    EXPECT_FALSE(f.box.ShowPage(-2));
    EXPECT_EQ(f.box.GetCurrentPage(), 1);
}

TEST(PageContainer, PlacesPagesInTheFrame)
{
    const QRect frame(10, 20, 400, 300);
    Fixture centred(frame, true, {{200, 100}, {500, 400}, {600, 100}});
    EXPECT_EQ(centred.pages[0]->pos(), QPoint(110, 120));
    EXPECT_EQ(centred.pages[1]->pos(), QPoint(10, 20)) << "a larger page sits at the top-left";
    EXPECT_EQ(centred.pages[2]->pos(), QPoint(10, 120));
    EXPECT_EQ(centred.pages[1]->size(), QSize(500, 400)) << "pages keep their size";

    Fixture plain(frame, false, {{200, 100}});
    EXPECT_EQ(plain.pages[0]->pos(), QPoint(10, 20));
}

TEST(PageContainer, SendsAndPostsInIndexOrder)
{
    Fixture f(QRect(0, 0, 100, 100), false, {{10, 10}, {10, 10}, {10, 10}});
    f.box.Broadcast(TRUE, 0x7fd, 2, 3);
    EXPECT_EQ(f.log, (QStringList{"0:7fd:2:3", "1:7fd:2:3", "2:7fd:2:3"}));
    f.log.clear();
    f.box.Broadcast(FALSE, 0x7ff, 1, 0);
    EXPECT_TRUE(f.log.isEmpty()) << "posting returns at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(f.log, (QStringList{"0:7ff:1:0", "1:7ff:1:0", "2:7ff:1:0"}));
    f.log.clear();
    f.box.SendToPage(5, TRUE, 1, 0, 0);
    f.box.SendToPage(-1, TRUE, 1, 0, 0);
    EXPECT_TRUE(f.log.isEmpty());
}
