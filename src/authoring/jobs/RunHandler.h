#pragma once
// The questions a run asks while it works. A run never opens a window: what
// it must ask - save the project, check the disc in the recorder, go on with
// the next copy - goes to its handler. The run's dialog implements the
// handler (and asks on the UI thread); tests implement it with scripted
// answers and no window at all.
//
// Every call comes from the run's worker thread and waits for its answer.
// An implementation must return soon after the run is cancelled (the
// dialog waits on the run's cancel event), with the answer that stops
// the run.

#include "authoring/jobs/RunText.h"

class IRunHandler {
public:
    // Saves the project without asking (to its own file, or to the temporary
    // project file when it has none), after an album's stream was made, so a
    // later run can reuse it. False when the save failed: the run goes on,
    // and the project stays marked as changed.
    virtual bool SaveProjectQuiet() = 0;
    // Loads the tray of the run's recorder and checks the disc in it; true
    // when a writable disc is ready.
    virtual bool WaitForMedium() = 0;
    // A question with buttons of type (MB_OKCANCEL, MB_YESNO ...); returns
    // the button pressed (IDOK, IDCANCEL, ...), or IDCANCEL after a cancel.
    virtual int Ask(const RunText& question, UINT type) = 0;

protected:
    ~IRunHandler() = default;
};
