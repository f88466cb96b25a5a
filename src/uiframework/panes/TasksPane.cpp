#include "uiframework/panes/TasksPane.h"

#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/MessageString.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/panes/TasksPaneAccessible.h"
#include "uiframework/panes/TasksPaneToolBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGroupStepMs = 30; // the group animation moves a row per 30 ms

int Pick(int own, int look)
{
    return own != -1 ? own : look;
}

} // namespace

CUIFTasksPane::CUIFTasksPane(QWidget* parent) : CUIFOutlookBar(parent)
{
    InstallTasksPaneAccessibility();
    m_title = UIFString(UIFStringId::TasksTitle);
    m_pageNames.append(m_title);
    setWindowTitle(m_title);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int v) { SetScrollPos(v); });
    m_navBar = new CUIFTasksPaneToolBar(this);
    m_navBar->commandSink = [this](UINT id) { OnNavigationCommand(id); };
    m_navBar->hide();
    m_groupTimer.setInterval(kGroupStepMs);
    connect(&m_groupTimer, &QTimer::timeout, this, [this] { OnGroupAnimationTick(); });
    m_hoverTimer.setInterval(kHoverScrollMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnHoverScrollTick(); });
    UpdateNavigation();
}

CUIFTasksPane::~CUIFTasksPane()
{
    for (auto& group : m_groups)
        for (auto& task : group->tasks)
            if (task->window)
                task->window->hide();
}

int CUIFTasksPane::VertMargin() const { return Pick(vertMargin, CUIFVisualManager::GetActiveManager()->tasksPaneMarginV); }
int CUIFTasksPane::HorzMargin() const { return Pick(horzMargin, CUIFVisualManager::GetActiveManager()->tasksPaneMarginH); }
int CUIFTasksPane::GroupSpacing() const { return Pick(groupSpacing, CUIFVisualManager::GetActiveManager()->tasksGroupSpacing); }
int CUIFTasksPane::CaptionHeight() const { return Pick(captionHeight, CUIFVisualManager::GetActiveManager()->tasksCaptionMinHeight); }
int CUIFTasksPane::CaptionHorzOffset() const
{
    return Pick(captionHorzOffset, CUIFVisualManager::GetActiveManager()->tasksCaptionTextOffsetH);
}
int CUIFTasksPane::CaptionExtraHeight() const
{
    return Pick(captionExtraHeight, CUIFVisualManager::GetActiveManager()->tasksCaptionTextOffsetV);
}
int CUIFTasksPane::TaskHorzOffset() const { return Pick(taskHorzOffset, CUIFVisualManager::GetActiveManager()->tasksTaskOffsetH); }
int CUIFTasksPane::IconTextSpacing() const { return Pick(iconTextSpacing, CUIFVisualManager::GetActiveManager()->tasksIconTextGap); }
int CUIFTasksPane::TaskSpacing() const { return Pick(taskSpacing, CUIFVisualManager::GetActiveManager()->tasksTaskSpacing); }

const QImage& CUIFTasksPane::TaskImage(int index) const
{
    static const QImage none;
    return index >= 0 && index < m_images.size() ? m_images[index] : none;
}

int CUIFTasksPane::AddPage(const QString& name)
{
    m_pageNames.append(name);
    UpdateNavigation();
    RecalcLayout();
    LayoutTasks();
    return int(m_pageNames.size()) - 1;
}

QString CUIFTasksPane::PageName(int index) const
{
    return index >= 0 && index < m_pageNames.size() ? m_pageNames[index] : QString();
}

void CUIFTasksPane::SetTitle(const QString& title)
{
    m_title = title;
    m_pageNames[0] = title;
    setWindowTitle(NavigationShown() ? m_title : PageName(GetActivePage()));
}

int CUIFTasksPane::AddGroup(int page, const QString& caption, BOOL alignBottom, BOOL special)
{
    auto group = std::make_unique<CUIFTasksGroup>();
    group->page = std::clamp(page, 0, GetPageCount() - 1);
    group->caption = caption;
    group->alignBottom = alignBottom;
    group->special = special;
    m_groups.push_back(std::move(group));
    RecalcLayout();
    LayoutTasks();
    return int(m_groups.size()) - 1;
}

int CUIFTasksPane::AddTask(int groupIndex, const QString& name, int image, UINT command, DWORD userData)
{
    CUIFTasksGroup* group = GetGroup(groupIndex);
    if (!group)
        return -1;
    auto task = std::make_unique<CUIFTask>();
    task->group = group;
    task->name = name;
    task->image = image;
    task->command = command;
    task->userData = userData;
    group->tasks.push_back(std::move(task));
    RecalcLayout();
    LayoutTasks();
    update();
    return int(group->tasks.size()) - 1;
}

int CUIFTasksPane::AddWindow(int groupIndex, QWidget* window, int windowHeight)
{
    CUIFTasksGroup* group = GetGroup(groupIndex);
    if (!group || !window)
        return -1;
    auto task = std::make_unique<CUIFTask>();
    task->group = group;
    task->window = window;
    task->windowHeight = windowHeight;
    window->setParent(this);
    window->hide();
    group->tasks.push_back(std::move(task));
    RecalcLayout();
    LayoutTasks();
    return int(group->tasks.size()) - 1;
}

CUIFTasksGroup* CUIFTasksPane::GetGroup(int index) const
{
    return index >= 0 && index < int(m_groups.size()) ? m_groups[size_t(index)].get() : nullptr;
}

void CUIFTasksPane::CollapseGroup(CUIFTasksGroup* group, BOOL collapse)
{
    if (!group || group->collapsed == collapse)
        return;
    group->collapsed = collapse;
    RecalcLayout();
    LayoutTasks();
    update();
}

void CUIFTasksPane::SetImages(const QImage& strip, int cellWidth)
{
    m_images.clear();
    if (strip.isNull() || cellWidth <= 0)
        return;
    for (int x = 0; x + cellWidth <= strip.width(); x += cellWidth)
        m_images.append(strip.copy(x, 0, cellWidth, strip.height()));
    m_imageSize = QSize(cellWidth, strip.height());
    RecalcLayout();
    LayoutTasks();
    update();
}

// History ------------------------------------------------------------------

void CUIFTasksPane::SetMaxHistory(int count)
{
    m_history.SetMax(count);
    UpdateNavigation();
}

void CUIFTasksPane::PushHistory(int page)
{
    m_history.Push(page);
}

void CUIFTasksPane::SetActivePage(int page)
{
    if (page < 0 || page >= GetPageCount() || page == GetActivePage())
        return;
    const int oldPage = GetActivePage();
    m_history.Visit(page);
    ChangePage(oldPage);
}

void CUIFTasksPane::Back()
{
    GoBack(1);
}

void CUIFTasksPane::Forward()
{
    GoForward(1);
}

BOOL CUIFTasksPane::GoBack(int steps)
{
    const int oldPage = GetActivePage();
    if (!m_history.Back(steps))
        return FALSE;
    ChangePage(oldPage);
    return TRUE;
}

BOOL CUIFTasksPane::GoForward(int steps)
{
    const int oldPage = GetActivePage();
    if (!m_history.Forward(steps))
        return FALSE;
    ChangePage(oldPage);
    return TRUE;
}

CUIFMenu CUIFTasksPane::CreatePagesMenu() const
{
    CUIFMenu menu;
    for (int i = 0; i < GetPageCount() && i < kTasksListMax; ++i) {
        QString text = PageName(i);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        menu.AddCommand(kTasksPageEntryFirst + UINT(i), text).SetFlag(CUIFMenuItem::Checked, i == GetActivePage());
    }
    return menu;
}

BOOL CUIFTasksPane::OnNavigationCommand(UINT id)
{
    auto inList = [id](UINT first) { return id >= first && id < first + UINT(kTasksListMax); };
    if (id == ID_TASKS_BACK)
        Back();
    else if (id == ID_TASKS_FORWARD)
        Forward();
    else if (id == ID_TASKS_HOME)
        Home();
    else if (id == ID_TASKS_OTHER)
        OnOtherNavigation();
    else if (inList(kTasksBackEntryFirst))
        GoBack(int(id - kTasksBackEntryFirst) + 1);
    else if (inList(kTasksForwardEntryFirst))
        GoForward(int(id - kTasksForwardEntryFirst) + 1);
    else if (inList(kTasksPageEntryFirst))
        SetActivePage(int(id - kTasksPageEntryFirst));
    else
        return FALSE;
    return TRUE;
}

void CUIFTasksPane::Home()
{
    SetActivePage(0);
}

QStringList CUIFTasksPane::GetPreviousPages() const
{
    QStringList names;
    for (int page : m_history.Previous())
        names.append(PageName(page));
    return names;
}

QStringList CUIFTasksPane::GetNextPages() const
{
    QStringList names;
    for (int page : m_history.Next())
        names.append(PageName(page));
    return names;
}

void CUIFTasksPane::ChangePage(int oldPage)
{
    // The old page is named, not its history entry: with one entry kept the
    // entry is overwritten before the change.
    if (oldPage == GetActivePage()) {
        UpdateNavigation();
        return;
    }
    for (auto& group : m_groups)
        if (group->page == oldPage)
            for (auto& task : group->tasks)
                if (task->window)
                    task->window->hide();
    m_hotTask = m_pressedTask = nullptr;
    m_hotCaption = m_pressedCaption = nullptr;
    m_animatedGroup = nullptr;
    m_scrollPos = 0;
    UpdateNavigation();
    emit pageActivated(GetActivePage());
    RecalcLayout();
    LayoutTasks();
    update();
}

BOOL CUIFTasksPane::NavigationShown() const
{
    return GetPageCount() > 1 || alwaysShowToolBar;
}

void CUIFTasksPane::UpdateNavigation()
{
    setWindowTitle(NavigationShown() ? m_title : PageName(GetActivePage()));
    m_navBar->UpdateFromPane();
}

// Layout -------------------------------------------------------------------

void CUIFTasksPane::RecalcLayout()
{
    if (Layout().client != rect()) // resized while hidden: no resize event yet
        ArrangeButtons();
    const QRect area = WorkArea();
    QRect tasks = area;
    if (NavigationShown() && !area.isEmpty()) {
        const int h = m_navBar->CalcSize(FALSE).height();
        m_navRect = QRect(area.left(), area.top(), area.width(), std::min(h, area.height()));
        m_navBar->setGeometry(m_navRect);
        m_navBar->ArrangeButtons();
        tasks.setTop(m_navRect.bottom() + 1);
    } else {
        m_navRect = QRect();
    }
    m_navBar->setVisible(!m_navRect.isEmpty());
    m_tasksRect = tasks;
    UpdateScrollInfo();
    if (!scrollAreas && m_maxScroll > 0) {
        const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_scrollBar->setGeometry(m_tasksRect.right() - w + 1, m_tasksRect.top(), w, m_tasksRect.height());
        m_scrollBar->show();
        m_tasksRect.setRight(m_tasksRect.right() - w);
    } else {
        m_scrollBar->hide();
    }
    const QRect oldUp = m_scrollUpRect, oldDown = m_scrollDownRect;
    m_scrollUpRect = m_scrollDownRect = QRect();
    if (scrollAreas) {
        // The bands take their room from the tasks, so no task lies under one.
        if (m_scrollPos > 0) {
            m_scrollUpRect = QRect(m_tasksRect.left(), m_tasksRect.top() + 1, m_tasksRect.width(), scrollAreaHeight);
            m_tasksRect.setTop(m_scrollUpRect.bottom() + 1);
        }
        if (m_maxScroll > 0 && m_maxScroll - m_pageRows >= m_scrollPos) {
            m_scrollDownRect = QRect(m_tasksRect.left(), m_tasksRect.bottom() - scrollAreaHeight + 1,
                                     m_tasksRect.width(), scrollAreaHeight);
            m_tasksRect.setBottom(m_scrollDownRect.top() - 2);
        }
    }
    if (oldUp != m_scrollUpRect || oldDown != m_scrollDownRect)
        update();
}

void CUIFTasksPane::UpdateScrollInfo()
{
    const QFontMetrics fm(theGlobalState.boldFont);
    m_rowHeight = std::max(m_imageSize.height(), fm.height());
    if (m_rowHeight > 0 && !m_tasksRect.isEmpty()) {
        const int visible = m_tasksRect.height() - (scrollAreas ? scrollAreaHeight + 1 : 0);
        m_pageRows = visible / m_rowHeight - 1;
        const int content = LayoutTasks(TRUE);
        if (content != 0 && content > visible) {
            m_maxScroll = content / m_rowHeight - 1;
        } else {
            m_pageRows = m_maxScroll = m_scrollPos = 0;
        }
        m_scrollPos = std::clamp(m_scrollPos, 0, std::max(0, m_maxScroll - m_pageRows + 1));
    } else {
        m_pageRows = m_maxScroll = m_scrollPos = 0;
    }
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, std::max(0, m_maxScroll - m_pageRows + 1));
    m_scrollBar->setPageStep(std::max(1, m_pageRows));
    m_scrollBar->setValue(m_scrollPos);
}

void CUIFTasksPane::SetScrollPos(int rows)
{
    const int pos = std::clamp(rows, 0, std::max(0, m_maxScroll - m_pageRows + 1));
    if (pos == m_scrollPos)
        return;
    m_scrollPos = pos;
    RecalcLayout();
    LayoutTasks();
    update();
}

int CUIFTasksPane::LayoutTasks(BOOL calculateOnly)
{
    if (m_groups.empty() || m_tasksRect.width() <= 0 || m_tasksRect.height() <= 0)
        return 0;
    const QRect layout = m_tasksRect.adjusted(HorzMargin(), VertMargin(), -HorzMargin(), -VertMargin());
    const QFontMetrics bold(theGlobalState.boldFont);
    const QFontMetrics link(theGlobalState.underlineFont);
    m_rowHeight = std::max(m_imageSize.height(), bold.height());
    int y = layout.top() - m_rowHeight * m_scrollPos;
    const int page = GetActivePage();
    const int spacing = TaskSpacing(), offset = TaskHorzOffset();
    for (auto& groupPtr : m_groups) {
        CUIFTasksGroup* group = groupPtr.get();
        if (group->page != page)
            continue;
        int captionH = 0;
        if (!group->caption.isEmpty())
            captionH = std::max(bold.height() + CaptionExtraHeight(), CaptionHeight());
        if (!group->icon.isNull() && group->icon.width() < layout.width() - captionH &&
            group->icon.height() > captionH)
            y += group->icon.height() - captionH;
        if (!calculateOnly)
            group->captionRect = QRect(layout.left(), y, layout.width(), captionH);
        y += captionH;
        const int groupTop = y;
        const BOOL animated = group == m_animatedGroup && m_animatedHeight > 0;
        if (group->collapsed && !group->caption.isEmpty() && collapsibleGroups && !animated) {
            if (!calculateOnly) {
                group->groupRect = QRect(layout.left(), groupTop - 1, layout.width(), 0);
                for (auto& task : group->tasks)
                    if (!task->window)
                        task->rect = QRect();
            }
        } else {
            BOOL afterWindow = TRUE;
            for (auto& taskPtr : group->tasks) {
                CUIFTask* task = taskPtr.get();
                if (task->window) {
                    if (task->visible && afterWindow)
                        y += spacing;
                    if (!calculateOnly) {
                        const int top = std::max(y, m_tasksRect.top() + 1);
                        const int bottom = std::min(y + (task->visible ? task->windowHeight : 0), m_tasksRect.bottom());
                        task->rect = QRect(QPoint(layout.left() + offset, top), QPoint(layout.right() - offset, bottom - 1));
                    }
                    if (task->visible) {
                        y += task->windowHeight + spacing;
                        afterWindow = TRUE;
                    }
                } else if (task->visible) {
                    if (afterWindow)
                        y += spacing;
                    const BOOL wrap = task->command ? wrapCommandTasks : wrapTextTasks;
                    const int textLeft = layout.left() + offset + m_imageSize.width() + IconTextSpacing();
                    int h;
                    if (wrap) {
                        const int w = std::max(1, layout.right() - offset - textLeft);
                        h = link.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, task->name).height();
                        if (task->minTen)
                            h = std::max(h, 10);
                        h = std::max(h, m_imageSize.height());
                    } else {
                        h = std::max(m_imageSize.height(), link.height());
                    }
                    if (!calculateOnly) {
                        const int left = layout.left() + offset;
                        task->rect = QRect(left, y, std::max(0, layout.right() - offset - left + 1), h);
                    }
                    y += h + spacing;
                    afterWindow = FALSE;
                } else if (!calculateOnly) {
                    task->rect = QRect();
                }
                if (group == m_animatedGroup) {
                    y = std::min(y, groupTop + std::max(0, m_animatedHeight));
                    if (!calculateOnly && task->rect.bottom() > y - 1)
                        task->rect.setBottom(std::max(task->rect.top() - 1, y - 1));
                }
            }
            if (!calculateOnly)
                group->groupRect = QRect(QPoint(layout.left(), groupTop), QPoint(layout.right(), y - 1));
        }
        y += GroupSpacing();
    }
    if (!calculateOnly) {
        // The last group may sit at the bottom when nothing scrolls.
        for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
            CUIFTasksGroup* group = it->get();
            if (group->page != page)
                continue;
            const BOOL anyVisible = std::any_of(group->tasks.begin(), group->tasks.end(),
                                                [](const auto& t) { return t->visible; });
            const int shift = layout.bottom() - group->groupRect.bottom();
            if (group->alignBottom && m_maxScroll == 0 && anyVisible && shift >= 1) {
                for (auto& task : group->tasks)
                    if (task->visible)
                        task->rect.translate(0, shift);
                group->captionRect.translate(0, shift);
                group->groupRect.translate(0, shift);
            }
            break;
        }
        ShowHostedWindows();
    }
    return m_scrollPos * m_rowHeight + VertMargin() + y - layout.top() - spacing - GroupSpacing();
}

void CUIFTasksPane::ShowHostedWindows()
{
    const int page = GetActivePage();
    for (auto& group : m_groups)
        for (auto& task : group->tasks) {
            if (!task->window)
                continue;
            const BOOL open = !group->collapsed || (group.get() == m_animatedGroup && m_animatedHeight >= 1);
            if (group->page == page && open && task->visible && !task->rect.isEmpty()) {
                task->window->setGeometry(task->rect);
                task->window->show();
            } else {
                task->window->hide();
            }
        }
}

// Hit tests ----------------------------------------------------------------

CUIFTask* CUIFTasksPane::TaskFromPoint(const QPoint& pt) const
{
    if (!m_tasksRect.contains(pt))
        return nullptr;
    for (const auto& group : m_groups) {
        if (group->page != GetActivePage())
            continue;
        for (const auto& task : group->tasks)
            if (task->visible && task->command && !task->window && task->rect.contains(pt))
                return task.get();
    }
    return nullptr;
}

CUIFTasksGroup* CUIFTasksPane::CaptionFromPoint(const QPoint& pt) const
{
    if (!collapsibleGroups || !m_tasksRect.contains(pt))
        return nullptr;
    for (const auto& group : m_groups)
        if (group->page == GetActivePage() && !group->caption.isEmpty() && group->captionRect.contains(pt))
            return group.get();
    return nullptr;
}

// Animation ----------------------------------------------------------------

void CUIFTasksPane::OnGroupAnimationTick()
{
    if (!m_animatedGroup || m_rowHeight == 0) {
        m_groupTimer.stop();
        return;
    }
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    const int steps = int(std::lround(double(now - m_animationTickMs) / kGroupStepMs));
    m_animatedHeight += (m_animatedGroup->collapsed ? -1 : 1) * steps * m_rowHeight;
    m_animationTickMs = now;
    CUIFTasksGroup* group = m_animatedGroup;
    // The full height of the expanded group, to know when to stop.
    const int full = [&] {
        CUIFTasksGroup* saved = m_animatedGroup;
        m_animatedGroup = nullptr;
        const BOOL collapsed = group->collapsed;
        group->collapsed = FALSE;
        LayoutTasks();
        const int h = group->groupRect.height();
        group->collapsed = collapsed;
        m_animatedGroup = saved;
        return h;
    }();
    if ((group->collapsed && m_animatedHeight < 0) || (!group->collapsed && m_animatedHeight > full)) {
        m_animatedGroup = nullptr;
        m_animatedHeight = 0;
        m_groupTimer.stop();
    }
    RecalcLayout();
    LayoutTasks();
    update();
}

// Hover scrolling ----------------------------------------------------------

int CUIFTasksPane::HoverDirectionAt(const QPoint& pt) const
{
    if (!scrollAreas)
        return 0;
    if (m_scrollUpRect.contains(pt) && m_scrollPos > 0)
        return -1;
    if (m_scrollDownRect.contains(pt) && m_maxScroll >= 1 && m_maxScroll - m_pageRows >= m_scrollPos)
        return 1;
    return 0;
}

void CUIFTasksPane::OnHoverScrollTick()
{
    // One row per period of the clock that passed (a late tick catches up,
    // the rest of a period carries over) while the cursor stays over a band
    // that can still scroll its way; elsewhere the scrolling stops.
    const std::int64_t now = GetUIFEnvironment().TickCountMs();
    const std::int64_t periods = std::max<std::int64_t>(0, (now - m_hoverTickMs) / kHoverScrollMs);
    m_hoverTickMs += periods * kHoverScrollMs;
    for (std::int64_t i = 0; i <= periods; ++i) {
        const int direction = HoverDirectionAt(mapFromGlobal(GetUIFEnvironment().CursorPos()));
        if (direction == 0 || direction != m_hoverScroll) {
            m_hoverTimer.stop();
            m_hoverScroll = 0;
            update();
            return;
        }
        if (i == periods)
            break;
        m_scrollPos += direction;
        RecalcLayout();
        LayoutTasks();
    }
    update();
}

void CUIFTasksPane::PaintScrollAreas(QPainter* dc)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (!m_scrollUpRect.isEmpty())
        look->OnDrawScrollButtons(dc, m_scrollUpRect, 0, CUIFMenuGlyphs::kArrowUp, m_hoverScroll < 0);
    if (!m_scrollDownRect.isEmpty())
        look->OnDrawScrollButtons(dc, m_scrollDownRect, 0, CUIFMenuGlyphs::kArrowDown, m_hoverScroll > 0);
}

// Painting and input -------------------------------------------------------

void CUIFTasksPane::OnDrawWorkArea(QPainter* dc, const QRect& rect)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillTasksPaneBackground(dc, rect);
    dc->save();
    dc->setClipRect(m_tasksRect);
    for (const auto& group : m_groups) {
        if (group->page != GetActivePage())
            continue;
        const BOOL open = !group->collapsed || group.get() == m_animatedGroup;
        if (open && !group->groupRect.isEmpty()) {
            look->OnFillTasksGroupInterior(dc, group->groupRect, group->special);
            look->OnDrawTasksGroupAreaBorder(dc, group->groupRect, group->special, group->caption.isEmpty());
        }
        if (!group->caption.isEmpty())
            look->OnDrawTasksGroupCaption(dc, group.get(), this, group.get() == m_hotCaption,
                                          group.get() == m_pressedCaption, collapsibleGroups);
        if (!open)
            continue;
        dc->save();
        dc->setClipRect(group->groupRect.intersected(m_tasksRect));
        for (const auto& task : group->tasks)
            if (task->visible && !task->window && !task->rect.isEmpty())
                look->OnDrawTask(dc, task.get(), this, task.get() == m_hotTask, task.get() == m_pressedTask);
        dc->restore();
    }
    dc->restore();
    PaintScrollAreas(dc);
}

void CUIFTasksPane::Redraw()
{
    update(WorkArea());
}

void CUIFTasksPane::resizeEvent(QResizeEvent* event)
{
    CUIFOutlookBar::resizeEvent(event);
    RecalcLayout();
    LayoutTasks();
}

void CUIFTasksPane::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_pressedCaption = CaptionFromPoint(pt);
        m_pressedTask = TaskFromPoint(pt);
    }
    CUIFOutlookBar::mousePressEvent(event);
}

void CUIFTasksPane::mouseMoveEvent(QMouseEvent* event)
{
    CUIFOutlookBar::mouseMoveEvent(event);
    const QPoint pt = event->position().toPoint();
    if (scrollAreas) {
        const int direction = HoverDirectionAt(pt);
        if (direction != m_hoverScroll) {
            m_hoverScroll = direction;
            update(m_scrollUpRect.united(m_scrollDownRect));
        }
        if (direction != 0) {
            // Resting over a band scrolls on the clock; nothing under it is hot.
            if (m_hotTask || m_hotCaption) {
                m_hotTask = nullptr;
                m_hotCaption = nullptr;
                Redraw();
                ShowTaskPrompt();
            }
            if (!m_hoverTimer.isActive()) {
                m_hoverTickMs = GetUIFEnvironment().TickCountMs();
                m_hoverTimer.start();
            }
            return;
        }
    }
    CUIFTask* task = TaskFromPoint(pt);
    if (task && !task->IsTrackable())
        task = nullptr;
    CUIFTasksGroup* caption = CaptionFromPoint(pt);
    if (task != m_hotTask || caption != m_hotCaption) {
        m_hotTask = task;
        m_hotCaption = caption;
        Redraw();
        // The hot task or caption is the pane's current item for assistive tools.
        NotifyTasksPaneCurrentItem(this);
        ShowTaskPrompt();
    }
    if (m_hotTask || m_hotCaption)
        setCursor(Qt::PointingHandCursor);
    else if (!SplitterRect().contains(pt))
        unsetCursor();
}

void CUIFTasksPane::mouseReleaseEvent(QMouseEvent* event)
{
    CUIFOutlookBar::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    CUIFTasksGroup* pressedCaption = m_pressedCaption;
    CUIFTask* pressedTask = m_pressedTask;
    m_pressedCaption = nullptr;
    m_pressedTask = nullptr;
    if (pressedCaption && CaptionFromPoint(pt) == pressedCaption) {
        pressedCaption->collapsed = !pressedCaption->collapsed;
        if (animateGroups) {
            m_animatedGroup = pressedCaption;
            m_animatedHeight = pressedCaption->groupRect.height();
            if (!pressedCaption->collapsed)
                m_animatedHeight = 0;
            m_animationTickMs = GetUIFEnvironment().TickCountMs();
            m_groupTimer.start();
        }
        RecalcLayout();
        LayoutTasks();
        update();
        return;
    }
    Redraw();
    if (pressedTask && TaskFromPoint(pt) == pressedTask)
        ClickTask(pressedTask);
}

BOOL CUIFTasksPane::ClickTask(CUIFTask* task)
{
    if (!task || !task->IsTrackable())
        return FALSE;
    int groupIndex = -1, taskIndex = -1;
    for (size_t g = 0; g < m_groups.size(); ++g)
        if (m_groups[g].get() == task->group) {
            groupIndex = int(g);
            for (size_t t = 0; t < m_groups[g]->tasks.size(); ++t)
                if (m_groups[g]->tasks[t].get() == task)
                    taskIndex = int(t);
        }
    const UINT command = task->command;
    const DWORD data = task->userData;
    emit taskClicked(groupIndex, taskIndex, command, data);
    if (commandSink)
        commandSink(command);
    return TRUE;
}

void CUIFTasksPane::leaveEvent(QEvent* event)
{
    CUIFOutlookBar::leaveEvent(event);
    if (m_hotTask || m_hotCaption) {
        m_hotTask = nullptr;
        m_hotCaption = nullptr;
        Redraw();
        ShowTaskPrompt();
    }
}

void CUIFTasksPane::ShowTaskPrompt()
{
    // The frame's status bar tells what the hot task's command does; off a
    // task it shows the idle prompt again (a caption has no prompt).
    if (m_hotCaption)
        return;
    SendCommandPrompt(this, m_hotTask ? m_hotTask->command : UINT(-1));
}

void CUIFTasksPane::wheelEvent(QWheelEvent* event)
{
    if (m_maxScroll > 0)
        SetScrollPos(m_scrollPos + (event->angleDelta().y() > 0 ? -1 : 1));
}
