#include "authoring/ui/menu/MenuPreviewPage.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "authoring/ui/menu/MenuIds.h"
#include "controls/preview/PreviewControl.h"
#include "platform/messages/MessageIds.h"

#include <QPainter>
#include <QResizeEvent>

CMenuPreviewPage::CMenuPreviewPage(IViewSite& site, QWidget* parent)
    : CMenuOptionPage(IDD_MENU_PREVIEW_PAGE, site, parent)
{
    setObjectName(QStringLiteral("CMenuPreviewPage"));
    m_control = new CPreviewControl(this);
    qfu::setControlId(m_control, IDC_MENU_PREVIEW_CONTROL);
    resize(m_control->GetSize() + QSize(20, 20));
}

BOOL CMenuPreviewPage::OnInitDialog()
{
    CMenuOptionPage::OnInitDialog();
    m_control->SetNotifyMessage(parentWidget(), WM_PREVIEW_NAVIGATE);
    setTips();
    return TRUE;
}

void CMenuPreviewPage::OnLanguageChanged()
{
    CMenuOptionPage::OnLanguageChanged();
    setTips();
}

void CMenuPreviewPage::setTips()
{
    QStringList tips;
    const UINT first = IDS_PREVIEW_TIP_FIRST;
    // Arrows (previous, next, previous, next), OK, Menu, Play, Stop, albums.
    for (UINT id : {first, first + 1, first, first + 1, first + 2, first + 3, first + 4, first + 5})
        tips << LoadLangString(id);
    for (int k = 1; k <= 9; ++k)
        tips << FormatText(LoadLangString(first + 6), k);
    m_control->SetTips(tips);
}

QString CMenuPreviewPage::PlayPositionText(unsigned position)
{
    const unsigned s = position / 20;
    return QString::asprintf("%02d:%02d:%02d", int(s / 3600), int((s / 60) % 60), int(s % 60));
}

void CMenuPreviewPage::ShowPlayPosition(unsigned position)
{
    m_control->ShowPlayTime(PlayPositionText(position));
}

void CMenuPreviewPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void CMenuPreviewPage::resizeEvent(QResizeEvent* event)
{
    CMenuOptionPage::resizeEvent(event);
    const QSize s = m_control->GetSize();
    m_control->move((width() - s.width()) / 2, (height() - s.height()) / 2);
}
