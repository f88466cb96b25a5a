// The main window with the keyboard alone: Tab reaches the view buttons, the
// album editor's tabs and its button bars, and on the burn view the option
// tabs and the Burn button; the arrows and Space pick a view and press Burn.
// On the menu view Tab goes from the tab strip into the page it shows.

#include "app/core/Globals.h"
#include "app/lang/StringTable.h"
#include "app/settings/AppSettings.h"
#include "authoring/ui/menu/PageMenu.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"

#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every widget Tab visits in one round from the focus widget (at most limit presses).
QList<QWidget*> tabRound(int limit = 80)
{
    QList<QWidget*> seen;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < limit; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (!now)
            break;
        QTest::keyClick(now, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || next == first)
            break;
        seen << next;
    }
    return seen;
}

bool hasControl(const QList<QWidget*>& widgets, int id)
{
    for (QWidget* w : widgets)
        if (qfu::controlId(w) == id)
            return true;
    return false;
}

template <class T>
bool hasKind(const QList<QWidget*>& widgets)
{
    for (QWidget* w : widgets)
        if (qobject_cast<T*>(w))
            return true;
    return false;
}

} // namespace

// A new project, and a 1000 x 700 window (not maximised) for the main
// window made next.
struct NewProjectInASmallWindow {
    NewProjectInASmallWindow()
    {
        GetDVDProject()->NewProject();
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
    }
};

// The main window of a new project, initialised, shown and active (keys go
// to it), with its questions scripted.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.OnInitDialog());
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    NewProjectInASmallWindow project;
    CMainFrameDlg w;
};

TEST_F(Keyboard, TabReachesTheViewsTheTabsTheBarsAndTheBurnButton)
{
    QWidget* viewBar = qfu::findControl(&w, IDC_VIEW_BUTTON_BAR);
    ASSERT_NE(viewBar, nullptr);
    viewBar->setFocus(Qt::TabFocusReason);

    // The organise view: the view buttons, the album editor's tab strip and
    // its button bars (the album list's and the photo page's) are Tab stops.
    const QList<QWidget*> organise = tabRound();
    EXPECT_TRUE(hasControl(organise, IDC_VIEW_BUTTON_BAR) || QApplication::focusWidget() == viewBar);
    EXPECT_TRUE(hasKind<CTabStrip>(organise));
    int bars = 0;
    for (QWidget* x : organise)
        bars += x->focusPolicy() == Qt::TabFocus && !x->inherits("QAbstractButton") && !x->inherits("QLineEdit")
                && !x->inherits("QAbstractItemView") && !qobject_cast<CTabStrip*>(x) && x != viewBar;
    EXPECT_GE(bars, 2) << "the album list's and the photo page's button bars";

    // To the burn view by the keyboard: the view bar, Right to the third
    // view (the first is the current one, disabled), Space.
    viewBar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(viewBar, Qt::Key_Right);
    QTest::keyClick(viewBar, Qt::Key_Right);
    QTest::keyClick(viewBar, Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(w.GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewBurn);

    viewBar->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> burn = tabRound();
    EXPECT_TRUE(hasControl(burn, IDC_BURN_BAR));
    EXPECT_TRUE(hasKind<QTabBar>(burn));
    EXPECT_TRUE(hasControl(burn, IDC_OUTPUT_FORMAT));

    // Space on the Burn button presses it: an empty project is refused.
    QWidget* burnButton = qfu::findControl(&w, IDC_BURN_BAR);
    ASSERT_NE(burnButton, nullptr);
    burnButton->setFocus(Qt::TabFocusReason);
    prompts.clear();
    QTest::keyClick(burnButton, Qt::Key_Space);
    QApplication::processEvents();
    bool refused = false;
    for (const auto& c : prompts.calls())
        refused = refused || c.text == LoadResString(114);
    EXPECT_TRUE(refused);
    prompts.answerMessageBox(IDNO);
}

// The menu view makes its pages when it is first shown, after the main
// window's status bar; their controls still follow the tab strip above
// them, not the status bar's output format box.
TEST_F(Keyboard, TabGoesFromTheMenuViewsTabsIntoThePageTheyShow)
{
    w.OnButtonBarNotify(CMainFrameDlg::ViewMenus, 0);
    QApplication::processEvents();
    CPageMenu* menu = w.GetMenuView();
    ASSERT_TRUE(menu->IsInitialised());
    CTabStrip* tabs = menu->Tabs();
    ASSERT_EQ(tabs->GetCurSel(), 4) << "the view opens on its preview page";

    // Left on the tab strip picks the page before, as a user walks them.
    for (int tab : {3, 2, 1, 0}) {
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, Qt::Key_Left);
        QApplication::processEvents();
        ASSERT_EQ(tabs->GetCurSel(), tab);
        QWidget* page = menu->OptionPage(tab);
        ASSERT_TRUE(page && page->isVisible()) << tab;

        QTest::keyClick(tabs, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr) << tab;
        EXPECT_TRUE(page->isAncestorOf(now)) << "page " << tab << " got no focus, " << now->metaObject()->className()
                                             << " " << qfu::controlId(now) << " did";
        // And back again.
        QTest::keyClick(now, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), tabs) << tab;
    }
}
