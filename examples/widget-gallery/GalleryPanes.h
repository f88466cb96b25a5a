#pragma once
// The gallery's outlook bar and tasks pane, each in a sizing bar docked at
// a side of the frame: an outlook bar with four pages of shortcuts (one
// page shows a widget, one is on the small toolbar) at the left, and a tasks pane with collapsible
// groups, a hosted search field and a second page reached by a task (Back
// and Home return) at the right.

#include <QObject>
#include <QString>

#include <functional>

class CUIFOutlookBar;
class CUIFTasksPane;
class GalleryDockBars;

class GalleryPanes : public QObject {
public:
    // Docks the bars at the sides of docks (which owns this); report: the
    // gallery's status line.
    GalleryPanes(GalleryDockBars& docks, std::function<void(const QString&)> report);

    CUIFOutlookBar* OutlookBar() const { return m_outlook; }
    CUIFTasksPane* TasksPane() const { return m_tasks; }

protected:
    // Gives the frame the tasks' prompts once the pane shows in it.
    bool eventFilter(QObject* watched, QEvent* event) override;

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

// The --outlook-test mode: shows the window at the top-left, prints
// "OUTLOOK x1 y1 x2 y2" (the active outlook page's button and the first
// page button of the small toolbar, in screen coordinates), then
// "PAGE <id>" when a page becomes active and "RENAMED <name>" when a page
// is renamed, and exits once the small toolbar's page is active.
int RunGalleryOutlookTest(QApplication& app, QWidget& window);
