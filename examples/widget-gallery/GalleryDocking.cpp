#include "GalleryDocking.h"

#include "GallerySections.h"
#include "GalleryTabs.h"

#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

void Say(const char* what, QPoint at)
{
    std::printf("%s %d %d\n", what, at.x(), at.y());
    std::fflush(stdout);
}

} // namespace

QImage GalleryMiniFramesPicture(GalleryDockBars* bars)
{
    if (!bars)
        return {};
    // A bar holding the gallery's sample pictures.
    auto makeBar = [](const QString& title, UINT id, int rollState, BOOL rolled) {
        auto* bar = new CUIFSizingControlBar;
        bar->Create(title, nullptr, QSize(180, 90), TRUE, id);
        auto* content = new QLabel;
        QImage picture(4 * 36, 36, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        const SampleImage kinds[] = {SampleImage::Star, SampleImage::Circle, SampleImage::Square, SampleImage::Triangle};
        for (int i = 0; i < 4; ++i)
            p.drawImage(QRect(i * 36 + 2, 2, 32, 32), MakeSampleImage(kinds[i]));
        p.end();
        content->setPixmap(QPixmap::fromImage(picture));
        content->setAlignment(Qt::AlignCenter);
        bar->SetContent(content);
        bar->rollState = rollState;
        bar->rolled = rolled;
        return bar;
    };
    CUIFMiniDockFrameWnd open;
    open.SetBar(makeBar(bars->TabBar()->windowTitle(), 0xE8F0, 3, FALSE));
    CUIFMiniDockFrameWnd rolled;
    rolled.SetBar(makeBar(bars->OptionsBar()->windowTitle(), 0xE8F1, 4, TRUE));
    const QImage a = open.grab().toImage();
    const QImage b = rolled.grab().toImage();
    const int gap = 12;
    QImage both(a.width() + gap + b.width(), std::max(a.height(), b.height()), QImage::Format_RGB32);
    both.fill(QColor(90, 100, 110));
    QPainter p(&both);
    p.drawImage(QPoint(0, 0), a);
    p.drawImage(QPoint(a.width() + gap, 0), b);
    return both;
}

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
            // The frame's bottom-right corner and size, for a drag that resizes it.
            Say("CORNER", frame->mapToGlobal(QPoint(frame->width() - 2, frame->height() - 2)));
            Say("SIZE", QPoint(frame->width(), frame->height()));
        });
        QObject::connect(frame, &CUIFMiniDockFrameWnd::resized, &app,
                         [frame] { Say("RESIZED", QPoint(frame->width(), frame->height())); });
    });
    return app.exec();
}
