#pragma once
// The reference slideshow workload the benchmarks share (see
// /bench/README.md): its photos, made with ffmpeg test sources plus noise so
// they decode like real photos, kept in the cache folder between runs; and
// the peak memory figure.

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace workload {

// $XDG_CACHE_HOME/qfu-render-bench.
inline QString CacheDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/qfu-render-bench";
    QDir().mkpath(dir);
    return dir;
}

// Runs ffmpeg with each argument list, a few at a time. False when one failed.
inline bool RunFfmpegJobs(const QList<QStringList>& jobs)
{
    const int parallel = std::max(1, QThread::idealThreadCount());
    QList<QProcess*> running;
    bool ok = true;
    int next = 0;
    while (next < jobs.size() || !running.isEmpty()) {
        while (next < jobs.size() && running.size() < parallel) {
            auto* p = new QProcess;
            p->start("ffmpeg", jobs[next++]);
            running << p;
        }
        QProcess* p = running.takeFirst();
        p->waitForFinished(300000);
        ok = ok && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        delete p;
    }
    return ok;
}

// count photos of width x height, made once. The 3000 x 2000 set is the
// workload's; larger sets skip the slow Mandelbrot source.
inline QStringList MakePhotos(int count, int width, int height)
{
    const bool reference = width == 3000 && height == 2000;
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const QStringList sources = {"mandelbrot=size=%1:rate=1", "testsrc2=size=%1:rate=1",
                                 "cellauto=size=%1:rate=1:rule=110", "gradients=size=%1:rate=1:n=5:seed=%2"};
    QStringList photos;
    QList<QStringList> jobs;
    for (int i = 0; i < count; ++i) {
        const QString name = reference ? QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))
                                       : QStringLiteral("photo_%1_%2.jpg").arg(size).arg(i, 2, 10, QLatin1Char('0'));
        const QString path = CacheDir() + "/" + name;
        photos << path;
        if (QFile::exists(path))
            continue;
        QString src = sources[reference ? i % 4 : 1 + i % 3].arg(size);
        if (src.contains("%2"))
            src = src.arg(i);
        jobs << QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", src, "-vf",
                            QStringLiteral("noise=alls=12:allf=u,hue=h=%1").arg(i * 17), "-frames:v", "1", "-q:v",
                            "3", path};
    }
    if (!RunFfmpegJobs(jobs)) {
        std::fprintf(stderr, "ffmpeg failed to make the photos\n");
        return {};
    }
    return photos;
}

// Appends count slides of the photos (in turn), each zooming linearly from
// the full-height 4:3 crop to a 70 % centre crop, with a cross-fade into it.
// The photos are 3:2; on the 4:3 picture the full-height crop is zoom
// 2250/2000 = 112.5 % and the 70 % centre crop 160.7 %.
inline void AddKenBurnsSlides(CDVDAlbumImage* album, const QStringList& photos, int count)
{
    _tagPhotoPanZoomSaveParam kenBurns;
    kenBurns.start = PanZoomPosition{0, 0, 112.5, 0};
    kenBurns.end = PanZoomPosition{0, 0, 112.5 / 0.7, 0};
    for (int i = 0; i < count; ++i) {
        auto* slide = new CDVDImage(album, photos[i % photos.size()]);
        album->AddDVDImage(slide);
        slide->Set_strTransName("Fade[Pellary]");
        slide->Set_nPanZoom(-2, &kenBurns);
    }
}

// The workload's music: 60 s of stereo 48 kHz MP3 at 192 kb/s, made once.
// Empty when ffmpeg failed.
inline QString MakeReferenceMusic()
{
    const QString path = CacheDir() + "/music60.mp3";
    if (!QFile::exists(path) &&
        !RunFfmpegJobs({{"-v", "error", "-y", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=48000:duration=60,volume=0.5", "-f", "lavfi", "-i",
                         "anoisesrc=d=60:c=pink:r=48000:a=0.05", "-filter_complex", "[0][1]amix=inputs=2", "-ac",
                         "2", "-ar", "48000", "-b:a", "192k", path}}))
        return {};
    return path;
}

// An album of count slides of the photos, hold + 1 s each with the Ken
// Burns zoom, over the music (looped, fading in and out), added to project.
inline CDVDAlbumImage* AddReferenceAlbum(CDVDProject& project, const QStringList& photos, int count, int hold,
                                         const QString& music)
{
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, hold);
    AddKenBurnsSlides(album, photos, count);
    _AUDIO_SOURCE clip;
    clip.strPathName = music;
    clip.nLength = 60000;
    clip.nEnd = 60000;
    album->AddBackgroundMusic(clip);
    album->Set_dwTransDurationType(0);
    album->Set_bMusicFadeInOut(TRUE);
    project.AddAlbum(album);
    return album;
}

// The process's peak resident memory in MB.
inline double PeakRssMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace workload
