#include "GalleryPanes.h"

#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryTabs.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarToolBar.h"
#include "uiframework/panes/TasksPane.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include <algorithm>

namespace {

// The sizing bars holding the panes.
enum : unsigned { kOutlookBarId = 0xE822, kTasksBarId = 0xE823 };
enum : unsigned { kNewAlbum = 40301, kOpenAlbum, kBurn, kWeb, kAddPhotos, kSlideshow, kSettingsPage, kMusic };

enum Text {
    Albums, Discs, Notes, NewAlbum, OpenAlbum, Burn, WebAlbum, Export, Print, Share, Backup,
    AlbumTasks, AddPhotos, Slideshow, Details, DetailsText, Search, MoreSettings, Settings, Music, Clicked, Page,
    NotesText, Shortcuts, Tasks, RecentAlbums, RecentAlbum, Web, Renamed, AddPhotosPrompt, SlideshowPrompt,
    MoreSettingsPrompt, MusicPrompt, OpenAlbumPrompt
};
const char* const kTexts[][2] = {
    {"Albums", "Alben"},
    {"Discs", "Datenträger"},
    {"Notes", "Notizen"},
    {"New album", "Neues Album"},
    {"Open album", "Album öffnen"},
    {"Burn disc", "Disc brennen"},
    {"Web album", "Web-Album"},
    {"Export", "Exportieren"},
    {"Print", "Drucken"},
    {"Share", "Teilen"},
    {"Backup", "Sicherung"},
    {"Album tasks", "Albumaufgaben"},
    {"Add photos", "Fotos hinzufügen"},
    {"Play slideshow", "Diashow abspielen"},
    {"Details", "Details"},
    {"Twelve photos, three minutes of music.", "Zwölf Fotos, drei Minuten Musik."},
    {"Search", "Suchen"},
    {"More settings", "Weitere Einstellungen"},
    {"Settings", "Einstellungen"},
    {"Choose music", "Musik wählen"},
    {"Clicked: %1", "Geklickt: %1"},
    {"Page: %1", "Seite: %1"},
    {"Notes of the album", "Notizen zum Album"},
    {"Shortcuts", "Verknüpfungen"},
    {"Tasks", "Aufgaben"},
    {"Recent albums", "Zuletzt geöffnete Alben"},
    {"Album %1", "Album %1"},
    {"Web", "Web"},
    {"Page renamed: %1", "Seite umbenannt: %1"},
    {"Adds photos to the album", "Fügt dem Album Fotos hinzu"},
    {"Plays the album as a slideshow", "Spielt das Album als Diashow ab"},
    {"Shows the settings page", "Zeigt die Seite mit den Einstellungen"},
    {"Chooses the album's music", "Wählt die Musik des Albums"},
    {"Opens the album", "Öffnet das Album"},
};

QString Translated(int id)
{
    return QString::fromUtf8(kTexts[id][GetGalleryLanguage() == QLatin1String("de") ? 1 : 0]);
}

// The status bar's prompt of a task's command (empty for other commands).
QString TaskPrompt(UINT id)
{
    switch (id) {
    case kAddPhotos:
        return Translated(AddPhotosPrompt);
    case kSlideshow:
        return Translated(SlideshowPrompt);
    case kSettingsPage:
        return Translated(MoreSettingsPrompt);
    case kMusic:
        return Translated(MusicPrompt);
    case kOpenAlbum:
        return Translated(OpenAlbumPrompt);
    default:
        return {};
    }
}

// A 32 x 32 shortcut image: a sample image drawn twice as large.
QImage Large(SampleImage kind)
{
    return MakeSampleImage(kind).scaled(32, 32);
}

// The outlook bar's background: a light wash from top to bottom.
QImage OutlookBackground()
{
    QImage image(64, 256, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient wash(0, 0, 0, image.height());
    wash.setColorAt(0, QColor(236, 242, 250));
    wash.setColorAt(1, QColor(196, 212, 236));
    p.fillRect(image.rect(), wash);
    return image;
}

} // namespace

GalleryPanes::GalleryPanes(GalleryDockBars& docks, std::function<void(const QString&)> report)
    : QObject(&docks)
    , m_report(std::move(report))
{
    m_outlook = new CUIFOutlookBar;
    m_outlook->setObjectName(QStringLiteral("galleryOutlookBar"));
    m_outlook->Images().SetTransparentColor(RGB(192, 192, 192)); // the sample images' key
    const int albums = m_outlook->AddPage(Translated(Albums), nullptr, MakeSampleImage(SampleImage::Page));
    const int discs = m_outlook->AddPage(Translated(Discs), nullptr, MakeSampleImage(SampleImage::Circle));
    auto* notes = new QLineEdit(Translated(NotesText));
    m_outlook->AddPage(Translated(Notes), notes, MakeSampleImage(SampleImage::Square));
    const int web = m_outlook->AddPage(Translated(Web), nullptr, MakeSampleImage(SampleImage::Star));
    m_outlook->AddButton(albums, kNewAlbum, Translated(NewAlbum), Large(SampleImage::Page));
    m_outlook->AddButton(albums, kOpenAlbum, Translated(OpenAlbum), Large(SampleImage::Star));
    m_outlook->AddButton(albums, kWeb, Translated(WebAlbum), Large(SampleImage::Circle));
    m_outlook->AddButton(albums, kWeb, Translated(Export), Large(SampleImage::Square));
    m_outlook->AddButton(albums, kWeb, Translated(Print), Large(SampleImage::Triangle));
    m_outlook->AddButton(discs, kBurn, Translated(Burn), Large(SampleImage::Gear));
    m_outlook->AddButton(discs, kBurn, Translated(Backup), Large(SampleImage::Square));
    m_outlook->AddButton(web, kWeb, Translated(Share), Large(SampleImage::Star));
    // Three page buttons; the web page is on the small toolbar below them
    // (its chevron or the splitter above the lower page buttons show more).
    m_outlook->EnablePageToolBar(TRUE);
    m_outlook->SetVisiblePageButtons(3);
    m_outlook->SetBackgroundBitmap(OutlookBackground());
    // A gallery with settings keeps the shortcuts and page names.
    if (CUIFWorkspace* workspace = GetActiveWorkspace()) {
        m_outlook->LoadState(workspace->GetRegSectionPath());
        connect(qApp, &QCoreApplication::aboutToQuit, m_outlook, [this] {
            if (CUIFWorkspace* ws = GetActiveWorkspace())
                m_outlook->SaveState(ws->GetRegSectionPath());
        });
    }
    connect(m_outlook, &CUIFOutlookBar::pageRenamed, this,
            [this](int, const QString& name) { m_report(Translated(Renamed).arg(name)); });
    m_outlook->commandSink = [this](UINT command) {
        for (int i = 0; i < m_outlook->GetShortcutCount(); ++i)
            if (m_outlook->GetShortcut(i)->nID == command) {
                m_report(Translated(Clicked).arg(m_outlook->GetShortcut(i)->strText));
                return;
            }
    };
    connect(m_outlook, &CUIFOutlookBar::activePageChanged, this, [this](int id) {
        if (CUIFOutlookBarPage* page = m_outlook->FindPage(id))
            m_report(Translated(Page).arg(page->name));
    });
    // The sizing bar's edge sizes the outlook bar; it has no splitter of its own.
    auto* outlookBar = new CUIFSizingControlBar;
    outlookBar->Create(Translated(Shortcuts), nullptr, QSize(160, 300), TRUE, kOutlookBarId);
    outlookBar->SetMinSize(QSize(70, 120));
    outlookBar->SetContent(m_outlook);
    docks.DockAtSide(outlookBar, false);

    m_tasks = new CUIFTasksPane;
    m_tasks->setObjectName(QStringLiteral("galleryTasksPane"));
    QImage strip(64, 16, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        const SampleImage kinds[] = {SampleImage::Page, SampleImage::Star, SampleImage::Gear, SampleImage::Circle};
        for (int i = 0; i < 4; ++i)
            p.drawImage(i * 16, 0, MakeSampleIcon(kinds[i])); // no grey box around the picture
    }
    m_tasks->SetImages(strip, 16);
    const int settings = m_tasks->AddPage(Translated(Settings));
    const int album = m_tasks->AddGroup(0, Translated(AlbumTasks), FALSE, TRUE);
    m_tasks->AddTask(album, Translated(AddPhotos), 0, kAddPhotos);
    m_tasks->AddTask(album, Translated(Slideshow), 1, kSlideshow);
    m_tasks->AddTask(album, Translated(MoreSettings), 2, kSettingsPage);
    const int search = m_tasks->AddGroup(0, Translated(Search));
    m_tasks->AddWindow(search, new QLineEdit, 24);
    const int details = m_tasks->AddGroup(0, Translated(Details));
    m_tasks->AddLabel(details, Translated(DetailsText));
    const int music = m_tasks->AddGroup(settings, Translated(Settings));
    m_tasks->AddTask(music, Translated(Music), 3, kMusic);
    // A page taller than the pane (reached through the page button's list):
    // resting on the bands at its top and bottom scrolls it.
    m_tasks->scrollAreas = TRUE;
    const int recent = m_tasks->AddGroup(m_tasks->AddPage(Translated(RecentAlbums)), Translated(RecentAlbums));
    for (int i = 1; i <= 16; ++i)
        m_tasks->AddTask(recent, Translated(RecentAlbum).arg(i), 1, kOpenAlbum);
    connect(m_tasks, &CUIFTasksPane::taskClicked, this, [this, settings](int group, int task, UINT command, DWORD) {
        if (command == kSettingsPage)
            m_tasks->SetActivePage(settings);
        m_report(Translated(Clicked).arg(m_tasks->GetGroup(group)->tasks[size_t(task)]->name));
    });
    connect(m_tasks, &CUIFTasksPane::pageActivated, this,
            [this](int page) { m_report(Translated(Page).arg(m_tasks->PageName(page))); });
    auto* tasksBar = new CUIFSizingControlBar;
    tasksBar->Create(Translated(Tasks), nullptr, QSize(230, 300), TRUE, kTasksBarId);
    tasksBar->SetMinSize(QSize(140, 120));
    tasksBar->SetContent(m_tasks);
    docks.DockAtSide(tasksBar, true);
    // The frame's prompts learn the tasks' commands once the pane is in it.
    m_tasks->installEventFilter(this);
}

bool GalleryPanes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tasks && event->type() == QEvent::Show) {
        if (auto* frame = qobject_cast<CUIFFrameWnd*>(m_tasks->window())) {
            m_tasks->removeEventFilter(this);
            frame->commandPrompt = [previous = frame->commandPrompt](UINT id) {
                const QString prompt = TaskPrompt(id);
                return !prompt.isEmpty() || !previous ? prompt : previous(id);
            };
        }
    }
    return QObject::eventFilter(watched, event);
}

int RunGalleryPanesTest(QApplication& app, QWidget& window)
{
    auto* outlook = window.findChild<CUIFOutlookBar*>(QStringLiteral("galleryOutlookBar"));
    auto* tasks = window.findChild<CUIFTasksPane*>(QStringLiteral("galleryTasksPane"));
    if (!outlook || !tasks || outlook->Pages().size() < 2)
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    QTimer poll;
    bool told = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (told || !window.windowHandle() || !window.windowHandle()->isExposed() || !tasks->isVisible())
            return;
        CUIFOutlookBarPageButton* page = outlook->Pages()[1]->button;
        CUIFTasksGroup* group = tasks->GetGroup(0);
        if (!group || group->tasks.empty() || group->tasks[0]->rect.isEmpty())
            return;
        const QPoint a = page->mapToGlobal(page->rect().center());
        const QPoint b = tasks->mapToGlobal(group->tasks[0]->rect.center());
        std::printf("PANES %d %d %d %d\n", a.x(), a.y(), b.x(), b.y());
        std::fflush(stdout);
        told = true;
    });
    poll.start(20);
    QObject::connect(outlook, &CUIFOutlookBar::activePageChanged, &app, [](int id) {
        std::printf("PAGE %d\n", id);
        std::fflush(stdout);
    });
    QObject::connect(tasks, &CUIFTasksPane::taskClicked, &app, [&app](int, int, UINT command, DWORD) {
        std::printf("TASK %u\n", command);
        std::fflush(stdout);
        QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    return app.exec();
}

int RunGalleryOutlookTest(QApplication& app, QWidget& window)
{
    auto* outlook = window.findChild<CUIFOutlookBar*>(QStringLiteral("galleryOutlookBar"));
    if (!outlook || outlook->Pages().size() < 4 || !outlook->GetSmallToolBar())
        return 2;
    window.move(0, 0);
    window.show();
    window.activateWindow();
    const int smallPage = outlook->Pages()[3]->id;
    QTimer poll;
    bool told = false;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        CUIFOutlookBarToolBar* small = outlook->GetSmallToolBar();
        const int index = small->CommandToIndex(kOutlookFirstPageCommand + 3);
        if (told || !window.windowHandle() || !window.windowHandle()->isExposed() || !outlook->isVisible() ||
            index < 0 || small->GetButton(index)->rect.isEmpty())
            return;
        CUIFOutlookBarPageButton* page = outlook->Pages()[0]->button;
        const QPoint a = page->mapToGlobal(page->rect().center());
        const QPoint b = small->mapToGlobal(small->GetButton(index)->rect.center());
        std::printf("OUTLOOK %d %d %d %d\n", a.x(), a.y(), b.x(), b.y());
        std::fflush(stdout);
        told = true;
    });
    poll.start(20);
    QObject::connect(outlook, &CUIFOutlookBar::pageRenamed, &app, [](int, const QString& name) {
        std::printf("RENAMED %s\n", name.toUtf8().constData());
        std::fflush(stdout);
    });
    QObject::connect(outlook, &CUIFOutlookBar::activePageChanged, &app, [&app, smallPage](int id) {
        std::printf("PAGE %d\n", id);
        std::fflush(stdout);
        if (id == smallPage)
            QTimer::singleShot(0, &app, [&app] { app.exit(0); });
    });
    return app.exec();
}
