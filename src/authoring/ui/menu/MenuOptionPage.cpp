#include "authoring/ui/menu/MenuOptionPage.h"

#include "app/core/ViewSite.h"
#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QPainter>

CMenuOptionPage::CMenuOptionPage(int dialogId, IViewSite& site, QWidget* parent)
    : CMessageReceiver<QWidget>(parent), m_site(site), m_dialogId(dialogId)
{
    qfu::setControlId(this, dialogId);
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OnLanguageChanged();
        return 1;
    });
}

CDVDProject* CMenuOptionPage::Project() const
{
    return &m_site.Project();
}

BOOL CMenuOptionPage::OnInitDialog()
{
    TranslateDialog(this, UINT(m_dialogId));
    return TRUE;
}

void CMenuOptionPage::OnLanguageChanged()
{
    TranslateDialog(this, UINT(m_dialogId));
    update();
}

void CMenuOptionPage::MarkMenuChanged()
{
    Project()->Put_bDirty(TRUE);
    Project()->Put_bMenuEncodeDirty(TRUE);
}

void CMenuOptionPage::PostMenuOptionsChanged()
{
    if (parentWidget())
        PostMessage(parentWidget(), WM_MENU_OPTIONS_CHANGED, 0, 0);
}

void CMenuOptionPage::PostEstimateChanged()
{
    m_site.EditsCommitted();
}

void CMenuOptionPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FillSolidRect(p, rect(), GetSkinColor(3));
}
