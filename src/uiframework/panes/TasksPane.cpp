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
        const CUIFTasksPaneLayout::Bands bands =
            CUIFTasksPaneLayout::ScrollBands(m_tasksRect, scrollAreaHeight, ScrollState());
        m_scrollUpRect = bands.up;
        m_scrollDownRect = bands.down;
        m_tasksRect = bands.tasks;
    }
    if (oldUp != m_scrollUpRect || oldDown != m_scrollDownRect)
        update();
}

void CUIFTasksPane::OnChangeVisualManager()
{
    CUIFOutlookBar::OnChangeVisualManager();
    RecalcLayout();
    LayoutTasks();
}

void CUIFTasksPane::UpdateScrollInfo()
{
    m_rowHeight = std::max(m_imageSize.height(), QFontMetrics(theGlobalState.boldFont).height());
    const int content = m_rowHeight > 0 && !m_tasksRect.isEmpty() ? LayoutTasks(TRUE) : 0;
    const CUIFTasksPaneLayout::Scroll scroll = CUIFTasksPaneLayout::ScrollRange(
        m_tasksRect, scrollAreas ? scrollAreaHeight + 1 : 0, content, m_rowHeight, m_scrollPos);
    m_pageRows = scroll.pageRows;
    m_maxScroll = scroll.maxScroll;
    m_scrollPos = scroll.scrollPos;
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, CUIFTasksPaneLayout::LastScrollPos(m_maxScroll, m_pageRows));
    m_scrollBar->setPageStep(std::max(1, m_pageRows));
    m_scrollBar->setValue(m_scrollPos);
}

void CUIFTasksPane::SetScrollPos(int rows)
{
    const int pos = std::clamp(rows, 0, CUIFTasksPaneLayout::LastScrollPos(m_maxScroll, m_pageRows));
    if (pos == m_scrollPos)
        return;
    m_scrollPos = pos;
    RecalcLayout();
    LayoutTasks();
    update();
}

QList<CUIFTasksGroup*> CUIFTasksPane::PageGroups() const
{
    QList<CUIFTasksGroup*> groups;
    for (const auto& group : m_groups)
        if (group->page == GetActivePage())
            groups.append(group.get());
    return groups;
}

CUIFTasksPaneLayout CUIFTasksPane::MakeLayout(const QList<CUIFTasksGroup*>& groups) const
{
    CUIFTasksPaneLayout layout;
    layout.tasksRect = m_tasksRect;
    layout.vertMargin = VertMargin();
    layout.horzMargin = HorzMargin();
    layout.groupSpacing = GroupSpacing();
    layout.captionMinHeight = CaptionHeight();
    layout.captionExtraHeight = CaptionExtraHeight();
    layout.taskHorzOffset = TaskHorzOffset();
    layout.iconTextSpacing = IconTextSpacing();
    layout.taskSpacing = TaskSpacing();
    layout.imageSize = m_imageSize;
    layout.captionFontHeight = QFontMetrics(theGlobalState.boldFont).height();
    const QFont link = theGlobalState.underlineFont;
    layout.taskFontHeight = QFontMetrics(link).height();
    layout.wrappedHeight = [link](const QString& text, int width) {
        return QFontMetrics(link).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    };
    layout.collapsibleGroups = collapsibleGroups;
    layout.scrollPos = m_scrollPos;
    layout.maxScroll = m_maxScroll;
    layout.animatedGroup = int(groups.indexOf(m_animatedGroup));
    layout.animatedHeight = m_animatedHeight;
    for (const CUIFTasksGroup* group : groups) {
        CUIFTasksPaneLayout::Group g;
        g.hasCaption = !group->caption.isEmpty();
        g.collapsed = group->collapsed;
        g.alignBottom = group->alignBottom;
        g.icon = group->icon.size();
        for (const auto& task : group->tasks) {
            CUIFTasksPaneLayout::Task t;
            t.window = task->window != nullptr;
            t.windowHeight = task->windowHeight;
            t.visible = task->visible;
            t.wrap = task->command ? wrapCommandTasks : wrapTextTasks;
            t.minTen = task->minTen;
            t.text = task->name;
            t.rect = task->rect;
            g.tasks.append(t);
        }
        layout.groups.append(g);
    }
    return layout;
}

int CUIFTasksPane::LayoutTasks(BOOL calculateOnly)
{
    if (m_groups.empty() || m_tasksRect.width() <= 0 || m_tasksRect.height() <= 0)
        return 0;
    const QList<CUIFTasksGroup*> groups = PageGroups();
    CUIFTasksPaneLayout layout = MakeLayout(groups);
    layout.Compute();
    m_rowHeight = layout.rowHeight;
    if (!calculateOnly) {
        for (int g = 0; g < groups.size(); ++g) {
            groups[g]->captionRect = layout.groups[g].captionRect;
            groups[g]->groupRect = layout.groups[g].groupRect;
            for (size_t t = 0; t < groups[g]->tasks.size(); ++t)
                groups[g]->tasks[t]->rect = layout.groups[g].tasks[qsizetype(t)].rect;
        }
        ShowHostedWindows();
    }
    return layout.contentHeight;
}

int CUIFTasksPane::ExpandedHeight(CUIFTasksGroup* group) const
{
    const QList<CUIFTasksGroup*> groups = PageGroups();
    const int index = int(groups.indexOf(group));
    if (index < 0 || m_tasksRect.width() <= 0 || m_tasksRect.height() <= 0)
        return group->groupRect.height(); // no room to lay out: the height it has
    CUIFTasksPaneLayout layout = MakeLayout(groups);
    layout.animatedGroup = -1;
    layout.groups[index].collapsed = FALSE;
    layout.Compute();
    return layout.groups[index].groupRect.height();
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
    const int full = ExpandedHeight(group);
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
    if (m_scrollDownRect.contains(pt) && CUIFTasksPaneLayout::CanScrollDown(ScrollState()))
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
            look->OnDrawTasksGroupCaption(dc, CaptionOption(group.get()), group.get() == m_hotCaption,
                                          group.get() == m_pressedCaption, collapsibleGroups);
        if (!open)
            continue;
        dc->save();
        dc->setClipRect(group->groupRect.intersected(m_tasksRect));
        for (const auto& task : group->tasks)
            if (task->visible && !task->window && !task->rect.isEmpty())
                look->OnDrawTask(dc, TaskOption(task.get()), task.get() == m_hotTask, task.get() == m_pressedTask);
        dc->restore();
    }
    dc->restore();
    PaintScrollAreas(dc);
}

CUIFTasksCaptionOption CUIFTasksPane::CaptionOption(const CUIFTasksGroup* group) const
{
    CUIFTasksCaptionOption option;
    option.captionRect = group->captionRect;
    option.caption = group->caption;
    option.icon = group->icon;
    option.special = group->special;
    option.collapsed = group->collapsed;
    option.captionColor = group->captionColor;
    option.hotCaptionColor = group->hotCaptionColor;
    option.textOffset = CaptionHorzOffset();
    return option;
}

CUIFTaskOption CUIFTasksPane::TaskOption(const CUIFTask* task) const
{
    CUIFTaskOption option;
    option.rect = task->rect;
    option.name = task->name;
    if (task->image >= 0)
        option.image = TaskImage(task->image);
    option.imageWidth = m_imageSize.width();
    option.iconTextSpacing = IconTextSpacing();
    option.command = task->command != 0;
    option.enabled = task->enabled;
    option.separator = task->separator;
    option.wrap = task->command ? wrapCommandTasks : wrapTextTasks;
    option.textColor = task->textColor;
    option.hotTextColor = task->hotTextColor;
    return option;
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
