#include "uiframework/frames/DialogMenuHelper.h"

#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameCore.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CUIFDialogMenuHelper::CUIFDialogMenuHelper(QWidget* owner)
    : m_owner(owner)
{
    qApp->installEventFilter(this);
}

CUIFDialogMenuHelper::~CUIFDialogMenuHelper()
{
    qApp->removeEventFilter(this);
}

BOOL CUIFDialogMenuHelper::OnCommand(UINT id, BOOL fromShortcut)
{
    if (!fromShortcut)
        return FALSE;
    GetCommandUsageCounter().AddCommand(id);
    if (CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        popup->OnKeyDown(&escape);
        return TRUE;
    }
    CUIFUserToolsManager* tools = GetUserToolsManager();
    return tools && tools->RunToolByCommand(id);
}

bool CUIFDialogMenuHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_owner || !watched->isWidgetType() || !CUIFPopupMenu::GetActiveMenu()
        || static_cast<QWidget*>(watched)->window() != m_owner->window())
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        return true;
    case QEvent::MouseMove:
        return CUIFFrameCore::IsMoveOutsideMenus(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                                                 static_cast<QWidget*>(watched));
    default:
        return false;
    }
}

CUIFPropertyPage::CUIFPropertyPage(QWidget* parent)
    : QWidget(parent)
    , m_helper(this)
{
}
