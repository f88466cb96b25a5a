#pragma once
// A burning engine outside the program's own that burns the compiled
// DVD-Video folder itself (NeroAPI's front end): the DVD run hands it the
// folder once per copy and asks it to check the disc between passes and
// copies. Called on the run's worker thread.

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
