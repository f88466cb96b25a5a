#include "GalleryDocking.h"

#include "GalleryTabs.h"

#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

void Say(const char* what, QPoint at)
{
    std::printf("%s %d %d\n", what, at.x(), at.y());
    std::fflush(stdout);
}

} // namespace

int RunGalleryDockTest(QApplication& app, QWidget& window, GalleryDockBars* bars)
{
    if (!bars)
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    CUIFSizingControlBar* bar = bars->OptionsBar();
    QTimer poll;
    bool told = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (told || !window.windowHandle() || !window.windowHandle()->isExposed() || bar->GetCaptionRect().isEmpty())
            return;
        Say("BAR", bar->mapToGlobal(bar->GetCaptionRect().center() - QPoint(bar->GetCaptionRect().width() / 4, 0)));
        told = true;
    });
    poll.start(20);
    CUIFDockBar* dock = bars->Dock();
    QObject::connect(dock, &CUIFDockBar::arrangementChanged, &app, [&] {
        auto* frame = qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget());
        if (!frame) {
            std::printf("DOCKED\n");
            std::fflush(stdout);
            QTimer::singleShot(0, &app, [&app] { app.exit(0); });
            return;
        }
        QObject::connect(frame, &CUIFMiniDockFrameWnd::dragEnded, &app, [frame](QPoint) {
            Say("FLOATED", frame->mapToGlobal(CUIFMiniDockFrameWnd::CaptionRectFor(frame->rect()).center() -
                                              QPoint(20, 0)));
        });
    });
    return app.exec();
}
