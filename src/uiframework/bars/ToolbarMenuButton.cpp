#include "uiframework/bars/ToolbarMenuButton.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QFontMetrics>
#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolbarMenuButton, CUIFToolbarButton, 1)

namespace {
// The tear-off ids tagged in a menu tree.
void CollectTearOffIds(const CUIFMenu& menu, QList<UINT>& ids)
{
    for (const CUIFMenuItem& item : menu.items) {
        if (!item.subMenu)
            continue;
        QString text = item.text;
        if (const UINT id = ParseTearOffTag(text))
            ids << id;
        CollectTearOffIds(*item.subMenu, ids);
    }
}
} // namespace

CUIFToolbarMenuButton::CUIFToolbarMenuButton(UINT id, const CUIFMenu& menu, int image, const QString& text,
                                             BOOL user)
    : CUIFToolbarButton(id, image, text, user)
    , m_menu(menu)
{
    HoldMenuTearOffIds();
}

CUIFToolbarMenuButton::~CUIFToolbarMenuButton()
{
    if (m_popup)
        m_popup->CloseChain();
    SetTearOffId(0);
    ReleaseMenuTearOffIds();
}

void CUIFToolbarMenuButton::SetMenu(const CUIFMenu& menu)
{
    m_menu = menu;
    HoldMenuTearOffIds();
}

void CUIFToolbarMenuButton::HoldMenuTearOffIds()
{
    ReleaseMenuTearOffIds();
    CUIFTearOffIdPool* pool = GetTearOffIdPool();
    if (!pool)
        return;
    // The ids tagged already are held first, so the untagged sub-menus
    // cannot take one of them; copies of one menu share its ids (a bar torn
    // off either is the same bar).
    QList<UINT> tagged;
    CollectTearOffIds(m_menu, tagged);
    for (const UINT id : tagged)
        pool->SetInUse(id, TRUE);
    pool->SetupTearOffMenus(m_menu); // a new id is taken in use once
    CollectTearOffIds(m_menu, m_heldMenuIds);
}

void CUIFToolbarMenuButton::ReleaseMenuTearOffIds()
{
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool())
        for (const UINT id : std::as_const(m_heldMenuIds))
            pool->SetInUse(id, FALSE);
    m_heldMenuIds.clear();
}

void CUIFToolbarMenuButton::SetTearOffId(UINT id)
{
    if (id == m_tearOffId)
        return;
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool()) {
        if (m_tearOffId != 0)
            pool->SetInUse(m_tearOffId, FALSE);
        if (id != 0)
            pool->SetInUse(id, TRUE);
    }
    m_tearOffId = id;
}

void CUIFToolbarMenuButton::TakeTearOffTag(BOOL newId)
{
    CUIFTearOffIdPool* pool = GetTearOffIdPool();
    if (!pool)
        return;
    UINT id = ParseTearOffTag(strText);
    if (id == 0 && newId && tearOff) {
        id = pool->GetFreeId();
        if (id != 0)
            pool->SetInUse(id, FALSE); // SetTearOffId reserves it for the button
    }
    if (id != 0) {
        tearOff = TRUE;
        SetTearOffId(id);
    }
}

QString CUIFToolbarMenuButton::TaggedText() const
{
    QString text = strText;
    if (m_tearOffId != 0 && GetTearOffIdPool())
        BuildTearOffTag(m_tearOffId, text);
    return text;
}

void CUIFToolbarMenuButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarButton::CopyFrom(src);
    if (const auto* menuButton = dynamic_cast<const CUIFToolbarMenuButton*>(&src)) {
        m_menu = menuButton->m_menu;
        HoldMenuTearOffIds();
        accelText = menuButton->accelText;
        dropDownArrow = menuButton->dropDownArrow;
        radio = menuButton->radio;
        tearOff = menuButton->tearOff;
        SetTearOffId(menuButton->m_tearOffId);
    }
}

BOOL CUIFToolbarMenuButton::IsMenuItem() const
{
    return parentBar && parentBar->IsMenuMode();
}

QRect CUIFToolbarMenuButton::ArrowRect() const
{
    if (IsMenuItem() || !(dropDownArrow || nID == 0 || nID == UINT(-1)) || (parentBar && parentBar->IsMenuBar()))
        return {};
    const int w = CUIFMenuGlyphs::kCell + 4;
    return horizontal ? QRect(rect.right() - w + 1, rect.top(), w, rect.height())
                      : QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w);
}

QSize CUIFToolbarMenuButton::OnCalculateSize(const QFontMetrics& fm, QSize sizeDefault, BOOL horz)
{
    if (!visible)
        return {0, 0};
    if (IsSeparator())
        return CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
    if (!IsMenuItem()) {
        QSize size = CUIFToolbarButton::OnCalculateSize(fm, sizeDefault, horz);
        if ((dropDownArrow || nID == 0 || nID == UINT(-1)) && !(parentBar && parentBar->IsMenuBar())) {
            const int extra = CUIFMenuGlyphs::kCell + 2;
            if (horz)
                size.rwidth() += extra;
            else
                size.rheight() += extra;
        }
        return size;
    }
    // A menu line: check or image column, label, room, shortcut, arrow column.
    const QString label = StripMnemonics(strText);
    int width = sizeDefault.width() + fm.horizontalAdvance(label) + 6;
    if (!accelText.isEmpty())
        width += fm.horizontalAdvance(accelText) + 10;
    width += std::max(0, fm.maxWidth() - 2) + sizeDefault.width() + 6;
    const int height = parentBar ? parentBar->GetRowHeight() : sizeDefault.height();
    return {width, height};
}

void CUIFToolbarMenuButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz, BOOL customize,
                                   BOOL highlighted, BOOL drawBorder, BOOL grayDisabled)
{
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (!IsMenuItem()) {
        CUIFToolbarButton::OnDraw(dc, r, images, horz, customize, highlighted || IsDroppedDown(), drawBorder,
                                  grayDisabled);
        const QRect arrow = ArrowRect();
        if (!arrow.isEmpty()) {
            if (dropDownArrow && (highlighted || IsDroppedDown()))
                look->OnDrawButtonSeparator(dc, this, arrow, ButtonDrawHighlighted, horz);
            CUIFMenuGlyphs::DrawCentered(dc, CUIFMenuGlyphs::kArrowDown, arrow);
        }
        return;
    }
    const BOOL disabled = (nStyle & TBBS_DISABLED) != 0;
    const BOOL hot = highlighted || IsDroppedDown();
    const QSize imageSize = CUIFToolBar::GetMenuImageSize();
    const int margin = look->GetMenuImageMargin();
    const QRect imageArea(r.left() + margin, r.top(), imageSize.width() + margin + 2, r.height());
    COLORREF textColor = look->GetMenuItemTextColor(this, FALSE, disabled);
    if (hot) {
        const QRect frame(imageArea.left(), r.top() + 1, r.right() - imageArea.left(), r.height() - 2);
        textColor = look->GetMenuItemTextColor(this, TRUE, disabled);
        look->OnHighlightMenuItem(dc, this, frame, textColor);
        if (!disabled)
            textColor = look->GetHighlightedMenuItemTextColor(this);
    }
    if (nStyle & TBBS_CHECKED)
        look->OnDrawMenuCheck(dc, this, imageArea, hot, radio);
    else if (HasImage() && images) {
        StripDrawContext ctx;
        if (images->BeginDraw(ctx)) {
            images->Draw(dc, imageArea.left() + (imageArea.width() - imageSize.width()) / 2,
                         r.top() + (r.height() - imageSize.height()) / 2, GetImage(), FALSE, disabled);
            images->EndDraw(ctx);
        }
    }
    QRect text = r.adjusted(imageArea.right() + margin + 5 - r.left(), 0, -(CUIFMenuGlyphs::kCell + 3), 0);
    dc->setPen(UIFColor(textColor));
    QString label = strText;
    if (!textFits) {
        const QFontMetrics fm(dc->font());
        QString plain = StripMnemonics(label);
        while (!plain.isEmpty() && fm.horizontalAdvance(plain + QStringLiteral("...")) > text.width())
            plain.chop(1);
        label = plain.replace(u'&', QStringLiteral("&&")) + QStringLiteral("...");
    }
    dc->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, label);
    if (!accelText.isEmpty())
        dc->drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, accelText);
    if (HasSubMenu()) {
        const QRect arrow(r.right() - CUIFMenuGlyphs::kCell - 3, r.top(), CUIFMenuGlyphs::kCell, r.height());
        CUIFMenuGlyphs::DrawCentered(dc, hot ? CUIFMenuGlyphs::kArrowRightSelected : CUIFMenuGlyphs::kArrowRight,
                                     arrow);
    }
}

BOOL CUIFToolbarMenuButton::OnClick(CUIFToolBar* bar, BOOL delay)
{
    if (IsMenuItem()) {
        if (!HasPopup())
            return FALSE;
        auto* popupBar = dynamic_cast<CUIFPopupMenuBar*>(bar);
        if (delay && popupBar) {
            popupBar->StartPopupMenuTimer(this);
            return TRUE;
        }
        OpenPopupMenu();
        return TRUE;
    }
    if (delay)
        return FALSE;
    if (IsDroppedDown()) {
        m_popup->CloseChain();
        return TRUE;
    }
    // A command button opens its menu only from the arrow part.
    if (dropDownArrow && bar && !ArrowRect().contains(bar->LastPressPoint()))
        return FALSE;
    if (nID != 0 && nID != UINT(-1) && !dropDownArrow)
        return FALSE;
    OpenPopupMenu();
    return TRUE;
}

CUIFPopupMenu* CUIFToolbarMenuButton::CreatePopupMenu()
{
    return new CUIFPopupMenu;
}

BOOL CUIFToolbarMenuButton::OpenPopupMenu()
{
    if (m_popup || !HasPopup() || !parentBar)
        return FALSE;
    QPoint at;
    if (IsMenuItem()) {
        const int border = CUIFVisualManager::GetActiveManager()->GetPopupMenuBorderSize();
        at = parentBar->mapToGlobal(QPoint(rect.right() + 1, rect.top() - border));
    } else if (horizontal) {
        at = parentBar->mapToGlobal(QPoint(rect.left(), rect.bottom() + 1));
    } else {
        at = parentBar->mapToGlobal(QPoint(rect.right() + 1, rect.top()));
    }
    CUIFPopupMenu* popup = CreatePopupMenu();
    m_popup = popup;
    if (!popup->Create(parentBar, at.x(), at.y(), m_menu, this)) {
        m_popup = nullptr;
        delete popup;
        return FALSE;
    }
    parentBar->update(rect);
    return TRUE;
}

void CUIFToolbarMenuButton::OnPopupClosed(CUIFPopupMenu* popup)
{
    if (m_popup != popup)
        return;
    m_popup = nullptr;
    closingPending = FALSE;
    nStyle &= ~TBBS_PRESSED;
    if (parentBar) {
        if (!IsMenuItem())
            parentBar->UpdateHotFromCursor();
        // Drawn highlighted while dropped down: a menu item whose sub-menu
        // closed after the pointer moved on is no longer the hot one, so
        // nothing else repaints it.
        parentBar->update(rect.adjusted(-1, -1, 1, 1));
    }
}

void CUIFToolbarMenuButton::OnCancelMode()
{
    if (m_popup)
        m_popup->CloseMenu();
}

QString CUIFToolbarMenuButton::GetTooltipText() const
{
    return StripMnemonics(strText);
}

void CUIFToolbarMenuButton::Serialize(CUIFArchive& ar)
{
    CUIFToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteString(accelText);
        ar.WriteInt(dropDownArrow);
        // The tear-off id where there is one, else the tear-off switch.
        ar.WriteInt(m_tearOffId != 0 ? int(m_tearOffId) : int(tearOff));
    } else {
        accelText = ar.ReadString();
        dropDownArrow = ar.ReadInt() != 0;
        const int stored = ar.ReadInt();
        tearOff = stored != 0;
        SetTearOffId(stored > 1 ? UINT(stored) : 0);
    }
    m_menu.Serialize(ar);
    if (!ar.IsStoring())
        HoldMenuTearOffIds();
}
