#pragma once
// The copies and simulation passes of the DVD run's burn stage with the
// maker's engine: how many passes each copy makes and with which simulate
// flag, the prompt and the disc check between copies, and when the run ends
// early. The stage itself (the ISO stream into the engine) and the user's
// answers come in through hooks, so the loop runs on the run's worker and
// is tested on its own.
//
// Passes per copy by the simulation mode (nSimulateWriting):
//   0 simulate: one test write;
//   1 write: one real write;
//   2 simulate, then write: a test write, then the tray is loaded, the disc
//     checked again and the real write made;
//   other: one pass with the simulate flag as it was (initially a real write).
// A copy count below 1 is one copy (and stored as 1). The image file, when
// one is asked for, is written only with the first stage of the first copy.

#include "platform/core/WinTypes.h"

#include <QString>

#include <functional>

struct _PROJECT_OPTIONS_DATA;

struct DvdPassPlan {
    int passes = 1;
    int simulate = -1; // 1 test write, 0 real write, -1 unchanged
};
DvdPassPlan PassesForSimulationMode(int nSimulateWriting);

// The prompt between copies: made is the copy just finished, from 1.
QString NextCopyPromptText(int made, int total);

struct DvdCopyHooks {
    // One ISO stage into the engine; true when the disc (and the image, when
    // asked) was written. A failed or cancelled stage ends the run early (the
    // stage has reported why).
    std::function<bool(bool writeImage, bool simulate)> burnStage;
    // Loads the tray and checks the disc; true when a writable disc is ready.
    std::function<bool()> loadAndCheckMedia;
    // The prompt between copies; IDOK goes on.
    std::function<int(const QString& text)> prompt;
};

enum class DvdCopiesEnd {
    Finished,   // the run's end message is due (also after Cancel between copies)
    EndedEarly, // a stage failed or the disc check of a second pass failed
};

DvdCopiesEnd RunDvdCopies(_PROJECT_OPTIONS_DATA* options, bool writeImage, const DvdCopyHooks& hooks);

// The copies of an engine that burns the folder itself (IDvdFolderBurner):
// passes as above, the second pass of a copy only checks the disc (a failed
// check ends early); no copies at all burn nothing. Between copies the
// prompt, then the disc check; Cancel or a failed check stops the copies.
class IDvdFolderBurner;
DvdCopiesEnd RunFolderBurnerCopies(_PROJECT_OPTIONS_DATA* options, IDvdFolderBurner& burner, const QString& folder,
                                   const std::function<int(const QString& text)>& prompt);

// The stage of an engine that burns a file tree of the folder
// (IDvdTreeBurner): the tree is built once; with burnToDisc one pass per
// copy (its front end makes it a test write when the options ask for a
// simulation); between copies the prompt, then the disc check, and Cancel
// or a failed check stops the copies; then the image file when imagePath is
// not empty; the tree is released at the end. No copies burn nothing.
class IDvdTreeBurner;
struct DvdTreeStageHooks {
    std::function<int(const QString& text)> prompt;
    // A message the user must read (an OK box).
    std::function<void(const QString& text)> showError;
};
DvdCopiesEnd RunTreeBurnerStage(_PROJECT_OPTIONS_DATA* options, IDvdTreeBurner& burner, const QString& folder,
                                const QString& imagePath, const DvdTreeStageHooks& hooks);
// The texts of the stage's failures.
QString TreeBuildFailedText();
QString TreeBurnFailedText();
