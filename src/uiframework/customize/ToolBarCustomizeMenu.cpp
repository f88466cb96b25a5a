// The toolbar's customisation menu: a right click on a button in customise
// mode selects it and offers reset, copy image, delete, appearance, image
// only, text only, image and text, begin a group and new menu.
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/customize/ButtonLookDlg.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "platform/ui/Beep.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>

namespace {
enum : UINT {
    kReset = 16910, kCopyImage, kDelete, kAppearance, kImageOnly, kTextOnly, kImageAndText, kBeginGroup, kNewMenu
};

CUIFMenu CustomizeMenu()
{
    CUIFMenu menu;
    menu.AddCommand(kReset, UIFString(UIFStringId::CustomizeReset));
    menu.AddCommand(kCopyImage, UIFString(UIFStringId::CustomizeCopyImage));
    menu.AddSeparator();
    menu.AddCommand(kDelete, UIFString(UIFStringId::CustomizeDelete));
    menu.AddCommand(kAppearance, UIFString(UIFStringId::CustomizeAppearance));
    menu.AddSeparator();
    menu.AddCommand(kImageOnly, UIFString(UIFStringId::CustomizeImageOnly));
    menu.AddCommand(kTextOnly, UIFString(UIFStringId::CustomizeTextOnly));
    menu.AddCommand(kImageAndText, UIFString(UIFStringId::CustomizeImageAndText));
    menu.AddSeparator();
    menu.AddCommand(kBeginGroup, UIFString(UIFStringId::CustomizeBeginGroup));
    menu.AddCommand(kNewMenu, UIFString(UIFStringId::CustomizeNewMenu));
    return menu;
}

CUIFMenuItem* Item(CUIFMenu& menu, UINT id)
{
    for (CUIFMenuItem& item : menu.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

void Gray(CUIFMenu& menu, UINT id)
{
    if (CUIFMenuItem* item = Item(menu, id))
        item->SetFlag(CUIFMenuItem::Disabled, true);
}

void Check(CUIFMenu& menu, UINT id)
{
    if (CUIFMenuItem* item = Item(menu, id))
        item->SetFlag(CUIFMenuItem::Checked, true);
}
} // namespace

std::function<QString(UINT)> CUIFToolBar::commandNames;

QString CUIFToolBar::CommandName(UINT id)
{
    return commandNames ? commandNames(id) : QString();
}

QHash<UINT, int>& CUIFToolBar::DefaultImages()
{
    static QHash<UINT, int> images;
    return images;
}

void CUIFToolBar::contextMenuEvent(QContextMenuEvent* event)
{
    if (!IsCustomizing()) {
        QWidget::contextMenuEvent(event); // the holder's menu
        return;
    }
    OnCustomizeContextMenu(event->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : event->pos());
    event->accept();
}

void CUIFToolBar::OnCustomizeContextMenu(QPoint point)
{
    if (m_locked) {
        MessageBeep(UINT(-1));
        return;
    }
    SetHot(-1);
    setFocus(Qt::MouseFocusReason);
    const bool keyboard = point == QPoint(-1, -1);
    const int hit = keyboard ? m_selected : HitTest(point);
    SelectButton(hit);
    CUIFToolbarButton* button = GetButton(hit);
    if (!button)
        return;
    if (!button->IsCustomizable()) {
        SelectButton(-1);
        return;
    }
    if (!button->CanBeStored())
        return;
    const QPoint global = mapToGlobal(keyboard ? QPoint(5, 5) : point);
    CUIFMenu menu = CustomizeMenu();
    if (button->locked)
        Gray(menu, kReset);
    if (!PrepareCustomizeMenu(button, menu))
        return;
    if (const CUIFToolbarButton* before = GetButton(hit - 1); before && !before->visible)
        Gray(menu, kBeginGroup);
    auto* popup = new CUIFPopupMenu;
    QPointer<CUIFToolBar> self(this);
    popup->commandSink = [self](UINT id) {
        if (self)
            self->OnCustomizeCommand(id);
    };
    if (!popup->Create(this, global.x(), global.y(), menu)) {
        delete popup;
        return;
    }
    m_customizeMenu = popup;
}

BOOL CUIFToolBar::PrepareCustomizeMenu(CUIFToolbarButton* button, CUIFMenu& menu)
{
    if (!button->OnCustomizeMenu(menu)) {
        if (!button->HasImage())
            Gray(menu, kCopyImage);
        if (button->nID == 0 || button->nID == UINT(-1))
            Gray(menu, kReset);
        const BOOL text = button->showText || (button->textBelow && m_horizontal);
        if (text && button->HasImage())
            Check(menu, kImageAndText);
        else if (text)
            Check(menu, kTextOnly);
        else
            Check(menu, kImageOnly);
        if (button->textBelow && m_horizontal)
            Gray(menu, kImageOnly);
        if (m_menuMode) {
            Gray(menu, kImageOnly);
            Gray(menu, kTextOnly);
            Gray(menu, kImageAndText);
            button->showText = TRUE;
        }
    }
    const int index = ButtonToIndex(button);
    if (index < 1)
        Gray(menu, kBeginGroup);
    else if (m_buttons[index - 1]->IsSeparator())
        Check(menu, kBeginGroup);
    return TRUE;
}

void CUIFToolBar::OnCustomizeCommand(UINT id)
{
    CUIFToolbarButton* button = GetButton(m_selected);
    if (!button)
        return;
    auto loadText = [button] {
        if (button->strText.isEmpty())
            button->strText = CommandName(button->nID);
    };
    switch (id) {
    case kReset: {
        const auto found = DefaultImages().constFind(button->nID);
        if (found != DefaultImages().cend()) {
            button->userImage = FALSE;
            button->SetImage(found.value());
            button->showImage = TRUE;
        } else {
            button->showImage = FALSE;
        }
        button->showText = m_menuMode || !button->HasImage();
        // A command the program names nothing keeps the button's name.
        if (const QString name = CommandName(button->nID); !name.isEmpty())
            button->strText = name;
        if (CUIFCommandManager* commands = GetCommandManager())
            commands->ClearCmdImage(button->nID);
        break;
    }
    case kCopyImage:
        if (button->HasImage()) {
            const CUIFImageStrip& strip = GetImages();
            const QSize cell = strip.GetImageSize();
            QApplication::clipboard()->setImage(
                strip.GetImage().copy(QRect(QPoint(button->GetImage() * cell.width(), 0), cell)));
        }
        return;
    case kDelete:
        RemoveButtonAt(m_selected);
        m_selected = -1;
        break;
    case kImageOnly:
        if (!button->HasImage() && button->GetImage() < 0) {
            MessageBeep(UINT(-1)); // no image to show (the appearance dialog would choose one)
            return;
        }
        button->showText = FALSE;
        button->showImage = TRUE;
        break;
    case kTextOnly:
    case kImageAndText:
        button->showText = TRUE;
        button->showImage = id == kImageAndText && button->GetImage() >= 0;
        loadText();
        if (button->strText.isEmpty()) {
            MessageBeep(UINT(-1));
            button->showText = FALSE;
            button->showImage = TRUE;
        }
        break;
    case kAppearance: {
        // Opened while the customisation sheet is open, the dialog is the
        // sheet's: closed, it hands the activation back to the sheet (whose
        // Escape then closes it), not to the window under it.
        QWidget* owner = this;
        if (CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current())
            owner = sheet;
        CUIFButtonLookDlg dialog(button, CUIFButtonLookDlg::UserImages(), owner, 0, m_menuMode);
        if (dialog.exec() != QDialog::Accepted)
            return;
        break;
    }
    case kBeginGroup: {
        const int index = m_selected;
        CUIFToolbarButton* before = GetButton(index - 1);
        if (before && !before->IsSeparator()) {
            InsertSeparator(index); // the selection moves with the button
        } else if (before && before->visible) {
            RemoveButtonAt(index - 1);
        }
        break;
    }
    case kNewMenu: {
        auto* menuButton = new CUIFToolbarMenuButton(0, CUIFMenu(), -1,
                                                     CUIFToolbarButton::StripMnemonics(UIFString(UIFStringId::CustomizeNewMenu)));
        menuButton->showText = TRUE;
        menuButton->showImage = FALSE;
        const int at = InsertButton(menuButton, m_selected);
        if (at < 0) {
            delete menuButton;
            return;
        }
        SelectButton(at);
        break;
    }
    default:
        return;
    }
    UpdateLayout();
    update();
}
