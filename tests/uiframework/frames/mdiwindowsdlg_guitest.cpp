#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIWindowsDlg.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

CUIFMDIWindowsEntry Entry(BOOL cannotClose, BOOL saveDisabled)
{
    CUIFMDIWindowsEntry e;
    e.cannotClose = cannotClose;
    e.saveDisabled = saveDisabled;
    return e;
}

TEST(UIFMDIWindowsButtons, FollowTheSelection)
{
    // 0: cannot close and save disabled, 1: plain, 2: cannot close, 3: save disabled.
    const QList<CUIFMDIWindowsEntry> entries = {Entry(TRUE, TRUE), Entry(FALSE, FALSE), Entry(TRUE, FALSE),
                                                Entry(FALSE, TRUE)};
    struct Row {
        const char* name;
        QList<int> selected; // in list order
        BOOL allHaveSystemMenu;
        CUIFMDIWindowsButtons expected; // activate, save, close, minimize, cascade, tileHorz, tileVert
    };
    const Row rows[] = {
        {"nothing", {}, TRUE, {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}},
        {"one plain", {1}, TRUE, {TRUE, TRUE, TRUE, TRUE, FALSE, FALSE, FALSE}},
        {"two", {1, 3}, TRUE, {FALSE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE}},
        {"two, one without system menu", {1, 3}, FALSE, {FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE}},
        {"cannot close", {2}, TRUE, {TRUE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE}},
        {"save disabled only", {3}, TRUE, {TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE}},
        // Save stops looking at the first child that cannot be closed.
        {"stops at the unclosable", {0, 1}, TRUE, {FALSE, FALSE, FALSE, TRUE, TRUE, TRUE, TRUE}},
        {"savable unclosable", {2, 3}, TRUE, {FALSE, TRUE, FALSE, TRUE, TRUE, TRUE, TRUE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CUIFMDIWindowsButtons b = CUIFMDIWindowsButtons::For(entries, row.selected, row.allHaveSystemMenu);
        EXPECT_EQ(b.activate, row.expected.activate);
        EXPECT_EQ(b.save, row.expected.save);
        EXPECT_EQ(b.close, row.expected.close);
        EXPECT_EQ(b.minimize, row.expected.minimize);
        EXPECT_EQ(b.cascade, row.expected.cascade);
        EXPECT_EQ(b.tileHorz, row.expected.tileHorz);
        EXPECT_EQ(b.tileVert, row.expected.tileVert);
    }
}

// A view that refuses to close while told so.
class StubbornView : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

struct AreaFixture {
    AreaFixture()
    {
        area.resize(500, 400);
        for (const char* title : {"Alpha", "Beta", "Gamma"}) {
            auto* view = new StubbornView;
            views << view;
            QMdiSubWindow* child = area.addSubWindow(view);
            child->setAttribute(Qt::WA_DeleteOnClose);
            child->setWindowTitle(title);
            child->show();
            children << child;
        }
        area.show();
        area.setActiveSubWindow(children[1]);
    }
    QMdiArea area;
    QList<StubbornView*> views;
    QList<QMdiSubWindow*> children;
};

void Select(CUIFMDIWindowsDlg& dlg, const QList<int>& rows)
{
    dlg.List()->clearSelection();
    for (int r : rows)
        dlg.List()->item(r)->setSelected(true);
}

TEST(UIFMDIWindowsDlg, ListsTheChildrenWithTheActiveOneSelected)
{
    AreaFixture f;
    CUIFMDIWindowsDlg dlg(&f.area);
    ASSERT_EQ(dlg.List()->count(), 3);
    EXPECT_EQ(dlg.List()->item(0)->text(), "Alpha");
    EXPECT_EQ(dlg.Selected(), QList<int>{1});
    EXPECT_TRUE(dlg.Button(CUIFMDIWindowsDlg::kActivate)->isEnabled());
    EXPECT_FALSE(dlg.Button(CUIFMDIWindowsDlg::kCascade)->isEnabled());
    Select(dlg, {0, 2});
    EXPECT_FALSE(dlg.Button(CUIFMDIWindowsDlg::kActivate)->isEnabled());
    EXPECT_TRUE(dlg.Button(CUIFMDIWindowsDlg::kTileVert)->isEnabled());
    // A child without a system menu keeps tiling and cascading off.
    f.children[2]->setWindowFlags(f.children[2]->windowFlags() & ~Qt::WindowSystemMenuHint);
    f.children[2]->show();
    dlg.Fill();
    Select(dlg, {0, 2});
    EXPECT_FALSE(dlg.Button(CUIFMDIWindowsDlg::kTileHorz)->isEnabled());
    EXPECT_FALSE(dlg.Button(CUIFMDIWindowsDlg::kMinimize)->isEnabled());
}

TEST(UIFMDIWindowsDlg, ASaveThatFailsKeepsTheItemAndSaysSo)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scope(env);
    AreaFixture f;
    f.children[0]->setProperty("saveDisabled", true);
    CUIFMDIWindowsDlg dlg(&f.area);
    QList<QMdiSubWindow*> saved;
    dlg.saveDocument = [&](QMdiSubWindow* child) {
        saved << child;
        return child != f.children[2]; // Gamma's document cannot be written
    };
    Select(dlg, {0, 1, 2});
    QTest::mouseClick(dlg.Button(CUIFMDIWindowsDlg::kSave), Qt::LeftButton);
    EXPECT_EQ(saved, (QList<QMdiSubWindow*>{f.children[1], f.children[2]}));
    EXPECT_EQ(dlg.List()->count(), 3);
    EXPECT_TRUE(dlg.List()->item(2)->isSelected());
    EXPECT_TRUE(dlg.Message().contains("Gamma"));
    EXPECT_FALSE(dlg.Message().contains("Beta"));
    ASSERT_FALSE(env.Sounds().empty());
    EXPECT_EQ(env.Sounds().back(), UIFSound::Beep);

    // A save that works says nothing.
    dlg.saveDocument = [](QMdiSubWindow*) { return TRUE; };
    Select(dlg, {1});
    dlg.OnSave();
    EXPECT_TRUE(dlg.Message().isEmpty());
}

TEST(UIFMDIWindowsDlg, AFrameworkChildThatDisablesSavingIsNotSaved)
{
    struct Unsaved : CUIFMDIChildWnd {
        BOOL IsSaveDisabled() const override { return TRUE; }
    };
    AreaFixture f;
    auto* child = new Unsaved;
    child->setWidget(new QWidget);
    child->setWindowTitle(QStringLiteral("Delta"));
    f.area.addSubWindow(child);
    child->show();
    CUIFMDIWindowsDlg dlg(&f.area);
    ASSERT_EQ(dlg.List()->count(), 4);
    QList<QMdiSubWindow*> saved;
    dlg.saveDocument = [&](QMdiSubWindow* c) {
        saved << c;
        return TRUE;
    };
    Select(dlg, {3});
    EXPECT_FALSE(dlg.Button(CUIFMDIWindowsDlg::kSave)->isEnabled());
    Select(dlg, {0, 3});
    dlg.OnSave();
    EXPECT_EQ(saved, QList<QMdiSubWindow*>{f.children[0]});
}

TEST(UIFMDIWindowsDlg, ClosingStopsAtAChildThatRefuses)
{
    AreaFixture f;
    f.views[1]->refuse = true;
    CUIFMDIWindowsDlg dlg(&f.area);
    Select(dlg, {0, 1, 2});
    dlg.OnClose();
    // Gamma closed, Beta refused, so Alpha was not asked.
    QStringList titles;
    for (int i = 0; i < dlg.List()->count(); ++i)
        titles << dlg.List()->item(i)->text();
    EXPECT_EQ(titles, (QStringList{"Alpha", "Beta"}));
}

TEST(UIFMDIWindowsDlg, ActivateMakesTheChosenChildActive)
{
    AreaFixture f;
    f.children[0]->showMinimized();
    CUIFMDIWindowsDlg dlg(&f.area);
    Select(dlg, {0});
    dlg.OnActivate();
    EXPECT_EQ(f.area.activeSubWindow(), f.children[0]);
    EXPECT_FALSE(f.children[0]->isMinimized());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
