// The outlook bar's page buttons and the tasks pane's captions and tasks in
// the classic and the office looks (the Windows XP look draws them through
// the theme's explorer-bar class when it is open, looks/WinXPThemedPanes.cpp).

#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/LookPaneText.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/panes/OutlookBar.h"

#include <QPainter>

#include <algorithm>

QColor UIFColourOr(COLORREF c, COLORREF fallback)
{
    return UIFColor(c == COLORREF(-1) ? fallback : c);
}


// The caption's icon and bold text; text -1 takes fallback.
void UIFDrawTasksCaptionText(QPainter* dc, const CUIFTasksCaptionOption& group, BOOL highlighted, BOOL canCollapse,
                             COLORREF fallback)
{
    const QRect r = group.captionRect;
    int hOffset = group.textOffset;
    if (!group.icon.isNull() && group.icon.width() < r.width() - r.height()) {
        dc->drawImage(QPoint(r.left() + 1, r.bottom() + 1 - group.icon.height()), group.icon);
        hOffset = group.icon.width() + 10;
    }
    const COLORREF colour = canCollapse && highlighted ? group.hotCaptionColor : group.captionColor;
    dc->save();
    dc->setFont(theGlobalState.boldFont);
    dc->setPen(UIFColourOr(colour, fallback));
    const int left = r.left() + hOffset;
    const QRect text(QPoint(left, r.top()), QPoint(std::max(left, r.right() - r.height()), r.bottom()));
    dc->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, group.caption);
    dc->restore();
}

// The task's image and name in font and colour.
void UIFDrawTaskText(QPainter* dc, const CUIFTaskOption& task, const QFont& font, const QColor& colour)
{
    QRect r = task.rect;
    if (!task.image.isNull())
        dc->drawImage(r.topLeft(), task.image);
    r.setLeft(r.left() + task.imageWidth + task.iconTextSpacing);
    dc->save();
    dc->setFont(font);
    dc->setPen(colour);
    dc->drawText(r, task.wrap ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                              : int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                 task.name);
    dc->restore();
}

// Classic look ---------------------------------------------------------------

BOOL CUIFVisualManager::OnFillOutlookPageButton(CUIFOutlookBarPageButton*, QPainter*, QRect*, COLORREF&)
{
    return FALSE;
}

BOOL CUIFVisualManager::OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton*, QPainter*, QRect*, UINT)
{
    return FALSE;
}

void CUIFVisualManager::OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group,
                                                BOOL highlighted, BOOL, BOOL canCollapse)
{
    const CUIFGlobalState& g = theGlobalState;
    const QRect r = group.captionRect;
    dc->fillRect(r, UIFColor(group.special ? g.selectionColor : g.faceColor));
    UIFDrawTasksCaptionText(dc, group, highlighted, canCollapse,
                    group.special ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_WINDOWTEXT));
    if (!canCollapse || group.caption.isEmpty())
        return;
    const QSize cell = CUIFMenuGlyphs::Strip().GetImageSize();
    const int half = (r.height() + 1) / 2;
    const int x = std::max(r.left(), r.right() + 1 - (cell.width() + 1) / 2 - half);
    const int y = std::max(r.top(), r.bottom() + 1 - (cell.height() + 1) / 2 - half);
    const QRect glyph(x, y, cell.width(), cell.height());
    if (!r.contains(glyph))
        return;
    if (highlighted) {
        dc->fillRect(glyph, g.barFaceBrush);
        Draw3dRect(*dc, glyph, GetSysColor(COLOR_WINDOW), g.shadowColor);
    }
    CUIFMenuGlyphs::Draw(dc, group.collapsed ? CUIFMenuGlyphs::kArrowDown : CUIFMenuGlyphs::kArrowUp,
                         glyph.topLeft());
}

void CUIFVisualManager::OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted, BOOL)
{
    const CUIFGlobalState& g = theGlobalState;
    if (task.separator) {
        dc->save();
        dc->setPen(g.barFacePen);
        const int y = task.rect.center().y();
        dc->drawLine(task.rect.left(), y, task.rect.right(), y);
        dc->restore();
        return;
    }
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (task.command && !task.enabled)
        UIFDrawTaskText(dc, task, g.regularFont, UIFColor(g.grayTextColor));
    else if (task.command && highlighted)
        UIFDrawTaskText(dc, task, g.underlineFont, UIFColourOr(task.hotTextColor, text));
    else
        UIFDrawTaskText(dc, task, g.regularFont, UIFColourOr(task.textColor, text));
}

// Office look ----------------------------------------------------------------

BOOL CUIFVisualManagerXP::OnFillOutlookPageButton(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                                  COLORREF& text)
{
    const BOOL highlighted = button->IsHighlighted();
    const BOOL selected = button->IsSelectedPage();
    const QBrush* brush = &theGlobalState.barFaceBrush;
    if ((button->IsPushed() && highlighted) || (highlighted && selected))
        brush = &highlightPressedBrush;
    else if (highlighted)
        brush = &highlightFillBrush;
    else if (selected)
        brush = &checkedFillBrush;
    dc->fillRect(*rect, *brush);
    text = theGlobalState.barTextColor;
    return TRUE;
}

BOOL CUIFVisualManagerXP::OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                                        UINT)
{
    if (button->IsHighlighted() || button->IsPushed() || button->IsSelectedPage()) {
        dc->save();
        dc->setPen(UIFColor(highlightFrameColor));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(rect->adjusted(0, 0, -1, -1));
        dc->restore();
    }
    return TRUE;
}

void CUIFVisualManagerXP::OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group,
                                                  BOOL highlighted, BOOL, BOOL canCollapse)
{
    const CUIFGlobalState& g = theGlobalState;
    const QRect r = group.captionRect;
    UIFDrawTasksCaptionText(dc, group, highlighted, canCollapse, GetSysColor(COLOR_WINDOWTEXT));
    if (!canCollapse || group.caption.isEmpty())
        return;
    const QSize cell = CUIFMenuGlyphs::Strip().GetImageSize();
    const QRect glyph(std::max(r.left(), r.right() + 1 - cell.width()), std::max(r.top(), r.bottom() + 1 - cell.height()),
                      cell.width(), cell.height());
    if (highlighted) {
        dc->save();
        dc->setPen(g.selectionPen);
        dc->setBrush(highlightFillBrush);
        dc->drawRect(glyph.adjusted(0, 0, -1, -1));
        dc->restore();
    }
    CUIFMenuGlyphs::Draw(dc, group.collapsed ? CUIFMenuGlyphs::kArrowDown : CUIFMenuGlyphs::kArrowUp,
                         glyph.topLeft());
}

void CUIFVisualManagerXP::OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted, BOOL)
{
    const CUIFGlobalState& g = theGlobalState;
    if (task.separator) {
        dc->save();
        dc->setPen(g.barShadowPen);
        const int y = task.rect.center().y();
        dc->drawLine(task.rect.left(), y, task.rect.right(), y);
        dc->restore();
        return;
    }
    if (task.command && !task.enabled)
        UIFDrawTaskText(dc, task, g.regularFont, UIFColor(g.grayTextColor));
    else if (task.command && highlighted)
        UIFDrawTaskText(dc, task, g.underlineFont, UIFColourOr(task.hotTextColor, g.hotTextColor));
    else if (task.command)
        UIFDrawTaskText(dc, task, g.regularFont, UIFColourOr(task.textColor, g.hotTextColor));
    else
        UIFDrawTaskText(dc, task, g.regularFont, UIFColourOr(task.textColor, g.windowTextColor));
}
