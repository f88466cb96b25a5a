#include "authoring/ui/menu/MenuDataBusy.h"

#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "authoring/ui/menu/MenuIds.h"

#include <QApplication>

CMenuDataBusy::CMenuDataBusy(IViewSite& site)
    : m_site(site)
    , m_before(site.StatusText())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_site.ShowStatusText(LoadLangString(IDS_INIT_MENU_DATA));
}

CMenuDataBusy::~CMenuDataBusy()
{
    // What the status bar said before comes back (the writer's name, or
    // that none was found), not an empty pane.
    m_site.ShowStatusText(m_before);
    QApplication::restoreOverrideCursor();
}
