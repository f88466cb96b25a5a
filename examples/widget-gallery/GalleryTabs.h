#pragma once
// The gallery's docked bars: on the frame's left side, one dock row with a
// sizing bar holding a tab window with the album's pages (drag a tab to move
// it, double-click it to rename it, Ctrl+PageUp/PageDown to walk them) and,
// under it, a dialog bar whose controls switch the tab window's style, its
// side and its automatic colours and add pages. The edge between the two
// resizes both; each can take the row or be hidden.

#include <QString>
#include <QWidget>

#include <functional>

class CUIFDialogBar;
class CUIFDockBar;
class CUIFMDIFrameWnd;
class CUIFSizingControlBar;
class CUIFTabWnd;

class GalleryDockBars : public QWidget {
public:
    // Puts content right of the bars; report tells the status line.
    GalleryDockBars(QWidget* content, std::function<void(const QString&)> report, QWidget* parent = nullptr);

    // Rebuilds the tab window in a style (TabStyle).
    void SetTabStyle(int style);
    CUIFTabWnd* Tabs() const { return m_tabs; }
    CUIFSizingControlBar* TabBar() const { return m_tabBar; }
    CUIFDialogBar* OptionsBar() const { return m_optionsBar; }
    CUIFDockBar* Dock() const { return m_dock; }
    // Docks a bar at the left side (under the bars there) or the right one; View's "Show docked bars" brings it back when hidden.
    void DockAtSide(CUIFSizingControlBar* bar, bool right);
    CUIFDockBar* RightDock() const { return m_rightDock; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Relayout();
    void AddPage(const QString& name);

    std::function<void(const QString&)> m_report;
    CUIFSizingControlBar* m_tabBar = nullptr;
    CUIFDialogBar* m_optionsBar = nullptr;
    CUIFTabWnd* m_tabs = nullptr;
    CUIFDockBar* m_dock = nullptr;
    CUIFDockBar* m_rightDock = nullptr;
    QList<CUIFSizingControlBar*> m_sideBars;
    int m_style = 3;
    int m_location = 0;
    bool m_autoColours = false;
    int m_added = 0;
    bool m_commandAdded = false;
};

// View > "Show docked bars" (the frame's menu has it outside the MDI window):
// shows the bars the user hid.
constexpr unsigned kGalleryShowBarsCommand = 40111;
QString GalleryShowBarsEntry();

// The MDI window's "Windows..." command: its id and menu text, and the
// handler that opens the windows dialog (saving reports to the status line).
constexpr unsigned kGalleryWindowsCommand = 40110;
QString GalleryWindowsEntry();
void AddGalleryWindowsDialog(CUIFMDIFrameWnd& frame, std::function<void(const QString&)> report);

class QApplication;
// The test mode a desktop test drives with real input: shows window at the
// top-left, prints "TABS x0 y0 x2 y2" (global points: the first tab's centre
// and the right half of the third tab) once the window is on screen, and
// "MOVED <from> <to>" when a dragged tab moved, then exits.
int RunGalleryTabsTest(QApplication& app, QWidget& window, GalleryDockBars* bars);
