#include "authoring/ui/menu/MenuDataBusy.h"

#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "authoring/ui/menu/MenuIds.h"

#include <QApplication>

CMenuDataBusy::CMenuDataBusy(IViewSite& site)
    : m_site(site)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_site.ShowStatusText(LoadLangString(IDS_INIT_MENU_DATA));
}

CMenuDataBusy::~CMenuDataBusy()
{
    m_site.ShowStatusText(QString());
    QApplication::restoreOverrideCursor();
}
