// The menu bar's contents, layout, keyboard and child buttons.
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/MenuAccessible.h"

#include "platform/ui/Beep.h"
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/SystemMenuButtons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>

namespace {
BOOL g_showFullMenus = FALSE;
// How long the pointer rests on a dropped entry before its menu shows every command.
constexpr int kShowAllDelayMs = 5000;
} // namespace

const QString& CUIFMenuBar::RegistrySection()
{
    static const QString section = QStringLiteral("VOVMenuBar");
    return section;
}

CUIFMenuBar::CUIFMenuBar(QWidget* frame, UINT barId)
    : CUIFToolBar(frame, barId)
    , m_frame(frame)
{
    setFocusPolicy(Qt::NoFocus); // reached with Alt or F10, not with Tab
    InstallMenuAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWindowTitle(UIFString(UIFStringId::MenuBarTitle));
    m_showAllTimer = new QTimer(this);
    m_showAllTimer->setSingleShot(true);
    connect(m_showAllTimer, &QTimer::timeout, this, [this] {
        auto* dropped = dynamic_cast<CUIFToolbarMenuButton*>(GetDroppedDownMenu());
        if (!dropped || !dropped->GetPopupMenu())
            return;
        const int under = HitTest(mapFromGlobal(QCursor::pos()));
        if (GetButton(under) == dropped && !dropped->GetPopupMenu()->GetMenuBar()->AllCommandsShown())
            dropped->GetPopupMenu()->ShowAllCommands();
    });
}

CUIFMenuBar::~CUIFMenuBar()
{
    for (const TemplateMenu& t : m_templates)
        GetMenuStateCache().RemoveMenu(t.shared.get());
    if (m_defaultMenu)
        GetMenuStateCache().RemoveMenu(m_defaultMenu.get());
}

BOOL CUIFMenuBar::GetShowFullMenus()
{
    return g_showFullMenus;
}

void CUIFMenuBar::SetShowFullMenus(BOOL on)
{
    g_showFullMenus = on;
}

BOOL CUIFMenuBar::GetPersonalizedMenus()
{
    return GetToolbarOptions().recentlyUsedMenus;
}

void CUIFMenuBar::SetPersonalizedMenus(BOOL on)
{
    GetToolbarOptions().recentlyUsedMenus = on;
}

// --- menus -----------------------------------------------------------------

CUIFMenu* CUIFMenuBar::SetDefaultMenu(const CUIFMenu& menu, UINT resetMenuId)
{
    if (m_defaultMenu)
        GetMenuStateCache().RemoveMenu(m_defaultMenu.get());
    if (m_current == m_defaultMenu.get())
        m_current = nullptr;
    m_defaultOriginal = menu;
    m_defaultMenu = std::make_unique<CUIFMenu>(menu);
    m_resetMenuId = resetMenuId;
    return m_defaultMenu.get();
}

CUIFMenu* CUIFMenuBar::AddTemplateMenu(UINT resourceId, const CUIFMenu& menu)
{
    if (CUIFMenu* existing = GetTemplateMenu(resourceId))
        return existing;
    m_templates.push_back({resourceId, menu, std::make_unique<CUIFMenu>(menu)});
    return m_templates.back().shared.get();
}

CUIFMenu* CUIFMenuBar::GetTemplateMenu(UINT resourceId) const
{
    for (const TemplateMenu& t : m_templates)
        if (t.resourceId == resourceId)
            return t.shared.get();
    return nullptr;
}

void CUIFMenuBar::BuildFrom(const CUIFMenu& menu)
{
    RemoveAllButtons();
    for (const CUIFMenuItem& item : menu.items) {
        if (item.IsSeparator()) {
            InsertSeparator();
        } else if (item.subMenu) {
            auto* entry = new CUIFToolbarMenuButton(0, *item.subMenu, -1, item.text);
            entry->tearOff = (item.flags & CUIFMenuItem::MenuBarBreak) != 0;
            // A menu torn off the bar is a bar with an id of its own, which
            // the frame stores and restores it under.
            entry->TakeTearOffTag(TRUE);
            entry->showText = TRUE;
            InsertButton(entry);
        } else {
            auto* command = new CUIFToolbarButton(item.id, -1, item.text);
            command->showText = TRUE;
            InsertButton(command);
        }
    }
}

CUIFMenu CUIFMenuBar::ContentAsMenu() const
{
    CUIFMenu menu;
    for (const CUIFToolbarButton* b : m_buttons) {
        if (dynamic_cast<const CUIFToolbarSystemMenuButton*>(b)
            || dynamic_cast<const CUIFToolbarMenuButtonsButton*>(b))
            continue;
        if (b->IsSeparator()) {
            menu.AddSeparator();
        } else if (const auto* entry = dynamic_cast<const CUIFToolbarMenuButton*>(b);
                   entry && (entry->HasSubMenu() || entry->nID == 0 || entry->nID == UINT(-1))) {
            CUIFMenu sub = entry->GetMenu();
            StripWindowList(sub);
            menu.AddSubMenu(entry->TaggedText(), sub);
            menu.items.last().SetFlag(CUIFMenuItem::MenuBarBreak, entry->tearOff);
        } else {
            menu.AddCommand(b->nID, b->strText);
        }
    }
    return menu;
}

bool CUIFMenuBar::StripWindowList(CUIFMenu& menu)
{
    constexpr UINT kFirstWindowCommand = 0xE130, kLastWindowCommand = 0xE13F, kFirstChild = 0xFF00;
    bool windowMenu = false;
    for (int i = int(menu.items.size()) - 1; i >= 0; --i) {
        const CUIFMenuItem& item = menu.items[i];
        const bool windowCommand = item.id >= kFirstWindowCommand && item.id <= kLastWindowCommand;
        windowMenu = windowMenu || (!item.IsSeparator() && windowCommand);
        if (!item.IsSeparator() && !item.subMenu && item.id >= kFirstChild && item.id != UINT(-1)) {
            menu.items.removeAt(i);
            if (i > 0 && i == menu.items.size() && menu.items[i - 1].IsSeparator())
                menu.items.removeAt(--i);
        }
    }
    return windowMenu;
}

void CUIFMenuBar::CacheCurrent()
{
    if (m_current)
        GetMenuStateCache().SaveMenuBar(m_current, ContentAsMenu());
}

BOOL CUIFMenuBar::LoadFromCache(CUIFMenu* menu)
{
    CUIFMenu content;
    if (!menu || !GetMenuStateCache().LoadMenuBar(menu, content))
        return FALSE;
    BuildFrom(content);
    return TRUE;
}

void CUIFMenuBar::CreateFromMenu(CUIFMenu* menu, BOOL isDefault, BOOL force)
{
    if (!menu)
        return;
    if (isDefault && !m_defaultMenu)
        menu = SetDefaultMenu(*menu, m_resetMenuId);
    if (menu == m_current && !force && !GetToolbarOptions().customizeMode)
        return;
    const BOOL hadChild = RemoveChildButtons();
    if (m_current && m_current != menu)
        CacheCurrent();
    m_current = menu;
    if (!LoadFromCache(menu))
        BuildFrom(*menu);
    if (hadChild)
        RestoreChildButtons();
    Relayout();
}

void CUIFMenuBar::Relayout()
{
    UpdateLayout();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->invalidate();
}

// --- child buttons ---------------------------------------------------------

void CUIFMenuBar::SetMDIChildButtons(BOOL add, const CUIFMenu& systemMenu, const QIcon& icon, BOOL minimize,
                                     BOOL restore, BOOL closeEnabled)
{
    RemoveChildButtons();
    if (add) {
        m_childMenu = systemMenu;
        m_childIcon = icon;
        m_childMinimize = minimize;
        m_childRestore = restore;
        m_childClose = closeEnabled;
        RestoreChildButtons();
    }
    Relayout();
}

BOOL CUIFMenuBar::RemoveChildButtons()
{
    if (!m_maximizeMode)
        return FALSE;
    for (; m_systemButtons > 0; --m_systemButtons)
        RemoveButtonAt(GetCount() - 1);
    if (dynamic_cast<CUIFToolbarSystemMenuButton*>(GetButton(0)))
        RemoveButtonAt(0);
    m_maximizeMode = FALSE;
    return TRUE;
}

void CUIFMenuBar::RestoreChildButtons()
{
    if (m_maximizeMode)
        return;
    InsertButton(new CUIFToolbarSystemMenuButton(m_childMenu, m_childIcon), 0);
    const struct {
        UINT command;
        BOOL shown;
    } captions[] = {{SC_MINIMIZE, m_childMinimize}, {SC_RESTORE, m_childRestore}, {SC_CLOSE, TRUE}};
    for (const auto& c : captions) {
        if (!c.shown)
            continue;
        auto* b = new CUIFToolbarMenuButtonsButton(c.command);
        if (c.command == SC_CLOSE && !m_childClose)
            b->nStyle |= TBBS_DISABLED;
        InsertButton(b);
        ++m_systemButtons;
    }
    m_maximizeMode = TRUE;
}

void CUIFMenuBar::ArrangeButtons()
{
    CUIFToolBar::ArrangeButtons();
    if (m_systemButtons == 0)
        return;
    // The caption buttons from the far end, the last one outermost, one
    // pixel apart.
    const QSize s = CUIFToolbarMenuButtonsButton::ButtonSize();
    QRect r = m_horizontal ? QRect(width() - s.width() - 2, (height() - s.height()) / 2, s.width(), s.height())
                           : QRect((width() - s.width()) / 2, height() - s.height() - 2, s.width(), s.height());
    for (int i = GetCount() - 1; i >= GetCount() - m_systemButtons; --i) {
        m_buttons[i]->rect = r;
        m_buttons[i]->hidden = FALSE;
        r.translate(m_horizontal ? -(s.width() + 1) : 0, m_horizontal ? 0 : -(s.height() + 1));
    }
}

QSize CUIFMenuBar::sizeHint() const
{
    QSize size = CUIFToolBar::sizeHint();
    if (m_systemButtons > 0)
        size.rwidth() += m_systemButtons * (CUIFToolbarMenuButtonsButton::ButtonSize().width() + 1) + 8;
    return size;
}

QSize CUIFMenuBar::minimumSizeHint() const
{
    // The bar takes the frame's width; it never makes the frame wider.
    return {0, sizeHint().height()};
}

void CUIFMenuBar::resizeEvent(QResizeEvent* event)
{
    CUIFToolBar::resizeEvent(event);
    ArrangeButtons();
    update();
}

BOOL CUIFMenuBar::HandleButtonCommand(CUIFToolbarButton* button)
{
    const auto* caption = dynamic_cast<CUIFToolbarMenuButtonsButton*>(button);
    if (!caption)
        return FALSE;
    if (systemCommandSink)
        systemCommandSink(caption->systemCommand);
    else
        MessageBeep();
    return TRUE;
}

QString CUIFMenuBar::TooltipFor(int index) const
{
    // Menu entries and the child's buttons tell nothing a tooltip would add.
    const CUIFToolbarButton* b = GetButton(index);
    if (!b || dynamic_cast<const CUIFToolbarMenuButton*>(b) || dynamic_cast<const CUIFToolbarMenuButtonsButton*>(b))
        return {};
    return CUIFToolBar::TooltipFor(index);
}

// --- keyboard and mouse ----------------------------------------------------

void CUIFMenuBar::Activate()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus != this)
        m_previousFocus = focus;
    setFocus(Qt::ShortcutFocusReason);
    // The keys came from another window (a bar floating over the frame's):
    // the keyboard moves to the bar's window.
    if (focus && focus->window() != window())
        activateWindow();
    if (m_hot < FirstEntry() || m_hot > LastEntry())
        SetHot(FirstEntry() <= LastEntry() ? FirstEntry() : -1);
}

void CUIFMenuBar::Deactivate()
{
    if (auto* dropped = GetDroppedDownMenu())
        dropped->OnCancelMode();
    SetHot(-1);
    g_showFullMenus = FALSE;
    if (hasFocus()) {
        if (m_previousFocus && m_previousFocus->isVisible()) {
            m_previousFocus->setFocus(Qt::OtherFocusReason);
            if (m_previousFocus->window() != window())
                m_previousFocus->activateWindow();
        } else if (m_frame)
            m_frame->setFocus(Qt::OtherFocusReason);
        if (hasFocus())
            clearFocus();
    }
}

void CUIFMenuBar::focusInEvent(QFocusEvent* event)
{
    CUIFToolBar::focusInEvent(event);
    if (!GetDroppedDownMenu() && m_hot < 0)
        SetHot(FirstEntry() <= LastEntry() ? FirstEntry() : -1);
}

void CUIFMenuBar::focusOutEvent(QFocusEvent* event)
{
    CUIFToolBar::focusOutEvent(event);
    if (!GetDroppedDownMenu() && !underMouse())
        SetHot(-1);
}

void CUIFMenuBar::MoveHot(BOOL forward)
{
    const int first = FirstEntry(), last = LastEntry();
    if (first > last)
        return;
    int i = m_hot < first || m_hot > last ? (forward ? last : first) : m_hot;
    for (int step = 0; step <= last - first; ++step) {
        i = forward ? (i >= last ? first : i + 1) : (i <= first ? last : i - 1);
        const CUIFToolbarButton* b = GetButton(i);
        if (b && !b->IsSeparator() && !b->hidden && b->visible) {
            SetHot(i);
            return;
        }
    }
}

void CUIFMenuBar::DropHot()
{
    auto* entry = dynamic_cast<CUIFToolbarMenuButton*>(GetButton(m_hot));
    if (entry && entry->HasSubMenu()) {
        if (!entry->IsDroppedDown() && entry->OpenPopupMenu() && entry->GetPopupMenu())
            entry->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
        return;
    }
    if (CUIFToolbarButton* b = GetButton(m_hot); b && !(b->nStyle & TBBS_DISABLED)) {
        Deactivate();
        if (!HandleButtonCommand(b))
            ProcessCommand(b);
    }
}

BOOL CUIFMenuBar::HandleMnemonicKey(QChar upper)
{
    CUIFToolbarButton* b = FindMnemonic(upper);
    const int index = ButtonToIndex(b);
    if (index < 0 || (b->nStyle & TBBS_DISABLED))
        return FALSE;
    if (QApplication::focusWidget() != this)
        Activate();
    SetHot(index);
    DropHot();
    return TRUE;
}

void CUIFMenuBar::keyPressEvent(QKeyEvent* event)
{
    if (GetDroppedDownMenu()) {
        CUIFToolBar::keyPressEvent(event);
        return;
    }
    // A menu closed under the keyboard leaves no hot entry: the walk starts again.
    if (m_hot < FirstEntry() || m_hot > LastEntry())
        SetHot(FirstEntry() <= LastEntry() ? FirstEntry() : -1);
    int key = event->key();
    if (layoutDirection() == Qt::RightToLeft && (key == Qt::Key_Left || key == Qt::Key_Right))
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        DropHot();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        MoveHot(key == Qt::Key_Right);
        return;
    case Qt::Key_Escape:
        Deactivate();
        return;
    default:
        break;
    }
    const QString text = event->text().toUpper();
    if (text.size() == 1 && HandleMnemonicKey(text[0]))
        return;
    CUIFToolBar::keyPressEvent(event);
}

void CUIFMenuBar::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space while a menu is open does nothing (the open
    // menu closes through the popup filter).
    if (GetDroppedDownMenu() && HitTest(event->position().toPoint()) < 0)
        return;
    CUIFToolBar::mousePressEvent(event);
}

void CUIFMenuBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int hit = HitTest(event->position().toPoint());
    auto* entry = dynamic_cast<CUIFToolbarMenuButton*>(GetButton(hit));
    if (!entry || dynamic_cast<CUIFToolbarSystemMenuButton*>(entry)) {
        if (dynamic_cast<CUIFToolbarSystemMenuButton*>(entry) && systemCommandSink
            && !GetToolbarOptions().customizeMode) {
            // A double click on the child's icon closes the child.
            entry->OnCancelMode();
            if (m_childClose)
                systemCommandSink(SC_CLOSE);
        }
        return;
    }
    if (g_showFullMenus || !GetPersonalizedMenus() || GetToolbarOptions().customizeMode
        || !GetCommandUsageCounter().HasEnoughData())
        return;
    entry->OnCancelMode();
    g_showFullMenus = TRUE;
    if (entry->OpenPopupMenu() && entry->GetPopupMenu())
        entry->GetPopupMenu()->ShowAllCommands();
    SetHot(hit);
}

void CUIFMenuBar::OnHotButtonChanged(int hot)
{
    CUIFToolBar::OnHotButtonChanged(hot);
    NotifyMenuFocusItem(this, hot);
    m_showAllTimer->stop();
    if (GetDroppedDownMenu())
        m_showAllTimer->start(kShowAllDelayMs);
    else
        g_showFullMenus = FALSE;
}
