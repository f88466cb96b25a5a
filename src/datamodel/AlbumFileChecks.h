#pragma once
// The photos and the music of a project's photo albums, each file checked
// once and side by side, before a run (CDVDProject::FindInvalidObject):
// reading a photo's header and end and walking a song's packets take a
// fraction of a millisecond to milliseconds a file, and a disc of a few
// hundred photos kept the Burn press waiting 60 ms for them one after
// another.

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class CDVDAlbumBase;

// What the checks found of one file.
enum class FileVerdict { Fine, Missing, Unreadable };

class AlbumFileChecks {
public:
    // Checks every file of the photo albums (on as many threads as there
    // are processors) before it returns.
    explicit AlbumFileChecks(const QList<CDVDAlbumBase*>& albums);

    // A slide's photo: missing, or there but no photo the program can show
    // (a named pipe, a device, a file it cannot read, a JPEG that ends
    // before its picture). Files not among the albums' are Fine.
    FileVerdict Photo(const QString& path) const;
    // Background music: Unreadable when it is a file whose length cannot be
    // read; music that is not there is Fine here (told with the album's
    // other files).
    FileVerdict Music(const QString& path) const;

private:
    enum class Kind { Photo, Music };
    struct File {
        QString path;
        Kind kind;
        FileVerdict verdict = FileVerdict::Fine;
    };

    void add(const QString& path, Kind kind);
    FileVerdict verdict(const QString& path, Kind kind) const;

    std::vector<File> m_files;
    QHash<QString, int> m_index;
};
