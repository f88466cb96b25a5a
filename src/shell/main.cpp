// The program: the application object runs start-up, the main window and the
// shutdown.
#include "platform/ui/DesktopIdentity.h"
#include "platform/ui/EmptyPasteGuard.h"
#include "shell/startup/MainApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Playback goes through GStreamer: it works with no sound card.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glennary Vivoduvevevo"));
    // The desktop matches the windows to the menu entry by this id.
    QApplication::setDesktopFileName(QString::fromLatin1(qfu::kDesktopId));
    QApplication::setWindowIcon(qfu::programIcon());
    qfu::InstallEmptyPasteGuard(&app);
    CMainApp mainApp;
    return mainApp.Run(QApplication::arguments());
}
