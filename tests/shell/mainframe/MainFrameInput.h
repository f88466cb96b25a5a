#pragma once
// The main window driven with the mouse as a user does: a view button of the
// button bar, an item of a menu-bar popup.

#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/menu/QZMenu.h"
#include "platform/ui/ControlIds.h"
#include "shell/mainframe/MainFrameDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace mainframetest {

// Clicks view button `view` of the window's button bar.
inline void showView(CMainFrameDlg& w, int view)
{
    CCoolButtonBar* bar = w.GetViewButtonBar();
    QTest::mouseClick(bar->GetWnd(), Qt::LeftButton, {}, bar->GetButtonRect(view).center());
    QApplication::processEvents();
    ASSERT_EQ(w.GetPageContainer().GetCurrentPage(), view);
}

// Opens popup `popup` of the menu bar with the mouse and clicks its item id.
inline void chooseFromMenuBar(CMainFrameDlg& w, int popup, UINT id)
{
    QMenuBar* bar = w.GetMenu()->GetMenuBar();
    QAction* title = bar->actions().at(popup);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    QAction* item = qfu::findAction(menu, id);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
}

} // namespace mainframetest
