#include "album/pages/PageLayout.h"

#include <QWidget>

LRESULT CPageLayout::OnLayoutMessage(QWidget* page, WPARAM id, LAYOUTNOTIFY* n)
{
    if (!n)
        return 0;
    if (n->code == LAYOUT_QUERY_SIZE && int(id) == m_pane.id) {
        const int now = m_pane.current();
        int desired;
        if (m_remembered == -1) {
            // Until the pane has reached its saved size, ask for that.
            desired = m_pane.saved();
            if (now == desired)
                m_remembered = desired;
        } else {
            if (now >= m_pane.minimum)
                m_remembered = now;
            desired = m_remembered;
        }
        const bool wide = m_pane.sized == Qt::Horizontal;
        LONG& sizedDesired = wide ? n->sizes.desired.cx : n->sizes.desired.cy;
        LONG& sizedMinimum = wide ? n->sizes.minimum.cx : n->sizes.minimum.cy;
        sizedDesired = desired;
        sizedMinimum = m_pane.minimum;
        // Across, the pane keeps the size it has.
        const LONG across = wide ? n->sizes.current.cy : n->sizes.current.cx;
        (wide ? n->sizes.desired.cy : n->sizes.desired.cx) = across;
        (wide ? n->sizes.minimum.cy : n->sizes.minimum.cx) = across;
        return 1;
    }
    if (n->code == LAYOUT_SPLITTER_MOVED) {
        m_engine.MoveSplitter(m_engine.FindRule(int(id)), n->move.dx, n->move.dy, page);
        m_engine.MoveControls(page);
        return 1;
    }
    return 0;
}

void CPageLayout::Layout(QWidget* page)
{
    m_engine.LayoutDialog(page, QRect(0, 0, page->width(), page->height()));
}
