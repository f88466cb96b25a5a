#pragma once
// The gallery's outlook bar and tasks pane, side by side in one box: an
// outlook bar with three pages of shortcuts (one page shows a widget) and a
// sizing splitter, and a tasks pane with collapsible groups, a hosted
// search field and a second page reached by a task (Back and Home return).

#include <QGroupBox>

#include <functional>

class CUIFOutlookBar;
class CUIFTasksPane;

class GalleryPanes : public QGroupBox {
public:
    // report: the gallery's status line.
    explicit GalleryPanes(std::function<void(const QString&)> report, QWidget* parent = nullptr);

    CUIFOutlookBar* OutlookBar() const { return m_outlook; }
    CUIFTasksPane* TasksPane() const { return m_tasks; }

private:
    std::function<void(const QString&)> m_report;
    CUIFOutlookBar* m_outlook = nullptr;
    CUIFTasksPane* m_tasks = nullptr;
};

class QApplication;
class QWidget;

// The --panes-test mode: shows the window at the top-left, prints
// "PANES x1 y1 x2 y2" (the second outlook page's button and the first task,
// in screen coordinates), then "PAGE <id>" when a page becomes active and
// "TASK <command>" for the first task clicked, and exits after the task.
int RunGalleryPanesTest(QApplication& app, QWidget& window);
