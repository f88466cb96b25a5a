#include "uiframework/bars/CustomizeMenuButton.h"

#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QPointer>
#include <QTimer>

UIF_IMPLEMENT_SERIAL(CUIFCustomizeMenuButton, CUIFToolbarMenuButton, 1)

namespace {
QPointer<CUIFToolBar> g_target;
constexpr UINT kPlaceholderCommand = 1;

// A button the list leaves out: the chevron and separators.
bool Listed(const CUIFToolBar* bar, const CUIFToolbarButton* b)
{
    return !b->IsSeparator() && b != bar->GetCustomizeButton();
}
} // namespace

CUIFCustomizeMenuButton::CUIFCustomizeMenuButton(UINT id, int image, const QString& text, BOOL user)
    : CUIFToolbarMenuButton(id, CUIFMenu(), image, text, user)
{
    locked = TRUE; // an item, not the command's image record
}

void CUIFCustomizeMenuButton::CopyFrom(const CUIFToolbarButton& src)
{
    CUIFToolbarMenuButton::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CUIFCustomizeMenuButton*>(&src)) {
        itemIndex = other->itemIndex;
        checked = other->checked;
        onToolbar = other->onToolbar;
        separatorAfter = other->separatorAfter;
    }
}

CUIFToolBar* CUIFCustomizeMenuButton::GetTargetToolbar()
{
    return g_target;
}

void CUIFCustomizeMenuButton::SetItem(int index, BOOL on, BOOL sepAfter)
{
    itemIndex = index;
    onToolbar = on;
    separatorAfter = sepAfter;
    const CUIFToolbarButton* b = g_target && on ? g_target->GetButton(index) : nullptr;
    checked = index != kResetItem && b && !b->IsSeparator() && b->visible;
}

void CUIFCustomizeMenuButton::OnDraw(QPainter* dc, const QRect& r, CUIFImageStrip* images, BOOL horz,
                                     BOOL customize, BOOL highlighted, BOOL drawBorder, BOOL gray)
{
    // The check mark stands in the image column of a checked item.
    nStyle = checked ? (nStyle | TBBS_CHECKED) : (nStyle & ~TBBS_CHECKED);
    if (itemIndex == kResetItem)
        showImage = FALSE;
    CUIFToolbarMenuButton::OnDraw(dc, r, images, horz, customize, highlighted, drawBorder, gray);
}

BOOL CUIFCustomizeMenuButton::OnItemClicked(CUIFPopupMenuBar* bar)
{
    CUIFToolBar* target = g_target;
    if (!target)
        return FALSE;
    if (bar)
        bar->SelectItem(bar->ButtonToIndex(this));
    if (itemIndex == kResetItem) {
        // The bar goes back to its reset items once the menus are closed.
        QPointer<CUIFToolBar> guarded(target);
        QTimer::singleShot(0, target, [guarded] {
            if (guarded)
                guarded->ReloadOriginalResource();
        });
        if (bar && bar->GetPopup())
            bar->GetPopup()->CloseChain();
        return TRUE;
    }
    if (onToolbar) {
        CUIFToolbarButton* button = target->GetButton(itemIndex);
        if (!button)
            return TRUE;
        button->visible = !button->visible;
        checked = button->visible;
        // A separator right after the button goes with it.
        if (CUIFToolbarButton* next = target->GetButton(itemIndex + 1); next && next->IsSeparator())
            next->visible = button->visible;
        CUIFToolbarButton* before = target->GetButton(itemIndex - 1);
        if (before && before->IsSeparator()) {
            if (!button->visible) {
                // The last visible button of a group hides the separator before it.
                bool visibleAfter = false;
                for (int i = itemIndex + 1; i < target->GetCount(); ++i) {
                    const CUIFToolbarButton* b = target->GetButton(i);
                    if (b->IsSeparator())
                        break;
                    if (b->visible && Listed(target, b))
                        visibleAfter = true;
                }
                if (!visibleAfter)
                    before->visible = FALSE;
            } else if (const CUIFToolbarButton* earlier = target->GetButton(itemIndex - 2); earlier && earlier->visible) {
                before->visible = TRUE;
            }
        }
    } else {
        // An original item the bar no longer holds goes back at its place.
        const QList<UINT>& originals = target->GetOriginalItems();
        if (itemIndex < 0 || itemIndex >= originals.size())
            return TRUE;
        int at = target->InsertButton(new CUIFToolbarButton(originals[itemIndex], -1), itemIndex);
        if (at < 0)
            return TRUE;
        if (bar)
            for (int i = 0; i < bar->GetCount(); ++i)
                if (auto* item = dynamic_cast<CUIFCustomizeMenuButton*>(bar->GetButton(i));
                    item && item != this && item->onToolbar && item->itemIndex != kResetItem && item->itemIndex >= at)
                    ++item->itemIndex;
        const CUIFToolbarButton* next = target->GetButton(at + 1);
        if (separatorAfter && (!next || !next->IsSeparator()))
            target->InsertSeparator(-1);
        itemIndex = at;
        onToolbar = TRUE;
        checked = TRUE;
    }
    target->UpdateLayout();
    if (QWidget* holder = target->parentWidget())
        holder->update();
    if (bar)
        bar->update();
    return TRUE;
}

CUIFMenu CUIFCustomizeMenuButton::PlaceholderFor(const CUIFToolBar* bar)
{
    CUIFMenu menu;
    menu.AddCommand(kPlaceholderCommand, QString::number(bar->GetBarId()));
    return menu;
}

CUIFToolBar* CUIFCustomizeMenuButton::TargetOfPlaceholder(const CUIFMenu& menu)
{
    if (menu.items.size() != 1 || menu.items[0].id != kPlaceholderCommand)
        return nullptr;
    bool ok = false;
    const UINT id = menu.items[0].text.toUInt(&ok);
    if (!ok)
        return nullptr;
    for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars())
        if (bar->GetBarId() == id && bar->GetCustomizeButton())
            return bar;
    return nullptr;
}

void CUIFCustomizeMenuButton::FillAddRemoveMenu(CUIFPopupMenuBar* bar, CUIFToolBar* target)
{
    g_target = target;
    bar->RemoveAllButtons();
    QList<UINT> listed;
    for (int i = 0; i < target->GetCount(); ++i) {
        const CUIFToolbarButton* b = target->GetButton(i);
        if (!Listed(target, b))
            continue;
        const bool ownCommand = b->nID != 0 && b->nID != UINT(-1) && !dynamic_cast<const CUIFToolbarMenuButton*>(b);
        auto* item = new CUIFCustomizeMenuButton(ownCommand ? b->nID : kNoCommand, b->GetImage(),
                                                 CUIFToolbarButton::StripMnemonics(b->strText), b->userImage);
        item->showText = TRUE;
        item->SetItem(i, TRUE, FALSE);
        bar->InsertButton(item);
        listed << b->nID;
    }
    // The original items the bar lost.
    const QList<UINT>& originals = target->GetOriginalItems();
    for (int i = 0; i < originals.size(); ++i) {
        const UINT id = originals[i];
        if (id == 0 || listed.contains(id))
            continue;
        const QString name = CUIFToolBar::CommandName(id);
        auto* item = new CUIFCustomizeMenuButton(id, -1, name.isEmpty() ? QString::number(id) : name);
        item->showText = TRUE;
        item->SetItem(i, FALSE, i + 1 < originals.size() && originals[i + 1] == 0);
        bar->InsertButton(item);
    }
    bar->InsertSeparator();
    auto* reset = new CUIFCustomizeMenuButton(kNoCommand, -1, UIFString(UIFStringId::ResetToolbar));
    reset->showText = TRUE;
    reset->SetItem(kResetItem, FALSE, FALSE);
    bar->InsertButton(reset);
    bar->UpdateLayout();
}
