#include "authoring/webalbum/WebAlbumPictures.h"

#include "datamodel/DVDImage.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "platform/media/PhotoLoader.h"
#include "platform/sync/ManualResetEvent.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace webalbum {

namespace {

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// JPEG has no transparency: transparent parts are laid on the background.
QImage opaque(const QImage& image, COLORREF background)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(toQColor(background));
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

bool cancelled(const qfu::ManualResetEvent* event)
{
    return event && event->isSet();
}

// The project's frame, as large as fits box.
QSize frameIn(QSize box, bool wide)
{
    const double aspect = wide ? 16.0 / 9.0 : 4.0 / 3.0;
    if (box.width() > box.height() * aspect)
        return QSize(std::max(1, int(std::lround(box.height() * aspect))), box.height());
    return QSize(box.width(), std::max(1, int(std::lround(box.width() / aspect))));
}

// The slide as the renderer draws it held still (see the header).
QImage drawSlide(const PictureSource& source, QSize box, QString* error)
{
    const QSize frame = frameIn(box, source.wide);
    CxImage image;
    // Loading draws into image only; the slide is read, as the renderer's
    // loader threads read it.
    auto* slide = const_cast<CDVDImage*>(source.slide);
    if (!slide->LoadToCxImage(image, &frame, source.background, 1) || !image.IsValid()) {
        if (error)
            *error = QFileInfo::exists(source.path) ? QStringLiteral("not a picture that can be read")
                                                    : QStringLiteral("the file is missing");
        return {};
    }
    QImage picture = opaque(image.GetImage(), source.background);
    if (picture.size() != frame)
        picture = picture.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage MakeSlidePicture(const PictureSource& source, QSize box, QString* error)
{
    if (source.slide && !source.colour)
        return drawSlide(source, box, error);
    if (source.colour) {
        QImage plain(box, QImage::Format_RGB32);
        plain.fill(toQColor(source.colourValue));
        return plain;
    }
    const int turn = ((source.rotation % 360) + 360) % 360;
    const bool quarter = turn % 90 == 0;
    // Decode at about the size the turned picture needs.
    QSize need = box;
    if (turn == 90 || turn == 270)
        need.transpose();
    else if (!quarter)
        need = QSize(std::max(box.width(), box.height()), std::max(box.width(), box.height()));
    QImage picture = LoadPhotoScaled(source.path, need);
    if (picture.isNull()) {
        if (error)
            *error = QFileInfo::exists(source.path) ? QStringLiteral("not a picture that can be read")
                                                    : QStringLiteral("the file is missing");
        return {};
    }
    picture = opaque(picture, source.background);
    if (turn != 0) {
        picture = picture.transformed(QTransform().rotate(turn), Qt::SmoothTransformation);
        // Any angle but a quarter turn leaves corners to fill.
        picture = opaque(picture, source.background);
    }
    const QSize fitted = FitSizeInside(picture.size(), box, false);
    if (fitted != picture.size())
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

bool MakePictures(const PictureJob& job, QList<PictureResult>& results)
{
    const int count = int(job.sources.size());
    results = QList<PictureResult>(count);
    std::atomic<int> next{0};
    std::mutex progressLock;
    int done = 0;

    auto work = [&] {
        for (;;) {
            if (cancelled(job.cancelEvent))
                return;
            const int i = next.fetch_add(1);
            if (i >= count)
                return;
            const PictureSource& source = job.sources[i];
            PictureResult& r = results[i];
            QString error;
            const QImage slide = MakeSlidePicture(source, job.slideBox, &error);
            if (!slide.isNull()) {
                const QImage thumb =
                    slide.scaled(FitSizeInside(slide.size(), job.thumbBox, false), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
                const QString name = source.name + QStringLiteral(".jpg");
                if (!CxImage(slide).Save(job.slidesFolder + QLatin1Char('/') + name, CXIMAGE_FORMAT_JPG,
                                         job.jpegQuality)
                    || !CxImage(thumb).Save(job.thumbsFolder + QLatin1Char('/') + name, CXIMAGE_FORMAT_JPG,
                                            job.jpegQuality)) {
                    error = QStringLiteral("the picture could not be written");
                } else {
                    r.ok = true;
                    r.slide = slide.size();
                    r.thumb = thumb.size();
                    if (!source.colour) {
                        const QFileInfo info(source.path);
                        r.fileSize = info.size();
                        r.modified = info.lastModified();
                    } else {
                        r.modified = QDateTime::currentDateTime();
                    }
                }
            }
            if (!r.ok) {
                r.error = error;
                LogPrintf("Web album: photo %s skipped (%s).", qUtf8Printable(source.path), qUtf8Printable(error));
            }
            std::lock_guard<std::mutex> lock(progressLock);
            ++done;
            if (job.progress)
                job.progress(done);
        }
    };

    int threads = job.threads > 0 ? job.threads : QThread::idealThreadCount();
    threads = std::clamp(threads, 1, std::max(1, count));
    std::vector<std::thread> pool;
    pool.reserve(size_t(threads - 1));
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    // A cancel that came while the last photos were converted still counts:
    // the pages are not written.
    return !cancelled(job.cancelEvent);
}

} // namespace webalbum
