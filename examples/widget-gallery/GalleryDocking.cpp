#include "GalleryDocking.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"

#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/bars/ToolBar.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

enum class DockText { Title, Expand, Options, Expanded, Restored, OptionsShown, OptionsHidden, NoRow };

// In the order of DockText.
const struct {
    const char* en;
    const char* de;
} kDockTexts[] = {
    {"Side bars", "Seitenleisten"},
    {"Expand or restore the album pages", "Albumseiten erweitern oder wiederherstellen"},
    {"Show or hide the tab options", "Registeroptionen zeigen oder ausblenden"},
    {"Album pages expanded", "Albumseiten erweitert"},
    {"Album pages restored", "Albumseiten wiederhergestellt"},
    {"Tab options shown", "Registeroptionen gezeigt"},
    {"Tab options hidden", "Registeroptionen ausgeblendet"},
    {"The album pages have their column to themselves", "Die Albumseiten sind allein in ihrer Spalte"},
};

QString DockString(DockText id)
{
    const auto& t = kDockTexts[int(id)];
    return QString::fromUtf8(GetGalleryLanguage() == QLatin1String("de") ? t.de : t.en);
}

constexpr UINT kDockToolbarId = 0xE830;
constexpr UINT kExpandPagesCommand = 40130;
constexpr UINT kToggleOptionsCommand = 40131;

void Say(const char* what, QPoint at)
{
    std::printf("%s %d %d\n", what, at.x(), at.y());
    std::fflush(stdout);
}

} // namespace

void AddGalleryDockToolbar(GalleryDockBars& bars, std::function<void(const QString&)> report)
{
    auto* toolbar = new CUIFToolBar(nullptr, kDockToolbarId);
    toolbar->setWindowTitle(DockString(DockText::Title));
    // The shared strip's page and gear pictures.
    toolbar->InsertButton(new CUIFToolbarButton(kExpandPagesCommand, 0, DockString(DockText::Expand)));
    toolbar->InsertButton(new CUIFToolbarButton(kToggleOptionsCommand, 1, DockString(DockText::Options)));
    GalleryDockBars* owner = &bars;
    toolbar->commandSink = [owner, report = std::move(report)](UINT command) {
        CUIFSizingControlBar* pages = owner->TabBar();
        CUIFDialogBar* options = owner->OptionsBar();
        if (command == kExpandPagesCommand) {
            if (!pages->dockBar || pages->singleInRow) {
                report(DockString(DockText::NoRow));
                return;
            }
            pages->dockBar->ToggleExpand(pages);
            report(DockString(pages->expanded ? DockText::Expanded : DockText::Restored));
        } else if (command == kToggleOptionsCommand) {
            // A floating bar shows and hides with its frame.
            QWidget* shown = qobject_cast<CUIFMiniDockFrameWnd*>(options->parentWidget()) ? options->parentWidget()
                                                                                           : options;
            const bool show = shown->isHidden();
            (options->dockBar ? options->dockBar : owner->Dock())->ShowControlBar(options, show);
            report(DockString(show ? DockText::OptionsShown : DockText::OptionsHidden));
        }
    };
    // At the end of the left side's column, under the sizing bars there.
    bars.Dock()->DockControlBar(static_cast<QWidget*>(toolbar), bars.Dock()->BarRows().isEmpty() ? -1 : 0);
}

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
            // Where it docked: its row and the number of rows.
            int row = -1;
            for (int r = 0; r < dock->BarRows().size(); ++r)
                if (dock->BarRows()[r].contains(bar))
                    row = r;
            std::printf("PLACE %d %d\n", row, int(dock->BarRows().size()));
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
        // A drag given up (Escape): where the frame's caption is again.
        QObject::connect(frame, &CUIFMiniDockFrameWnd::dragCancelled, &app, [frame] {
            Say("CANCELLED", frame->mapToGlobal(CUIFMiniDockFrameWnd::CaptionRectFor(frame->rect()).center() -
                                                QPoint(20, 0)));
        });
    });
    return app.exec();
}

int RunGalleryDockRowsTest(QApplication& app, QWidget& window, GalleryDockBars* bars)
{
    if (!bars)
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    CUIFDockBar* dock = bars->Dock();
    CUIFSizingControlBar* pages = bars->TabBar();
    CUIFSizingControlBar* options = bars->OptionsBar();
    QWidget* toolbar = nullptr;
    for (QWidget* bar : dock->BarRows().value(0))
        if (qobject_cast<CUIFToolBar*>(bar))
            toolbar = bar;
    if (!toolbar)
        return 2;
    QTimer poll;
    bool told = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (told || !window.windowHandle() || !window.windowHandle()->isExposed() ||
            dock->GripperRect(toolbar).isEmpty())
            return;
        const QPoint edge = pages->mapToGlobal(pages->GetEdgeRect(HTBOTTOM, pages->rect()).center());
        std::printf("EDGE %d %d %d\n", edge.x(), edge.y(), pages->sizeVert.height());
        Say("GRIP", dock->mapToGlobal(dock->GripperRect(toolbar).center()));
        Say("DROP", options->mapToGlobal(QPoint(options->width() / 2, options->height() / 4)));
        told = true;
    });
    poll.start(20);
    QObject::connect(pages, &CUIFSizingControlBar::sizeChanged, &app, [pages] {
        std::printf("RESIZED %d\n", pages->sizeVert.height());
        std::fflush(stdout);
    });
    QObject::connect(dock, &CUIFDockBar::arrangementChanged, &app, [&app, dock, toolbar] {
        std::printf("ROW %d\n", int(dock->BarRows().value(0).indexOf(toolbar)));
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    return app.exec();
}
