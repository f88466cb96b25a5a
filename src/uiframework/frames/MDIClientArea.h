#pragma once
// The MDI frame's client: the QMdiArea of child windows and, when MDI tabs
// are switched on, a strip of tabs (a CUIFTabWnd) with one tab per visible
// child, labelled with its title. The tab window fills the client and the
// MDI area covers the tab window's window area, so the strip shows at the
// bottom or top (the tab location). The tabs mirror the children (the tab
// window neither owns, sizes nor hides them): a new or shown child appends a
// tab and makes it active, a hidden or closed one loses its tab, a renamed
// one relabels it; activating a child activates its tab and clicking a tab
// activates its child. With MDI tabs off the strip is hidden, not updated,
// and the area fills the client.
//
// A right click on a tab activates its child and opens the child's window
// menu there (restore, minimise, maximise, close, each enabled by the
// child's state), the same menu a maximised child's icon drops. UI thread
// only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/MenuModel.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class CUIFPopupMenu;
class CUIFTabWnd;
class QMdiArea;
class QMdiSubWindow;

class CUIFMDIClientArea : public QWidget {
    Q_OBJECT
public:
    // Takes the area as its child.
    explicit CUIFMDIClientArea(QMdiArea* area, QWidget* parent = nullptr);

    // Switches the tabs on (location: TabLocationBottom or TabLocationTop)
    // or off; switching on brings them up to date.
    void EnableMDITabs(BOOL enable, int location = 0);
    BOOL AreMDITabs() const { return m_enabled; }
    int GetTabLocation() const;
    CUIFTabWnd* GetMDITabs() const { return m_tabs; }
    // The children's icons on the tabs (on by default); takes effect at the
    // next update.
    void EnableTabIcons(BOOL enable) { m_tabIcons = enable; }
    // The images the tabs' icons come from (one per distinct icon).
    int GetTabIconCount() const { return int(m_iconKeys.size()); }
    QMdiArea* Area() const { return m_area; }

    // The tabs follow the area's children (see above); ensureVisible scrolls
    // the active tab into view.
    void UpdateTabs(BOOL ensureVisible);
    // Makes the child's tab the active one (nothing with tabs off).
    void ActivateTab(QMdiSubWindow* child);
    // The child a tab stands for (null: none).
    QMdiSubWindow* ChildOfTab(int index) const;
    int TabOfChild(const QMdiSubWindow* child) const;

    // A child's window menu in its state (SC_RESTORE, SC_MINIMIZE,
    // SC_MAXIMIZE, SC_CLOSE), and running one of those commands on it
    // (FALSE: not a window command, or the child has no close button).
    static CUIFMenu WindowMenuOf(const QMdiSubWindow* child);
    static BOOL RunWindowCommand(QMdiSubWindow* child, UINT command);
    // Activates the tab's child and opens its window menu at a global
    // point; the popup, or null (no such tab, or customise mode).
    CUIFPopupMenu* ShowTabMenu(int tab, QPoint global);

    // Places the tab window in rect and gives the area the rest (the tab
    // window's window area), or the whole rect with tabs off.
    void CalcWindowRect(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QMdiSubWindow* child);
    void ScheduleUpdate();
    int IconImage(const QMdiSubWindow* child);

    QMdiArea* m_area;
    CUIFTabWnd* m_tabs;
    BOOL m_enabled = FALSE;
    BOOL m_updateScheduled = FALSE;
    BOOL m_tabIcons = TRUE;
    QList<qint64> m_iconKeys; // QIcon::cacheKey per image, in strip order
    QImage m_iconStrip;
    QList<QPointer<QMdiSubWindow>> m_tabChildren; // per tab, in tab order
};
