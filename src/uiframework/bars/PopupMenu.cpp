#include "uiframework/bars/PopupMenu.h"


#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/CustomizeMenuButton.h"
#include "uiframework/bars/MenuSounds.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MemDC.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/PopupMenuFilter.h"
#include "uiframework/bars/ShowAllButton.h"
#include "uiframework/bars/TearOffDrag.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/bars/MenuAccessible.h"
#include "uiframework/bars/PopupMenuHost.h"
#include "uiframework/bars/ScreenUnder.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
QList<CUIFPopupMenu*> g_open; // oldest (top-most) first
// The first recent-file command; its item is the placeholder the list replaces.
constexpr UINT kFirstRecentFile = 0xE110;
constexpr UINT kLastRecentFile = 0xE11F;

// The placeholder is recognised in the framework's language and in English,
// so a translated menu expands too.
bool IsRecentFilePlaceholder(const CUIFMenuItem& item)
{
    const QString text = CUIFToolbarButton::StripMnemonics(item.text);
    return item.id == kFirstRecentFile
           && (text == UIFString(UIFStringId::RecentFilePlaceholder)
               || text == UIFString(UIFStringId::RecentFilePlaceholder, QStringLiteral("en")));
}

void ExpandRecentFiles(CUIFMenu& menu, const QStringList& names)
{
    for (int i = 0; i < menu.items.size(); ++i) {
        if (!IsRecentFilePlaceholder(menu.items[i]))
            continue;
        menu.items.removeAt(i);
        int inserted = 0;
        for (int j = 0; j < names.size() && kFirstRecentFile + UINT(j) <= kLastRecentFile; ++j) {
            if (names[j].isEmpty())
                continue;
            CUIFMenuItem item;
            item.id = kFirstRecentFile + UINT(j);
            item.text = QStringLiteral("&%1 %2").arg(inserted + 1).arg(names[j]);
            menu.items.insert(i + inserted, item);
            ++inserted;
        }
        // With nothing listed, one of the separators around it goes too.
        if (inserted == 0 && i > 0 && menu.items[i - 1].IsSeparator() && i < menu.items.size()
            && menu.items[i].IsSeparator())
            menu.items.removeAt(i);
        return; // only the first placeholder
    }
}
// The user tools take the place of the manager's placeholder item (the first
// one; any other goes), set apart by separators; a separator right after
// another goes too.
void ExpandUserTools(CUIFMenu& menu)
{
    const CUIFUserToolsManager* tools = GetUserToolsManager();
    if (!tools || tools->placeholderCommand == 0)
        return;
    bool expanded = false;
    for (int i = 0; i < menu.items.size();) {
        if (menu.items[i].id != tools->placeholderCommand || menu.items[i].subMenu) {
            ++i;
            continue;
        }
        menu.items.removeAt(i);
        if (expanded || tools->Tools().isEmpty()) {
            expanded = true;
            continue;
        }
        expanded = true;
        CUIFMenuItem separator;
        separator.flags = CUIFMenuItem::Separator;
        if (i > 0 && !menu.items[i - 1].IsSeparator())
            menu.items.insert(i++, separator);
        for (const CUIFUserTool* tool : tools->Tools()) {
            CUIFMenuItem item;
            item.id = tool->commandId;
            item.text = tool->name;
            menu.items.insert(i++, item);
        }
        if (i < menu.items.size() && !menu.items[i].IsSeparator())
            menu.items.insert(i++, separator);
    }
    for (int i = 1; i < menu.items.size();)
        if (menu.items[i].IsSeparator() && menu.items[i - 1].IsSeparator())
            menu.items.removeAt(i);
        else
            ++i;
}

} // namespace

std::function<QStringList()> CUIFPopupMenu::recentFiles;

CUIFPopupMenu::CUIFPopupMenu()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

CUIFPopupMenu::~CUIFPopupMenu()
{
    if (!m_closing) {
        m_closeParent = FALSE;
        Destroy();
    }
    g_open.removeAll(this);
    if (g_open.isEmpty())
        CUIFPopupMenuFilter::Uninstall();
}

int CUIFPopupMenu::EffectiveAnimation()
{
    int type = GetToolbarOptions().menuAnimation;
    if (type == SystemAnimation)
        type = NoAnimation; // the desktop tells no menu animation setting
    if (type == Fade && GetUIFEnvironment().ColorDepth() <= 8)
        type = NoAnimation;
    return type >= NoAnimation && type <= Fade ? type : NoAnimation;
}

CUIFPopupMenu* CUIFPopupMenu::GetActiveMenu()
{
    for (int i = int(g_open.size()) - 1; i >= 0; --i)
        if (!g_open[i]->m_closing)
            return g_open[i];
    return nullptr;
}

QList<CUIFPopupMenu*> CUIFPopupMenu::GetOpenMenus()
{
    return g_open;
}

CUIFPopupMenu* CUIFPopupMenu::GetParentPopup() const
{
    auto* bar = m_owner ? dynamic_cast<CUIFPopupMenuBar*>(m_owner->GetParentBar()) : nullptr;
    return bar ? bar->GetPopup() : nullptr;
}

CUIFToolBar* CUIFPopupMenu::GetParentToolBar() const
{
    return m_owner ? m_owner->GetParentBar() : nullptr;
}

BOOL CUIFPopupMenu::Create(QWidget* parent, int x, int y, const CUIFMenu& menu, CUIFToolbarMenuButton* owner)
{
    PlayMenuSound(2);
    m_owner = owner;
    m_parentWindow = parent;
    if (parent)
        setParent(parent->window(), windowFlags());
    if (x == -1 && y == -1)
        m_asked = parent ? parent->mapToGlobal(QPoint(5, 5)) : QPoint(0, 0);
    else
        m_asked = QPoint(x, y);
    m_menu = menu;
    if (recentFiles && !GetToolbarOptions().customizeMode)
        ExpandRecentFiles(m_menu, recentFiles());
    if (!GetToolbarOptions().customizeMode)
        ExpandUserTools(m_menu);
    if (CUIFPopupMenu* parentPopup = GetParentPopup()) {
        commandSink = parentPopup->commandSink;
        router = parentPopup->router;
    } else if (CUIFToolBar* bar = GetParentToolBar()) {
        if (!commandSink)
            commandSink = bar->commandSink;
        if (!router)
            router = bar->GetCommandRouter();
    }
    const CUIFToolbarOptions& options = GetToolbarOptions();
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    m_shadow = options.menuShadows && !options.customizeMode && GetUIFEnvironment().ColorDepth() > 8
                   ? look->menuShadowDepth
                   : 0;
    m_animation = options.customizeMode ? NoAnimation : EffectiveAnimation();
    m_animationDone = m_animation == NoAnimation;

    m_bar = CreateMenuBar();
    FillMenuBar();
    InstallMenuAccessibility();
    if (CUIFPopupMenuHost* host = TopHost())
        host->OnPopupMenuShowing(this);
    RecalcLayout();
    if (!m_animationDone) {
        const QSize full = m_finalSize + QSize(m_shadow, m_shadow);
        m_animSize = m_animation == Unfold  ? QSize(m_bar->GetColumnWidth(), m_bar->GetRowHeight())
                     : m_animation == Slide ? QSize(full.width(), m_bar->GetRowHeight())
                                            : full;
        m_bar->hide();
    } else {
        m_animSize = m_finalSize + QSize(m_shadow, m_shadow);
    }
    m_lastTick = GetUIFEnvironment().TickCountMs();
    // The screen under the popup, before the popup covers it: the shadow
    // darkens it and the animation shows it where the menu has not come yet.
    m_background = UIFScreenUnder(geometry(), this);

    g_open.append(this);
    CUIFPopupMenuFilter::Install();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CUIFPopupMenu::OnTick);
    m_timer->start(kAnimationPeriodMs);
    show();
    return TRUE;
}

CUIFPopupMenuBar* CUIFPopupMenu::CreateMenuBar()
{
    return new CUIFPopupMenuBar(this);
}

void CUIFPopupMenu::FillMenuBar()
{
    // A context menu shows every command; a button's popup is personalised.
    m_bar->ImportFromMenu(m_menu, m_owner == nullptr || m_personalizationSuspended);
    // A bar's add-or-remove placeholder opens as the list of its buttons.
    if (CUIFToolBar* target = CUIFCustomizeMenuButton::TargetOfPlaceholder(m_menu)) {
        CUIFCustomizeMenuButton::FillAddRemoveMenu(m_bar, target);
        return;
    }
    if (router) {
        m_bar->SetCommandRouter(router);
        m_bar->OnUpdateCmdUI();
        m_bar->SetCommandRouter(nullptr); // commands go through DeliverCommand
    }
    if (m_owner && !m_bar->AllCommandsShown()) {
        auto* showAll = new CUIFShowAllButton;
        m_bar->InsertButton(showAll);
    }
    m_bar->UpdateLayout();
}

CUIFPopupPlacement CUIFPopupMenu::ComputePlacement(QPoint asked, QSize size, const QRect& work, const QRect& owner,
                                                   const QRect& parentPopup, int rowHeight, int border)
{
    CUIFPopupPlacement p;
    const int workRight = work.x() + work.width();
    const int workBottom = work.y() + work.height();
    const bool hasOwner = !owner.isNull();
    const bool isSubMenu = !parentPopup.isNull();
    int x = std::clamp(asked.x(), work.left(), workRight);
    int y = asked.y();
    int h = size.height();
    const int w = size.width();
    p.direction = isSubMenu ? 3 : hasOwner ? 1 : 0;
    if (!hasOwner && !isSubMenu)
        y = std::clamp(y, work.top(), workBottom);

    if (x + w > workRight) {
        if (isSubMenu) {
            x = parentPopup.left() - w; // the other side of the parent
            p.direction = 4;
        } else {
            x = workRight - w - 1;
            p.direction = 0;
        }
        if (x < work.left()) {
            x = work.left();
            p.direction = 0;
        }
        p.anchorLeft = false;
    }
    if (y + h > workBottom) {
        p.anchorTop = false;
        if (hasOwner && !isSubMenu) {
            const int candidate = owner.top() - h;
            if (candidate < work.top()) {
                p.scrollable = true;
                if (workBottom - owner.top() < owner.top() - work.top()) {
                    y = work.top();
                    p.direction = 0;
                    h = owner.top() - work.top();
                } else {
                    h = workBottom - y;
                    p.anchorTop = true;
                }
            } else {
                y = candidate;
                p.direction = 2;
            }
        } else {
            y -= h;
            if (isSubMenu)
                y += rowHeight + 2 * border; // ends level with its item
            if (y < work.top()) {
                y = work.top();
                p.direction = 0;
            }
            if (y + h > workBottom) {
                h = workBottom - y;
                p.scrollable = true;
            }
        }
    }
    if (y < work.top()) {
        if (hasOwner && !isSubMenu) {
            y = owner.bottom() + 1;
            p.direction = 1;
            if (y + h > workBottom) {
                y = work.top();
                p.direction = 0;
                if (work.height() < h) {
                    h = work.height();
                    p.scrollable = true;
                }
            }
        } else {
            y = work.top();
        }
    }
    p.pos = QPoint(x, y);
    p.height = h;
    return p;
}

void CUIFPopupMenu::RecalcLayout()
{
    const int border = CUIFVisualManager::GetActiveManager()->GetPopupMenuBorderSize();
    const QSize barSize = m_bar->CalcSize(TRUE);
    const bool tearOff = m_owner && m_owner->tearOff && !GetToolbarOptions().customizeMode;
    const bool across = m_logoLocation == 2 || m_logoLocation == 3;
    const QSize size(barSize.width() + 2 * border + (across ? 0 : m_logoSize),
                     barSize.height() + 2 * border + (tearOff ? kTearOffHeight : 0) + (across ? m_logoSize : 0));
    const QRect work = GetUIFEnvironment().WorkAreaAt(m_asked);
    QRect ownerRect, parentRect;
    if (CUIFPopupMenu* parentPopup = GetParentPopup())
        parentRect = parentPopup->MenuRect();
    else if (CUIFToolBar* bar = GetParentToolBar())
        ownerRect = QRect(bar->mapToGlobal(m_owner->rect.topLeft()), m_owner->rect.size());
    QPoint asked = m_asked;
    if (alignToOwnerRight && !ownerRect.isNull())
        asked.setX(ownerRect.right() + 1 - size.width());
    else if (rightAligned && ownerRect.isNull() && parentRect.isNull())
        asked.setX(asked.x() - size.width());
    m_placement = ComputePlacement(asked, size, work, ownerRect, parentRect, m_bar->GetRowHeight(), border);
    m_pos = m_placement.pos;
    m_finalSize = QSize(size.width(), m_placement.height);
    const QRect items = QRect(QPoint(0, 0), m_finalSize).marginsRemoved(LogoMargins());
    m_tearOffRect = tearOff ? QRect(items.left() + border, items.top() + border, items.width() - 2 * border,
                                    kTearOffHeight)
                            : QRect();
    setGeometry(QRect(m_pos, m_finalSize + QSize(m_shadow, m_shadow)));
    UpdateScrollButtons();
}

void CUIFPopupMenu::UpdateScrollButtons()
{
    const int border = CUIFVisualManager::GetActiveManager()->GetPopupMenuBorderSize();
    QRect inner = QRect(QPoint(0, 0), m_finalSize).adjusted(border, border, -border, -border);
    inner = inner.marginsRemoved(LogoMargins());
    if (!m_tearOffRect.isNull())
        inner.setTop(m_tearOffRect.bottom() + 1);
    m_scrollUp = m_scrollDown = QRect();
    if (m_placement.scrollable) {
        const int buttonHeight = CUIFMenuGlyphs::kCell + 2 * border;
        if (m_bar->scrollOffset > 0) {
            m_scrollUp = QRect(inner.left(), inner.top(), inner.width(), buttonHeight);
            inner.setTop(m_scrollUp.bottom() + 1);
        }
        // Can scroll down: the last item ends below the room the bar has.
        const int room = inner.height() - (buttonHeight + border);
        const CUIFToolbarButton* last = m_bar->GetButton(m_bar->GetCount() - 1);
        if (last && last->rect.bottom() >= room) {
            m_scrollDown = QRect(inner.left(), inner.bottom() - buttonHeight + 1, inner.width(), buttonHeight);
            inner.setBottom(m_scrollDown.top() - 1 - border);
        }
    }
    m_bar->setGeometry(inner);
    m_bar->ArrangeButtons();
    update();
}

BOOL CUIFPopupMenu::ScrollBy(int rows)
{
    if (!m_placement.scrollable || rows == 0)
        return FALSE;
    if (rows < 0 && m_bar->scrollOffset == 0)
        return FALSE;
    if (rows > 0 && m_scrollDown.isNull())
        return FALSE;
    m_bar->scrollOffset = std::max(0, m_bar->scrollOffset + rows);
    m_bar->ArrangeButtons();
    UpdateScrollButtons();
    m_bar->update();
    return TRUE;
}

void CUIFPopupMenu::EnsureHotVisible()
{
    const CUIFToolbarButton* hot = m_bar->GetButton(m_bar->GetHotIndex());
    if (!m_placement.scrollable || !hot)
        return;
    for (int guard = m_bar->GetCount(); guard > 0 && hot->rect.top() < 0; --guard)
        if (!ScrollBy(-1))
            break;
    for (int guard = m_bar->GetCount(); guard > 0 && hot->rect.bottom() >= m_bar->height(); --guard)
        if (!ScrollBy(1))
            break;
}

void CUIFPopupMenu::OnTick()
{
    if (m_closing)
        return;
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    if (!m_animationDone) {
        const int k = int(std::lround(double(now - m_lastTick) / kAnimationPeriodMs));
        if (k > 0) {
            const QSize full = m_finalSize + QSize(m_shadow, m_shadow);
            const int row = m_bar->GetRowHeight();
            bool done = false;
            switch (m_animation) {
            case Unfold:
                m_animSize += QSize(k * m_bar->GetColumnWidth(), k * row);
                done = m_animSize.height() - m_shadow >= m_finalSize.height()
                       || m_animSize.width() - m_shadow >= m_finalSize.width();
                break;
            case Slide:
                m_animSize.rheight() += k * row;
                done = m_animSize.height() - m_shadow >= m_finalSize.height();
                break;
            default:
                m_fadePercent += 10;
                if (m_fadePercent > 100 + 10 * k)
                    m_fadePercent = 101;
                done = m_fadePercent > 100;
                break;
            }
            m_animSize = m_animSize.boundedTo(full);
            if (done) {
                m_animSize = full;
                m_animationDone = TRUE;
                m_bar->show();
            }
            m_lastTick = now;
            update();
        }
    }
    if (m_scrollDirection != 0 && now - m_lastScroll >= kScrollPeriodMs) {
        m_lastScroll = now;
        const QPoint cursor = mapFromGlobal(GetUIFEnvironment().CursorPos());
        const QRect& button = m_scrollDirection < 0 ? m_scrollUp : m_scrollDown;
        if (!button.contains(cursor) || !ScrollBy(m_scrollDirection)) {
            m_scrollDirection = 0;
            update();
        }
    }
    m_bar->ProcessTimers(now);
}

void CUIFPopupMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tearOffRect.contains(event->position().toPoint())) {
        m_tearDrag = TRUE;
        update(m_tearOffRect);
    }
}

void CUIFPopupMenu::mouseReleaseEvent(QMouseEvent*)
{
    if (m_tearDrag) {
        m_tearDrag = FALSE;
        update(m_tearOffRect);
    }
}

UINT CUIFPopupMenu::TearOffBarId() const
{
    return !m_owner ? 0 : m_owner->HasTearOffId() ? m_owner->GetTearOffId() : m_owner->nID;
}

CUIFToolBar* CUIFPopupMenu::CreateTearOffBar(QWidget* host)
{
    auto* torn = new CUIFToolBar(host, TearOffBarId());
    torn->setWindowFlags(Qt::Tool);
    torn->setAttribute(Qt::WA_DeleteOnClose);
    torn->setWindowTitle(CUIFToolbarButton::StripMnemonics(m_owner->strText));
    const CUIFMenu& menu = m_owner->GetMenu();
    for (int i = 0; i < menu.items.size(); ++i) {
        const CUIFMenuItem& item = menu.items[i];
        if (item.IsSeparator()) {
            if (i > 0 && i + 1 < menu.items.size())
                torn->InsertSeparator();
            continue;
        }
        CUIFToolbarButton* button = nullptr;
        if (item.subMenu) {
            auto* sub = new CUIFToolbarMenuButton(0, *item.subMenu, -1, item.text);
            sub->TakeTearOffTag(FALSE);
            button = sub;
        } else {
            button = new CUIFToolbarButton(item.id, -1, item.text);
        }
        button->showText = TRUE;
        torn->InsertButton(button);
    }
    torn->commandSink = commandSink;
    torn->SetCommandRouter(router);
    torn->UpdateLayout();
    return torn;
}

CUIFToolBar* CUIFPopupMenu::TearOff(QPoint global)
{
    if (!m_owner || !m_owner->tearOff)
        return nullptr;
    // The window the chain dropped from keeps the bar (the popups go now).
    const CUIFPopupMenu* top = this;
    while (const CUIFPopupMenu* parent = top->GetParentPopup())
        top = parent;
    QWidget* host = top->m_parentWindow ? top->m_parentWindow->window() : nullptr;
    // A menu torn off already is one bar: that bar comes to the pointer
    // rather than a second one under the same id.
    const UINT id = TearOffBarId();
    CUIFToolBar* torn = host && CUIFTearOffDrag::tornOffBar && id != 0 && id != UINT(-1)
                            ? CUIFTearOffDrag::tornOffBar(host, id)
                            : nullptr;
    const BOOL existing = torn != nullptr;
    if (!torn) {
        torn = CreateTearOffBar(host);
        if (!torn)
            return nullptr;
        torn->move(global);
        torn->show();
    }
    // The bar follows the mouse until dropped; a cancelled drag deletes a
    // new bar (an existing one goes back where it was) and shows this popup
    // again.
    return CUIFTearOffDrag::Start(torn, this, global, existing) ? torn : nullptr;
}

void CUIFPopupMenu::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_tearDrag && !m_tearOffRect.contains(p)) {
        // Dragged out of the caption: the menu becomes a toolbar there.
        m_tearDrag = FALSE;
        TearOff(event->globalPosition().toPoint());
        return;
    }
    const int direction = m_scrollUp.contains(p) ? -1 : m_scrollDown.contains(p) ? 1 : 0;
    if (direction != 0 && m_scrollDirection == 0) {
        m_scrollDirection = direction;
        m_lastScroll = GetUIFEnvironment().TickCountMs();
        update();
    }
}

int CUIFPopupMenu::MenuHitTest(QPoint global) const
{
    const QPoint p = mapFromGlobal(global);
    if (!rect().contains(p))
        return 4;
    if (LogoRect().contains(p))
        return 3;
    if (p.x() >= m_finalSize.width())
        return 1;
    if (p.y() >= m_finalSize.height())
        return 2;
    return m_tearOffRect.contains(p) ? 5 : 0;
}

void CUIFPopupMenu::DrawContent(QPainter* dc)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    QRect inner(QPoint(0, 0), m_finalSize);
    if (m_shadow > 0) {
        QRect excluded;
        if (CUIFToolBar* bar = GetParentToolBar(); bar && !GetParentPopup())
            excluded = QRect(mapFromGlobal(bar->mapToGlobal(m_owner->rect.topLeft())), m_owner->rect.size());
        look->OnDrawMenuShadow(dc, inner, excluded, m_shadow,
                               100, 65, &m_saveBottom, &m_saveRight, FALSE);
    }
    look->OnDrawMenuBorder(dc, this, inner);
    const int border = look->GetPopupMenuBorderSize();
    dc->fillRect(inner.adjusted(border, border, -border, -border), UIFColor(theGlobalState.barFaceColor));
    if (!m_tearOffRect.isNull())
        look->OnDrawTearOffCaption(dc, m_tearOffRect, m_tearDrag);
    if (m_logoSize > 0)
        if (CUIFPopupMenuHost* host = TopHost())
            host->OnDrawPopupLogo(dc, this, LogoRect());
    for (int d : {-1, 1}) {
        const QRect& button = d < 0 ? m_scrollUp : m_scrollDown;
        if (button.isNull())
            continue;
        dc->fillRect(button, UIFColor(theGlobalState.barFaceColor));
        CUIFMenuGlyphs::DrawCentered(dc, d < 0 ? CUIFMenuGlyphs::kArrowUp : CUIFMenuGlyphs::kArrowDown, button);
        if (m_scrollDirection == d) {
            dc->setPen(UIFColor(theGlobalState.barHighlightColor));
            dc->drawLine(button.topLeft(), button.topRight());
            dc->drawLine(button.topLeft(), button.bottomLeft());
            dc->setPen(UIFColor(theGlobalState.barShadowColor));
            dc->drawLine(button.bottomLeft(), button.bottomRight());
            dc->drawLine(button.topRight(), button.bottomRight());
        }
    }
}

void CUIFPopupMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUIFMemDC mem(painter, rect());
    QPainter& dc = mem.GetDC();
    if (!m_background.isNull())
        dc.drawImage(0, 0, m_background);
    if (m_animationDone) {
        DrawContent(&dc);
        return;
    }
    // One animation frame: the whole menu drawn off screen, then the part
    // shown so far (unfold, slide) or a blend with the screen (fade).
    QImage menuImage(size(), QImage::Format_ARGB32_Premultiplied);
    menuImage.fill(Qt::black);
    {
        QPainter mp(&menuImage);
        if (!m_background.isNull())
            mp.drawImage(0, 0, m_background);
        DrawContent(&mp);
        m_bar->render(&mp, m_bar->pos(), QRegion(), QWidget::DrawChildren);
    }
    if (m_animation == Fade) {
        QImage blended = menuImage;
        const QImage back = m_background.isNull() ? QImage() : m_background.convertToFormat(menuImage.format());
        for (int y = 0; y < blended.height(); ++y)
            for (int x = 0; x < blended.width(); ++x) {
                const QRgb b = back.isNull() || !back.valid(x, y) ? qRgb(0, 0, 0) : back.pixel(x, y);
                const QRgb m = menuImage.pixel(x, y);
                const COLORREF c = CUIFPainter::BlendColors(RGB(qRed(b), qGreen(b), qBlue(b)),
                                                            RGB(qRed(m), qGreen(m), qBlue(m)), 100 - std::min(m_fadePercent, 100));
                blended.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        dc.drawImage(0, 0, blended);
        return;
    }
    const QSize shown = m_animSize;
    const QPoint at(m_placement.anchorLeft ? 0 : width() - shown.width(),
                    m_placement.anchorTop ? 0 : height() - shown.height());
    dc.drawImage(at, menuImage, QRect(QPoint(0, 0), shown));
}

BOOL CUIFPopupMenu::OnKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        CloseMenu();
        return TRUE;
    case Qt::Key_Left:
        if (GetParentPopup())
            CloseMenu();
        else if (CUIFToolBar* bar = GetParentToolBar())
            bar->HighlightNextMenu(FALSE); // the bar's previous menu
        return TRUE;
    case Qt::Key_Right: {
        auto* item = dynamic_cast<CUIFToolbarMenuButton*>(m_bar->GetButton(m_bar->GetHotIndex()));
        if (item && item->HasSubMenu() && !dynamic_cast<CUIFShowAllButton*>(item)) {
            if (item->GetPopupMenu()) {
                // Opened already (the menu delay opens a highlighted
                // sub-menu): the keys go into it.
                item->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
                return TRUE;
            }
            const int saved = GetToolbarOptions().menuAnimation;
            GetToolbarOptions().menuAnimation = NoAnimation;
            if (item->OpenPopupMenu() && item->GetPopupMenu())
                item->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
            GetToolbarOptions().menuAnimation = saved;
        } else if (!item && GetParentPopup() && m_bar->GetHotIndex() < 0) {
            // A sub-menu the delay opened and nothing in it chosen yet: Right
            // enters it, as it would have opened it.
            m_bar->MoveSelection(TRUE, TRUE);
        } else {
            // The next menu of the bar the chain dropped from.
            CUIFPopupMenu* top = this;
            while (CUIFPopupMenu* parent = top->GetParentPopup())
                top = parent;
            if (CUIFToolBar* bar = top->GetParentToolBar(); bar && !bar->IsMenuMode())
                bar->HighlightNextMenu(TRUE);
        }
        return TRUE;
    }
    case Qt::Key_Down:
        if ((event->modifiers() & Qt::ControlModifier) && !m_bar->AllCommandsShown()) {
            ShowAllCommands();
            return TRUE;
        }
        break;
    default:
        break;
    }
    const BOOL used = m_bar->OnKey(event);
    if (!m_closing)
        EnsureHotVisible();
    return used;
}

void CUIFPopupMenu::ShowAllCommands()
{
    if (!m_owner)
        return;
    GetToolbarOptions().showAllCommandsNow = TRUE;
    PlayMenuSound(2);
    m_saveBottom = m_saveRight = QImage();
    // Off the screen while it refills, so the screen under it is grabbed
    // and not the smaller menu it was.
    hide();
    FillMenuBar();
    RecalcLayout();
    m_background = UIFScreenUnder(geometry(), this);
    show();
    update();
}

void CUIFPopupMenu::DeliverCommand(UINT id)
{
    const auto sink = commandSink;
    const CUIFCommandRouter* target = router;
    PlayMenuSound(1);
    GetCommandUsageCounter().AddCommand(id);
    CloseChain();
    if (sink)
        sink(id);
    else if (target)
        target->Execute(id);
}

void CUIFPopupMenu::CloseMenu()
{
    if (GetParentPopup())
        m_closeParent = FALSE; // back to the parent, which stays open
    Destroy();
}

void CUIFPopupMenu::CloseChain()
{
    CUIFPopupMenu* top = this;
    while (CUIFPopupMenu* parent = top->GetParentPopup())
        top = parent;
    top->m_closeParent = TRUE;
    top->Destroy();
}

void CUIFPopupMenu::Destroy()
{
    if (m_closing)
        return;
    m_closing = TRUE;
    if (m_timer)
        m_timer->stop();
    // Open sub-menus close with this popup.
    if (m_bar)
        for (int i = 0; i < m_bar->GetCount(); ++i)
            if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(m_bar->GetButton(i)))
                if (CUIFPopupMenu* sub = item->GetPopupMenu()) {
                    sub->m_closeParent = FALSE;
                    sub->Destroy();
                }
    CUIFPopupMenu* parent = GetParentPopup();
    if (m_owner)
        m_owner->OnPopupClosed(this);
    hide();
    g_open.removeAll(this);
    if (g_open.isEmpty()) {
        GetToolbarOptions().showAllCommandsNow = FALSE;
        CUIFPopupMenuFilter::Uninstall();
    }
    if (m_closeParent && parent)
        parent->Destroy();
    deleteLater();
}
