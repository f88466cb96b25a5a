#pragma once
// What the Video CD run's window ("Writing Video CD" / "Writing SVCD") shows,
// as a pure function of the messages the run, the image writer and the CD
// writer post: the status line, the one progress bar with the text drawn in
// it, the help link, and the final states (the run is done: Cancel turns
// into Close, or the window closes at once).
//
// When the run both writes the image files and burns, the image being
// written is not the end: the status says where the image is, but the run
// stays going (no Close) until the CD writer has finished or failed.

#include "authoring/jobs/RunText.h"
#include "platform/core/WinTypes.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

struct VcdDisplayUpdate {
    bool handled = false;
    std::optional<RunText> status;
    std::optional<int> barPos;
    std::optional<RunText> barText;
    std::optional<bool> barVisible;
    bool showHelpLink = false;
    // Why the run failed (a tool and its reason), shown under the status in
    // the processing-error dialog.
    std::optional<QString> failureDetail;
    // A final state: the window's button closes without asking from now on.
    bool done = false;
    // ... and reads "&Close".
    bool showClose = false;
    // The window closes now (the run gave up after telling the user).
    bool closeWindow = false;
    // The disc was burnt and the user asked to switch off afterwards.
    bool shutdown = false;
};

// What the model keeps between messages (its table's decoders work on it).
struct VcdProgressState {
    bool svcd = false;
    unsigned totalUnits = 0;
    unsigned unitsDone = 0;
    unsigned imageSectors = 0;
    unsigned totalSectors = 0;
    QString cuePath;
    bool imageFiles = true;
    bool burning = false;
    bool shutdown = false;
    bool imageWritten = false;
    bool done = false;
};

class CVcdProgressModel {
public:
    static const std::vector<UINT>& Messages();

    // svcd: the run's disc; totalUnits: CVcdEncodeRun::TotalWorkUnits;
    // cuePath: the image shown at the end; burning: the CD writer writes too;
    // shutdownAsked: the window's shutdown box at the end of a burn.
    void Start(bool svcd, unsigned totalUnits, const QString& cuePath, bool imageFiles, bool burning);
    void SetShutdownAsked(bool asked) { m_state.shutdown = asked; }

    VcdDisplayUpdate OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload);

    bool IsDone() const { return m_state.done; }
    unsigned UnitsDone() const { return m_state.unitsDone; }
    unsigned ImageSectorsCounted() const { return m_state.imageSectors; }

private:
    VcdProgressState m_state;
};
