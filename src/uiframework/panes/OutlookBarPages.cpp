// The outlook bar's page tools: renaming a page in place, and the embedded
// small toolbar with the page-button count and the bar's commands.
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarToolBar.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

// --- renaming a page in place -------------------------------------------------

bool CUIFOutlookBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && allowPageRename) {
        for (CUIFOutlookBarPage* page : m_pageList)
            if (page->button == watched) {
                StartRenamePage(page->id);
                return true;
            }
    }
    if (watched == m_renameEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                EndRename(FALSE);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EndRename(TRUE);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            EndRename(TRUE);
            return false;
        }
    }
    return CUIFToolBar::eventFilter(watched, event);
}

BOOL CUIFOutlookBar::StartRenamePage(int id)
{
    CUIFOutlookBarPage* page = FindPage(id);
    if (!page || page->rect.isEmpty() || m_animation.active)
        return FALSE;
    EndRename(FALSE);
    m_renamePage = id;
    auto* edit = new QLineEdit(page->name, this);
    edit->setFont(theGlobalState.regularFont);
    edit->setGeometry(page->rect);
    edit->selectAll();
    edit->installEventFilter(this);
    m_renameEdit = edit;
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CUIFOutlookBar::EndRename(BOOL apply)
{
    if (!m_renameEdit)
        return;
    QLineEdit* edit = m_renameEdit;
    m_renameEdit = nullptr; // first: hiding the edit moves the focus, which ends it again
    const QString name = edit->text().trimmed();
    edit->removeEventFilter(this);
    edit->hide();
    edit->deleteLater();
    if (apply)
        RenamePage(m_renamePage, name);
    m_renamePage = 0;
}

BOOL CUIFOutlookBar::RenamePage(int id, const QString& name)
{
    CUIFOutlookBarPage* page = FindPage(id);
    if (!page || name.isEmpty())
        return FALSE; // a page keeps a name
    if (page->name == name)
        return TRUE;
    page->name = name;
    page->button->setText(name);
    page->button->update();
    RebuildSmallToolBar();
    emit pageRenamed(id, name);
    return TRUE;
}

// --- the small toolbar and the page-button count ------------------------------

void CUIFOutlookBar::EnablePageToolBar(BOOL enable)
{
    if (enable == (m_smallToolBar != nullptr))
        return;
    if (enable) {
        m_smallToolBar = new CUIFOutlookBarToolBar(this);
        m_smallToolBar->commandSink = [this](UINT id) { OnOutlookCommand(id); };
        m_visiblePageButtons = std::min(GetPageCount(), maxPageButtons);
    } else {
        delete m_smallToolBar;
        m_smallToolBar = nullptr;
        m_visiblePageButtons = -1;
    }
    RebuildSmallToolBar();
    ArrangeButtons();
    update();
}

void CUIFOutlookBar::SetVisiblePageButtons(int count)
{
    if (!m_smallToolBar)
        return;
    ChangeVisiblePageButtons(std::clamp(count, 0, std::min(GetPageCount(), maxPageButtons)));
}

void CUIFOutlookBar::ChangeVisiblePageButtons(int count)
{
    if (count == m_visiblePageButtons)
        return;
    EndRename(FALSE);
    if (m_animation.active) {
        m_animationTimer.stop();
        m_animation = Animation();
    }
    m_visiblePageButtons = count;
    RebuildSmallToolBar();
    ArrangeButtons();
    update();
}

BOOL CUIFOutlookBar::CanShowMorePageButtons() const
{
    return m_visiblePageButtons >= 0 && m_visiblePageButtons < std::min(GetPageCount(), maxPageButtons);
}

BOOL CUIFOutlookBar::CanShowFewerPageButtons() const
{
    return m_visiblePageButtons > 0;
}

BOOL CUIFOutlookBar::OnOutlookCommand(UINT id)
{
    if (id == kOutlookShowMoreButtons) {
        if (CanShowMorePageButtons())
            ChangeVisiblePageButtons(m_visiblePageButtons + 1);
        return TRUE;
    }
    if (id == kOutlookShowFewerButtons) {
        if (CanShowFewerPageButtons())
            ChangeVisiblePageButtons(m_visiblePageButtons - 1);
        return TRUE;
    }
    if (id < kOutlookFirstPageCommand || id > kOutlookLastCommand)
        return FALSE;
    const int place = int(id - kOutlookFirstPageCommand);
    if (place < m_pageList.size())
        SetActivePage(m_pageList[place]->id, TRUE);
    return TRUE;
}

void CUIFOutlookBar::RebuildSmallToolBar()
{
    if (!m_smallToolBar)
        return;
    m_smallToolBar->RemoveAllButtonsButChevron();
    if (m_visiblePageButtons >= 0) {
        // The pages without a page button, in order; the commands name up
        // to nine places, so later pages are reached through their buttons only.
        for (int i = m_visiblePageButtons; i < m_pageList.size(); ++i) {
            const UINT command = kOutlookFirstPageCommand + UINT(i);
            if (command > kOutlookLastCommand)
                break;
            CUIFOutlookBarPage* page = m_pageList[i];
            auto* b = new CUIFToolbarButton(command, page->smallImage, page->name, FALSE, TRUE);
            b->showText = page->smallImage < 0;
            if (page->id == m_activePage)
                b->nStyle |= TBBS_CHECKED;
            m_smallToolBar->InsertButton(b);
        }
    }
    m_smallToolBar->UpdateLayout();
}

BOOL CUIFOutlookBar::EnsureButtonVisible(int index)
{
    const CUIFOutlookButton* button = GetShortcut(index);
    const QRect area = GetPagesArea();
    if (!button || button->rect.height() > area.height())
        return FALSE;
    // Step while the first visible button still changes.
    while (button->rect.top() < area.top()) {
        const int before = m_firstVisibleButton;
        ScrollUp();
        if (m_firstVisibleButton == before)
            break;
    }
    while (button->rect.bottom() > area.bottom()) {
        const int before = m_firstVisibleButton;
        ScrollDown();
        if (m_firstVisibleButton == before)
            break;
    }
    return TRUE;
}
