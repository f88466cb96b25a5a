#include "burning/view/options/OptionPage.h"

#include "app/core/Globals.h"
#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"
#include "platform/messages/MessageIds.h"

#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>

CBurnOptionPage::CBurnOptionPage(int dialogId, CDVDProject* project, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_dialogId(dialogId)
    , m_project(project)
{
    qfu::setControlId(this, dialogId);
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OnLanguageChanged();
        return 0;
    });
}

void CBurnOptionPage::StoreIfLoaded()
{
    if (m_loaded)
        StoreToProjectOptions();
}

void CBurnOptionPage::OnLanguageChanged()
{
    TranslateDialog(this, UINT(m_dialogId));
    update();
}

void CBurnOptionPage::paintEvent(QPaintEvent*)
{
    if (!m_skinned)
        return;
    QPainter p(this);
    FillSolidRect(p, rect(), GetSkinColor(6));
}

void CBurnOptionPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        LoadFromProjectOptions();
}

void CBurnOptionPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        StoreIfLoaded();
}
