#pragma once
// The room a DVD run needs on its disks, worked out before any album is
// encoded: an album met a full disk only after its encode, as a stream
// that came out short ("the sound lasts 3.712 s, the pictures 4.000 s"),
// which named no disk at all. Streams are counted at the encoders' average
// rate (6 or 8 Mb/s and the sound's 448 kb/s): an album to encode writes its
// program stream and, while it is made, its elementary streams; every album
// goes once more into the DVD folder, and once more into the image when the
// image lies on the work folder's disk.

#include <QString>

class CDVDAlbumBase;
class CDVDProject;

struct WorkRoom {
    QString folder;     // the work folder
    qint64 needed = 0;  // bytes the run will write there
    qint64 free = -1;   // bytes free there (-1: unknown)
    bool enough() const { return free < 0 || free >= needed; }
};

// The bytes of album's stream at the average rate.
qint64 EstimatedStreamBytes(const CDVDAlbumBase& album, const CDVDProject& project);

// The room of a DVD run that encodes the albums marked in encode (by index;
// the others are reused) and writes its image to imageFile.
WorkRoom DvdRunWorkRoom(const CDVDProject& project, const QList<bool>& encode, const QString& imageFile);

// After an album failed: when the work folder has less room than the
// album's stream needs, the words that say so ("the disk of the work folder
// ... is full: 1 MB free, about 9 MB needed"); else empty.
QString FullDiskNote(const QString& folder, qint64 needed);
