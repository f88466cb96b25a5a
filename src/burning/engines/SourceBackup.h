#pragma once
// The backup of a project's source photos and music that the integrated
// engine's and NeroAPI's DVDs carry when the project's option to save the
// original image files is set: "PHOTO FILES" and "MUSIC FILES", the disc
// menu's music in "MUSIC FILES", and per album (numbered by its place in
// the project, "album_NN") its music under "MUSIC FILES" and its photos
// (with their external decorations) or video clips under "PHOTO FILES".
// Files that are not there are left out; the program's default music and
// blank slides are never copied.

#include <QList>
#include <QString>
#include <QStringList>

class CDVDProject;

struct SourceBackupFile {
    QString folder; // "PHOTO FILES/album_01"
    QString name;   // "0001_beach.jpg"
    QString source; // the file's path
};

struct SourceBackup {
    // Every folder, parents first ("PHOTO FILES", "MUSIC FILES", ...).
    QStringList folders;
    QList<SourceBackupFile> files;
};

SourceBackup CollectSourceBackup(const CDVDProject& project);

// "<prefix>_<name><extension>" of the source's file name: the disc names of
// the backup and the extra files.
QString NumberedDiscName(const QString& prefix, const QString& source);
