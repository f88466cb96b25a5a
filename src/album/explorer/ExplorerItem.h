#pragma once
// What the explore bar's file list holds: one record per row (an image, an
// audio file, a folder or the parent link "..", a video clip), and the
// listing of a folder that makes those rows.
//
// Paths are stored exactly as the file system gives them; a folder path
// never ends in '/' except the root "/" and the parent link's path.

#include "datamodel/DVDImage.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

enum ExplorerItemKind { ExplorerImage = 0, ExplorerAudio = 1, ExplorerFolder = 2, ExplorerVideo = 3 };

struct ExplorerItem {
    ExplorerItemKind kind = ExplorerFolder;
    QString path;                     // the full path; for ".." the parent folder's path ending in '/'
    std::unique_ptr<CDVDImage> image; // images only: a slide without album, copied into albums
    bool parentLink = false;          // the row ".."

    ExplorerItem(ExplorerItemKind k, const QString& p, bool parent = false);
    bool IsParentLink() const { return parentLink; }
};

// One entry of a folder as the file list shows it.
struct ExplorerEntry {
    QString name;        // column 0
    ExplorerItemKind kind = ExplorerFolder;
    QString path;        // as ExplorerItem::path
    qint64 size = -1;    // files only
    QDateTime modified;  // files only
    bool parentLink = false;
};

// The entries of folder: the parent link ".." (except at the root "/"), then
// its sub-folders, images and audio files in name order, letter case aside. Hidden entries (names starting with '.') are left out;
// other files are not listed.
QList<ExplorerEntry> ListExplorerFolder(const QString& folder);

// The folder path without a trailing '/' (the root stays "/").
QString StripTrailingSlash(const QString& path);
// The last component of a path ("" for the root).
QString LastPathComponent(const QString& path);
