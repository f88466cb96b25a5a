#pragma once
// The pictures of a web album: every slide of the album becomes a slide
// picture and a thumbnail, both JPEG, made side by side on worker threads
// (one per processor). A slide of the project is drawn as the slideshow
// renderer draws it, held still: the whole frame of the project's TV aspect
// (4:3, or 16:9 when wide) as large as fits the slide box, the photo fitted
// into it on the album's background colour (or filling it, as the project's
// photo scaling says), turned, adjusted (brightness, contrast, ...), with
// its text and clip art (CDVDImage::LoadToCxImage with the frame size), so
// the web album shows every edit the other outputs show. A bare photo (no
// slide given) is decoded once, at about the slide size (scaled JPEG
// decoding, EXIF orientation applied), turned, and fitted inside the slide
// box keeping its proportions, never enlarged and without bars. The
// thumbnail is made from the slide picture, fitted inside the thumbnail box.
// Pictures with transparency are laid on the album's background colour. A
// plain-colour slide becomes a picture of that colour at the slide size.
//
// A photo that cannot be read is skipped (one log line); the others go on.
// The cancel event is looked at before every photo.

#include "platform/core/WinTypes.h"

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

namespace qfu {
class ManualResetEvent;
}

class CDVDImage;

namespace webalbum {

// One photo to publish.
struct PictureSource {
    const CDVDImage* slide = nullptr; // the slide to draw as the shows draw it (null: the bare photo at path)
    bool wide = false;          // the project's frame is 16:9 (else 4:3)
    QString path;             // the photo file (empty for a colour slide)
    int rotation = 0;         // clockwise degrees, 0..359
    bool colour = false;      // a plain-colour slide
    COLORREF colourValue = 0; // its colour (0x00BBGGRR)
    COLORREF background = 0;  // what transparent parts are laid on
    QString name;             // the picture's name on disk, without extension
};

// What became of it.
struct PictureResult {
    bool ok = false;
    QSize slide;              // the produced sizes
    QSize thumb;
    qint64 fileSize = 0;      // the photo file's size and last change
    QDateTime modified;
    QString error;            // why it was skipped
};

struct PictureJob {
    QList<PictureSource> sources;
    QString slidesFolder;     // "<out>/slides"
    QString thumbsFolder;     // "<out>/thumbs"
    QSize slideBox;
    QSize thumbBox;
    int jpegQuality = 88;
    int threads = 0;          // 0: one per processor
    qfu::ManualResetEvent* cancelEvent = nullptr;
    // Called on a worker each time one more photo is done (converted or
    // skipped), with the number done so far; the calls come in order.
    std::function<void(int done)> progress;
};

// Converts every source; one result per source, in order. False when the
// cancel event was set before the end (the results of photos not done are
// not ok).
bool MakePictures(const PictureJob& job, QList<PictureResult>& results);

// The slide picture of one source (the step MakePictures runs per photo).
// Null when the photo cannot be read.
QImage MakeSlidePicture(const PictureSource& source, QSize box, QString* error = nullptr);

} // namespace webalbum
