#pragma once
// The framework's MDI child window (add it with CUIFMDIFrameWnd::AddChild as
// the view). It tells the MDI tabs and the windows dialog its label, icon
// and whether it can be saved, and a child without a window menu
// (Qt::WindowSystemMenuHint) always shows maximised: it keeps the rectangle
// it had (its normal rectangle) and returns there when it gets a window menu
// again. UI thread only.

#include "platform/core/WinTypes.h"

#include <QIcon>
#include <QMdiSubWindow>

class CUIFMDIChildWnd : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CUIFMDIChildWnd(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The tab's label and icon, and whether the windows dialog's Save leaves
    // this child out.
    virtual QString GetFrameText() const { return windowTitle(); }
    virtual QIcon GetFrameIcon() const { return windowIcon(); }
    virtual BOOL IsSaveDisabled() const { return FALSE; }

    BOOL HasSystemMenu() const { return (windowFlags() & Qt::WindowSystemMenuHint) != 0; }
    // Gives the child a window menu or takes it away (see above).
    void SetSystemMenu(BOOL on);
    // Where the child goes when it gets a window menu again (empty: unset).
    QRect NormalRect() const { return m_normalRect; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ForceMaximized();

    QRect m_normalRect;
    BOOL m_shownOnce = FALSE;
};
