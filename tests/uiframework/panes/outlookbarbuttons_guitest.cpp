// The outlook bar's shortcuts as toolbar buttons: their measure, their
// stored form (the page id by data version), drops, and the bar's buttons
// and page names kept through the workspace's settings store.

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/panes/OutlookBar.h"

#include "../foundation/TempStore.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

class VersionedWorkspace : public CUIFWorkspace {
public:
    void SetStoredVersion(int major, int minor)
    {
        storedMajorVersion = major;
        storedMinorVersion = minor;
    }
};

// The gallery's way of building a bar: the same pages and buttons each start.
std::unique_ptr<CUIFOutlookBar> MakeBar()
{
    auto bar = std::make_unique<CUIFOutlookBar>();
    bar->resize(140, 400);
    const int mail = bar->AddPage(QStringLiteral("Mail"));
    const int notes = bar->AddPage(QStringLiteral("Notes"));
    bar->AddButton(mail, 100, QStringLiteral("Inbox"));
    bar->AddButton(mail, 101, QStringLiteral("Sent"));
    bar->AddButton(mail, 102, QStringLiteral("Drafts"));
    bar->AddButton(notes, 200, QStringLiteral("Today"));
    return bar;
}

QList<UINT> Commands(const CUIFOutlookBar& bar)
{
    QList<UINT> ids;
    for (int i = 0; i < bar.GetShortcutCount(); ++i)
        ids << bar.GetShortcut(i)->nID;
    return ids;
}

class OutlookBarState : public UIFTempStoreTest {
protected:
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
};

TEST(OutlookButton, ShortcutsAreTheBarsToolbarButtons)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    auto bar = MakeBar();
    ASSERT_EQ(bar->GetCount(), 4);
    auto* first = dynamic_cast<CUIFOutlookButton*>(bar->GetButton(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bar, bar.get());
    EXPECT_EQ(bar->GetShortcut(0), first);
    EXPECT_TRUE(bar->GetButton(3)->hidden) << "another page's button takes no room";
    EXPECT_TRUE(first->CanBeDropped(bar.get()));
    CUIFToolBar plain;
    EXPECT_FALSE(first->CanBeDropped(&plain)) << "only an outlook bar takes shortcuts";

    CUIFOutlookButton copy;
    copy.CopyFrom(*first);
    EXPECT_EQ(copy.pageId, first->pageId);
    EXPECT_TRUE(copy.IsSameCommand(*first));
    copy.pageId = 99;
    EXPECT_FALSE(copy.IsSameCommand(*first)) << "the same command on another page is another shortcut";
}

TEST(OutlookButton, MeasuresItsLabelUnderOrBesideTheImage)
{
    theGlobalState.EnsureInitialised(); // the bar's font, as a bar would have it
    CUIFOutlookButton b(1, 0, QStringLiteral("Send and receive"), 1);
    b.minWidth = 32;
    b.minHeight = 42;
    const QFontMetrics fm(theGlobalState.regularFont);
    const QRect oneLine = fm.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, b.strText);
    struct Row {
        const char* what;
        BOOL horizontal;
        QSize sizeDefault;
    };
    const Row rows[] = {
        {"docked at a side, room for one line", FALSE, QSize(oneLine.width() + 200, 32)},
        {"docked at a side, narrow", FALSE, QSize(60, 32)},
        {"docked at the top", TRUE, QSize(32, 80)},
    };
    for (const Row& row : rows) {
        const QSize size = b.OnCalculateSize(fm, row.sizeDefault, row.horizontal);
        if (row.horizontal) {
            const QRect words = fm.boundingRect(QRect(0, 0, 1, row.sizeDefault.height()), Qt::TextWordWrap, b.strText);
            EXPECT_EQ(size.width(), 32 + words.width() + 10) << row.what;
            EXPECT_EQ(size.height(), std::max(42, std::min(words.height(), 80))) << row.what;
            EXPECT_TRUE(b.labelFits) << row.what;
            continue;
        }
        const int room = row.sizeDefault.width() - fm.horizontalAdvance(QStringLiteral("   "));
        const QRect label = fm.boundingRect(QRect(0, 0, room, 32767), Qt::TextWordWrap, b.strText);
        EXPECT_EQ(size.width(), std::max(36, std::min(label.width(), row.sizeDefault.width()))) << row.what;
        EXPECT_EQ(size.height(), 32 + label.height() + 10) << row.what;
        EXPECT_TRUE(b.labelFits) << row.what;
    }
    const QSize narrow = b.OnCalculateSize(fm, QSize(60, 32), FALSE);
    EXPECT_GT(narrow.height(), b.OnCalculateSize(fm, QSize(oneLine.width() + 200, 32), FALSE).height())
        << "a narrow bar wraps the label";
    CUIFOutlookButton longWord(1, 0, QStringLiteral("Abcdefghijklmnopqrstuvwxyz"), 1);
    longWord.textBelow = TRUE;
    longWord.OnCalculateSize(fm, QSize(30, 32), FALSE);
    EXPECT_FALSE(longWord.labelFits) << "a word wider than the bar does not fit";
}

TEST(OutlookButton, ThePageIdIsReadFromDataOfVersionFourSeventyOneOn)
{
    VersionedWorkspace workspace;
    CUIFOutlookButton stored(100, 3, QStringLiteral("Inbox"), 7);
    struct Row {
        int major, minor;
        bool older; // data of a build before the page id
        int pageId;
    };
    const Row rows[] = {
        {-1, -1, false, 7}, // nothing read yet: this build's data
        {4, 71, false, 7},
        {7, 10, false, 7},
        {4, 70, true, 0},
        {3, 0, true, 0},
    };
    for (const Row& row : rows) {
        workspace.SetStoredVersion(row.major, row.minor);
        QByteArray bytes = UIFSerializeToBytes(stored);
        if (row.older)
            bytes.chop(4); // older data ends before the page id (the last field)
        CUIFOutlookButton loaded;
        loaded.pageId = 42;
        ASSERT_TRUE(UIFSerializeFromBytes(loaded, bytes)) << row.major << "." << row.minor;
        EXPECT_EQ(loaded.pageId, row.pageId) << row.major << "." << row.minor;
        EXPECT_EQ(loaded.nID, 100u);
        EXPECT_EQ(loaded.strText, QStringLiteral("Inbox"));
    }
}

TEST(OutlookButton, WithoutAWorkspaceThePageIdWrittenIsReadBack)
{
    ASSERT_EQ(GetActiveWorkspace(), nullptr);
    CUIFOutlookButton stored(100, 3, QStringLiteral("Inbox"), 7);
    CUIFOutlookButton loaded;
    ASSERT_TRUE(UIFSerializeFromBytes(loaded, UIFSerializeToBytes(stored)));
    EXPECT_EQ(loaded.pageId, 7);
}

TEST_F(OutlookBarState, ButtonsAndPageNamesSurviveSaveAndLoad)
{
    VersionedWorkspace workspace;
    const QString base = workspace.GetRegSectionPath();
    {
        auto bar = MakeBar();
        const int mail = bar->Pages()[0]->id;
        const int notes = bar->Pages()[1]->id;
        // The user took "Sent" off, moved "Drafts" to the notes page and renamed it.
        ASSERT_TRUE(bar->RemoveButtonAt(1));
        static_cast<CUIFOutlookButton*>(bar->GetButton(1))->pageId = notes;
        ASSERT_TRUE(bar->RenamePage(notes, QStringLiteral("Journal")));
        bar->SetActivePage(mail);
        ASSERT_TRUE(bar->SaveState(base));
    }
    workspace.SetStoredVersion(CUIFWorkspace::kMajorVersion, CUIFWorkspace::kMinorVersion);
    auto bar = MakeBar();
    ASSERT_TRUE(bar->LoadState(base));
    EXPECT_EQ(Commands(*bar), QList<UINT>{100});
    EXPECT_EQ(bar->Pages()[1]->name, QStringLiteral("Journal"));
    EXPECT_EQ(bar->Pages()[1]->button->text(), QStringLiteral("Journal"));
    bar->SetActivePage(bar->Pages()[1]->id);
    EXPECT_EQ(Commands(*bar), (QList<UINT>{102, 200}));
    EXPECT_EQ(bar->GetShortcut(0)->strText, QStringLiteral("Drafts"));

    // Nothing stored under another profile: the bar keeps what it has.
    auto fresh = MakeBar();
    EXPECT_FALSE(fresh->LoadState(QStringLiteral("Other")));
    EXPECT_EQ(Commands(*fresh), (QList<UINT>{100, 101, 102}));
}

} // namespace
