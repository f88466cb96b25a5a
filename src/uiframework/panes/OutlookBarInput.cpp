// The outlook bar's modes and extras: the splitters, renaming a page in
// place, the embedded small toolbar with its commands, the background image
// and the stored state.
#include "uiframework/bars/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarToolBar.h"

#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <memory>

namespace {
const QString kPagesValue = QStringLiteral("Pages");
} // namespace

// --- the mouse: the splitters, then the toolbar's handling --------------------

void CUIFOutlookBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !IsCustomizing()) {
        if (m_layout.splitterRect.contains(pt)) {
            EndRename(TRUE);
            m_splitterDrag = TRUE;
            m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
            if (!m_tracker)
                m_tracker = new QRubberBand(QRubberBand::Line, this);
            return;
        }
        if (m_layout.pageSplitterRect.contains(pt)) {
            EndRename(TRUE);
            m_pageSplitterDrag = TRUE;
            return;
        }
    }
    CUIFToolBar::mousePressEvent(event);
}

void CUIFOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (m_splitterDrag) {
        m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
        if (QWidget* parent = parentWidget()) {
            // The tracker stays within the parent's client area.
            const QRect area(mapFromParent(parent->rect().topLeft()), parent->rect().size());
            m_splitterPos = m_layout.IsHorizontal() ? std::clamp(m_splitterPos, area.top(), area.bottom())
                                                    : std::clamp(m_splitterPos, area.left(), area.right());
        }
        const int axis = m_splitterPos;
        const QRect band = m_layout.IsHorizontal() ? QRect(0, axis - 1, width(), 3) : QRect(axis - 1, 0, 3, height());
        m_tracker->setGeometry(band);
        m_tracker->show();
        return;
    }
    if (m_pageSplitterDrag) {
        if (m_visiblePageButtons == -1)
            return;
        const int steps = (m_layout.pageSplitterRect.top() - pt.y()) / std::max(1, m_layout.pageButtonHeight);
        if (steps == 0)
            return;
        const int count = std::clamp(m_visiblePageButtons + steps, 0, GetPageCount());
        if (count != m_visiblePageButtons && count <= maxPageButtons) {
            ChangeVisiblePageButtons(count);
            // The cursor stays on the splitter.
            const QRect r = m_layout.pageSplitterRect;
            QCursor::setPos(mapToGlobal(QPoint(pt.x(), r.top() + r.height() / 2)));
        }
        return;
    }
    if (m_layout.splitterRect.contains(pt))
        setCursor(m_layout.IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else if (m_layout.pageSplitterRect.contains(pt))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    CUIFToolBar::mouseMoveEvent(event);
}

void CUIFOutlookBar::EndSplitterDrag(BOOL apply)
{
    if (m_pageSplitterDrag) {
        m_pageSplitterDrag = FALSE;
    }
    if (!m_splitterDrag)
        return;
    m_splitterDrag = FALSE;
    if (m_tracker)
        m_tracker->hide();
    if (!apply)
        return;
    switch (m_layout.side) {
    case CUIFOutlookBarLayout::DockTop:
    case CUIFOutlookBarLayout::DockLeft:
        m_barSize = m_splitterPos + 3;
        break;
    case CUIFOutlookBarLayout::DockRight:
        m_barSize = width() - m_splitterPos;
        break;
    default:
        m_barSize = height() - m_splitterPos;
        break;
    }
    m_barSize = std::max(3, m_barSize);
    m_splitterPos = 0;
    emit barSizeChanged(m_barSize);
}

void CUIFOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (m_splitterDrag || m_pageSplitterDrag)) {
        if (m_splitterDrag)
            CUIFOutlookBar::mouseMoveEvent(event); // the release point, clamped like a move
        EndSplitterDrag(TRUE);
        return;
    }
    CUIFToolBar::mouseReleaseEvent(event);
    // The pressed shortcut is no longer hot once the press ended.
    if (!rect().contains(event->position().toPoint()))
        SetHot(-1);
}

void CUIFOutlookBar::leaveEvent(QEvent* event)
{
    CUIFToolBar::leaveEvent(event);
}

void CUIFOutlookBar::hideEvent(QHideEvent* event)
{
    CancelMode();
    CUIFToolBar::hideEvent(event);
}

void CUIFOutlookBar::CancelMode()
{
    EndRename(FALSE);
    EndSplitterDrag(FALSE);
}

// --- drags over page buttons, drops on the bar ---------------------------------

void CUIFOutlookBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakesDrops()) {
        event->ignore();
        return;
    }
    CUIFToolBar::dragEnterEvent(event);
}

void CUIFOutlookBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakesDrops()) {
        event->ignore();
        return;
    }
    CUIFOutlookBarPage* page = PageFromPoint(event->position().toPoint());
    if (!page || page->id == m_activePage) {
        m_pendingPage = 0;
        m_pendingTimer.stop();
    } else if (page->id != m_pendingPage) {
        m_pendingPage = page->id;
        m_pendingSinceMs = GetUIFEnvironment().TickCountMs();
        m_pendingTimer.start();
    }
    // Shortcuts take drops anywhere in the work area, before or after them,
    // and nowhere else (not on a page's window).
    QRect marker;
    const int index = GetShortcutDropIndex(event->position().toPoint(), marker);
    if (index < 0 || m_locked) {
        OnDragLeave();
        event->ignore();
        return;
    }
    std::unique_ptr<CUIFToolbarButton> probe(CUIFToolbarButton::CreateFromMimeData(event->mimeData()));
    if (!probe || !probe->CanBeDropped(this))
        return;
    update(m_marker.adjusted(-2, -2, 2, 2));
    m_dropIndex = index;
    m_marker = marker;
    update(m_marker.adjusted(-2, -2, 2, 2));
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

int CUIFOutlookBar::GetShortcutDropIndex(QPoint point, QRect& marker) const
{
    marker = QRect();
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    if (!m_layout.workArea.contains(point) || (page && page->window))
        return -1;
    const BOOL horizontal = m_layout.IsHorizontal();
    const QRect area = m_layout.workArea;
    auto line = [&](int at) {
        return horizontal ? QRect(at - 2, area.top(), 4, area.height()) : QRect(area.left(), at - 2, area.width(), 4);
    };
    int after = -1;
    for (CUIFOutlookButton* b : PageButtons()) {
        const int index = ButtonToIndex(b);
        const QPoint middle = b->rect.center();
        if (horizontal ? point.x() < middle.x() : point.y() < middle.y()) {
            marker = line(horizontal ? b->rect.left() : b->rect.top());
            return index;
        }
        after = index + 1;
        marker = line(horizontal ? b->rect.right() + 1 : b->rect.bottom() + 1);
    }
    if (after >= 0)
        return after;
    marker = line(horizontal ? area.left() + 2 : area.top() + 2);
    return int(m_buttons.size());
}

void CUIFOutlookBar::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_pendingPage = 0;
    m_pendingTimer.stop();
    CUIFToolBar::dragLeaveEvent(event);
}

void CUIFOutlookBar::OnPendingPageTick()
{
    if (!m_pendingPage) {
        m_pendingTimer.stop();
        return;
    }
    if (GetUIFEnvironment().TickCountMs() - m_pendingSinceMs < kPageChangeDelayMs)
        return;
    const int id = std::exchange(m_pendingPage, 0);
    m_pendingTimer.stop();
    // Only while the pointer is still over that page's button.
    CUIFOutlookBarPage* page = FindPage(id);
    if (page && page->rect.contains(mapFromGlobal(GetUIFEnvironment().CursorPos())))
        SetActivePage(id, FALSE);
}

void CUIFOutlookBar::dropEvent(QDropEvent* event)
{
    m_pendingPage = 0;
    m_pendingTimer.stop();
    const QList<CUIFToolbarButton*> before = m_buttons;
    QRect marker;
    const int index = TakesDrops() ? GetShortcutDropIndex(event->position().toPoint(), marker) : -1;
    if (index < 0) {
        // Not taken here: as anywhere else nothing takes buttons.
        OnDragLeave();
        event->ignore();
        return;
    }
    m_dropIndex = index; // a drop may come without a move over the bar
    // A shortcut of this bar moved to another page next to its own place in
    // the list only changes its page (the toolbar would take it for a drop
    // on its own place).
    auto* source = dynamic_cast<CUIFOutlookButton*>(m_dragButton);
    const BOOL copies = (event->modifiers() & Qt::ControlModifier) != 0;
    if (source && !copies && index >= 0 && source->pageId != m_activePage && !m_pages.empty()) {
        const int from = ButtonToIndex(source);
        if (index == from || index == from + 1) {
            source->pageId = m_activePage;
            m_dragButton = nullptr; // the drop took it: the source keeps it
            OnDragLeave();
            event->setDropAction(Qt::MoveAction);
            event->accept();
            ArrangeButtons();
            update();
            return;
        }
    }
    CUIFToolBar::dropEvent(event);
    // What came in joins the active page; a button of another bar becomes a
    // shortcut with its command and label.
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (before.contains(b) || b->IsSeparator())
            continue;
        if (auto* shortcut = dynamic_cast<CUIFOutlookButton*>(b)) {
            shortcut->pageId = m_pages.empty() ? 0 : m_activePage;
            continue;
        }
        auto* shortcut = new CUIFOutlookButton(b->nID, -1, b->strText, m_pages.empty() ? 0 : m_activePage);
        RemoveButtonAt(i);
        InsertButton(shortcut, i);
    }
    ArrangeButtons();
    update();
}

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

// --- the background image ----------------------------------------------------

void CUIFOutlookBar::SetBackgroundBitmap(const QImage& image)
{
    m_backImageHighColor = FALSE;
    m_backImageSource.clear();
    m_backImage.Clear();
    if (!image.isNull()) {
        m_backImage.SetImageSize(image.size());
        m_backImage.AddImage(image);
        m_backImageHighColor = GetUIFEnvironment().ColorDepth() > 8;
    }
    update();
}

void CUIFOutlookBar::SetBackgroundImage(const QString& source)
{
    if (source == m_backImageSource)
        return;
    QImage image;
    if (!source.isEmpty())
        image.load(source); // a failed load leaves no background image
    SetBackgroundBitmap(image);
    if (!image.isNull())
        m_backImageSource = source;
}

// --- the stored state ---------------------------------------------------------

BOOL CUIFOutlookBar::SaveState(const QString& profile, int index, UINT extraId)
{
    if (!CUIFToolBar::SaveState(profile, index, extraId))
        return FALSE;
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg && reg->CreateKey(StateKey(profile, index == -1 ? int(GetBarId()) : index, extraId)) &&
           reg->WriteObjectList(kPagesValue, m_pageList);
}

BOOL CUIFOutlookBar::LoadState(const QString& profile, int index, UINT extraId)
{
    EndRename(FALSE);
    const BOOL ok = CUIFToolBar::LoadState(profile, index, extraId);
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    QList<CUIFOutlookBarPage*> stored;
    if (reg && reg->Open(StateKey(profile, index == -1 ? int(GetBarId()) : index, extraId)) &&
        reg->ReadObjectList(kPagesValue, stored, UIF_RUNTIME_CLASS(CUIFOutlookBarPage)))
        for (const CUIFOutlookBarPage* page : stored)
            RenamePage(page->id, page->name);
    qDeleteAll(stored);
    // Buttons of every page came back: only the active page's show.
    m_scrollOffset = 0;
    m_firstVisibleButton = 0;
    ArrangeButtons();
    update();
    return ok;
}
