#include "mediaplatform/encoding/DvdFormat.h"

#include <algorithm>
#include <numeric>

namespace dvdenc {

QString DvdVideoFormat::rateText() const
{
    return pal ? QStringLiteral("25") : QStringLiteral("30000/1001");
}

QString DvdVideoFormat::aspectText() const
{
    if (aspectCode == 3)
        return QStringLiteral("16:9");
    if (aspectCode == 2)
        return QStringLiteral("4:3");
    const int g = std::gcd(width, height);
    return QStringLiteral("%1:%2").arg(width / g).arg(height / g);
}

QString DvdVideoFormat::sampleAspectText() const
{
    // sar = dar * height / width
    int num = width, den = height;
    if (aspectCode == 2) {
        num = 4 * height;
        den = 3 * width;
    } else if (aspectCode == 3) {
        num = 16 * height;
        den = 9 * width;
    } else {
        num = den = 1;
    }
    const int g = std::gcd(num, den);
    return QStringLiteral("%1/%2").arg(num / g).arg(den / g);
}

void PictureSizeForCorrection(int correction, bool pal, QSize* pictureSize, int* aspectCode)
{
    QSize size;
    int code;
    if (correction == 0) {
        size = pal ? QSize(720, 576) : QSize(720, 480);
        code = 1;
    } else if (correction == 2) {
        size = pal ? QSize(1024, 576) : QSize(853, 480);
        code = 3;
    } else {
        size = pal ? QSize(768, 576) : QSize(640, 480);
        code = 2;
    }
    if (pictureSize)
        *pictureSize = size;
    if (aspectCode)
        *aspectCode = code;
}

namespace {

// The number of GOPs a stretch of frames splits into with every GOP of legal
// length; 0 when it cannot be split so.
int gopCount(int frames, int gopMin, int gopMax)
{
    if (frames <= 0)
        return 0;
    const int n = (frames + gopMax - 1) / gopMax;
    return n * gopMin <= frames ? n : 0;
}

// Appends the GOP starts of a stretch [from, from + frames) split into n
// nearly equal GOPs.
void splitEvenly(QList<int>& keys, int from, int frames, int n)
{
    for (int i = 0; i < n; ++i)
        keys << from + int(qint64(frames) * i / n);
}

} // namespace

QList<int> PlanKeyFrames(const QList<int>& chapterFrames, int totalFrames, int gopMin, int gopMax,
                         QList<int>* keptChapters)
{
    QList<int> keys;
    QList<int> kept;
    if (totalFrames > 0) {
        QList<int> chapters = chapterFrames;
        std::sort(chapters.begin(), chapters.end());
        kept << 0;
        for (int c : chapters) {
            if (c <= kept.last() || c >= totalFrames)
                continue;
            const int gap = c - kept.last();
            const int n = gopCount(gap, gopMin, gopMax);
            if (n == 0)
                continue;
            splitEvenly(keys, kept.last(), gap, n);
            kept << c;
        }
        const int tail = totalFrames - kept.last();
        const int n = std::max(1, (tail + gopMax - 1) / gopMax);
        // A tail too short for n GOPs of the shortest length just ends with a
        // short GOP: no chapter follows it.
        if (n * gopMin <= tail)
            splitEvenly(keys, kept.last(), tail, n);
        else
            for (int f = kept.last(); f < totalFrames; f += gopMax)
                keys << f;
    }
    if (keptChapters)
        *keptChapters = kept;
    return keys;
}

QString KeyFrameTime(int frame, int fpsNum, int fpsDen)
{
    const qint64 us = qint64(frame) * 1000000 * fpsDen / fpsNum; // rounds down
    return QStringLiteral("%1.%2").arg(us / 1000000).arg(us % 1000000, 6, 10, QLatin1Char('0'));
}

QString KeyFrameList(const QList<int>& keyFrames, int fpsNum, int fpsDen)
{
    QStringList parts;
    parts.reserve(keyFrames.size());
    for (int f : keyFrames)
        parts << KeyFrameTime(f, fpsNum, fpsDen);
    return parts.join(QLatin1Char(','));
}

QString ChapterTime(int frame, int fpsNum, int fpsDen)
{
    // Rounded up: the VOBU that starts on the frame is then at or before
    // the time, and the next one is at least 0.4 s later.
    const qint64 ms = (qint64(frame) * 1000 * fpsDen + fpsNum - 1) / fpsNum;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

} // namespace dvdenc
