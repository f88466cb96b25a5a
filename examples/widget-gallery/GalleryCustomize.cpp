#include "GalleryCustomize.h"

#include "GalleryDockState.h"
#include "GalleryDrive.h"
#include "GalleryMenus.h"
#include "GalleryToolbars.h"
#include "GalleryWindow.h"

#include "platform/registry/RegistryStore.h"
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/customize/CustomizePageCommands.h"
#include "uiframework/customize/CustomizePageKeyboard.h"
#include "uiframework/customize/CustomizePageMenu.h"
#include "uiframework/customize/CustomizePageOptions.h"
#include "uiframework/customize/CustomizePageMouse.h"
#include "uiframework/customize/CustomizePageToolbars.h"
#include "uiframework/customize/CustomizePageTools.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/AccelText.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {
QString Tr(const char* en, const char* de)
{
    return QString::fromUtf8(GetUIFLanguage() == QLatin1String("de") ? de : en);
}
} // namespace

CUIFToolbarCustomize* OpenGalleryCustomize(CUIFFrameWnd& frame, const std::function<void(const QString&)>& report)
{
    if (CUIFToolbarCustomize* open = CUIFToolbarCustomize::Current()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* sheet = new CUIFToolbarCustomize(&frame, TRUE,
                                           UIFCUSTOMIZE_TEXT_LABELS | UIFCUSTOMIZE_MENU_ANIMATIONS | UIFCUSTOMIZE_MENU_SHADOWS
                                               | UIFCUSTOMIZE_LOOK_2000);
    QObject::connect(sheet, &CUIFToolbarCustomize::customizeModeChanged, &frame, [report](BOOL on) {
        if (report)
            report(on ? Tr("Customising: drag buttons on the bars, close the sheet to end",
                           "Anpassen: Schaltflächen auf den Leisten ziehen, Fenster schließen zum Beenden")
                      : Tr("Customising ended", "Anpassen beendet"));
    });
    if (!sheet->Create()) {
        delete sheet;
        return nullptr;
    }
    sheet->resize(sheet->sizeHint().expandedTo(QSize(420, 360)));
    return sheet;
}

QImage GalleryCustomizeScreenshot(CUIFFrameWnd& frame)
{
    CUIFToolbarCustomize* sheet = OpenGalleryCustomize(frame, nullptr);
    if (!sheet)
        return QImage();
    QApplication::processEvents();
    const QImage main = frame.grab().toImage();
    // Every page of the sheet, one below the other.
    QList<QImage> pages;
    for (int i = 0; i < sheet->Pages()->count(); ++i) {
        sheet->Pages()->setCurrentIndex(i);
        QApplication::processEvents();
        pages.append(sheet->grab().toImage());
    }
    sheet->OnClose();
    QApplication::processEvents();
    const int gap = 12;
    int width = 0, height = 0;
    for (const QImage& page : pages) {
        width = std::max(width, page.width());
        height += page.height() + gap;
    }
    QImage all(main.width() + gap + width + gap, std::max(main.height(), height) + 2 * gap, QImage::Format_RGB32);
    all.fill(QColor(90, 100, 110));
    QPainter p(&all);
    p.drawImage(QPoint(0, gap), main);
    int y = gap;
    for (const QImage& page : pages) {
        p.drawImage(QPoint(main.width() + gap, y), page);
        y += page.height() + gap;
    }
    return all;
}

namespace {
// User toolbars of the gallery take these ids.
constexpr UINT kFirstUserToolbar = 0xE900, kLastUserToolbar = 0xE90F;
// Menus torn off the menu bar become bars with these ids.
constexpr UINT kFirstTearOffId = 0xEA00, kLastTearOffId = 0xEA0F;
} // namespace

struct GallerySettings::Parts {
    qfu::RegistryStore store{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/glennary-widget-gallery")};
    CUIFWorkspace workspace;
    QString section;
};

GallerySettings::GallerySettings(const QString& section) : m_parts(std::make_unique<Parts>())
{
    m_parts->section = section;
    CUIFRegistry::SetStore(&m_parts->store);
    // Before the window builds its menu bar, whose tear-off menus take ids.
    m_parts->workspace.InitTearOffManager(kFirstTearOffId, kLastTearOffId);
    // A section of its own is the workspace's before the window loads
    // anything: reading the state that belongs to no frame from it makes it
    // the section of every later load and save, the window's own load too.
    if (!section.isEmpty())
        m_parts->workspace.LoadState(section);
}

GallerySettings::~GallerySettings()
{
    CUIFRegistry::SetStore(nullptr);
}

void GallerySettings::Restore(CUIFFrameWnd& frame)
{
    const QString& section = m_parts->section;
    frame.Core().SetUserToolbarRange(kFirstUserToolbar, kLastUserToolbar);
    // The look first: the stored Look 2000 option goes to the current look.
    if (auto* gallery = dynamic_cast<GalleryWindow*>(&frame); gallery && section.isEmpty())
        gallery->LoadLook();
    m_parts->workspace.LoadState(section, &frame.Core());
    if (auto* gallery = dynamic_cast<GalleryWindow*>(&frame); gallery && section.isEmpty())
        gallery->Toolbars()->LoadBarsState();
}

namespace {
// The global centre of a rectangle of a showing widget; nothing otherwise.
std::optional<QPoint> CentreOf(const QWidget* widget, QRect rect = QRect())
{
    if (!widget || !widget->isVisible())
        return std::nullopt;
    if (rect.isNull())
        rect = widget->rect();
    return widget->mapToGlobal(rect.center());
}

std::optional<QPoint> ListRow(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list ? list->item(row) : nullptr;
    return item ? CentreOf(list->viewport(), list->visualItemRect(item)) : std::nullopt;
}

std::optional<QPoint> SheetTab(QWidget* page)
{
    CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current();
    if (!sheet || !page)
        return std::nullopt;
    const int index = sheet->Pages()->indexOf(page);
    return index < 0 ? std::nullopt : CentreOf(sheet->Pages()->tabBar(), sheet->Pages()->tabBar()->tabRect(index));
}

CUIFToolBar* BarById(CUIFFrameWnd& frame, const QString& hexId)
{
    for (CUIFToolBar* bar : frame.GetControlBars())
        if (bar->GetBarId() == hexId.toUInt(nullptr, 16))
            return bar;
    return nullptr;
}

// "menu:<n>" (the menu bar's entry n), "item:<command>" (an item of the
// deepest open popup), "bar.end:<bar id in hex>" (the right end of a bar's
// last button before its chevron), the sheet's tabs ("tab:<page>") and the
// controls the restart test uses.
std::optional<QPoint> Where(CUIFFrameWnd& frame, const QString& name)
{
    const QString arg = name.section(u':', 1);
    if (name.startsWith(QLatin1String("bar.end:"))) {
        CUIFToolBar* bar = BarById(frame, arg);
        int last = bar ? bar->GetCount() - 1 : -1;
        if (last >= 0 && dynamic_cast<CCustomizeButton*>(bar->GetButton(last)))
            --last;
        if (last < 0)
            return std::nullopt;
        const QRect rect = bar->GetButton(last)->rect;
        return CentreOf(bar, QRect(rect.right() - 4, rect.top(), 3, rect.height()));
    }
    if (name.startsWith(QLatin1String("menu:"))) {
        CUIFMenuBar* bar = frame.GetMenuBar();
        CUIFToolbarButton* b = bar ? bar->GetButton(arg.toInt()) : nullptr;
        return b ? CentreOf(bar, b->rect) : std::nullopt;
    }
    if (name.startsWith(QLatin1String("menubar.item:"))) {
        CUIFMenuBar* bar = frame.GetMenuBar();
        const int index = bar ? bar->CommandToIndex(arg.toUInt(nullptr, 0)) : -1;
        return index < 0 ? std::nullopt : CentreOf(bar, bar->GetButton(index)->rect);
    }
    if (name == QLatin1String("frame.centre"))
        return CentreOf(frame.CentralWidget());
    if (const std::optional<QPoint> dock = GalleryDockWhere(frame, name))
        return dock;
    if (name.startsWith(QLatin1String("item:"))) {
        // Shown in Qt's terms is not yet on the X server's screen: a click
        // sent before the server has mapped the popup lands on the window
        // below, and closes the menu.
        CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
        if (!popup || !popup->IsAnimationDone() || !popup->windowHandle() || !popup->windowHandle()->isExposed())
            return std::nullopt;
        CUIFPopupMenuBar* bar = popup->GetMenuBar();
        const int index = bar->CommandToIndex(arg.toUInt(nullptr, 0));
        return index < 0 ? std::nullopt : CentreOf(bar, bar->GetButton(index)->rect);
    }
    CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current();
    // A question the sheet asks (a modal box over it), once it is on screen:
    // keys sent before it shows go to the sheet.
    if (name == QLatin1String("question")) {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal != sheet && modal->isVisible() && modal->windowHandle()
                           && modal->windowHandle()->isExposed() && modal->isActiveWindow();
        return shown ? std::optional(CentreOf(modal)) : std::nullopt;
    }
    if (!sheet)
        return std::nullopt;
    CUIFCustomizePage* commands = sheet->CommandsPage();
    CUIFToolbarsPage* bars = sheet->ToolbarsPage();
    CUIFKeyboardPage* keys = sheet->KeyboardPage();
    CUIFUserToolsPage* tools = sheet->ToolsPage();
    CUIFMenuPage* menus = sheet->MenuPage();
    if (name == QLatin1String("tab:commands"))
        return SheetTab(commands);
    if (name == QLatin1String("tab:toolbars"))
        return SheetTab(bars);
    if (name == QLatin1String("tab:keyboard"))
        return SheetTab(keys);
    if (name == QLatin1String("tab:tools"))
        return SheetTab(tools);
    if (name == QLatin1String("tab:menus"))
        return SheetTab(menus);
    if (name == QLatin1String("tab:options"))
        return SheetTab(sheet->OptionsPage());
    // A box across the page takes clicks on its mark and label only.
    if (name == QLatin1String("options.large") && sheet->OptionsPage())
        return CentreOf(sheet->OptionsPage()->LargeIcons(), QRect(0, 0, 16, sheet->OptionsPage()->LargeIcons()->height()));
    if (name == QLatin1String("options.look2000") && sheet->OptionsPage())
        return CentreOf(sheet->OptionsPage()->Look2000(), QRect(0, 0, 16, sheet->OptionsPage()->Look2000()->height()));
    if (name == QLatin1String("toolbars.reset") && bars)
        return CentreOf(bars->ResetButton());
    if (name == QLatin1String("tab:mouse"))
        return SheetTab(sheet->MousePage());
    if (name == QLatin1String("sheet.close"))
        return CentreOf(sheet->CloseButton());
    if (name.startsWith(QLatin1String("commands.category:")) && commands)
        return ListRow(commands->CategoriesList(), arg.toInt());
    if (name.startsWith(QLatin1String("commands.command:")) && commands)
        return ListRow(commands->CommandsList(), arg.toInt());
    if (name.startsWith(QLatin1String("toolbars.row:")) && bars)
        return ListRow(bars->List(), arg.toInt());
    if (name == QLatin1String("toolbars.labels") && bars)
        return CentreOf(bars->TextLabels());
    if (name.startsWith(QLatin1String("keyboard.command:")) && keys)
        return ListRow(keys->Commands(), arg.toInt());
    if (name == QLatin1String("keyboard.capture") && keys)
        return CentreOf(keys->Capture());
    if (name == QLatin1String("keyboard.assign") && keys)
        return CentreOf(keys->AssignButton());
    if (name == QLatin1String("tools.list") && tools)
        return CentreOf(tools->List()->Body()->viewport());
    if (name == QLatin1String("tools.command") && tools)
        return CentreOf(tools->Command());
    if (name == QLatin1String("tools.arguments") && tools)
        return CentreOf(tools->Arguments());
    if (name == QLatin1String("tools.argmacros") && tools)
        return CentreOf(tools->ArgumentsMacros());
    if (name == QLatin1String("menus.context") && menus)
        return CentreOf(menus->ContextMenus());
    if (name == QLatin1String("menus.animation") && menus)
        return CentreOf(menus->Animation());
    return std::nullopt;
}

// The sheet's controls, else the window's other areas (GalleryDrive.h).
std::optional<QPoint> WhereAnything(CUIFFrameWnd& frame, const QString& name)
{
    if (const std::optional<QPoint> at = Where(frame, name))
        return at;
    return GalleryDriveWhere(frame, name);
}

// What the sheet's pages change and the settings keep, one line each.
QStringList CustomizedState(CUIFFrameWnd& frame)
{
    QStringList lines;
    for (CUIFToolBar* bar : frame.GetControlBars()) {
        QStringList ids;
        for (int i = 0; i < bar->GetCount(); ++i)
            ids << QString::number(bar->GetButton(i)->nID, 16);
        lines << QStringLiteral("BAR %1 labels=%2 visible=%3 buttons=%4")
                     .arg(QString::number(bar->GetBarId(), 16))
                     .arg(bar->AreTextLabels() ? 1 : 0)
                     .arg(bar->isVisibleTo(&frame) ? 1 : 0)
                     .arg(ids.join(u','));
    }
    if (const CUIFKeyboardManager* keys = GetKeyboardManager())
        if (const UIFAccelTablePtr table = keys->Table(0)) {
            QStringList entries;
            for (const UIFAccel& a : *table)
                entries << QStringLiteral("%1=%2").arg(a.cmd).arg(CUIFAccelText(&a).Format());
            entries.sort();
            lines << QStringLiteral("KEYS ") + entries.join(u' ');
        }
    if (const CUIFUserToolsManager* tools = GetUserToolsManager())
        for (const CUIFUserTool* tool : tools->Tools())
            lines << QStringLiteral("TOOL %1|%2|%3|%4")
                         .arg(tool->name, tool->GetCommand(), tool->arguments, tool->initialDirectory);
    if (const CUIFContextMenuManager* menus = GetContextMenuManager()) {
        CUIFMenu context;
        if (menus->GetCustomizedMenu(kGalleryContextMenuId, context)) {
            QStringList ids;
            for (const CUIFMenuItem& item : context.items)
                ids << QString::number(item.id, 16);
            lines << QStringLiteral("CONTEXT ") + ids.join(u',');
        }
    }
    for (CUIFToolBar* bar : frame.GetControlBars()) {
        // What a reset gives the bar back, with each button's class.
        QStringList items;
        for (const CUIFToolbarButton* b : bar->GetResetItems())
            items << QStringLiteral("%1:%2").arg(QString::fromLatin1(b->GetRuntimeClass()->m_lpszClassName))
                         .arg(QString::number(b->nID, 16));
        if (!items.isEmpty())
            lines << QStringLiteral("RESET %1 %2").arg(QString::number(bar->GetBarId(), 16), items.join(u','));
    }
    const CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    lines << QStringLiteral("OPTIONS look=%1 large=%2 look2000=%3")
                 .arg(QString::fromLatin1(look ? look->GetRuntimeClass()->m_lpszClassName : "none"))
                 .arg(GetToolbarOptions().largeIcons ? 1 : 0)
                 .arg(look && look->look2000 ? 1 : 0);
    // What the open sheet's Mouse page lists, as a person reads it.
    if (const CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current(); sheet && sheet->MousePage()) {
        QStringList names;
        for (int i = 0; i < sheet->MousePage()->Commands()->count(); ++i)
            names << sheet->MousePage()->Commands()->item(i)->text();
        lines << QStringLiteral("MOUSECOMMANDS ") + names.join(u'|');
    }
    lines << QStringLiteral("ANIMATION %1").arg(GetToolbarOptions().menuAnimation);
    lines << QStringLiteral("SHADOWS %1").arg(GetToolbarOptions().menuShadows ? 1 : 0);
    lines << GalleryDockState(frame);
    return lines;
}

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

int RunGalleryCustomizeTest(QApplication& app, CUIFFrameWnd& frame)
{
    frame.move(0, 0);
    frame.show();
    frame.activateWindow();
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &frame, [&] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false); // the test closed its end
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith(QLatin1String("WHERE "))) {
                const QString name = line.mid(6);
                const std::optional<QPoint> at = WhereAnything(frame, name);
                Say(at ? QStringLiteral("AT %1 %2 %3").arg(name).arg(at->x()).arg(at->y())
                       : QStringLiteral("AT %1 -").arg(name));
            } else if (line == QLatin1String("DRAGGING")) {
                // A command of the sheet or a bar's button is being dragged,
                // or a bar by its gripper or floating frame's caption.
                const QWidgetList widgets = QApplication::allWidgets();
                const bool dragging = GalleryDockDragging(frame) ||
                                      std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) {
                                          return w->findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
                                      });
                Say(QStringLiteral("DRAGGING %1").arg(dragging ? 1 : 0));
            } else if (line.startsWith(QLatin1String("DROP "))) {
                // Where a drag over the bar would drop (-1: nowhere).
                const QString id = line.mid(5);
                const CUIFToolBar* bar = BarById(frame, id);
                Say(QStringLiteral("DROP %1 %2").arg(id).arg(bar ? bar->GetDropIndex() : -1));
            } else if (line == QLatin1String("POPUPPIXELS")) {
                Say(QStringLiteral("POPUPPIXELS ") + GalleryPopupPixels());
            } else if (line == QLatin1String("ACTIVE")) {
                // Whether keys typed now reach the gallery: after a sheet
                // closes, the window manager gives the focus back in its
                // own time.
                Say(QStringLiteral("ACTIVE %1").arg(frame.isActiveWindow() ? 1 : 0));
            } else if (line == QLatin1String("FOCUS")) {
                // Where the keys typed now go: the focus widget's global
                // rectangle, once its window has the X focus ("-" before).
                const QWidget* focus = QApplication::focusWidget();
                const bool typing = focus && focus->isActiveWindow() && focus->window()->windowHandle()
                                    && focus->window()->windowHandle()->isExposed();
                const QRect rect = typing ? QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()) : QRect();
                Say(typing ? QStringLiteral("FOCUS %1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                           : QStringLiteral("FOCUS -"));
            } else if (line == QLatin1String("STATUS")) {
                Say(QStringLiteral("STATUS ") + GalleryStatusLine(frame));
            } else if (line == QLatin1String("STATE")) {
                for (const QString& state : CustomizedState(frame) + GalleryDriveState(frame))
                    Say(QStringLiteral("STATE ") + state);
                Say(QStringLiteral("STATE end"));
            }
        }
    });
    // Ready once the window shows.
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, &frame, [&] {
        if (!frame.windowHandle() || !frame.windowHandle()->isExposed())
            return;
        ready.stop();
        Say(QStringLiteral("CUSTOMIZE ready"));
    });
    ready.start(20);
    return app.exec();
}
