// The reference web album: the 20 photos of 3000 x 2000 of the reference
// workload made into a web album of 800 px slides and 160 px thumbnails with
// the shipped "Light" template (pictures, index pages, one page per photo),
// as the web album run makes it; then 100 photos (the 20 five times over) to
// show that the time grows with the photos and nothing else.
//
//   build/bin/webalbum_bench [--photos N]
//
// Prints "name value unit" lines: the wall time of each album (target: 20
// photos within 0.5 s on 8 cores, raised from 1 s), the time per photo, and
// the pictures
// made per second.

#include "ReferenceWorkload.h"

#include "authoring/webalbum/WebAlbumGenerator.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double makeAlbum(const QStringList& photos, const QString& out)
{
    CDVDProject project;
    auto* album = new CDVDAlbumImage(&project);
    album->Set_strAlbumName(QStringLiteral("Reference"));
    for (const QString& p : photos)
        album->AddDVDImage(new CDVDImage(album, p));
    project.AddAlbum(album);

    CWebAlbumTemplates catalogue;
    catalogue.LoadTemplates();
    for (int i = 0; i < catalogue.GetStyleCount(); ++i)
        if (catalogue.GetStyleDisplayName(i).startsWith(QLatin1String("Light")))
            catalogue.SelectStyle(i);
    WEBALBUMSETTINGS s;
    catalogue.GetSettings(s);
    s.album = album;
    s.outputFolder = out;
    s.title = QStringLiteral("Reference");
    s.slideWidth = 800;
    s.slideHeight = 800;
    s.thumbWidth = 160;
    s.thumbHeight = 160;

    QElapsedTimer t;
    t.start();
    WebAlbumReport report;
    const int rc = catalogue.Generate(s, &report) ? 0 : 1;
    const double seconds = t.nsecsElapsed() / 1e9;
    if (rc != 0 || report.published != photos.size()) {
        std::fprintf(stderr, "the web album failed: %s\n", qUtf8Printable(report.problem));
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int extra = 100;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--photos")
            extra = QByteArray(argv[i + 1]).toInt();
    const QStringList reference = workload::MakePhotos(20, 3000, 2000);
    if (reference.size() != 20)
        return 1;
    QTemporaryDir tmp;
    // One warm-up album so the page cache holds the photos, as after a
    // user's first look at them.
    makeAlbum(reference.mid(0, 2), tmp.path() + "/warm");

    const double t20 = makeAlbum(reference, tmp.path() + "/a20");
    if (t20 < 0)
        return 1;
    std::printf("webalbum_20_photos_6mp %.2f s\n", t20);
    std::printf("webalbum_per_photo_20 %.1f ms\n", t20 * 1000 / 20);

    QStringList many;
    while (many.size() < extra)
        many << reference[many.size() % reference.size()];
    const double tn = makeAlbum(many, tmp.path() + "/many");
    if (tn < 0)
        return 1;
    std::printf("webalbum_%d_photos_6mp %.2f s\n", extra, tn);
    std::printf("webalbum_per_photo_%d %.1f ms\n", extra, tn * 1000 / extra);
    std::printf("webalbum_photos_per_second %.1f photos/s\n", extra / tn);
    return 0;
}
