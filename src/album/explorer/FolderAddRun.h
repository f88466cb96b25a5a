#pragma once
// The walk behind "add a folder's photos to an album" and "each folder
// becomes an album": it lists a folder's image files (and, when asked, those
// of its sub-folders) and hands each one to its handler, which adds it and
// shows progress. The walk has no window; the explore bar's handler opens the
// "Add Files" progress window once the walk has run for half a second.
//
// Order: a folder's files by name (numbers compared as numbers), then its
// sub-folders by name, each walked completely before the next.
// Links: a folder is walked at most once per run, judged by its canonical
// path, so a link to a folder that is already being walked (a link to
// itself, two folders linking to each other) is skipped instead of walked
// again without end. A link to a folder elsewhere is followed once.
// Hidden entries (names starting with '.') are skipped; a folder named like a
// picture ("x.jpg") is never taken for one.

#include <QSet>
#include <QString>
#include <QStringList>

class IFolderAddHandler {
public:
    virtual ~IFolderAddHandler() = default;
    // Asked before each entry: false ends the run (the user cancelled).
    virtual bool KeepGoing() = 0;
    // One image file to add; false ends the run (the caller's stop flag).
    virtual bool AddImage(const QString& path) = 0;
};

class CFolderAddRun {
public:
    enum Outcome { Finished, Cancelled, Stopped };

    explicit CFolderAddRun(IFolderAddHandler& handler) : m_handler(handler) {}

    // The image files of folder, with those of its sub-folders when
    // subFolders is set. Folders that cannot be read yield nothing.
    Outcome AddFolder(const QString& folder, bool subFolders);
    // The number of images handed to the handler so far.
    int Added() const { return m_added; }

    // The sorted image files and sub-folders of one folder (for callers that
    // need the same order without a walk).
    static void ListFolder(const QString& folder, QStringList* images, QStringList* subFolders);

private:
    Outcome walk(const QString& folder, bool subFolders);

    IFolderAddHandler& m_handler;
    QSet<QString> m_visited;
    int m_added = 0;
};
