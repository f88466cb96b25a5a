#include "uiframework/panes/OutlookPropertySheet.h"

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/panes/OutlookBar.h"

#include <QCoreApplication>

namespace {
constexpr QSize kIconSize(32, 32);
constexpr int kBarWidth = 110;
} // namespace

CUIFOutlookPropertySheet::CUIFOutlookPropertySheet(const QString& caption, QWidget* parent)
    : CUIFPropertySheet(caption, parent)
    , m_bar(new CUIFOutlookBar(this))
{
    m_bar->setObjectName(QStringLiteral("pageSelector"));
    m_bar->setAccessibleName(UIFString(UIFStringId::SheetPages));
    m_bar->SetResizable(FALSE);
    m_bar->setFixedWidth(kBarWidth);
    m_bar->commandSink = [this](UINT id) {
        if (id >= kFirstPageCommand)
            SetActivePage(GetPage(int(id - kFirstPageCommand)));
    };
    SetPageSelector(m_bar);
    connect(this, &CUIFPropertySheet::activePageChanged, this, [this](int index) { OnPageChanged(index); });
}

void CUIFOutlookPropertySheet::AddPage(QWidget* page, const QString& title, int icon)
{
    const int index = GetPageCount();
    CUIFPropertySheet::AddPage(page, title, nullptr, icon, icon);
    const QIcon pageIcon = GetPageIcon(index);
    m_bar->AddButton(0, kFirstPageCommand + UINT(index), title,
                     pageIcon.isNull() ? QImage() : pageIcon.pixmap(kIconSize).toImage());
    if (index == 0)
        OnPageChanged(0);
}

void CUIFOutlookPropertySheet::OnPageChanged(int index)
{
    m_rememberedPage = index;
    QCoreApplication::postEvent(this, new QEvent(kShowPageButtonEvent));
}

BOOL CUIFOutlookPropertySheet::ShowPageButton()
{
    if (m_rememberedPage < 0 || !m_bar)
        return FALSE;
    for (int i = 0; i < m_bar->GetShortcutCount(); ++i) {
        CUIFOutlookButton* shortcut = m_bar->GetShortcut(i);
        if (i == m_rememberedPage)
            shortcut->nStyle |= TBBS_CHECKED;
        else
            shortcut->nStyle &= ~TBBS_CHECKED;
    }
    const BOOL shown = m_bar->EnsureButtonVisible(m_rememberedPage);
    m_bar->update();
    return shown;
}

bool CUIFOutlookPropertySheet::event(QEvent* event)
{
    if (event->type() == kShowPageButtonEvent) {
        ShowPageButton();
        return true;
    }
    return CUIFPropertySheet::event(event);
}

void CUIFOutlookPropertySheet::showEvent(QShowEvent* event)
{
    CUIFPropertySheet::showEvent(event);
    // Laid out now: the active page's shortcut can be brought into view.
    QCoreApplication::postEvent(this, new QEvent(kShowPageButtonEvent));
}
