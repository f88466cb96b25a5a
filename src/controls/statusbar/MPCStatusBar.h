#pragma once
// The main window's status bar: a status bar that hosts child controls inside
// its panes and keeps each fitted to its pane whenever the bar is resized or
// a control is docked. A pane whose style has bit 0 set takes its control
// edge to edge; the others inset it by the bar's borders.

#include "controls/statusbar/StatusBar.h"

#include <QList>
#include <QPointer>

// One docked control; the bar does not own the control.
struct MPCStatusBarPaneControlInfo {
    QPointer<QWidget> window;
    UINT paneCommand = 0;
    BOOL flag = 1; // kept as given, not read
};

class MPCStatusBar : public CStatusBar {
    Q_OBJECT
public:
    explicit MPCStatusBar(QWidget* parent = nullptr);
    ~MPCStatusBar() override;

    // Docks control into the pane of paneCommand (making it a child of the
    // bar if it is not). FALSE when a control is already docked for that
    // command or the bar has no such pane.
    BOOL AddPaneControl(QWidget* control, UINT paneCommand, BOOL flag);

    const QList<MPCStatusBarPaneControlInfo*>& PaneControls() const { return m_controls; }
    // The pane width (as SetPaneInfo takes it) whose docked control is
    // controlWidth wide.
    int PaneWidthForControl(int controlWidth) const;

protected:
    void OnPanesChanged() override;

private:
    void RepositionControls();

    QList<MPCStatusBarPaneControlInfo*> m_controls;
};
