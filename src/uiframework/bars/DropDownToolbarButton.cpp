#include "uiframework/bars/DropDownToolbarButton.h"

#include "uiframework/bars/MenuSounds.h"
#include "uiframework/bars/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/VisualManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

UIF_IMPLEMENT_SERIAL(CUIFDropDownToolbarButton, CUIFToolbarButton, 1)

namespace {
// The one button whose drop-down delay runs, and the timer that watches it.
CUIFDropDownToolbarButton* g_pending = nullptr;
QTimer* g_timer = nullptr;
constexpr int kTickMs = 15;

void StopTimer()
{
    g_pending = nullptr;
    if (g_timer)
        g_timer->stop();
}
} // namespace

// --- the group's bar and the bar in the frame ---------------------------------

CUIFDropDownToolBar::CUIFDropDownToolBar(QWidget* parent, UINT barId)
    : CUIFToolBar(parent, barId)
{
    SetLocked(TRUE);
}

void CUIFDropDownToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_frame && event->button() == Qt::LeftButton) {
        if (!rect().contains(event->position().toPoint())) {
            m_frame->close(); // let go outside: nothing chosen
            return;
        }
        // A press on the owner button, held and let go here, chooses too.
        if (m_pressed < 0 && m_hot >= 0)
            m_pressed = m_hot;
    }
    CUIFToolBar::mouseReleaseEvent(event);
}

BOOL CUIFDropDownToolBar::HandleButtonCommand(CUIFToolbarButton* button)
{
    if (!m_frame)
        return FALSE;
    if ((button->nStyle & TBBS_DISABLED) || button->nID == 0 || button->nID == UINT(-1))
        return FALSE;
    const UINT id = button->nID;
    CUIFDropDownToolbarButton* owner = m_frame->GetOwner();
    QPointer<CUIFDropDownFrame> frame(m_frame);
    if (owner) {
        owner->SetDefaultCommand(id);
        if (CUIFToolBar* bar = owner->GetParentBar()) {
            // The command goes where the owner bar's commands go.
            CUIFToolbarButton chosen(id, -1);
            chosen.locked = TRUE;
            bar->ProcessCommand(&chosen);
            bar->update(owner->rect);
        }
    }
    if (frame)
        frame->close();
    return TRUE;
}

// --- the frame ------------------------------------------------------------------

CUIFDropDownFrame::CUIFDropDownFrame(CUIFDropDownToolbarButton* owner)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CUIFDropDownFrame::~CUIFDropDownFrame()
{
    if (m_toolbar) {
        // The buttons belong to the group's bar: the inside bar lets them go
        // without deleting them.
        m_toolbar->m_buttons.clear();
        m_toolbar->m_frame = nullptr;
    }
    if (m_owner)
        m_owner->OnFrameClosed(this);
}

BOOL CUIFDropDownFrame::Create(QWidget* parent, int x, int y, CUIFToolBar* sourceBar)
{
    if (!sourceBar || sourceBar->GetCount() == 0)
        return FALSE;
    PlayMenuSound(2);
    m_sourceBar = sourceBar;
    m_pos = (x == -1 && y == -1) ? (parent ? parent->mapToGlobal(QPoint(5, 5)) : QPoint(0, 0)) : QPoint(x, y);
    if (parent && parent->window())
        setParent(parent->window(), windowFlags()); // goes with its window
    if (parent && parent->layoutDirection() == Qt::RightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    m_toolbar = new CUIFDropDownToolBar(this, 59431);
    m_toolbar->m_frame = this;
    m_toolbar->SetHorizontal(!(m_owner && m_owner->horizontal));
    m_toolbar->commandSink = sourceBar->commandSink;
    m_toolbar->SetCommandRouter(sourceBar->GetCommandRouter());
    // Both bars show the same button objects.
    for (int i = 0; i < sourceBar->GetCount(); ++i)
        m_toolbar->m_buttons.append(sourceBar->GetButton(i));
    m_toolbar->UpdateLayout();
    RecalcLayout();
    show();
    return TRUE;
}

void CUIFDropDownFrame::RecalcLayout()
{
    if (!m_toolbar)
        return;
    const QSize size = m_toolbar->CalcSize(!m_toolbar->IsHorizontal()) + QSize(6, 6);
    const QRect work = GetUIFEnvironment().WorkAreaAt(m_pos);
    QPoint pos = m_pos;
    if (pos.x() + size.width() > work.right() + 1) {
        if (m_owner && !m_owner->horizontal && m_owner->GetParentBar())
            pos.setX(m_owner->GetParentBar()->mapToGlobal(QPoint(0, 0)).x() - size.width());
        else
            pos.setX(work.right() + 1 - size.width() - 1);
    }
    if (pos.y() + size.height() > work.bottom() + 1) {
        // It opens above the button when it does not fit below.
        if (m_owner && m_owner->GetParentBar())
            pos.setY(m_owner->GetParentBar()->mapToGlobal(m_owner->rect.topLeft()).y() - size.height() - 1);
        else
            pos.setY(pos.y() - size.height());
        pos.setY(std::max(pos.y(), 0));
    }
    setGeometry(QRect(pos, size));
}

void CUIFDropDownFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_toolbar)
        m_toolbar->setGeometry(rect().adjusted(3, 3, -3, -3));
}

void CUIFDropDownFrame::paintEvent(QPaintEvent*)
{
    // A two-pixel raised frame on the button face.
    QPainter dc(this);
    const CUIFGlobalState& g = theGlobalState;
    dc.fillRect(rect(), UIFColor(g.faceColor));
    const QRect r = rect();
    auto edge = [&dc](const QRect& box, COLORREF topLeft, COLORREF bottomRight) {
        dc.setPen(UIFColor(topLeft));
        dc.drawLine(box.topLeft(), box.topRight());
        dc.drawLine(box.topLeft(), box.bottomLeft());
        dc.setPen(UIFColor(bottomRight));
        dc.drawLine(box.bottomLeft(), box.bottomRight());
        dc.drawLine(box.topRight(), box.bottomRight());
    };
    edge(r, g.lightColor, g.darkShadowColor);
    edge(r.adjusted(1, 1, -1, -1), g.highlightColor, g.shadowColor);
}

// --- the button -----------------------------------------------------------------

CUIFDropDownToolbarButton::CUIFDropDownToolbarButton()
{
    locked = TRUE;
}

CUIFDropDownToolbarButton::CUIFDropDownToolbarButton(const QString& name, CUIFToolBar* group)
    : dropDownBar(group)
    , dropDownName(name)
{
    locked = TRUE;
    strText = name;
}

CUIFDropDownToolbarButton::~CUIFDropDownToolbarButton()
{
    if (g_pending == this)
        StopTimer();
    if (m_openFrame) {
        m_openFrame->ForgetOwner();
        m_openFrame->close();
    }
}

void CUIFDropDownToolbarButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFDropDownToolbarButton*>(&src)) {
        dropDownBar = other->dropDownBar;
        dropDownName = other->dropDownName;
        chosenImage = other->chosenImage;
    }
    dragging = FALSE;
}

void CUIFDropDownToolbarButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarButton::OnChangeParentWnd(bar);
    showText = FALSE;
    userImage = FALSE;
}

void CUIFDropDownToolbarButton::SetDefaultCommand(UINT command)
{
    nID = command;
    chosenImage = -1;
    if (!dropDownBar)
        return;
    for (int i = 0; i < dropDownBar->GetCount(); ++i) {
        const CUIFToolbarButton* b = dropDownBar->GetButton(i);
        if (!b->IsSeparator() && b->nID == command) {
            chosenImage = b->GetImage();
            strText = b->strText; // the tooltip names the command
            return;
        }
    }
    chosenImage = 0;
}

QSize CUIFDropDownToolbarButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    if (nID == 0 && dropDownBar)
        for (int i = 0; i < dropDownBar->GetCount(); ++i)
            if (!dropDownBar->GetButton(i)->IsSeparator()) {
                SetDefaultCommand(dropDownBar->GetButton(i)->nID);
                break;
            }
    const int saved = imageIndex;
    const BOOL savedShow = showImage, savedText = showText;
    imageIndex = chosenImage;
    showImage = TRUE;
    showText = FALSE;
    QSize size = CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
    imageIndex = saved;
    showImage = savedShow;
    showText = savedText;
    size.rwidth() += GetToolbarOptions().largeIcons ? 9 : 4;
    return size;
}

void CUIFDropDownToolbarButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                       BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL gray)
{
    const BOOL large = GetToolbarOptions().largeIcons;
    const QRect imageArea = r.adjusted(0, 0, large ? -8 : -4, 0);
    // The default command's image, without a border of its own.
    const int saved = imageIndex;
    const BOOL savedShow = showImage, savedText = showText;
    imageIndex = chosenImage;
    showImage = TRUE;
    showText = FALSE;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    look->OnFillButtonInterior(dc, this, r, highlighted && !customizeMode ? ButtonDrawHighlighted : ButtonDrawRegular);
    noFill = TRUE;
    CUIFToolbarButton::OnDraw(dc, imageArea, images, horz, customizeMode, highlighted, FALSE, gray);
    noFill = FALSE;
    imageIndex = saved;
    showImage = savedShow;
    showText = savedText;

    // The triangle in the lower right corner.
    const int b = (nStyle & TBBS_PRESSED) ? 1 : 0;
    const int s = large ? 0 : 3;
    const int l = large ? 14 : 7;
    const int right = r.right() + 1, bottom = r.bottom() + 1;
    const QPoint points[] = {{right + b - l - 1, bottom + b + s - 6},
                             {right + b + s - 6, bottom + b + s - 6},
                             {right + b + s - 6, bottom + b - l - 1}};
    dc->save();
    dc->setPen(Qt::NoPen);
    dc->setBrush(UIFColor(theGlobalState.darkShadowColor));
    dc->drawPolygon(points, 3);
    dc->restore();

    if (customizeMode || !drawBorder)
        return;
    if (m_openFrame || (nStyle & (TBBS_CHECKED | TBBS_PRESSED)))
        look->OnDrawButtonBorder(dc, this, r, nID != 0 && nID != UINT(-1) ? ButtonDrawPressed : ButtonDrawHighlighted);
    else if (highlighted && !(nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
        look->OnDrawButtonBorder(dc, this, r, ButtonDrawHighlighted);
}

BOOL CUIFDropDownToolbarButton::IsTimerPending() const
{
    return g_pending == this;
}

void CUIFDropDownToolbarButton::ProcessPendingTimer()
{
    CUIFDropDownToolbarButton* pending = g_pending;
    if (!pending || GetUIFEnvironment().TickCountMs() - pending->m_pendingSince < kDropDownDelayMs)
        return;
    pending->OnClick(pending->parentBar, FALSE);
}

BOOL CUIFDropDownToolbarButton::OnClick(CUIFToolBar* bar, BOOL delay)
{
    if (g_pending != this && !m_openFrame && !delay) {
        // The press starts the delay; a release before it ends runs the default command.
        StopTimer();
        g_pending = this;
        m_pendingSince = GetUIFEnvironment().TickCountMs();
        if (!g_timer) {
            g_timer = new QTimer(QCoreApplication::instance());
            QObject::connect(g_timer, &QTimer::timeout, [] { ProcessPendingTimer(); });
        }
        g_timer->start(kTickMs);
        return FALSE;
    }
    if (g_pending == this)
        StopTimer();
    if (m_openFrame) {
        m_openFrame->close();
    } else if (!(bar && bar->IsMenuMode() && delay) && !(parentBar && parentBar->IsCustomizing())) {
        DropDownToolbar(bar);
    }
    if (parentBar)
        parentBar->update(rect.adjusted(-1, -1, 1, 1));
    return FALSE;
}

BOOL CUIFDropDownToolbarButton::OnClickUp()
{
    if (g_pending == this) {
        // Let go before the delay: the bar runs the default command.
        StopTimer();
        return FALSE;
    }
    // The frame opened during the press: the press chose nothing yet.
    return TRUE;
}

BOOL CUIFDropDownToolbarButton::DropDownToolbar(QWidget* bar)
{
    if (!dropDownBar || m_openFrame)
        return FALSE;
    QWidget* host = bar ? bar : parentBar;
    if (!host)
        return FALSE;
    const bool below = !parentBar || parentBar->IsHorizontal();
    const QPoint at = host->mapToGlobal(below ? QPoint(rect.left() - 1, rect.bottom() + 1)
                                              : QPoint(rect.right() + 2, rect.top()));
    auto* frame = new CUIFDropDownFrame(this);
    m_openFrame = frame;
    if (!frame->Create(host, at.x(), at.y(), dropDownBar)) {
        // Nothing was shown: the frame goes at once and the button is free again.
        frame->ForgetOwner();
        delete frame;
        m_openFrame = nullptr;
        return FALSE;
    }
    nStyle |= TBBS_PRESSED;
    return TRUE;
}

void CUIFDropDownToolbarButton::OnFrameClosed(CUIFDropDownFrame* frame)
{
    if (m_openFrame && m_openFrame != frame)
        return;
    m_openFrame = nullptr;
    nStyle &= ~TBBS_PRESSED;
    OnCancelMode();
}

void CUIFDropDownToolbarButton::OnCancelMode()
{
    if (parentBar)
        parentBar->update(rect.adjusted(-1, -1, 1, 1));
}

BOOL CUIFDropDownToolbarButton::OnCustomizeMenu(CUIFMenu& menu)
{
    // Copy image, appearance and the three looks do not apply to a group.
    for (CUIFMenuItem& item : menu.items)
        if (item.id == 16911 || (item.id >= 16913 && item.id <= 16916))
            item.SetFlag(CUIFMenuItem::Disabled, true);
    return TRUE;
}

void CUIFDropDownToolbarButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDword(dropDownBar ? dropDownBar->GetBarId() : 0);
        ar.WriteString(dropDownName);
        ar.WriteInt(chosenImage);
        return;
    }
    const UINT barId = ar.ReadDword();
    dropDownName = ar.ReadString();
    chosenImage = ar.ReadInt();
    // The group is the first live group bar with the stored id (none: no group).
    dropDownBar = nullptr;
    for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars())
        if (barId != 0 && bar->GetBarId() == barId && dynamic_cast<CUIFDropDownToolBar*>(bar)) {
            dropDownBar = bar;
            break;
        }
}
