#pragma once
// What an album's encoded stream was made from, kept beside the stream so a
// later run reuses it only when it still fits:
// - base ".sources": every file the album refers to (photos, music, clips,
//   picture objects) with its size and modification time. A photo changed on
//   disk (edited in another program, replaced by a file of the same name)
//   then shows, and its album is encoded again.
// - base ".stream": the stream's shape, everything besides the files that
//   shapes it: the disc it was made for (DVD or Super Video CD), the TV
//   system, the picture size and aspect, the sound's codec and rate, the
//   encoder's settings and the options that change the pictures (aspect
//   correction, cropping, anti-flicker, photo scaling). The DVD and the SVCD
//   runs write the same base ".mpg": a stream one of them left is no stream
//   for the other.
// Before a stream is reused it is also read back (libavformat) and must be
// what its shape says: the picture size, the sound, every planned picture.

#include <QByteArray>
#include <QString>

class CDVDAlbumBase;
class CDVDProject;

// The shape a run would give the album's stream now.
struct AlbumStreamShape {
    int discFormat = 0;      // 0 DVD, 2 Super Video CD
    bool pal = true;
    int width = 720;
    int height = 576;
    int aspectCode = 2;      // MPEG aspect code
    QString audioCodec;      // "ac3" or "mp2", as libavformat names it
    int audioRate = 48000;
    int frames = 0;          // planned pictures
    bool subtitles = false;  // a subpicture stream
    QByteArray settings;     // encoder and picture options, one "name=value" each

    // One line per value, the form ".stream" holds.
    QByteArray text() const;
};

// The shape of album's stream for the project's current output: a Super Video
// CD when the disc format is 2, else a DVD.
AlbumStreamShape AlbumStreamShapeFor(const CDVDAlbumBase& album, const CDVDProject& project);

// Writes base ".sources" for the album's current files. TRUE when written.
bool RecordAlbumSources(const CDVDAlbumBase& album);

// Writes base ".sources" and base ".stream" after a stream was made in shape.
bool RecordEncodedAlbum(const CDVDAlbumBase& album, const AlbumStreamShape& shape);

// TRUE when the record is missing or any recorded file changed, appeared
// or went missing, or the album refers to other files now.
bool AlbumSourcesChanged(const CDVDAlbumBase& album);

// The runs' test whether an album must be encoded for a stream of shape: it
// is marked for it, its stream base ".mpg" is missing or empty, its sources
// changed, its stream was made in another shape, or the stream read back is
// not what the shape says. why (may be null) gets the reason.
bool AlbumNeedsEncoding(const CDVDAlbumBase& album, const AlbumStreamShape& shape, QString* why = nullptr);

// Marks every album whose sources changed for encoding (and the project as
// changed). Returns the number of albums marked.
int MarkChangedAlbumsEncodeDirty(CDVDProject& project);
