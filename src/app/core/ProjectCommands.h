#pragma once
// The project-file operations that windows below the main window need: the
// burn view saves before a run, and a run saves after each album it encoded.
// The main window implements them (its project commands are the one road to
// the project file) and registers itself while it lives.

class IProjectCommands {
public:
    // The quiet save before a run: the pages commit their edits, then the
    // project goes to its own file, else to the temporary project file
    // (whose path is remembered, so Exit still offers to save). A failure
    // shows its message. Returns 1 when it saved or tried, or what the
    // full save returned.
    virtual int SaveProjectQuiet() = 0;
    // The save after an encoded album: to the project's file, else to the
    // temporary project file, with no message; true when written.
    virtual bool SaveProjectDuringRun() = 0;

protected:
    ~IProjectCommands() = default;
};

// The main window's project commands; null while there is none.
IProjectCommands* GetProjectCommands();
void SetProjectCommands(IProjectCommands* commands);
