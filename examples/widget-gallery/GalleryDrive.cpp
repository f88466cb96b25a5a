#include "GalleryDrive.h"

#include "GalleryFrame.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"
#include "GalleryToolbars.h"
#include "GalleryMenus.h"
#include "GalleryWindow.h"

#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorPickerCtrl.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/colour/ColorBar.h"
#include "uiframework/colour/ColorMenuButton.h"
#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/tabs/TabWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {
std::optional<QPoint> Centre(const QWidget* widget, const QRect& rect)
{
    if (!widget || !widget->isVisible() || rect.isEmpty())
        return std::nullopt;
    return widget->mapToGlobal(rect.center());
}

GalleryDockBars* DockBars(CUIFFrameWnd& frame)
{
    return dynamic_cast<GalleryDockBars*>(frame.CentralWidget());
}

CUIFOutlookBar* Outlook(CUIFFrameWnd& frame)
{
    return frame.findChild<CUIFOutlookBar*>(QStringLiteral("galleryOutlookBar"));
}

QList<CUIFToolBar*> ContentBars(CUIFFrameWnd& frame)
{
    auto* gallery = dynamic_cast<GalleryWindow*>(&frame);
    return gallery && gallery->Toolbars() ? gallery->Toolbars()->Bars() : QList<CUIFToolBar*>();
}

CUIFButton* BoxNamed(CUIFFrameWnd& frame, const QString& text)
{
    for (CUIFButton* box : frame.findChildren<CUIFButton*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

// The places of the areas a restart keeps: the colour button's arrow, the
// outlook bar's splitter, the content bars' buttons ("content.button:<bar
// id in hex>:<index>"), the boxes that switch the labels and the content
// bars' customise mode.
std::optional<QPoint> KeptAreaWhere(CUIFFrameWnd& frame, const QString& name, const QString& arg)
{
    if (name == QLatin1String("colour.arrow")) {
        for (CUIFToolBar* bar : frame.GetControlBars())
            for (int i = 0; i < bar->GetCount(); ++i)
                if (auto* colour = dynamic_cast<CUIFColorMenuButton*>(bar->GetButton(i)))
                    return Centre(bar, colour->ArrowRect());
        return std::nullopt;
    }
    if (name == QLatin1String("side.left")) {
        // On the left dock side below the bar rows' drop zone, above the
        // middle of its first bar: a colour bar dropped here joins its column.
        for (CUIFDockBar* side : frame.findChildren<CUIFDockBar*>())
            if (side->GetDockBarId() == AFX_IDW_DOCKBAR_LEFT && side->window() == &frame)
                return Centre(side, QRect(0, CUIFColorBar::kDockZone + 16, side->width(), 1));
        return std::nullopt;
    }
    if (name == QLatin1String("outlook.splitter")) {
        CUIFOutlookBar* outlook = Outlook(frame);
        return outlook ? Centre(outlook, outlook->PageSplitterRect()) : std::nullopt;
    }
    if (name == QLatin1String("labels.box") || name == QLatin1String("content.customize")) {
        CUIFButton* box = name == QLatin1String("labels.box")
                              ? BoxNamed(frame, GalleryString(GalleryText::TextLabels))
                              : frame.findChild<CUIFButton*>(QStringLiteral("galleryCustomizeBars"));
        return box ? Centre(box, QRect(0, 0, 16, box->height())) : std::nullopt;
    }
    if (name.startsWith(QLatin1String("content.button:")))
        for (CUIFToolBar* bar : ContentBars(frame))
            if (bar->GetBarId() == arg.section(u':', 0, 0).toUInt(nullptr, 16)) {
                const CUIFToolbarButton* button = bar->GetButton(arg.section(u':', 1).toInt());
                return button ? Centre(bar, button->rect) : std::nullopt;
            }
    return std::nullopt;
}

// The options bar's caption, docked or floating in its mini frame.
std::optional<QPoint> OptionsCaption(GalleryDockBars& bars)
{
    CUIFSizingControlBar* bar = bars.OptionsBar();
    if (auto* mini = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget()))
        return Centre(mini, CUIFMiniDockFrameWnd::CaptionRectFor(mini->rect()).adjusted(0, 0, -40, 0));
    const QRect caption = bar->GetCaptionRect();
    return Centre(bar, caption.adjusted(0, 0, -caption.width() / 2, 0));
}
// The property grid's yes/no item (the slide's Loop: the group's fourth item).
CUIFProp* LoopItem(CUIFFrameWnd& frame, CUIFPropList** grid)
{
    *grid = frame.findChild<CUIFPropList*>();
    CUIFProp* slide = *grid && (*grid)->GetPropertyCount() > 0 ? (*grid)->GetProperty(0) : nullptr;
    return slide && slide->GetSubItemsCount() > 3 ? slide->GetSubItem(3) : nullptr;
}
// How the "Tab options" page sits in its bar: scrolled sideways (wider than
// its view), every control at least its least size, two controls over each
// other, cut (taller than its view with no scroll bar to reach the rest),
// whole in view, and whether the bar floats.
QString OptionsPageLine(GalleryDockBars& bars)
{
    CUIFSizingControlBar* bar = bars.OptionsBar();
    auto* scroller = qobject_cast<QScrollArea*>(bar->Content());
    QWidget* page = scroller ? scroller->widget() : nullptr;
    if (!page || !bar->isVisible())
        return QStringLiteral("OPTIONSPAGE -");
    const QSize view = scroller->viewport()->size();
    QList<QRect> controls;
    bool least = true;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible())
            continue;
        const QSize wanted = control->minimumSizeHint();
        least = least && control->width() >= wanted.width() && control->height() >= wanted.height();
        controls << control->geometry();
    }
    bool overlap = false;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            overlap = overlap || controls[i].intersects(controls[j]);
    const bool sideways = page->width() > view.width() || scroller->horizontalScrollBar()->isVisible();
    const bool cut = page->height() > view.height() && !scroller->verticalScrollBar()->isVisible();
    const bool whole = page->width() <= view.width() && page->height() <= view.height();
    const bool floating = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget()) != nullptr;
    return QStringLiteral("OPTIONSPAGE sideways=%1 least=%2 overlap=%3 cut=%4 whole=%5 floating=%6")
        .arg(int(sideways))
        .arg(int(least))
        .arg(int(overlap))
        .arg(int(cut))
        .arg(int(whole))
        .arg(int(floating));
}
// The close button on the title bar of the MDI gallery's album window n
// (by its title, "Album <n>"), while it shows with its title bar.
std::optional<QPoint> AlbumCloseButton(CUIFFrameWnd& frame, int n)
{
    auto* mdi = dynamic_cast<CUIFMDIFrameWnd*>(&frame);
    if (!mdi)
        return std::nullopt;
    const QString title = GalleryString(GalleryText::ChildTitle).arg(n);
    for (QMdiSubWindow* child : mdi->MdiArea()->subWindowList()) {
        if (child->windowTitle() != title || !child->isVisible() || child->isMaximized() || child->isMinimized())
            continue;
        QStyleOptionTitleBar option;
        option.initFrom(child);
        option.text = title;
        option.titleBarFlags = child->windowFlags();
        option.titleBarState = int(child->windowState());
        option.subControls = QStyle::SC_All;
        const int height = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child);
        option.rect = QRect(0, 0, child->width(), height);
        return Centre(child, child->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                            QStyle::SC_TitleBarCloseButton, child));
    }
    return std::nullopt;
}
// The colour dialog while it shows.
CUIFColorChooserDlg* ColourDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<CUIFColorChooserDlg*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
} // namespace

std::optional<QPoint> GalleryDriveWhere(CUIFFrameWnd& frame, const QString& name)
{
    const QString arg = name.section(u':', 1);
    if (name == QLatin1String("tearoff")) {
        CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
        return popup && popup->IsAnimationDone() ? Centre(popup, popup->TearOffRect()) : std::nullopt;
    }
    if (name.startsWith(QLatin1String("popup.index:"))) {
        // An entry of the open menu by its place (a sub-menu has no command).
        CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
        CUIFPopupMenuBar* bar = popup && popup->IsAnimationDone() ? popup->GetMenuBar() : nullptr;
        const CUIFToolbarButton* entry = bar ? bar->GetButton(arg.toInt()) : nullptr;
        return entry ? Centre(bar, entry->rect) : std::nullopt;
    }
    if (name == QLatin1String("toolbar.menu")) {
        // The frame toolbar's "Menu" button (no command, the main menu); the
        // MDI gallery's frame has that toolbar alone besides its menu bar.
        auto* gallery = dynamic_cast<GalleryWindow*>(&frame);
        QList<CUIFToolBar*> bars = gallery ? QList<CUIFToolBar*>{gallery->Menus()->ToolBar()} : frame.GetControlBars();
        bars.removeAll(frame.GetMenuBar());
        for (CUIFToolBar* bar : bars)
            for (int i = 0; bar && i < bar->GetCount(); ++i)
                if (auto* menu = dynamic_cast<CUIFToolbarMenuButton*>(bar->GetButton(i)); menu && menu->nID == 0)
                    return Centre(bar, menu->rect);
        return std::nullopt;
    }
    if (name == QLatin1String("popup.scrolldown")) {
        CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
        return popup && popup->IsAnimationDone() ? Centre(popup, popup->ScrollDownRect()) : std::nullopt;
    }
    if (name.startsWith(QLatin1String("tornoff.item:"))) {
        for (CUIFToolBar* bar : frame.Core().GetTornOffBars()) {
            const int index = bar->CommandToIndex(arg.toUInt(nullptr, 0));
            if (index >= 0 && bar->isVisible())
                return Centre(bar, bar->GetButton(index)->rect);
        }
        return std::nullopt;
    }
    if (name.startsWith(QLatin1String("album.close:")))
        return AlbumCloseButton(frame, arg.toInt());
    if (name == QLatin1String("status.bottom")) {
        // The status bar's bottom-left pixel, or nothing while it is hidden.
        const QWidget* status = frame.GetStatusBar();
        return status && status->isVisible() ? std::optional(status->mapToGlobal(QPoint(0, status->height() - 1)))
                                             : std::nullopt;
    }
    if (name == QLatin1String("grid.loop")) {
        // The middle of the yes/no item's value.
        CUIFPropList* grid = nullptr;
        const CUIFProp* loop = LoopItem(frame, &grid);
        if (!loop)
            return std::nullopt;
        const QRect row = grid->ClientToWidget(loop->GetRect());
        const int divider = row.left() + grid->GetLeftColumnWidth();
        return Centre(grid, QRect(QPoint(divider + 4, row.top()), QPoint(row.right() - 4, row.bottom())));
    }
    if (name == QLatin1String("colours.eyedropper") || name == QLatin1String("colours.new")) {
        // The colour dialog's eyedropper button, or the middle of its swatch's
        // upper half (the new colour).
        const CUIFColorChooserDlg* dialog = ColourDialog();
        if (!dialog)
            return std::nullopt;
        if (name == QLatin1String("colours.eyedropper"))
            return Centre(dialog->GetEyedropperButton(), dialog->GetEyedropperButton()->rect());
        const QWidget* swatch = dialog->GetSwatch();
        return Centre(swatch, QRect(0, 0, swatch->width(), swatch->height() / 2));
    }
    if (name == QLatin1String("frame.chevron")) {
        // The frame toolbar's chevron while it shows (the bar too short for its buttons).
        const CUIFToolBar* bar = frame.FindControlBar(0xE801);
        const CUIFToolbarButton* chevron = bar ? static_cast<const CUIFToolbarButton*>(bar->GetCustomizeButton()) : nullptr;
        return chevron && !chevron->hidden && chevron->visible ? Centre(bar, chevron->rect) : std::nullopt;
    }
    if (name == QLatin1String("frame.right")) // the window's last column of pixels
        return frame.mapToGlobal(QPoint(frame.width() - 1, 0));
    if (name == QLatin1String("frame.bottom")) // the window's last row of pixels
        return frame.mapToGlobal(QPoint(0, frame.height() - 1));
    if (const std::optional<QPoint> kept = KeptAreaWhere(frame, name, arg))
        return kept;
    GalleryDockBars* bars = DockBars(frame);
    if (!bars)
        return std::nullopt;
    if (name == QLatin1String("options.caption"))
        return OptionsCaption(*bars);
    if (name == QLatin1String("options.corner")) {
        auto* mini = qobject_cast<CUIFMiniDockFrameWnd*>(bars->OptionsBar()->parentWidget());
        return mini && mini->isVisible() ? std::optional(mini->mapToGlobal(QPoint(mini->width() - 2, mini->height() - 2)))
                                         : std::nullopt;
    }
    if (name == QLatin1String("options.style")) {
        auto* box = bars->OptionsBar()->findChild<QComboBox*>();
        return box ? Centre(box, box->rect()) : std::nullopt;
    }
    if (name == QLatin1String("dock.left")) {
        // The upper part of the album pages, docked in the left side.
        CUIFSizingControlBar* pages = bars->TabBar();
        return Centre(pages, QRect(0, 0, pages->width(), pages->height() / 3));
    }
    if (name.startsWith(QLatin1String("tabs.tab:"))) {
        // The middle of what shows of the tab: the strip's end may cut the
        // last one, and a drag past the end scrolls instead of dropping.
        QRect tab;
        CUIFTabWnd* tabs = bars->Tabs();
        if (!tabs || !tabs->GetTabRect(arg.toInt(), tab))
            return std::nullopt;
        const QRect shown = tab & tabs->GetTabsRect();
        return shown.isEmpty() ? std::nullopt : Centre(tabs, shown);
    }
    return std::nullopt;
}

QString GalleryStatusLine(const CUIFFrameWnd& frame)
{
    if (const QLabel* line = frame.findChild<QLabel*>(QStringLiteral("galleryStatusLine")))
        return line->text();
    // The MDI frame keeps the line in its status bar.
    const CUIFStatusBar* bar = frame.GetStatusBar();
    const int pane = bar ? bar->CommandToIndex(kGalleryLastActionPane) : -1;
    return pane >= 0 ? bar->GetPaneText(pane) : QString();
}

QStringList GalleryDriveState(CUIFFrameWnd& frame)
{
    QStringList lines;
    lines << QStringLiteral("TORNOFF %1").arg(frame.Core().GetTornOffBars().size());
    CUIFPropList* grid = nullptr;
    if (CUIFProp* loop = LoopItem(frame, &grid))
        lines << QStringLiteral("LOOP ") + loop->FormatProperty();
    if (const CUIFButton* box = BoxNamed(frame, GalleryString(GalleryText::TextLabels)))
        lines << QStringLiteral("LABELSBOX %1").arg(box->GetCheck());
    if (const CUIFOutlookBar* outlook = Outlook(frame))
        lines << QStringLiteral("OUTLOOK pagebuttons=%1").arg(outlook->GetVisiblePageButtons());
    for (const CUIFToolBar* bar : ContentBars(frame)) {
        QStringList ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            ids << QString::number(bar->GetButton(i)->nID, 16);
        lines << QStringLiteral("CONTENTBAR %1 buttons=%2").arg(QString::number(bar->GetBarId(), 16), ids.join(u','));
    }
    if (const CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu(); popup && popup->IsAnimationDone()) {
        // How far the open menu scrolled and where its first item that
        // shows starts (below 0: cut by the top).
        const CUIFPopupMenuBar* bar = popup->GetMenuBar();
        int top = 0;
        for (int i = 0; i < bar->GetCount(); ++i)
            if (bar->GetButton(i)->rect.bottom() >= 0) {
                top = bar->GetButton(i)->rect.top();
                break;
            }
        lines << QStringLiteral("POPUPSCROLL offset=%1 top=%2").arg(bar->scrollOffset).arg(top);
    }
    if (GalleryDockBars* bars = DockBars(frame)) {
        QStringList labels;
        CUIFTabWnd* tabs = bars->Tabs();
        for (int i = 0; tabs && i < tabs->GetTabsNum(); ++i) {
            QString label;
            tabs->GetTabLabel(i, label);
            labels << label;
        }
        lines << QStringLiteral("TABS ") + labels.join(u'|');
        lines << QStringLiteral("TABSTYLE %1").arg(tabs ? tabs->GetStyle() : -1);
        lines << OptionsPageLine(*bars);
    }
    return lines;
}

QString GalleryPopupPixels()
{
    const CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
    if (!popup || !popup->isVisible() || !popup->IsAnimationDone())
        return QStringLiteral("-");
    const QRect area = popup->geometry();
    const QImage shot = GetUIFEnvironment().GrabRect(area).convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < shot.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(shot.constScanLine(y)), shot.width() * 4));
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height())
        .arg(QString::fromLatin1(hash.result().toHex()));
}
