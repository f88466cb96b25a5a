// The disc-menu encode: a two-page menu (7 albums on the default template,
// six album buttons a page) with 30 seconds of music, PAL 4:3, every page
// drawn, encoded with its music and given its buttons' subpicture, as the
// DVD run's menu stage does. Target: under 2 s wall on 8 cores.
//
//   menu_encode_bench [--runs N]
//
// Prints "menu_encode_2pages_30s <seconds> s" (the best of N runs, 3 by
// default) and the frames per page.

#include "authoring/menu/engine/MenuEncoder.h"
#include "authoring/menu/engine/MenuTemplate.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/process/ToolRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLatin1(argv[i]) == QLatin1String("--runs"))
            runs = qMax(1, QString::fromLatin1(argv[i + 1]).toInt());

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/qfu-menu-bench";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    // 30 s of music (a chord, stereo).
    const QString music = dir + "/music.wav";
    qfu::ToolCommand sox;
    sox.program = "sox";
    sox.arguments = {"-n", "-r", "48000", "-c", "2", music, "synth", "30", "sine", "220", "sine", "330", "vol", "0.3"};
    if (!qfu::RunTool(sox).succeeded()) {
        std::fprintf(stderr, "sox could not make the music\n");
        return 1;
    }

    CDVDProject project;
    project.NewProject();
    _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    o->bPAL = 1;
    o->nCorrection = 1;
    o->bFixedMenuDuration = 0;
    project.GetDiscMenuBackgroundMusic() << music;
    for (int i = 0; i < 7; ++i) {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 50, 160, 200));
        QPainter(&photo).fillRect(400, 300, 500, 400, Qt::white);
        const QString path = dir + QStringLiteral("/photo%1.jpg").arg(i);
        photo.save(path, "JPG", 90);
        CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
        album->Set_strAlbumName(QStringLiteral("Album %1").arg(i + 1));
        album->AddDVDImage(new CDVDImage(album, path));
        project.AddAlbum(album);
    }

    MenuEncodeParams params;
    QString why;
    if (!discmenu::LoadMenuTemplate(qfu::contentDir() + "/template/19basic.xml", QString(), &params.menuTemplate,
                                    &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    params.project = &project;
    params.format.pal = true;
    params.format.width = 720;
    params.format.height = 576;
    params.format.aspectCode = 2;
    double best = 1e9;
    int frames = 0;
    for (int r = 0; r < runs; ++r) {
        params.workFolder = dir + QStringLiteral("/run%1").arg(r);
        QElapsedTimer t;
        t.start();
        const MenuEncodeResult result = CMenuEncoder::EncodeAllPages(params);
        const double s = t.elapsed() / 1000.0;
        if (!result.ok || result.pages.size() != 2) {
            std::fprintf(stderr, "menu encode failed: %s\n", qPrintable(result.failure));
            return 1;
        }
        frames = result.framesPerPage;
        best = qMin(best, s);
    }
    std::printf("menu_encode_2pages_30s %.2f s\n", best);
    std::printf("menu_frames_per_page %d frames\n", frames);
    QDir(dir).removeRecursively();
    return 0;
}
