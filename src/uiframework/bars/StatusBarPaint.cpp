// How the status bar draws: the bar, each pane's border, icon or animation
// frame, text and progress, and the size grip, through the current look.
#include "uiframework/bars/StatusBar.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"

#include <QPainter>

QRect CUIFStatusBar::IconArea(const CUIFStatusBarPane& pane) const
{
    QRect r = pane.rect;
    if (pane.style & SBPS_NOBORDERS)
        r.setTop(r.top() - 1);
    else
        r.adjust(1, 1, -1, -1);
    r.setWidth(pane.iconWidth + 2);
    return r;
}

void CUIFStatusBar::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const CUIFGlobalState& g = theGlobalState;
    // The border lines the bar's style asks for, then the background inside them.
    QRect inside = rect();
    look->OnDrawBarBorder(&dc, this, inside);
    dc.setClipRect(inside);
    look->OnFillBarBackground(&dc, this, rect(), rect());
    dc.setFont(font());
    for (const CUIFStatusBarPane& pane : m_panes) {
        if (pane.rect.isEmpty())
            continue;
        look->OnDrawStatusBarPaneBorder(&dc, this, pane.rect, pane.id, pane.style);
        QRect content = pane.rect.adjusted(2, 1, -2, -1);
        if (pane.progressTotal >= 0) {
            const COLORREF bar = pane.progressColor == COLORREF(-1) ? g.selectionColor : pane.progressColor;
            look->OnDrawStatusBarProgress(&dc, this, pane.rect.adjusted(1, 1, -1, -1), int(pane.progressTotal),
                                          int(pane.progressCurrent), bar, pane.progressEndColor,
                                          pane.progressTextColor, pane.progressText);
            continue;
        }
        if (!pane.images.isEmpty()) {
            const QImage& image = pane.images[pane.frameCount > 0 ? pane.currentFrame : 0];
            dc.drawImage(QPoint(content.left(), content.top() + (content.height() - pane.iconHeight) / 2), image);
            content.setLeft(content.left() + pane.iconWidth + 4);
        }
        if (!pane.text.isEmpty()) {
            dc.setPen(UIFColor(look->GetStatusBarPaneTextColor(this, &pane)));
            const QString text = dc.fontMetrics().elidedText(pane.text, Qt::ElideRight, content.width());
            dc.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
    if (!m_gripRect.isEmpty())
        look->OnDrawStatusBarSizeBox(&dc, this, m_gripRect);
}

BOOL CUIFStatusBar::SetPaneTextColor(int index, COLORREF colour, BOOL update)
{
    CUIFStatusBarPane* pane = Pane(index);
    if (!pane)
        return FALSE;
    pane->textColor = colour;
    if (update)
        InvalidatePaneContent(index);
    return TRUE;
}
