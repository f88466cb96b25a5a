#include "GalleryContextMenus.h"

#include "GalleryFrame.h"
#include "GalleryMenus.h"
#include "GalleryStrings.h"
#include "GalleryWindow.h"

#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {
void CloseMenus()
{
    if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
        CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
    QApplication::processEvents();
}
} // namespace

QImage GalleryContextMenusScreenshot(GalleryWindow& window, QWidget* dialog)
{
    CUIFContextMenuManager* manager = GetContextMenuManager();
    if (!manager)
        return QImage();
    // The popups' shadows fall on the window's own pixels.
    GalleryScreen screen(window.grab().toImage(), window.mapToGlobal(QPoint(0, 0)));
    CUIFScopedEnvironment scoped(screen);
    QWidget* box = window.Menus();
    const QPoint at = box->mapToGlobal(QPoint(box->width() / 3, box->height() / 2));
    manager->ShowPopupMenu(kGalleryContextMenuId, at.x(), at.y(), box);
    QApplication::processEvents();
    const QImage left = PictureWithOpenMenus(box);
    CloseMenus();

    QImage right;
    if (auto* paper = dialog ? dialog->findChild<CUIFButton*>(QStringLiteral("paperSize")) : nullptr) {
        GalleryScreen dialogScreen(dialog->grab().toImage(), dialog->mapToGlobal(QPoint(0, 0)));
        CUIFScopedEnvironment inDialog(dialogScreen);
        CUIFMenu sizes;
        sizes.AddCommand(1, QStringLiteral("A&4"));
        sizes.AddCommand(2, QStringLiteral("A&5"));
        sizes.AddCommand(3, GalleryString(GalleryText::PaperLetter));
        const QPoint below = paper->mapToGlobal(QPoint(0, paper->height()));
        manager->ShowPopupMenu(sizes, below.x(), below.y(), paper, TRUE);
        QApplication::processEvents();
        right = PictureWithOpenMenus(dialog);
        CloseMenus();
    }
    const int gap = 12;
    QImage all(left.width() + gap + right.width() + 2 * gap, std::max(left.height(), right.height()) + 2 * gap,
               QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    p.drawImage(QPoint(gap, gap), left);
    if (!right.isNull())
        p.drawImage(QPoint(gap + left.width() + gap, gap), right);
    return all;
}
