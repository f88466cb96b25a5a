// Opening and saving a project of 2,000 slides (one photo album with music,
// captions on every tenth slide and a text object on every twentieth, like a
// large real show). Prints the median of 5 runs of each, as
// "name value unit" lines. The photos need not exist: opening only checks
// that each file is there, which is part of what is measured.

#include "datamodel/DVDProject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSlides = 2000;
constexpr int kRuns = 5;

void build(CDVDProject& p)
{
    CDVDAlbumImage* a = p.AllocImageAlbum(nullptr);
    a->Set_strAlbumName(QStringLiteral("Two thousand"));
    p.AddAlbum(a);
    for (int i = 0; i < kSlides; ++i) {
        auto* s = new CDVDImage(a, QStringLiteral("/home/user/Pictures/trip/IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')),
                                (i % 4) * 90);
        s->Set_strTransName(QStringLiteral("Fade[Pellary]"));
        if (i % 10 == 0)
            s->Set_strSubtitle(QStringLiteral("Day %1: $[f]").arg(i / 10));
        if (i % 20 == 0) {
            auto* t = new CDVDImageText(s);
            t->Set_strText(QStringLiteral("Slide %1").arg(i));
            s->AddImageSprite(t);
        }
        a->AddDVDImage(s);
    }
    for (int k = 0; k < 5; ++k)
        a->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/home/user/Music/%1.mp3").arg(k), 240000, 0,
                                            240000, k * 240000});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("big.wmq"));
    CDVDProject project;
    build(project);

    std::vector<double> saves, opens;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        if (!project.SaveToFile(path)) {
            std::fprintf(stderr, "save failed: %s\n", qUtf8Printable(project.GetLastFileError()));
            return 1;
        }
        saves.push_back(t.nsecsElapsed() / 1e6);

        CDVDProject opened;
        int error = 0;
        CStringArray missing;
        t.restart();
        if (!opened.OpenFromFile(path, error, missing)) {
            std::fprintf(stderr, "open failed: %s\n", qUtf8Printable(opened.GetLastFileError()));
            return 1;
        }
        opens.push_back(t.nsecsElapsed() / 1e6);
        if (opened.GetTotalImages() != kSlides)
            return 1;
    }
    std::printf("project_save_2000_slides %.1f ms\n", median(saves));
    std::printf("project_open_2000_slides %.1f ms\n", median(opens));
    std::printf("project_file_size_2000_slides %.0f KiB\n", QFileInfo(path).size() / 1024.0);
    return 0;
}
