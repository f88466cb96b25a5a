#pragma once
// A view of the main window: a page that places itself where the main window
// says with WM_VIEW_RESIZE (wParam left | top << 16, lParam width |
// height << 16, in the main window's client coordinates) whenever the main
// window's size changes.

#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QWidget>

class CViewPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    explicit CViewPage(QWidget* parent = nullptr);

    // The rectangle the last WM_VIEW_RESIZE gave.
    QRect GetViewRect() const { return m_rcView; }

protected:
    // Called after the page took its new place; views lay out their children here.
    virtual void OnViewResized(const QRect& rect);

private:
    QRect m_rcView;
};
