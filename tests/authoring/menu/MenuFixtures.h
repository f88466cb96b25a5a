#pragma once
// Fixtures of the disc-menu tests: projects of photo albums made at test
// time (each album one generated photo), the program's own templates, and a
// picture comparison with a tolerance.

#include "authoring/menu/engine/MenuTemplate.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

namespace menutest {

// A landscape that differs from album to album (and is the same in every
// run): sky, sun, two hills.
inline QString writePhoto(const QString& dir, int n)
{
    QImage img(480, 360, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int hue = (n * 47) % 360;
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor::fromHsv((hue + 200) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 60, 250));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 235, 150));
    p.drawEllipse(QPointF(100 + 50 * (n % 6), 90), 38, 38);
    p.setBrush(QColor::fromHsv((hue + 90) % 360, 140, 150));
    p.drawEllipse(QPointF(120, 420), 300, 200);
    p.setBrush(QColor::fromHsv((hue + 120) % 360, 170, 110));
    p.drawEllipse(QPointF(400, 440), 260, 190);
    p.end();
    const QString path = dir + QStringLiteral("/album%1.png").arg(n);
    img.save(path, "PNG");
    return path;
}

// A project of `albums` photo albums named "Album 1" ... with one photo each.
struct MenuProject {
    QString dir;
    std::unique_ptr<CDVDProject> project = std::make_unique<CDVDProject>();

    explicit MenuProject(int albums, const QString& hint = QStringLiteral("menu"))
        : dir(qfutest::freshDir(hint))
    {
        project->NewProject();
        for (int i = 0; i < albums; ++i) {
            CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
            album->Set_strAlbumName(QStringLiteral("Album %1").arg(i + 1));
            album->AddDVDImage(new CDVDImage(album, writePhoto(dir, i)));
            project->AddAlbum(album);
        }
        project->GetOptionsData()->bPAL = 1;
        project->GetOptionsData()->nCorrection = 1;
    }
};

inline QString templateFile(const QString& name)
{
    return qfu::contentDir() + QStringLiteral("/template/") + name;
}

inline discmenu::MenuTemplate loadTemplate(const QString& name)
{
    discmenu::MenuTemplate t;
    QString why;
    discmenu::LoadMenuTemplate(templateFile(name), QString(), &t, &why);
    return t;
}

// Mean absolute difference per channel, and the share of pixels whose
// largest channel difference exceeds threshold.
struct PictureDiff {
    double mean = 1e9;
    double bigShare = 1;
};
inline PictureDiff comparePictures(const QImage& a0, const QImage& b0, int threshold = 32)
{
    PictureDiff d;
    if (a0.size() != b0.size() || a0.isNull())
        return d;
    const QImage a = a0.convertToFormat(QImage::Format_RGB32), b = b0.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    long long big = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = std::abs(qRed(pa[x]) - qRed(pb[x]));
            const int dg = std::abs(qGreen(pa[x]) - qGreen(pb[x]));
            const int db = std::abs(qBlue(pa[x]) - qBlue(pb[x]));
            sum += dr + dg + db;
            big += std::max({dr, dg, db}) > threshold;
        }
    }
    const double n = double(a.width()) * a.height();
    d.mean = sum / (3 * n);
    d.bigShare = big / n;
    return d;
}

} // namespace menutest
