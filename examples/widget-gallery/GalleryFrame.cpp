#include "GalleryFrame.h"

#include "GalleryBars.h"
#include "GalleryCustomize.h"
#include "GalleryInput.h"
#include "GalleryMdiTabs.h"
#include "GalleryMenus.h"
#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"
#include "GalleryToolbars.h"
#include "GalleryWindow.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/tabs/TabWnd.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr UINT kResetMenuBar = 40100;
constexpr UINT kFirstRecent = 0xE110;
constexpr UINT kExit = 0xE141;
// The bars menu's entries, one per toolbar of the frame.
constexpr UINT kFirstBarEntry = 40200;

QStringList RecentNames()
{
    // Sample albums a German user named in German (the grid's title is "Urlaub 2026").
    if (GetGalleryLanguage() == QLatin1String("de"))
        return {QStringLiteral("Urlaub 2025.album"), QStringLiteral("Hochzeit.album"), QStringLiteral("Garten.album")};
    return {QStringLiteral("Holiday 2025.album"), QStringLiteral("Wedding.album"), QStringLiteral("Garden.album")};
}
} // namespace

CUIFMenu GalleryFrameMenu(const GalleryMenus& menus, bool mdi)
{
    const CUIFMenu main = menus.MainMenu();
    CUIFMenu frame;
    // File, View and Arrange of the main menu.
    for (const CUIFMenuItem& item : main.items)
        if (item.subMenu)
            frame.items << item;
    CUIFMenu* file = frame.SubMenu(0);
    file->AddSeparator();
    file->AddCommand(kFirstRecent, UIFString(UIFStringId::RecentFilePlaceholder));
    file->AddSeparator();
    file->AddCommand(kExit, GalleryString(GalleryText::CmdExit));
    CUIFMenu* view = frame.SubMenu(1);
    view->AddSeparator();
    view->AddCommand(kResetMenuBar, GalleryString(GalleryText::CmdResetMenuBar));
    if (!mdi) {
        view->AddCommand(kGalleryShowBarsCommand, GalleryShowBarsEntry());
        view->AddCommand(ID_VIEW_STATUS_BAR, GalleryStatusBarEntry());
        view->AddCommand(ID_VIEW_CAPTION_BAR, GalleryCaptionBarEntry());
    }
    if (mdi) {
        CUIFMenu& window = frame.AddSubMenu(GalleryString(GalleryText::MenuWindow));
        window.AddCommand(ID_WINDOW_CASCADE, GalleryString(GalleryText::CmdCascade));
        window.AddCommand(ID_WINDOW_TILE_HORZ, GalleryString(GalleryText::CmdTile));
        window.AddCommand(kGalleryWindowsCommand, GalleryWindowsEntry());
        window.AddCommand(kGalleryMdiTabsCommand, GalleryMdiTabsEntry());
    }
    return frame;
}

void SetUpGalleryFrame(CUIFFrameWnd& frame, GalleryMenus& menus, bool mdi, std::function<void(const QString&)> report)
{
    CUIFPopupMenu::recentFiles = [] { return RecentNames(); };
    frame.FrameCommands().OnCommandRange(kFirstRecent, kFirstRecent + 15, [report](UINT id) {
        const QStringList names = RecentNames();
        const int n = int(id - kFirstRecent);
        if (n < names.size())
            report(GalleryString(GalleryText::OpenedRecent).arg(names[n]));
    });
    frame.FrameCommands().OnCommand(kResetMenuBar, [&frame, report] {
        frame.GetMenuBar()->ResetMenus();
        report(GalleryString(GalleryText::MenuBarWasReset));
    });
    // Exit closes the window as its close button would (the frame saves the
    // settings as it closes); without a window manager it is the way out.
    frame.FrameCommands().OnCommand(kExit, [&frame] {
        if (frame.close())
            QApplication::quit();
    });
    // The frame's own commands stay in view in the personalised menus.
    GetToolbarOptions().basicCommands << kResetMenuBar << kExit << ID_WINDOW_CASCADE << ID_WINDOW_TILE_HORZ;
    // The commands' prompts in the status bar (the areas add theirs).
    frame.commandPrompt = [previous = frame.commandPrompt](UINT id) {
        const QString prompt = GalleryCommandPrompt(id);
        return prompt.isEmpty() && previous ? previous(id) : prompt;
    };
    frame.SetCommandRouter(menus.Router());
    frame.LoadFrame(kGalleryMenuId, GalleryFrameMenu(menus, mdi));
    frame.AddControlBar(menus.ToolBar());
    AddGalleryBarsMenu(frame);
}

void AddGalleryBarsMenu(CUIFFrameWnd& frame)
{
    // The frame's toolbars, each shown or hidden by its entry.
    const auto toolbars = [&frame] {
        QList<CUIFToolBar*> bars = frame.GetControlBars();
        bars.removeAll(frame.GetMenuBar());
        return bars;
    };
    frame.FrameCommands().OnCommandRange(kFirstBarEntry, kFirstBarEntry + 31, [&frame, toolbars](UINT id) {
        if (CUIFToolBar* bar = toolbars().value(int(id - kFirstBarEntry)))
            frame.ShowControlBar(bar, !frame.IsControlBarShown(bar));
    });
    // A right click on a bar lists the bars, then Customize...
    frame.toolbarContextMenu = [&frame, toolbars](CUIFToolBar*, QPoint global) {
        CUIFMenu menu;
        const QList<CUIFToolBar*> bars = toolbars();
        for (int i = 0; i < bars.size() && i < 32; ++i) {
            QString name = bars[i]->windowTitle();
            if (name.isEmpty())
                name = UIFString(UIFStringId::CustomizeUntitledToolbar);
            menu.AddCommand(kFirstBarEntry + UINT(i), name).SetFlag(CUIFMenuItem::Checked, frame.IsControlBarShown(bars[i]));
        }
        menu.AddSeparator();
        menu.AddCommand(GalleryToolbars::kCustomize, GalleryCustomizeText());
        auto* popup = new CUIFPopupMenu;
        popup->commandSink = [&frame](UINT id) { frame.OnCommand(id); };
        popup->Create(&frame, global.x(), global.y(), menu);
    };
}

GalleryMdiWindow::GalleryMdiWindow(QWidget* parent)
    : CUIFMDIFrameWnd(parent)
{
    setWindowTitle(GalleryString(GalleryText::MdiWindowTitle));
    // The last action's line is the frame's, in its status bar: the album
    // windows close, and a line inside one would go with it.
    m_status = new CUIFStatusBar;
    m_status->SetIndicators({kGalleryLastActionPane});
    m_status->SetPaneInfo(0, kGalleryLastActionPane, SBPS_STRETCH | SBPS_NOBORDERS, 0);
    SetStatusBar(m_status);
    auto report = [this](const QString& what) {
        m_status->SetPaneText(0, GalleryString(GalleryText::LastAction).arg(what));
    };
    // The toolbar's commands; the rest of the box stays hidden.
    m_menus = new GalleryMenus(report, this);
    m_menus->hide();
    // View > Customize..., the bars menu's and the chevron's entry.
    m_menus->onCustomize = [this, report] { OpenGalleryCustomize(*this, report); };
    SetUpGalleryFrame(*this, *m_menus, true, report);
    AddGalleryWindowsDialog(*this, report);
    AddGalleryMdiTabs(*this, report);
    for (int n = 1; n <= 2; ++n) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* text = new QLabel(GalleryString(GalleryText::ChildText).arg(n), page);
        text->setWordWrap(true);
        MakeGalleryView(page, kGalleryTextView);
        layout->addWidget(text);
        layout->addStretch(1);
        QMdiSubWindow* child = AddChild(page, GalleryString(GalleryText::ChildTitle).arg(n));
        child->setWindowIcon(QIcon(QPixmap::fromImage(MakeSampleImage(SampleImage::Page))));
        child->resize(360, 180);
        child->move(20 + (n - 1) * 60, 20 + (n - 1) * 60);
    }
    report(GalleryString(GalleryText::NothingYet));
    // The size kept from an earlier run, which the frame's load restored,
    // stays; a first start opens at this size.
    if (!GalleryWindow::HasStoredPlacement())
        resize(720, 460);
}

GalleryScreen::GalleryScreen(const QImage& picture, QPoint origin)
    : m_picture(picture)
    , m_origin(origin)
{
}

QRgb GalleryScreen::PixelAt(QPoint global) const
{
    const QPoint p = global - m_origin;
    return m_picture.valid(p) ? m_picture.pixel(p) : qRgb(90, 100, 110);
}

QImage GalleryScreen::GrabRect(const QRect& global) const
{
    QImage out(global.size(), QImage::Format_RGB32);
    out.fill(QColor(90, 100, 110));
    QPainter p(&out);
    p.drawImage(m_origin - global.topLeft(), m_picture);
    return out;
}

void DrawOpenMenus(QImage& picture, QWidget* window)
{
    QPainter over(&picture);
    for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
        over.drawImage(popup->pos() - window->mapToGlobal(QPoint(0, 0)), popup->grab().toImage());
}

QImage PictureWithOpenMenus(QWidget* widget)
{
    QWidget* window = widget->window();
    const QImage picture = window->grab().toImage();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
        area |= QRect(popup->pos() - origin, popup->size());
    QImage out(area.size(), QImage::Format_RGB32);
    out.fill(QColor(90, 100, 110));
    QPainter p(&out);
    p.drawImage(-area.topLeft(), picture);
    for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
        p.drawImage(popup->pos() - origin - area.topLeft(), popup->grab().toImage());
    return out;
}

bool GalleryMdiWindow::TakeScreenshots(const QString& dir)
{
    QDir().mkpath(dir);
    const QString suffix = GetGalleryLanguage() == QLatin1String("de") ? QStringLiteral("-de") : QString();
    show();
    const QList<QMdiSubWindow*> children = MdiArea()->subWindowList(QMdiArea::CreationOrder);
    MdiArea()->setActiveSubWindow(children.last());
    children.last()->showMaximized();
    EnableMDITabs(TRUE);
    QApplication::processEvents();
    bool ok = true;
    for (int look = 0; look < GalleryWindow::LookCount(); ++look) {
        GalleryWindow::ApplyLook(look);
        QApplication::processEvents();
        QImage picture = grab().toImage();
        GalleryScreen screen(picture, mapToGlobal(QPoint(0, 0)));
        CUIFScopedEnvironment scoped(screen);
        CUIFMenuBar* bar = GetMenuBar();
        for (int i = 0; i < bar->GetCount(); ++i)
            if (auto* entry = dynamic_cast<CUIFToolbarMenuButton*>(bar->GetButton(i));
                entry && entry->strText == GalleryString(GalleryText::MenuWindow))
                entry->OpenPopupMenu();
        QApplication::processEvents();
        DrawOpenMenus(picture, this);
        if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        QApplication::processEvents();
        const QString file =
            QDir(dir).filePath(QStringLiteral("widget-gallery-mdi-%1%2.png").arg(GalleryWindow::LookTag(look), suffix));
        ok = picture.save(file, "PNG") && ok;
        // The first tab's window menu, opened by a right click on the tab.
        QRect tab;
        if (ClientArea()->GetMDITabs()->GetTabRect(0, tab))
            ClientArea()->ShowTabMenu(0, ClientArea()->GetMDITabs()->mapToGlobal(tab.center()));
        QApplication::processEvents();
        // The menu opens below the strip, past the window's bottom edge: the
        // picture grows to hold it.
        const QImage tabMenu = PictureWithOpenMenus(this);
        if (!CUIFPopupMenu::GetOpenMenus().isEmpty())
            CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        MdiArea()->setActiveSubWindow(children.last());
        QApplication::processEvents();
        ok = tabMenu.save(QDir(dir).filePath(QStringLiteral("widget-gallery-mditabmenu-%1%2.png")
                                                 .arg(GalleryWindow::LookTag(look), suffix)),
                          "PNG") &&
             ok;
    }
    return ok;
}
