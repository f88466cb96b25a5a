#pragma once
// Burning engines other than the program's own that burn the compiled
// DVD-Video folder themselves. NeroAPI's front end (IDvdFolderBurner): the
// DVD run hands it the folder once per copy and asks it to check the disc
// between passes and copies. The integrated engine (IDvdTreeBurner): the
// run has it build a file tree of the folder once, burn the tree once per
// copy and write the image file from it. Called on the run's worker thread.

#include <QString>

struct _PROJECT_OPTIONS_DATA;

class IDvdFolderBurner {
public:
    virtual ~IDvdFolderBurner() = default;
    // The disc check before another pass or copy; true when a disc is ready.
    // It may turn a test write into a real one when the user agrees.
    virtual bool CheckDisc(_PROJECT_OPTIONS_DATA* options) = 0;
    // Burns the folder (its VIDEO_TS folder lies in it) to one disc; the
    // engine reports through its own messages and log.
    virtual void BurnFolder(const QString& dvdFolder) = 0;
};

class IDvdTreeBurner {
public:
    virtual ~IDvdTreeBurner() = default;
    // Builds the file tree of the folder; false when it cannot.
    virtual bool PrepareTree(const QString& dvdFolder) = 0;
    // Burns the tree to one disc (a test write as the options' simulation
    // mode says); 0 when the disc was written and ejected, else the engine's
    // status. cancel ends it within two seconds.
    virtual int BurnCopy() = 0;
    // The disc check before another copy; true when a disc is ready.
    virtual bool CheckDisc(_PROJECT_OPTIONS_DATA* options) = 0;
    // Writes the tree's image to path; empty, or the error to show.
    virtual QString WriteImage(const QString& path) = 0;
    // Releases the tree (also when none was built).
    virtual void FreeTree() = 0;
};
