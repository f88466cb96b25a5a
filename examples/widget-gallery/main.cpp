// The widget gallery: the framework's controls in each of its looks, for a
// person to try with mouse and keyboard. See README.md.

#include "GalleryColours.h"
#include "GalleryCustomize.h"
#include "GalleryInput.h"
#include "GalleryDocking.h"
#include "GalleryFrame.h"
#include "GalleryMenus.h"
#include "GalleryPanes.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"
#include "GalleryToolbars.h"
#include "GalleryWindow.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/ThemeBase.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {
// At the size its contents ask for, as far as the screen allows (a new
// window is otherwise given two thirds of the screen and squeezes them);
// at the size kept from an earlier run when there is one.
void ShowFitted(QWidget& window)
{
    if (!GalleryWindow::HasStoredPlacement()) {
        QSize size = window.sizeHint();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size());
        window.resize(size);
    }
    window.show();
}

// The test mode a desktop test drives with real input: it tells where to
// click and what arrived on standard output.
int RunMenuTest(QApplication& app, GalleryWindow& window)
{
    window.move(0, 0);
    ShowFitted(window);
    window.activateWindow();
    QTimer poll;
    bool toldDrop = false, toldPopup = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!toldDrop && window.windowHandle() && window.windowHandle()->isExposed()) {
            const QPoint drop = window.Menus()->DropArrowCentre();
            std::printf("DROP %d %d\n", drop.x(), drop.y());
            std::fflush(stdout);
            toldDrop = true;
        }
        if (!toldPopup && CUIFPopupMenu::GetActiveMenu() && CUIFPopupMenu::GetActiveMenu()->isVisible()) {
            std::printf("POPUP\n");
            std::fflush(stdout);
            toldPopup = true;
        }
    });
    poll.start(20);
    window.Menus()->onCommand = [&app](UINT id) {
        std::printf("COMMAND %u\n", id);
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    };
    return app.exec();
}
} // namespace

int main(int argc, char** argv)
{
    bool screenshots = false;
    for (int i = 1; i < argc; ++i)
        screenshots |= std::strcmp(argv[i], "--screenshots") == 0;
    // Screenshots need no display.
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language of the texts: en or de."),
                                  QStringLiteral("language"));
    const QCommandLineOption shots(QStringLiteral("screenshots"),
                                   QStringLiteral("Write one picture per look to $QFU_SCREENSHOT_DIR and exit."));
    const QCommandLineOption menuTest(QStringLiteral("menu-test"),
                                      QStringLiteral("Show the window at the top-left, print the drop arrow's place, "
                                                     "\"POPUP\" when a menu opens and \"COMMAND <id>\" for the "
                                                     "first command chosen, then exit."));
    const QCommandLineOption tabsTest(QStringLiteral("tabs-test"),
                                      QStringLiteral("Show the window at the top-left, print where the tabs are "
                                                     "and \"MOVED <from> <to>\" when a tab is dragged, then exit."));
    const QCommandLineOption mdi(QStringLiteral("mdi"),
                                 QStringLiteral("Open the gallery as an MDI frame with two album windows."));
    parser.addOption(mdi);
    parser.addOption(lang);
    parser.addOption(shots);
    parser.addOption(menuTest);
    const QCommandLineOption dragTest(QStringLiteral("toolbar-drag-test"),
                                      QStringLiteral("Show the window at the top-left with its toolbars in customise "
                                                     "mode, print \"DRAG x1 y1 x2 y2\" (a button and the end of "
                                                     "the other bar) and \"MOVED <id> ...\" once it arrived, then exit."));
    parser.addOption(dragTest);
    parser.addOption(tabsTest);
    const QCommandLineOption dockTest(QStringLiteral("dock-test"),
                                      QStringLiteral("Show the window at the top-left, print where the options bar's "
                                                     "caption is, \"FLOATED x y\" once a drag floated it (with "
                                                     "its frame's \"CORNER x y\" and \"SIZE w h\"), \"RESIZED w h\" "
                                                     "after a drag of the frame's edge, and \"DOCKED\" once it docked "
                                                     "again, then exit."));
    parser.addOption(dockTest);
    const QCommandLineOption dockRowsTest(QStringLiteral("dock-rows-test"),
                                          QStringLiteral("Show the window at the top-left, print where the edge below "
                                                         "the album pages, the Side bars toolbar's gripper and a drop "
                                                         "point are, \"RESIZED h\" after an edge drag and \"ROW i\" "
                                                         "once the toolbar was dragged, then exit."));
    parser.addOption(dockRowsTest);
    const QCommandLineOption panesTest(QStringLiteral("panes-test"),
                                       QStringLiteral("Show the window at the top-left, print where an outlook page "
                                                      "button and a task are, \"PAGE <id>\" and \"TASK <command>\" "
                                                      "when they are clicked, then exit."));
    parser.addOption(panesTest);
    const QCommandLineOption tearOffTest(QStringLiteral("colour-tearoff-test"),
                                         QStringLiteral("Show the window at the top-left, print where the colour "
                                                        "button's arrow and its popup's tear-off caption are and "
                                                        "\"DOCKED <id> 0\" once a torn-off colour bar docked, then exit."));
    parser.addOption(tearOffTest);
    const QCommandLineOption outlookTest(QStringLiteral("outlook-test"),
                                         QStringLiteral("Show the window at the top-left, print where the active "
                                                        "outlook page button and the first page of the small toolbar "
                                                        "are, \"PAGE <id>\" and \"RENAMED <name>\" as they happen, "
                                                        "and exit once the small toolbar's page is active."));
    parser.addOption(outlookTest);
    const QCommandLineOption customizeTest(QStringLiteral("customize-test"),
                                           QStringLiteral("Run as a person would, with the gallery's settings (with "
                                                          "--mdi the MDI gallery's), at the top-left; answer \"WHERE <name>\" and \"STATE\" lines on "
                                                          "standard input until the window closes."));
    parser.addOption(customizeTest);
    parser.process(app);

    SetGalleryLanguage(parser.isSet(lang) ? parser.value(lang) : QLocale::system().name());
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    CUIFButton::EnableWinXPTheme(TRUE);
    // The Windows XP look draws its themed parts with the application's
    // style (the Style choice changes it), and menus are described to
    // assistive tools.
    CUIFThemeBase::SetThemeSource(CUIFThemeSource::ApplicationStyle);
    theGlobalState.accessibilitySupport = TRUE;

    int rc = 0;
    if (parser.isSet(mdi) && !parser.isSet(shots)) {
        {
            // The shortcuts, tools and context menu as in the other gallery.
            GalleryInput input;
            // The MDI tabs' setting and the bars are kept in a section of
            // their own, which the window's own load reads already; made
            // before the window, whose menus take their tear-off ids.
            GallerySettings settings(QStringLiteral("MDIWorkspace"));
            GalleryMdiWindow window;
            input.TakeShortcuts(window);
            settings.Restore(window);
            if (parser.isSet(customizeTest)) {
                rc = RunGalleryCustomizeTest(app, window);
            } else {
                window.show();
                rc = app.exec();
            }
        }
        CleanUpUILibrary();
        return rc;
    }
    {
        // Only a gallery a person uses keeps settings; the test modes start clean.
        const bool interactive = !parser.isSet(shots) && !parser.isSet(menuTest) && !parser.isSet(dragTest) &&
                                 !parser.isSet(tabsTest) && !parser.isSet(tearOffTest) &&
                                 !parser.isSet(dockRowsTest) && !parser.isSet(dockTest) &&
                                 !parser.isSet(panesTest) && !parser.isSet(outlookTest);
        GalleryInput input;
        std::unique_ptr<GallerySettings> settings = interactive ? std::make_unique<GallerySettings>() : nullptr;
        GalleryWindow window;
        input.TakeShortcuts(window, {window.Menus()->ShowMenu()});
        if (settings)
            settings->Restore(window);
        if (parser.isSet(shots)) {
            const QString dir = qEnvironmentVariable("QFU_SCREENSHOT_DIR");
            if (dir.isEmpty()) {
                std::fprintf(stderr, "widget_gallery: set QFU_SCREENSHOT_DIR to the folder for the pictures\n");
                rc = 2;
            } else {
                window.hide();
                GalleryMdiWindow mdiWindow;
                if (!window.TakeScreenshots(dir) || !mdiWindow.TakeScreenshots(dir)) {
                    std::fprintf(stderr, "widget_gallery: could not write the pictures to %s\n", qPrintable(dir));
                    rc = 1;
                }
            }
        } else if (parser.isSet(menuTest)) {
            rc = RunMenuTest(app, window);
        } else if (parser.isSet(dragTest)) {
            rc = RunToolbarDragTest(app, window);
        } else if (parser.isSet(dockTest)) {
            rc = RunGalleryDockTest(app, window, dynamic_cast<GalleryDockBars*>(window.CentralWidget()));
        } else if (parser.isSet(dockRowsTest)) {
            rc = RunGalleryDockRowsTest(app, window, dynamic_cast<GalleryDockBars*>(window.CentralWidget()));
        } else if (parser.isSet(panesTest)) {
            rc = RunGalleryPanesTest(app, window);
        } else if (parser.isSet(tearOffTest)) {
            rc = RunGalleryColourTearOffTest(app, window);
        } else if (parser.isSet(outlookTest)) {
            rc = RunGalleryOutlookTest(app, window);
        } else if (parser.isSet(customizeTest)) {
            rc = RunGalleryCustomizeTest(app, window);
        } else if (parser.isSet(tabsTest)) {
            rc = RunGalleryTabsTest(app, window, dynamic_cast<GalleryDockBars*>(window.CentralWidget()));
        } else {
            ShowFitted(window);
            rc = app.exec();
        }
    }
    CleanUpUILibrary();
    return rc;
}
