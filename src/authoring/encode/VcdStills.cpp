#include "authoring/encode/VcdStills.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "mediaplatform/drevik/YuvConvert.h"
#include "mediaplatform/encoding/VcdStillTools.h"
#include "platform/log/Log.h"
#include "platform/media/CxImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ManualResetEvent.h"
#include "platform/sync/ParallelFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

QSize VcdStillPictureSize(int correction, bool pal)
{
    switch (correction) {
    case 1:
        return pal ? QSize(768, 576) : QSize(640, 480);
    case 2:
        return pal ? QSize(1024, 576) : QSize(853, 480);
    default:
        return pal ? QSize(704, 576) : QSize(704, 480);
    }
}

int VcdStillAspectCode(int correction)
{
    return correction == 1 ? 2 : correction == 2 ? 3 : 1;
}

QSize VcdStillCropSize(bool crop, int ratio, bool pal)
{
    const int lines = pal ? 576 : 480;
    if (!crop)
        return QSize(704, lines);
    const int r = ratio < 0 || ratio > 25 ? 10 : ratio;
    const int width = (int(std::trunc((100 - r) * 7.04)) + 3) / 4 * 4;
    const int height = int(std::trunc((100 - r) * lines * 0.01));
    return QSize(width, height);
}

void BoxFilterStill(QImage& image)
{
    if (image.isNull())
        return;
    const int w = image.width(), h = image.height();
    const int kernel = (w >= 2304 || h >= 1728) ? 7 : (w >= 1612 || h >= 1209) ? 5 : 3;
    const int half = kernel / 2;
    const QImage src = image.convertToFormat(QImage::Format_RGB888);
    QImage out(w, h, QImage::Format_RGB888);
    // Rows first, then columns: the same mean as the square kernel. Both
    // passes keep running sums (one value in, one out per step, the edge
    // pixels repeated), and only the kernel's rows of row sums are kept, in
    // a ring: a whole picture of sums, cleared and faulted in for every
    // still, cost more than the filtering.
    const std::size_t rowValues = std::size_t(w) * 3;
    const int ringRows = kernel + 1; // the rows in the window and the one coming in
    std::vector<int> ring(rowValues * std::size_t(ringRows));
    std::vector<int> ringRow(std::size_t(ringRows), -1);
    // The row sums of picture row y (clamped to the picture), made when
    // first asked for: the rows asked for at one time are at most ringRows
    // consecutive rows, so no two share a slot.
    auto rowSums = [&](int y) -> const int* {
        y = std::clamp(y, 0, h - 1);
        const int slot = y % ringRows;
        int* sums = ring.data() + rowValues * std::size_t(slot);
        if (ringRow[std::size_t(slot)] == y)
            return sums;
        ringRow[std::size_t(slot)] = y;
        const uchar* row = src.constScanLine(y);
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int k = -half; k <= half; ++k)
                sum += row[std::clamp(k, 0, w - 1) * 3 + c];
            for (int x = 0; x < w; ++x) {
                sums[x * 3 + c] = sum;
                sum += row[std::min(x + half + 1, w - 1) * 3 + c] - row[std::max(x - half, 0) * 3 + c];
            }
        }
        return sums;
    };
    const int area = kernel * kernel;
    std::vector<int> column(rowValues, 0);
    for (int k = -half; k <= half; ++k) {
        const int* r = rowSums(k);
        for (std::size_t i = 0; i < rowValues; ++i)
            column[i] += r[i];
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (std::size_t i = 0; i < rowValues; ++i)
            row[i] = uchar((column[i] + area / 2) / area);
        const int* gone = rowSums(y - half);
        const int* in = rowSums(y + half + 1);
        for (std::size_t i = 0; i < rowValues; ++i)
            column[i] += in[i] - gone[i];
    }
    image = out.convertToFormat(image.format());
}

QByteArray MakeStillFrame(const QImage& picture, int width, int height, bool pal, COLORREF background)
{
    drevik::YuvFormat format;
    format.width = width;
    format.height = height;
    format.background = background;
    drevik::YuvFrame frame;
    frame.allocate(width, height);
    drevik::convertToYuv420(picture, frame, format);
    QByteArray out = QStringLiteral("YUV4MPEG2 W%1 H%2 F%3 Ip A1:1 C420jpeg\nFRAME\n")
                         .arg(width)
                         .arg(height)
                         .arg(pal ? QStringLiteral("25:1") : QStringLiteral("30000:1001"))
                         .toLatin1();
    out.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    return out;
}

QImage CoarserStillPicture(const QImage& picture, int step)
{
    if (step <= 0 || picture.isNull())
        return picture;
    // Shrunk and brought back: the finest detail, which costs a still the
    // most bytes, goes first.
    const int factor = 1 << std::min(step, 16);
    const QSize small(std::max(1, picture.width() / factor), std::max(1, picture.height() / factor));
    return picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString VcdStillSegmentPath(const QString& workFolder, int albumNumber, int photoNumber)
{
    return QDir(workFolder).filePath(QString::asprintf("menu_%02d_pic_%02d.mpg", albumNumber, photoNumber));
}

namespace {

QString stillPath(const QString& folder, int photo, bool high)
{
    return QDir(folder).filePath(QString::asprintf("temp_%02d_%s.m1v", photo, high ? "d" : "x"));
}

bool cancelled(VcdStillContext& ctx)
{
    if (ctx.cancel && ctx.cancel->isSet()) {
        ctx.cancelled = true;
        return true;
    }
    return false;
}

// How many times a still is made again, each time from a coarser picture,
// before its photo counts as failed; the last one is 1/32 of the picture's
// width, which any content fits.
constexpr int kCoarserSteps = 5;

// The photo's picture for one still of the album at its still size.
bool stillPicture(CDVDAlbumImage* album, int k, bool high, QImage* picture, VcdStillContext& ctx)
{
    const _PROJECT_OPTIONS_DATA* opt = album->GetProject()->GetOptionsData();
    const bool pal = opt->bPAL != 0;
    const int lines = high ? (pal ? 576 : 480) : (pal ? 288 : 240);
    const COLORREF background = album->Get_clrBackground();
    CDVDImage* photo = album->GetDVDImage(k - 1);
    CxImage image;
    // Both stills are drawn at the picture size of the disc's aspect (the low
    // one at half of it) and then squeezed to their frames: drawn at 352 x 288
    // straight, a round photo came out wide on a 16:9 disc. Both follow the
    // project's fit or fill.
    const QSize pictureSize = VcdStillPictureSize(opt->nCorrection, pal);
    const QSize size = high ? pictureSize : pictureSize / 2;
    if (!photo->LoadToCxImage(image, &size, background, 1) || image.GetImage().isNull()) {
        ctx.failure = QStringLiteral("cannot load %1").arg(photo->Get_strPathName());
        return false;
    }
    *picture = image.GetImage();
    if (high) {
        if (opt->bAntiFlicker)
            BoxFilterStill(*picture);
        const QSize target = VcdStillCropSize(opt->bCropEnable != 0, opt->nCropRatio, pal);
        *picture = picture->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else if (picture->size() != QSize(352, lines)) {
        *picture = picture->scaled(352, lines, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return true;
}

// One still of photo k into folder, made again from coarser pictures until
// it fits the still buffer (mplex refuses a larger one as an illegal still).
bool encodeStill(CDVDAlbumImage* album, const QString& folder, int k, bool high, VcdStillContext& ctx)
{
    const _PROJECT_OPTIONS_DATA* opt = album->GetProject()->GetOptionsData();
    const bool pal = opt->bPAL != 0;
    const int lines = high ? (pal ? 576 : 480) : (pal ? 288 : 240);
    const int width = high ? 704 : 352;
    const vcdstill::StillKind kind = high ? vcdstill::StillKind::VcdHigh : vcdstill::StillKind::VcdNormal;
    const QString output = stillPath(folder, k, high);
    QImage picture;
    if (!stillPicture(album, k, high, &picture, ctx))
        return false;
    QString why;
    if (EncodeFittingStill(picture, kind, width, lines, pal, album->Get_clrBackground(),
                           VcdStillAspectCode(opt->nCorrection), output, QStringLiteral("photo %1").arg(k), ctx, &why)) {
        ctx.notify.Post(WM_ENCODE_FRAMES_DONE, 0, 0);
        return true;
    }
    if (!cancelled(ctx))
        ctx.failure = why.isEmpty() ? QStringLiteral("the still of %1 does not fit a Video CD still")
                                          .arg(album->GetDVDImage(k - 1)->Get_strPathName())
                                    : why;
    return false;
}

} // namespace

bool EncodeFittingStill(const QImage& picture, vcdstill::StillKind kind, int width, int height, bool pal,
                        COLORREF background, int aspectCode, const QString& output, const QString& what,
                        VcdStillContext& ctx, QString* why)
{
    const qint64 budget = vcdstill::StillBudgetBytes(kind);
    const QList<int> targets = QList<int>{0} + vcdstill::SmallerTargetKilobytes(kind);
    for (int step = 0; step <= kCoarserSteps; ++step) {
        const QByteArray frame = MakeStillFrame(CoarserStillPicture(picture, step), width, height, pal, background);
        qint64 last = 0;
        for (const int target : targets) {
            if (cancelled(ctx))
                return false;
            if (!vcdstill::EncodeStill(frame, kind, aspectCode, output, ctx.cancel, why, target))
                return false;
            const qint64 size = QFileInfo(output).size();
            if (budget <= 0 || size <= budget)
                return true;
            // A picture past the encoder's coarsest quantiser comes out the
            // same whatever the target: only a coarser picture helps.
            const bool aimLower = target != targets.last() && (last == 0 || size < last);
            LogPrintf("The still of %s is %lld bytes, more than the %lld a still may take: made again %s",
                      qUtf8Printable(what), size, budget, aimLower ? "aimed lower" : "more coarsely");
            if (!aimLower)
                break;
            last = size;
        }
    }
    QFile::remove(output);
    // Empty: the caller names the picture.
    if (why)
        why->clear();
    return false;
}

namespace {

// One photo's segment: its two stills made, then multiplexed. A still that
// fails (or a cancel) stops the album; a segment that stays empty is tried
// once more and then counts as failed while the other photos are still made.
enum class PhotoOutcome { Made, SegmentFailed, StillFailed };

PhotoOutcome makePhotoSegment(int albumIndex, CDVDAlbumImage* album, const QString& folder, int k,
                              VcdStillContext& ctx)
{
    if (!encodeStill(album, folder, k, true, ctx) || !encodeStill(album, folder, k, false, ctx))
        return PhotoOutcome::StillFailed;
    if (cancelled(ctx))
        return PhotoOutcome::StillFailed;
    const QString segment = VcdStillSegmentPath(folder, albumIndex + 1, k);
    const QStringList stills{stillPath(folder, k, true), stillPath(folder, k, false)};
    QString why;
    if (vcdstill::MultiplexStills(false, stills, segment, ctx.cancel, &why) ||
        vcdstill::MultiplexStills(false, stills, segment, ctx.cancel, &why))
        return PhotoOutcome::Made;
    if (cancelled(ctx))
        return PhotoOutcome::StillFailed;
    ctx.failure = why;
    return PhotoOutcome::SegmentFailed;
}

} // namespace

int EncodeVcdStillAlbum(int albumIndex, CDVDAlbumImage* album, VcdStillContext& ctx)
{
    if (!album || !album->IsImageAlbum() || !album->GetProject())
        return 0;
    // Each photo is one small encoder process after another (two stills,
    // then the segment): one photo at a time leaves all but one processor
    // idle, so the photos are shared out over as many workers as there are
    // processors. Every photo's files carry its own number.
    const int count = album->GetDVDImageCount();
    // Asked here, on the calling thread: the first ask makes and locks the
    // work folder, which the workers then only read.
    const QString folder = album->GetProject()->Get_strTempFilePath();
    std::atomic<bool> stop{false};
    std::mutex lock;
    bool stillFailed = false, segmentFailed = false, wasCancelled = false;
    QString failure;
    qfu::ForEachIndexInParallel(count, [&](int index) {
        if (stop)
            return;
        VcdStillContext own;
        own.cancel = ctx.cancel;
        own.notify = ctx.notify;
        const PhotoOutcome outcome = makePhotoSegment(albumIndex, album, folder, index + 1, own);
        if (outcome == PhotoOutcome::Made)
            return;
        std::lock_guard<std::mutex> hold(lock);
        wasCancelled = wasCancelled || own.cancelled;
        // The first failure is the one the user reads.
        if (!own.failure.isEmpty() && failure.isEmpty())
            failure = own.failure;
        if (outcome == PhotoOutcome::StillFailed) {
            stillFailed = true;
            stop = true;
        } else {
            segmentFailed = true;
        }
    });
    ctx.cancelled = wasCancelled || cancelled(ctx);
    if (ctx.cancelled)
        return 0;
    ctx.failure = failure;
    if (album->GetProject()->GetOptionsData()->bDeleteTempFiles)
        for (int k = 1; k <= count; ++k) {
            CZwQuery::DeleteFileFromFileName(stillPath(folder, k, true), 1);
            CZwQuery::DeleteFileFromFileName(stillPath(folder, k, false), 1);
        }
    return stillFailed || segmentFailed ? 0 : 1;
}
