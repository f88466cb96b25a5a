// The toolbar in customise mode: switching bars in and out, the selected
// button, pressing (select, stretch, start a drag), the marks it paints, and
// the chevron's place in the button list. Dragging and dropping buttons:
// ToolBarDragDrop.cpp.
#include "uiframework/foundation/MessageString.h"
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {
CUIFToolBar* g_selectedBar = nullptr;

// A press this close to a stretchable button's right edge stretches it.
constexpr int kStretchEdge = 6;
// A stretch ends at least this far right of the button's left edge.
constexpr int kStretchMinimum = 4;
} // namespace

BOOL CUIFToolBar::IsCustomizeMode()
{
    return GetToolbarOptions().customizeMode;
}

BOOL CUIFToolBar::SetCustomizeMode(BOOL customize)
{
    return SetCustomizeMode(customize, GetAllToolbars());
}

BOOL CUIFToolBar::SetCustomizeMode(BOOL customize, const QList<CUIFToolBar*>& bars)
{
    if (bool(IsCustomizeMode()) == bool(customize))
        return FALSE;
    // A bar may go while another leaves the mode: walk a guarded copy.
    QList<QPointer<CUIFToolBar>> guarded;
    for (CUIFToolBar* bar : bars)
        guarded.append(bar);
    for (const QPointer<CUIFToolBar>& bar : guarded)
        if (bar)
            bar->SetBarCustomizeMode(customize);
    GetToolbarOptions().customizeMode = customize;
    if (!customize)
        g_selectedBar = nullptr;
    for (const QPointer<CUIFToolBar>& bar : guarded) {
        if (!bar)
            continue;
        if (bar->m_chevron)
            bar->UpdateLayout();
        bar->ArrangeButtons();
        bar->update();
    }
    return TRUE;
}

void CUIFToolBar::SetBarCustomizeMode(BOOL customize)
{
    if (customize && m_customizeMenu)
        m_customizeMenu = nullptr;
    SetHot(-1);
    m_pressed = -1;
    m_selected = -1;
    m_customizing = customize;
    m_stretching = FALSE;
    m_stretchRect = QRect();
    unsetCursor();
    for (CUIFToolbarButton* b : m_buttons) {
        b->nStyle &= ~TBBS_PRESSED;
        b->OnCancelMode();
        if (!(b->nStyle & TBBS_DISABLED))
            b->EnableWindow(!customize);
    }
    update();
}

CUIFToolBar* CUIFToolBar::GetSelectedToolbar()
{
    return g_selectedBar;
}

void CUIFToolBar::ClearSelectedToolbar()
{
    g_selectedBar = nullptr;
}

CUIFPopupMenu* CUIFToolBar::GetCustomizeMenuPopup() const
{
    return m_customizeMenu;
}

void CUIFToolBar::SelectButton(int index)
{
    if (g_selectedBar && g_selectedBar != this) {
        CUIFToolBar* previous = std::exchange(g_selectedBar, nullptr);
        previous->InvalidateButton(previous->m_selected);
        previous->m_selected = -1;
    }
    InvalidateButton(m_selected);
    m_selected = GetButton(index) ? index : -1;
    InvalidateButton(m_selected);
    g_selectedBar = this;
    update();
}

QList<CUIFToolbarButton*> CUIFToolBar::GetCommandButtons(UINT id)
{
    QList<CUIFToolbarButton*> found;
    for (CUIFToolBar* bar : GetAllToolbars())
        for (CUIFToolbarButton* b : bar->m_buttons)
            if (!b->IsSeparator() && b->nID == id)
                found.append(b);
    return found;
}

void CUIFToolBar::EnableCustomizeButton(BOOL enable, int customizeCommand, const QString& text)
{
    if (!enable) {
        if (m_chevron) {
            CCustomizeButton* chevron = std::exchange(m_chevron, nullptr);
            m_buttons.removeAll(chevron);
            delete chevron;
        }
        UpdateLayout();
        return;
    }
    if (!m_chevron) {
        m_chevron = new CCustomizeButton;
        m_buttons.append(m_chevron);
        m_chevron->OnChangeParentWnd(this);
    }
    m_chevron->customizeCommand = customizeCommand;
    m_chevron->customizeText = text;
    UpdateLayout();
}

void CUIFToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_resizingSelf)
        m_givenLength = m_horizontal ? width() : height();
    if (IsCustomizing())
        OnCancelCustomizeDrag();
    ArrangeButtons();
    update();
}

void CUIFToolBar::hideEvent(QHideEvent* event)
{
    // A hidden bar shows no selection.
    if (GetSelectedToolbar() == this) {
        m_selected = -1;
        ClearSelectedToolbar();
    }
    // A bar going away (a popup menu closing under the mouse) takes its
    // prompt with it.
    if (m_hotPromptShown) {
        m_hotPromptShown = FALSE;
        SendCommandPrompt(this, UINT(-1));
    }
    QWidget::hideEvent(event);
}

void CUIFToolBar::OnCancelCustomizeDrag()
{
    m_dropIndex = -1;
    m_marker = QRect();
}

// --- pressing, selecting, dragging -------------------------------------------

BOOL CUIFToolBar::OnCustomizePress(QMouseEvent* event)
{
    if (!IsCustomizing() || event->button() != Qt::LeftButton)
        return FALSE;
    const QPoint point = event->position().toPoint();
    const int hit = HitTest(point);
    CUIFToolbarButton* b = GetButton(hit);
    if (!b || b == m_chevron) {
        m_pressed = -1;
        SelectButton(-1);
        SetHot(-1);
        return TRUE;
    }
    SelectButton(hit);
    m_dragButton = b;
    m_dragCopies = (event->modifiers() & Qt::ControlModifier) != 0;
    m_dragStart = point;
    if (!b->IsCustomizable()) {
        SelectButton(-1);
        m_dragButton = nullptr;
        return TRUE;
    }
    if (b->CanBeStretched() && b->rect.right() + 1 - point.x() <= kStretchEdge) {
        m_stretching = TRUE;
        m_stretchRect = b->GetHostedWidget() ? b->rect.adjusted(-2, -2, 2, 2) : b->rect;
        setCursor(Qt::SizeHorCursor);
    }
    return TRUE;
}

BOOL CUIFToolBar::OnCustomizeRelease(QMouseEvent* event)
{
    if (!IsCustomizing())
        return FALSE;
    if (m_stretching) {
        CUIFToolbarButton* b = m_dragButton;
        const int x = event->position().toPoint().x();
        if (b && x > b->rect.left() + kStretchMinimum && std::abs(x - (b->rect.right() + 1)) > kStretchEdge) {
            b->OnSize(x - b->rect.left());
            UpdateLayout();
        }
        m_stretching = FALSE;
        m_stretchRect = QRect();
        unsetCursor();
        update();
    }
    m_dragButton = nullptr; // pressed and let go without a drag
    return TRUE;
}

BOOL CUIFToolBar::OnCustomizeMove(QMouseEvent* event)
{
    if (!IsCustomizing())
        return FALSE;
    const QPoint point = event->position().toPoint();
    if (m_stretching) {
        // The rubber band follows the pointer to the right of the left edge.
        if (m_dragButton && point.x() > m_dragButton->rect.left() + kStretchMinimum) {
            update(m_stretchRect.adjusted(-1, -1, 1, 1));
            m_stretchRect.setRight(point.x() - 1);
            update(m_stretchRect.adjusted(-1, -1, 1, 1));
        }
        return TRUE;
    }
    // Near a stretchable selected button's right edge the pointer tells it.
    const CUIFToolbarButton* selected = GetButton(m_selected);
    if (selected && selected->CanBeStretched() && selected->rect.contains(point)
        && selected->rect.right() + 1 - point.x() <= kStretchEdge)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    // The drag starts when the pointer leaves the pressed button.
    if (m_dragButton && (event->buttons() & Qt::LeftButton) && !m_dragButton->rect.contains(event->position().toPoint()))
        StartButtonDrag();
    return TRUE;
}

void CUIFToolBar::PaintCustomizeMarks(QPainter* dc)
{
    if (!IsCustomizing())
        return;
    if (m_selected >= GetCount())
        m_selected = -1;
    const CUIFToolbarButton* selected = GetButton(m_selected);
    if (g_selectedBar == this && selected && selected->CanBeStored() && !selected->hidden) {
        // Two nested one-pixel frames in the button text colour.
        QRect r = selected->rect;
        if (selected->GetHostedWidget())
            r.adjust(0, -1, 0, 1);
        dc->save();
        dc->setPen(UIFColor(theGlobalState.buttonTextColor));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(r.adjusted(0, 0, -1, -1));
        dc->drawRect(r.adjusted(1, 1, -2, -2));
        dc->restore();
    }
    if (m_dropIndex >= 0)
        DrawInsertMarker(dc);
    if (m_stretching && !m_stretchRect.isEmpty())
        CUIFVisualManager::GetActiveManager()->OnDrawDragFrame(dc, m_stretchRect, QMargins(2, 2, 2, 2));
}
