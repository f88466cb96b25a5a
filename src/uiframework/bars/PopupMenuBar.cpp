#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/MenuAccessible.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ShowAllButton.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kDefaultMenuDelay = 500;
constexpr int kMaxMenuDelay = 5000;
int g_menuShowDelay = -1;
// An empty menu keeps a 50 x 20 area (plus its 1-pixel edges).
constexpr QSize kEmptyMenuSize(52, 22);
constexpr int kSeparatorHeight = 8;
} // namespace

CUIFPopupMenuBar::CUIFPopupMenuBar(CUIFPopupMenu* popup)
    : CUIFToolBar(popup, 1)
    , m_popup(popup)
{
    m_menuMode = TRUE;
    m_horizontal = FALSE;
    GetMenuShowDelay();
}

CUIFPopupMenuBar::~CUIFPopupMenuBar()
{
    // Sub-menus still open close with their parent.
    for (CUIFToolbarButton* b : m_buttons)
        if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(b); item && item->GetPopupMenu())
            item->GetPopupMenu()->CloseMenu();
}

int CUIFPopupMenuBar::GetMenuShowDelay()
{
    if (g_menuShowDelay < 0) {
        g_menuShowDelay = kDefaultMenuDelay;
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        QString value;
        if (reg && reg->Open(QStringLiteral("Control Panel\\Desktop")) && reg->Read(QStringLiteral("MenuShowDelay"), value)
            && !value.isEmpty())
            SetMenuShowDelay(value.trimmed().toInt());
    }
    return g_menuShowDelay;
}

void CUIFPopupMenuBar::SetMenuShowDelay(int ms)
{
    // Compared unsigned: a negative delay is as large as any.
    g_menuShowDelay = unsigned(ms) > unsigned(kMaxMenuDelay) ? kMaxMenuDelay : ms;
}

BOOL CUIFPopupMenuBar::ImportFromMenu(const CUIFMenu& menu, BOOL showAll)
{
    RemoveAllButtons();
    m_allCommandsShown = TRUE;
    m_hiddenMnemonics.clear();
    const CUIFToolbarOptions& options = GetToolbarOptions();
    bool addedSinceSeparator = false;
    for (int i = 0; i < menu.items.size(); ++i) {
        const CUIFMenuItem& item = menu.items[i];
        if (item.IsSeparator()) {
            if (addedSinceSeparator && i + 1 < menu.items.size()) {
                InsertSeparator();
                addedSinceSeparator = false;
            }
            continue;
        }
        const UINT id = item.subMenu ? UINT(-1) : item.id;
        const bool add = showAll || options.showAllCommandsNow || !options.recentlyUsedMenus
                         || !CUIFToolBar::IsCommandRarelyUsed(id);
        if (!add) {
            if (options.nonPermittedCommands.contains(id))
                continue;
            m_allCommandsShown = FALSE;
            const QChar key = CUIFToolbarButton::MnemonicOf(item.text);
            if (!key.isNull())
                m_hiddenMnemonics.insert(key, id);
            continue;
        }
        auto* button = new CUIFToolbarMenuButton(id, item.subMenu ? *item.subMenu : CUIFMenu(), -1, item.text);
        button->showText = TRUE;
        button->showImage = button->GetImage() >= 0;
        button->accelText = item.accelText;
        // The keyboard manager's table names the key when it has the command.
        QString key;
        if (const CUIFKeyboardManager* keys = GetKeyboardManager();
            keys && id != UINT(-1) && (id < 0xF000 || id > 0xF1EF)
            && CUIFKeyboardManager::LookupAcceleratorText(id, key, keys->Table(0), true))
            button->accelText = key;
        button->radio = (item.flags & CUIFMenuItem::Radio) != 0;
        if (item.IsDisabled())
            button->nStyle |= TBBS_DISABLED;
        if (item.IsChecked())
            button->nStyle |= TBBS_CHECKED;
        if (item.subMenu && (item.flags & CUIFMenuItem::MenuBarBreak))
            button->tearOff = TRUE;
        if (item.subMenu)
            button->TakeTearOffTag(FALSE);
        else if (item.flags & CUIFMenuItem::MenuBarBreak)
            button->nStyle |= TBBS_BREAK;
        InsertButton(button);
        addedSinceSeparator = true;
    }
    RebuildMnemonicMap();
    return TRUE;
}

int CUIFPopupMenuBar::GetRowHeight() const
{
    const QSize image = GetMenuImageSize();
    return std::max({image.height() + 2 + 4, theGlobalState.horzTextHeight + 4, GetStandardButtonSize().height()});
}

QSize CUIFPopupMenuBar::CalcSize(BOOL)
{
    columns.clear();
    if (m_buttons.isEmpty()) {
        columns.append(kEmptyMenuSize.width());
        return kEmptyMenuSize;
    }
    const QFontMetrics fm(BarFont());
    const QFontMetrics boldFm(theGlobalState.boldFont);
    const QSize image = GetMenuImageSize();
    const QSize def(image.width() + 2, std::max(image.height() + 2, theGlobalState.horzTextHeight));
    int colStart = 0, colWidth = 0, colHeight = 0, maxHeight = 0;
    for (CUIFToolbarButton* b : m_buttons) {
        const QSize size = b->OnCalculateSize(b->nID == defaultCommand && defaultCommand ? boldFm : fm, def, TRUE);
        if (b->nStyle & TBBS_BREAK) {
            if (colWidth > 0 && colHeight > 0) {
                maxHeight = std::max(maxHeight, colHeight);
                colStart += colWidth + 1;
                columns.append(colStart);
            }
            colWidth = colHeight = 0;
        }
        if (b->IsSeparator()) {
            colHeight += kSeparatorHeight;
            continue;
        }
        b->textFits = !(maxWidth > 0 && size.width() > maxWidth - 2);
        colWidth = std::max(colWidth, size.width());
        colHeight += size.height();
    }
    maxHeight = std::max(maxHeight, colHeight);
    int width = colStart + colWidth + 2;
    if (maxWidth > 0)
        width = std::min(width, maxWidth);
    columns.append(width);
    return {width, maxHeight + 2};
}

void CUIFPopupMenuBar::ArrangeButtons()
{
    const QRect client = rect();
    const int startTop = client.top() + 1;
    int top = startTop;
    int column = 0;
    int left = client.left();
    int right = columns.size() > 1 ? columns.first() : client.width();
    const QFontMetrics fm(BarFont());
    const QSize image = GetMenuImageSize();
    const QSize def(image.width() + 2, std::max(image.height() + 2, theGlobalState.horzTextHeight));
    const int inset = image.width() / 2 + 3;
    for (CUIFToolbarButton* b : m_buttons) {
        if ((b->nStyle & TBBS_BREAK) && top != startTop) {
            top = startTop;
            left = right + 1;
            ++column;
            right = column < columns.size() ? columns[column] : client.width();
        }
        if (b->IsSeparator()) {
            b->rect = QRect(QPoint(left + inset, top), QPoint(client.left() + right - 3, top + kSeparatorHeight - 1));
        } else {
            const int h = b->OnCalculateSize(fm, def, TRUE).height();
            b->rect = QRect(QPoint(left, top), QPoint(client.left() + right - 1, top + h - 1));
        }
        b->hidden = FALSE;
        top = b->rect.bottom() + 1;
    }
    // Scrolled by whole items: the first one shown starts at the top, right
    // under the scroll-up button, and the one before it is wholly above (a
    // separator is lower than a row, so rows of the row height cut items).
    if (scrollOffset > 0 && !m_buttons.isEmpty()) {
        const int dy = m_buttons[std::min(scrollOffset, int(m_buttons.size()) - 1)]->rect.top() - client.top();
        for (CUIFToolbarButton* b : m_buttons)
            b->rect.translate(0, -dy);
    }
    RebuildMnemonicMap();
}

void CUIFPopupMenuBar::DrawBackground(QPainter* dc)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillBarBackground(dc, this, rect(), rect());
    // Personalised menus mark the commands shown only after an expansion.
    if (GetToolbarOptions().customizeMode || !GetToolbarOptions().recentlyUsedMenus || !m_popup
        || !m_popup->GetOwnerButton())
        return;
    QRect group;
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        const bool rare = !b->IsSeparator() && IsCommandRarelyUsed(b->nID);
        const bool last = i + 1 == m_buttons.size();
        if (rare) {
            if (group.isNull())
                group = QRect(b->rect.left(), b->rect.top(), b->rect.width(), 0);
            if (last) {
                group.setBottom(b->rect.bottom());
                look->OnHighlightRarelyUsedMenuItems(dc, group);
            }
        } else if (!b->IsSeparator() && !group.isNull()) {
            group.setBottom(b->rect.top() - 1);
            look->OnHighlightRarelyUsedMenuItems(dc, group);
            group = QRect();
        }
    }
}

void CUIFPopupMenuBar::DrawSeparator(QPainter* dc, const QRect& r, BOOL)
{
    CUIFVisualManager::GetActiveManager()->OnDrawSeparator(dc, this, r, FALSE);
}

QString CUIFPopupMenuBar::TooltipFor(int index) const
{
    const auto* showAll = dynamic_cast<const CUIFShowAllButton*>(GetButton(index));
    return showAll ? showAll->GetTooltipText() : QString();
}

// --- sub-menu delays ----------------------------------------------------------

void CUIFPopupMenuBar::OnHotButtonChanged(int index)
{
    NotifyMenuFocusItem(this, index);
    CUIFToolbarMenuButton* current = nullptr;
    for (CUIFToolbarButton* b : m_buttons)
        if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(b); item && item->IsDroppedDown()) {
            current = item;
            break;
        }
    auto* next = dynamic_cast<CUIFToolbarMenuButton*>(GetButton(index));
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    if (current != next) {
        if (current && current != m_delayedClose) {
            // Closes after the delay, so a diagonal move to it keeps it open.
            // A delay of 0 closes at the next tick (never "minus one").
            m_delayedClose = current;
            current->closingPending = TRUE;
            m_closeAt = now + std::max(GetMenuShowDelay() - 1, 0);
        }
        if (next && next->OpensOnHover())
            next->OnClick(this, TRUE);
        else
            StartPopupMenuTimer(nullptr);
        // Coming back into a sub-menu keeps it open in its parent.
        if (CUIFPopupMenu* parent = m_popup ? m_popup->GetParentPopup() : nullptr)
            if (parent->GetMenuBar()->DelayedCloseItem() == m_popup->GetOwnerButton())
                parent->GetMenuBar()->CancelDelayedClose();
    } else if (current && current == m_delayedClose) {
        current->closingPending = FALSE;
        m_delayedClose = nullptr;
        m_closeAt = -1;
    }
}

void CUIFPopupMenuBar::StartPopupMenuTimer(CUIFToolbarMenuButton* item, int factor)
{
    m_delayedOpen = item;
    m_openAt = -1;
    if (!item)
        return;
    if (item == m_delayedClose) {
        CancelDelayedClose();
        m_delayedOpen = nullptr;
        return;
    }
    m_openAt = GetUIFEnvironment().TickCountMs() + std::int64_t(factor) * GetMenuShowDelay();
}

void CUIFPopupMenuBar::CancelDelayedClose()
{
    if (!m_delayedClose)
        return;
    m_delayedClose->closingPending = FALSE;
    const int index = ButtonToIndex(m_delayedClose);
    m_delayedClose = nullptr;
    m_closeAt = -1;
    SetHot(index);
}

void CUIFPopupMenuBar::CloseSubMenuNow()
{
    if (!m_delayedClose)
        return;
    CUIFToolbarMenuButton* item = m_delayedClose;
    m_delayedClose = nullptr;
    m_closeAt = -1;
    item->OnCancelMode();
}

void CUIFPopupMenuBar::ProcessTimers(std::int64_t now)
{
    if (m_delayedOpen && m_openAt >= 0 && now >= m_openAt) {
        m_openAt = -1;
        CloseSubMenuNow();
        CUIFToolbarMenuButton* item = m_delayedOpen;
        m_delayedOpen = nullptr;
        if (item == GetButton(m_hot))
            item->OpenPopupMenu();
        return;
    }
    if (m_delayedClose && m_closeAt >= 0 && now >= m_closeAt) {
        m_closeAt = -1;
        const QPoint cursor = mapFromGlobal(GetUIFEnvironment().CursorPos());
        if (m_delayedClose->rect.contains(cursor) && underMouse())
            return; // the user went back to the item
        CloseSubMenuNow();
    }
}

// --- keys ---------------------------------------------------------------------

void CUIFPopupMenuBar::SelectItem(int index)
{
    if (index == m_hot)
        return;
    SetHot(index);
    if (m_popup)
        m_popup->EnsureHotVisible();
}

BOOL CUIFPopupMenuBar::MoveSelection(BOOL forward, BOOL fromEnd)
{
    const int n = GetCount();
    if (n == 0)
        return FALSE;
    int start = fromEnd ? (forward ? -1 : n) : (m_hot < 0 ? (forward ? -1 : n) : m_hot);
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (forward ? step : -step)) % n + n) % n;
        const CUIFToolbarButton* b = m_buttons[i];
        if (!b->IsSeparator() && !b->hidden && !b->rect.isEmpty()) {
            SelectItem(i);
            return TRUE;
        }
    }
    return TRUE;
}

BOOL CUIFPopupMenuBar::OnKey(QKeyEvent* event)
{
    int key = event->key();
    if (key == Qt::Key_Tab)
        key = Qt::Key_Down;
    else if (key == Qt::Key_Backtab)
        key = Qt::Key_Up;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        CUIFToolbarButton* current = GetButton(m_hot);
        auto* item = dynamic_cast<CUIFToolbarMenuButton*>(current);
        if (item && item->HasSubMenu()) {
            if (item->OpenPopupMenu() && item->GetPopupMenu())
                item->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
        } else if (current) {
            OnSendCommand(current);
        }
        return TRUE;
    }
    case Qt::Key_Down:
        return MoveSelection(TRUE, FALSE);
    case Qt::Key_Up:
        return MoveSelection(FALSE, FALSE);
    case Qt::Key_Home:
        return MoveSelection(TRUE, TRUE);
    case Qt::Key_End:
        return MoveSelection(FALSE, TRUE);
    default:
        break;
    }
    if (event->modifiers() & Qt::ControlModifier)
        return FALSE;
    // Access keys by the typed character, so letters beyond ASCII work too.
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return FALSE;
    const QChar upper = typed[0].toUpper();
    if (CUIFToolbarButton* hit = FindMnemonic(upper)) {
        auto* item = dynamic_cast<CUIFToolbarMenuButton*>(hit);
        SelectItem(ButtonToIndex(hit));
        if (item && item->HasSubMenu()) {
            if (item->OpenPopupMenu() && item->GetPopupMenu())
                item->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
            return TRUE;
        }
        if (hit->nStyle & TBBS_DISABLED) {
            InvokeCommand(0, hit);
            return TRUE;
        }
        OnSendCommand(hit);
        return TRUE;
    }
    if (GetToolbarOptions().recentlyUsedMenus && !m_allCommandsShown && m_hiddenMnemonics.contains(upper)) {
        InvokeCommand(m_hiddenMnemonics.value(upper), nullptr);
        return TRUE;
    }
    return FALSE;
}

// --- commands -----------------------------------------------------------------

BOOL CUIFPopupMenuBar::OnSendCommand(CUIFToolbarButton* button)
{
    if (!button || (button->nStyle & TBBS_DISABLED) || button->nID == UINT(-1))
        return FALSE;
    if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(button); item && item->IsDroppedDown())
        return FALSE;
    if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(button); item && item->OnItemClicked(this))
        return TRUE;
    if (auto* showAll = dynamic_cast<CUIFShowAllButton*>(button)) {
        showAll->OnClick(this, FALSE);
        return TRUE;
    }
    InvokeCommand(button->nID, button);
    return TRUE;
}

void CUIFPopupMenuBar::InvokeCommand(UINT id, CUIFToolbarButton*)
{
    if (!m_popup)
        return;
    if (id != 0)
        m_popup->DeliverCommand(id);
    else
        m_popup->CloseChain();
}

BOOL CUIFPopupMenuBar::HandleButtonCommand(CUIFToolbarButton* button)
{
    // The toolbar's release fires the item: deliver it through the popup.
    if (!OnSendCommand(button) && button && button->nID == UINT(-1))
        return TRUE;
    return TRUE;
}

// --- mouse ----------------------------------------------------------------------

void CUIFPopupMenuBar::mousePressEvent(QMouseEvent* event)
{
    m_ignoreNextMove = FALSE;
    CUIFToolBar::mousePressEvent(event);
}

void CUIFPopupMenuBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A release over an item fires it even when the press came before the
    // popup opened (press on the toolbar, drag, release here).
    if (m_pressed < 0 && m_hot >= 0 && event->button() == Qt::LeftButton)
        m_pressed = m_hot;
    CUIFToolBar::mouseReleaseEvent(event);
}

void CUIFPopupMenuBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_ignoreNextMove) {
        // The move the window's appearance under the cursor made.
        m_ignoreNextMove = FALSE;
        if (HitTest(event->position().toPoint()) == m_hot)
            return;
    }
    CUIFToolBar::mouseMoveEvent(event);
}
