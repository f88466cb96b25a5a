// Painting of the tab window: the frame around the window area, the strip
// background, the tabs (each drawn by the current look, the active one last
// so it lies over its neighbours), the splitter of the shared scroll bar and
// the mark of a scrolled flat strip.

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MemDC.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/RectUtil.h"
#include "uiframework/tabs/TabWnd.h"

#include <QPaintEvent>
#include <QPainter>

void CUIFTabWnd::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const CUIFGlobalState& g = theGlobalState;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const QRect client = rect();
    const QRect area = m_layout.windowArea;
    const QRect strip = m_layout.strip;

    if (!look->OnEraseTabsFrame(&p, client, this) && (!noBackgroundErase || m_layout.tabs.isEmpty()))
        p.fillRect(client, g.barFaceBrush);
    // The strip band, from the client edge to the window area.
    QRect band = m_layout.location == TabLocationTop ? RectLTRB(0, 0, client.width(), area.y())
                                                     : RectLTRB(0, RectBottom(area), client.width(), client.height());
    look->OnEraseTabsArea(&p, band, this);
    PaintFrame(p);

    if (strip.width() > 5 && strip.height() > 5) {
        p.save();
        p.setClipRect(strip.adjusted(-1, -m_layout.borderSize, 1, m_layout.borderSize).intersected(e->rect()));
        p.setFont(m_layout.flags.flat ? m_flatFont : g.regularFont);
        for (int i = int(m_layout.tabs.size()) - 1; i >= 0; --i) {
            if (i == m_layout.activeTab)
                continue;
            m_drawingTab = i;
            if (m_layout.flags.flat)
                DrawFlatTab(&p, i, FALSE);
            else
                Draw3DTab(&p, i, FALSE);
        }
        if (m_layout.activeTab >= 0) {
            m_drawingTab = m_layout.activeTab;
            if (m_layout.flags.flat) {
                p.setFont(m_flatBoldFont);
                const COLORREF back = activeTabBackColor == COLORREF(-1) ? g.windowColor : activeTabBackColor;
                p.setBrush(UIFColor(GetTabBackColor(m_layout.activeTab) != COLORREF(-1)
                                        ? GetTabBackColor(m_layout.activeTab)
                                        : back));
                DrawFlatTab(&p, m_layout.activeTab, TRUE);
            } else {
                Draw3DTab(&p, m_layout.activeTab, TRUE);
            }
        }
        m_drawingTab = -1;
        // The drop place of a dragged tab.
        if (m_dragging && m_dragTarget >= 0) {
            int x = m_dragTarget < m_layout.tabs.size() ? m_layout.tabs[m_dragTarget].rect.x()
                                                        : RectRight(m_layout.tabs.last().rect);
            p.fillRect(QRect(x - 1, strip.y(), 3, strip.height()), UIFColor(g.barTextColor));
        }
        p.restore();
    }

    const QRect splitter = m_layout.splitterRect;
    if (!RectIsEmpty(splitter)) {
        p.fillRect(splitter, g.barFaceBrush);
        Draw3dRect(p, splitter, g.darkShadowColor, g.shadowColor);
        Draw3dRect(p, splitter.adjusted(1, 1, -1, -1), g.highlightColor, g.shadowColor);
    }
    if (m_layout.flags.flat && m_layout.scrollOffset > 0) {
        p.setPen(UIFColor(g.barShadowColor));
        const int x = strip.x() - 1;
        if (m_layout.location == TabLocationTop)
            p.drawLine(x, strip.y() + 2, x, strip.bottom());
        else
            p.drawLine(x, strip.y() + 1, x, strip.bottom() - 2);
    }
}

void CUIFTabWnd::PaintFrame(QPainter& p)
{
    const CUIFGlobalState& g = theGlobalState;
    const int b = m_layout.borderSize;
    const QRect client = rect();
    const QRect area = m_layout.windowArea;
    if (!drawFrame)
        return;
    if (b > 0 && flatFrame) {
        // A face-coloured border with a dark outline of the window area.
        FrameRect(p, area.adjusted(-1, -1, 1, 1), g.barShadowColor);
        return;
    }
    if (b > 0) {
        Draw3dRect(p, client, g.highlightColor, g.darkShadowColor);
        Draw3dRect(p, client.adjusted(1, 1, -1, -1), g.lightColor, g.shadowColor);
        FrameRect(p, area.adjusted(-1, -1, 1, 1), g.shadowColor);
        return;
    }
    FrameRect(p, area.adjusted(-1, -1, 1, 1), m_layout.flags.flat ? g.darkShadowColor : g.faceColor);
}

void CUIFTabWnd::Draw3DTab(QPainter* dc, int tab, BOOL active)
{
    const CUIFTabRecord& rec = m_layout.tabs[tab];
    if (!rec.visible || RectIsEmpty(rec.rect))
        return;
    // A tab scrolled past the strip's start is not drawn, the active one
    // neither: drawn last, its end would lie over the first tab shown.
    if (m_layout.IsScrolledOverlapping() && rec.rect.x() < m_layout.strip.x())
        return;
    CUIFVisualManager::GetActiveManager()->OnDrawTab(dc, rec.rect, tab, active, this);
}

void CUIFTabWnd::DrawFlatTab(QPainter* dc, int tab, BOOL active)
{
    const CUIFTabRecord& rec = m_layout.tabs[tab];
    if (!rec.visible || RectIsEmpty(rec.rect))
        return;
    if (!active)
        dc->setBrush(theGlobalState.barFaceBrush);
    dc->setPen(UIFColor(theGlobalState.barTextColor));
    CUIFVisualManager::GetActiveManager()->OnDrawTab(dc, rec.rect, tab, active, this);
}
