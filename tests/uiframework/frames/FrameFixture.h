#pragma once
// A shown, active framework frame with a menu of three entries (File, View,
// Window) over a line edit, in a settings store of the test's own.

#include "../foundation/TempStore.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>

constexpr UINT kNew = 101, kOpen = 102, kGrid = 201, kCascade = 0xE132;
constexpr UINT kFrameMenuId = 128;

inline CUIFMenu FrameMenu()
{
    CUIFMenu menu;
    CUIFMenu& file = menu.AddSubMenu(QStringLiteral("&File"));
    file.AddCommand(kNew, QStringLiteral("&New"));
    file.AddCommand(kOpen, QStringLiteral("&Open"));
    CUIFMenu& view = menu.AddSubMenu(QStringLiteral("&View"));
    view.AddCommand(kGrid, QStringLiteral("&Grid"));
    CUIFMenu& window = menu.AddSubMenu(QStringLiteral("&Window"));
    window.AddCommand(kCascade, QStringLiteral("&Cascade"));
    return menu;
}

// The texts of a bar's entries.
inline QStringList Entries(const CUIFToolBar* bar)
{
    QStringList texts;
    for (int i = 0; i < bar->GetCount(); ++i)
        texts << bar->GetButton(i)->strText;
    return texts;
}

// A mouse move to at over widget with no button down, and the mouse leaving
// it, delivered as Qt delivers them.
inline void Hover(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline void Leave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

template <class Frame>
class UIFFrameFixture : public UIFTempStoreTest {
protected:
    void SetUp() override
    {
        UIFTempStoreTest::SetUp();
        GetToolbarOptions().menuAnimation = 0;
        GetToolbarOptions().basicCommands.clear();
        GetToolbarOptions().customizeMode = FALSE;
        frame = std::make_unique<Frame>();
        frame->commandSink = [this](UINT id) { chosen << id; };
        edit = new QLineEdit;
        Populate();
        frame->LoadFrame(kFrameMenuId, FrameMenu());
        frame->resize(500, 300);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        FocusContent();
    }
    virtual void Populate() { frame->SetCentralWidget(edit); }
    void FocusContent()
    {
        if (edit) {
            edit->setFocus();
            QApplication::processEvents();
        }
    }
    void TearDown() override
    {
        for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
            popup->CloseChain();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetToolbarOptions().customizeMode = FALSE;
        UIFTempStoreTest::TearDown();
    }
    CUIFMenuBar* Bar() { return frame->GetMenuBar(); }
    CUIFToolbarMenuButton* Entry(int i) { return dynamic_cast<CUIFToolbarMenuButton*>(Bar()->GetButton(i)); }
    // The key, pressed and released where the keyboard focus is.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, key, mods);
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    std::unique_ptr<Frame> frame;
    QLineEdit* edit = nullptr;
    QList<UINT> chosen;
};
