#pragma once
// The picture format of a DVD (or SVCD / VCD) stream and the key-frame plan
// that makes chapter points land where they are asked for.
//
// Chapters and GOPs: dvdauthor puts a chapter at the VOBU that starts at or
// before the chapter time, and ffmpeg's DVD muxer starts a new VOBU only at an
// I-frame at least 0.4 s after the previous VOBU start. A chapter therefore
// lands exactly only when its frame starts a GOP and every GOP before it is at
// least 0.4 s long; a GOP may not be longer than the DVD maximum either. So
// the encoder gets the whole grid of GOP starts, every GOP 10 to 15 frames
// (PAL) or 12 to 18 frames (NTSC), with each chapter frame on the grid.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace dvdenc {

struct DvdVideoFormat {
    bool pal = true;
    int width = 720;     // 720 DVD, 480 SVCD, 352 VCD
    int height = 576;    // 576 PAL, 480 NTSC (288 / 240 for VCD)
    int aspectCode = 2;  // MPEG aspect code: 1 square pixels, 2 for 4:3, 3 for 16:9
    bool quality = false; // the quality switch: higher bit rate, slower motion search
    bool interlaced = false;
    bool topFieldFirst = true;

    int fpsNum() const { return pal ? 25 : 30000; }
    int fpsDen() const { return pal ? 1 : 1001; }
    // The data model's whole frames per second (NTSC counts as 30).
    int framesPerSecond() const { return pal ? 25 : 30; }
    // "25" or "30000/1001", for ffmpeg's rate options.
    QString rateText() const;
    // The display aspect ratio for ffmpeg's -aspect: "4:3", "16:9", or for
    // square pixels the frame's own ratio ("5:4" for 720 x 576).
    QString aspectText() const;
    // The pixel aspect ratio the picture has in that display aspect, as
    // "num/den" (setsar).
    QString sampleAspectText() const;
    // "4:3" or "16:9" as dvdauthor writes it into the IFO; square pixels
    // are shown as 4:3 there (a DVD knows no other).
    QString dvdauthorAspect() const { return aspectCode == 3 ? QStringLiteral("16:9") : QStringLiteral("4:3"); }
    // Shortest and longest GOP in frames (see above).
    int gopMin() const { return pal ? 10 : 12; }
    int gopMax() const { return pal ? 15 : 18; }
};

// The picture size photos and clips are laid out at for a TV aspect
// correction (the options' nCorrection) and its MPEG aspect code:
// 0: 720 x 576 / 720 x 480, code 1; 2: 1024 x 576 / 853 x 480, code 3; any
// other value: 768 x 576 / 640 x 480, code 2.
void PictureSizeForCorrection(int correction, bool pal, QSize* pictureSize, int* aspectCode);

// Key-frame plan: the frames that start a GOP, ascending, beginning with 0.
// chapterFrames are the frames chapters should start at (any order,
// duplicates and out-of-range values ignored); totalFrames is the stream's
// length. A chapter that cannot start a GOP of legal length after the
// previous kept chapter (the gap is shorter than gopMin, or between gopMax
// and 2 x gopMin) is dropped; keptChapters receives the chapters that stay
// (always including frame 0 when totalFrames > 0).
QList<int> PlanKeyFrames(const QList<int>& chapterFrames, int totalFrames, int gopMin, int gopMax,
                         QList<int>* keptChapters = nullptr);

// The time of frame f as ffmpeg's -force_key_frames wants it: seconds with
// six decimals, rounded down so that the frame itself (not the next one)
// is the first at or after that time.
QString KeyFrameTime(int frame, int fpsNum, int fpsDen);
// The whole plan as one -force_key_frames value ("0.000000,0.600000,...").
QString KeyFrameList(const QList<int>& keyFrames, int fpsNum, int fpsDen);

// A chapter time for dvdauthor's chapters attribute: "h:mm:ss.mmm" of the
// frame, rounded to the millisecond (dvdauthor picks the VOBU at or before
// it, and the VOBU starts exactly on the frame).
QString ChapterTime(int frame, int fpsNum, int fpsDen);

} // namespace dvdenc
