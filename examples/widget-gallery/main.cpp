// The widget gallery: the framework's controls in each of its looks, for a
// person to try with mouse and keyboard. See README.md.

#include "GalleryStrings.h"
#include "GalleryWindow.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/CleanUp.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WinXPVisualManager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <cstdio>
#include <cstring>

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
    parser.addOption(lang);
    parser.addOption(shots);
    parser.process(app);

    SetGalleryLanguage(parser.isSet(lang) ? parser.value(lang) : QLocale::system().name());
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    CUIFButton::EnableWinXPTheme(TRUE);

    int rc = 0;
    {
        GalleryWindow window;
        if (parser.isSet(shots)) {
            const QString dir = qEnvironmentVariable("QFU_SCREENSHOT_DIR");
            if (dir.isEmpty()) {
                std::fprintf(stderr, "widget_gallery: set QFU_SCREENSHOT_DIR to the folder for the pictures\n");
                rc = 2;
            } else if (!window.TakeScreenshots(dir)) {
                std::fprintf(stderr, "widget_gallery: could not write the pictures to %s\n", qPrintable(dir));
                rc = 1;
            }
        } else {
            window.show();
            rc = app.exec();
        }
    }
    CleanUpUILibrary();
    return rc;
}
