// The toolbar's painting, mouse tracking, tooltips and command states.
#include "uiframework/foundation/MessageString.h"
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/MenuSounds.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MemDC.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {
// How often a visible bar asks for its commands' states (the desktop's idle update).
constexpr int kCommandStatePeriodMs = 250;
} // namespace

void CUIFToolBar::DrawBackground(QPainter* dc)
{
    CUIFVisualManager::GetActiveManager()->OnFillBarBackground(dc, this, rect(), rect());
}

void CUIFToolBar::DrawSeparator(QPainter* dc, const QRect& r, BOOL horizontal)
{
    CUIFVisualManager::GetActiveManager()->OnDrawSeparator(dc, this, r, horizontal);
}

void CUIFToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CUIFMemDC mem(painter, rect());
    QPainter& dc = mem.GetDC();
    DrawBackground(&dc);
    // The border lines of the bar's style (none unless a program sets them).
    QRect inside = rect();
    CUIFVisualManager::GetActiveManager()->OnDrawBarBorder(&dc, this, inside);
    dc.setFont(BarFont());
    // Menus keep the menu image size in large-icon mode.
    const BOOL large = m_largeIconsAllowed && !m_menuMode && GetToolbarOptions().largeIcons;
    CUIFImageStrip* images = large ? &GetDrawingLargeImages() : &GetImages();
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (b->hidden || !b->visible || b->rect.isEmpty())
            continue;
        if (b->IsSeparator()) {
            DrawSeparator(&dc, b->rect, m_horizontal); // a horizontal bar gets an upright line
            continue;
        }
        const BOOL customizing = IsCustomizing();
        const BOOL highlighted = !customizing && i == m_hot && (m_pressed == -1 || m_pressed == i);
        // A user image is an index into the user images, not the shared strip.
        CUIFImageStrip* strip = b->userImage && UserImages() ? UserImages() : images;
        b->OnDraw(&dc, b->rect, strip, m_horizontal, customizing, highlighted);
    }
    PaintCustomizeMarks(&dc);
}

void CUIFToolBar::InvalidateButton(int index)
{
    if (CUIFToolbarButton* b = GetButton(index))
        update(b->rect.adjusted(-1, -1, 1, 1));
}

void CUIFToolBar::SetHot(int hot)
{
    if (hot == m_hot)
        return;
    InvalidateButton(m_hot);
    m_hot = hot;
    InvalidateButton(m_hot);
    OnShowHotPrompt(hot);
    OnHotButtonChanged(hot);
}

void CUIFToolBar::OnShowHotPrompt(int hot)
{
    const CUIFToolbarButton* b = GetButton(hot);
    if (b && !b->IsSeparator() && !IsCustomizing()) {
        SendCommandPrompt(this, b->nID);
        m_hotPromptShown = TRUE;
    } else if (m_hotPromptShown || hot < 0) {
        SendCommandPrompt(this, UINT(-1));
        m_hotPromptShown = FALSE;
    }
}

void CUIFToolBar::OnHotButtonChanged(int hot)
{
    // With a menu dropped down, pointing at another menu button of the bar
    // moves the open menu there (without animation).
    auto* open = dynamic_cast<CUIFToolbarMenuButton*>(GetDroppedDownMenu());
    auto* target = dynamic_cast<CUIFToolbarMenuButton*>(GetButton(hot));
    if (!open || !target || target == open || m_menuMode || (target->nStyle & TBBS_DISABLED))
        return;
    open->OnCancelMode();
    CUIFToolbarOptions& options = GetToolbarOptions();
    const int saved = options.menuAnimation;
    options.menuAnimation = 0;
    target->OpenPopupMenu();
    options.menuAnimation = saved;
}

BOOL CUIFToolBar::HighlightNextMenu(BOOL forward)
{
    auto* open = dynamic_cast<CUIFToolbarMenuButton*>(GetDroppedDownMenu());
    if (!open)
        return FALSE;
    const int n = GetCount();
    const int from = ButtonToIndex(open);
    for (int step = 1; step < n; ++step) {
        const int i = ((from + (forward ? step : -step)) % n + n) % n;
        auto* next = dynamic_cast<CUIFToolbarMenuButton*>(m_buttons[i]);
        if (!next || (next->nStyle & TBBS_DISABLED) || next->hidden || !next->HasSubMenu())
            continue;
        open->OnCancelMode();
        CUIFToolbarOptions& options = GetToolbarOptions();
        const int saved = options.menuAnimation;
        options.menuAnimation = 0;
        if (next->OpenPopupMenu() && next->GetPopupMenu())
            next->GetPopupMenu()->GetMenuBar()->MoveSelection(TRUE, TRUE);
        options.menuAnimation = saved;
        SetHot(i);
        return TRUE;
    }
    return TRUE;
}

void CUIFToolBar::UpdateHotFromCursor()
{
    // A bar that holds the keyboard (a menu bar whose menu Escape closed)
    // keeps its hot button: the keys go on from there.
    if (hasFocus() && !underMouse())
        return;
    SetHot(underMouse() ? HitTest(mapFromGlobal(QCursor::pos())) : -1);
}

CUIFToolbarButton* CUIFToolBar::GetDroppedDownMenu() const
{
    for (CUIFToolbarButton* b : m_buttons)
        if (b->IsDroppedDown())
            return b;
    return nullptr;
}

void CUIFToolBar::mousePressEvent(QMouseEvent* event)
{
    if (OnCustomizePress(event))
        return;
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_lastPress = event->position().toPoint();
    const int hit = HitTest(m_lastPress);
    m_pressed = hit;
    CUIFToolbarButton* b = GetButton(hit);
    if (!b)
        return;
    if (b->nStyle & TBBS_DISABLED) {
        m_pressed = -1;
        return;
    }
    b->nStyle |= TBBS_PRESSED;
    InvalidateButton(hit);
    if (b->OnClick(this, FALSE)) {
        // The button opened something itself (a popup): no command on release.
        if (m_buttons.contains(b))
            b->nStyle &= ~TBBS_PRESSED;
        m_pressed = -1;
        InvalidateButton(hit);
    }
}

void CUIFToolBar::mouseMoveEvent(QMouseEvent* event)
{
    if (OnCustomizeMove(event))
        return;
    int hot = HitTest(event->position().toPoint());
    CUIFToolbarButton* b = GetButton(hot);
    if (b && (b->IsSeparator() || ((b->nStyle & TBBS_DISABLED) && !CanHighlightDisabled())))
        hot = -1;
    if (CUIFToolbarButton* pressed = GetButton(m_pressed)) {
        // A pressed button looks pressed only while the cursor is over it.
        const UINT style = hot == m_pressed ? (pressed->nStyle | TBBS_PRESSED) : (pressed->nStyle & ~TBBS_PRESSED);
        if (style != pressed->nStyle) {
            pressed->nStyle = style;
            InvalidateButton(m_pressed);
        }
    }
    SetHot(hot);
}

void CUIFToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnCustomizeRelease(event))
        return;
    if (event->button() != Qt::LeftButton || m_pressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const int pressedIndex = m_pressed;
    CUIFToolbarButton* b = GetButton(pressedIndex);
    m_pressed = -1;
    if (!b)
        return;
    const bool over = HitTest(event->position().toPoint()) == pressedIndex;
    b->nStyle &= ~TBBS_PRESSED;
    InvalidateButton(pressedIndex);
    if (b->OnClickUp())
        return;
    if (over && !(b->nStyle & TBBS_DISABLED))
        FireButton(b);
}

void CUIFToolBar::FireButton(CUIFToolbarButton* b)
{
    if (b->nStyle & TBBS_CHECKBOX) {
        if (b->nStyle & TBBS_INDETERMINATE)
            b->nStyle &= ~TBBS_INDETERMINATE;
        b->nStyle ^= TBBS_CHECKED;
    }
    if (!HandleButtonCommand(b))
        ProcessCommand(b);
}

BOOL CUIFToolBar::PressButton(int index)
{
    CUIFToolbarButton* b = GetButton(index);
    if (!b || b->IsSeparator() || (b->nStyle & TBBS_DISABLED) || IsCustomizing())
        return FALSE;
    // A button that opens something itself (a menu) does so; the others fire.
    if (!b->OnClick(this, FALSE))
        FireButton(b);
    return TRUE;
}

void CUIFToolBar::leaveEvent(QEvent* event)
{
    if (!GetDroppedDownMenu())
        SetHot(-1);
    QWidget::leaveEvent(event);
}

BOOL CUIFToolBar::HandleButtonCommand(CUIFToolbarButton*)
{
    return FALSE;
}

BOOL CUIFToolBar::ProcessCommand(const CUIFToolbarButton* button)
{
    if (!button || button->nID == 0 || button->nID == UINT(-1))
        return FALSE;
    const UINT id = button->nID;
    PlayMenuSound(1);
    GetCommandUsageCounter().AddCommand(id);
    if (commandSink)
        commandSink(id);
    else if (m_router)
        m_router->Execute(id);
    return TRUE;
}

void CUIFToolBar::OnUpdateCmdUI()
{
    if (!m_router)
        return;
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (b->IsSeparator() || b->nID == 0 || b->nID == UINT(-1))
            continue;
        CUIFCommandState state = m_router->QueryState(b->nID);
        // A user tool's command runs through the frame: never disabled.
        if (const CUIFUserToolsManager* tools = GetUserToolsManager(); tools && tools->FindToolByCommand(b->nID))
            state.enabled = true;
        UINT style = b->nStyle & ~(TBBS_DISABLED | TBBS_CHECKED);
        if (!state.enabled)
            style |= TBBS_DISABLED;
        if (state.checked)
            style |= TBBS_CHECKED;
        if (auto* item = dynamic_cast<CUIFToolbarMenuButton*>(b))
            item->radio = state.radio;
        if (style != b->nStyle) {
            b->nStyle = style;
            InvalidateButton(i);
        }
    }
}

void CUIFToolBar::showEvent(QShowEvent* event)
{
    OnUpdateCmdUI();
    if (!m_updateTimer) {
        m_updateTimer = new QTimer(this);
        connect(m_updateTimer, &QTimer::timeout, this, [this] {
            if (isVisible())
                OnUpdateCmdUI();
        });
        m_updateTimer->start(kCommandStatePeriodMs);
    }
    QWidget::showEvent(event);
}

QString CUIFToolBar::TooltipFor(int index) const
{
    const CUIFToolbarButton* b = GetButton(index);
    if (!b || !GetToolbarOptions().tooltips)
        return {};
    QString text = b->GetTooltipText();
    // With the shortcut-keys option, the command's key from the main table.
    QString key;
    const CUIFKeyboardManager* keys = GetKeyboardManager();
    if (!text.isEmpty() && GetToolbarOptions().shortcutKeys && keys && b->nID != 0 && b->nID != UINT(-1)
        && CUIFKeyboardManager::LookupAcceleratorText(b->nID, key, keys->Table(0), true))
        text += QStringLiteral(" (%1)").arg(key);
    return text;
}

bool CUIFToolBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = HitTest(help->pos());
        const QString text = TooltipFor(hit);
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this, GetButton(hit)->rect);
        }
        return true;
    }
    return QWidget::event(event);
}
