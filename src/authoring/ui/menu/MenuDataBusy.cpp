#include "authoring/ui/menu/MenuDataBusy.h"

#include "app/core/WindowRegistry.h"
#include "app/lang/LangText.h"
#include "authoring/ui/menu/MenuIds.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QApplication>

namespace {

void statusText(const QString& text)
{
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        SendMessage(main, WM_SET_STATUS_TEXT, 0, 0, text);
}

} // namespace

CMenuDataBusy::CMenuDataBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusText(LoadLangString(IDS_INIT_MENU_DATA));
}

CMenuDataBusy::~CMenuDataBusy()
{
    statusText(QString());
    QApplication::restoreOverrideCursor();
}
