#pragma once
// What the run dialogs share: the DVD run's "Burning Photo Album" (146) and
// the video-file run's "Encoding Photo Album" (5103) lay out the same
// controls (hint picture, status line, overall and detailed bars, elapsed
// time and estimate, albums, photos, size and play time, the shutdown box,
// Cancel), show the same start values, apply the bars of the run progress
// model alike and ask the run's questions the same way.

#include "authoring/jobs/RunProgressModel.h"
#include "authoring/jobs/RunText.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <functional>

class CBitmapStatic;
class CDVDProject;
class CSkinProgressBar;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;
namespace qfu {
class ManualResetEvent;
}

struct RunDialogControls {
    CBitmapStatic* hint = nullptr;        // 1453
    QLabel* status = nullptr;             // 1066
    CSkinProgressBar* overall = nullptr;  // 1065
    CSkinProgressBar* detailed = nullptr; // 1069
    QLabel* elapsed = nullptr;            // 1190
    QLabel* estimate = nullptr;           // 1191
    QLabel* albums = nullptr;             // 1197
    QLabel* images = nullptr;             // 1198
    QLabel* size = nullptr;               // 1200
    QLabel* playTime = nullptr;           // 1244
    QCheckBox* shutdown = nullptr;        // 1186
    QPushButton* cancel = nullptr;        // IDCANCEL
};

// Builds the controls on dialog (fixed at 506 x 330) with the captions of
// the estimate (1189) and the size (1199) as the dialog names them.
RunDialogControls BuildRunDialogControls(QDialog* dialog, const QString& estimateCaption,
                                         const QString& sizeCaption);

// The status line shows text on its one line: the lines of a message joined,
// cut with an ellipsis where the line ends ("Error Information:" over a
// tool's reason was clipped above, below and at the right), the whole text in
// its tip then.
void ShowStatusLine(QLabel* status, const QString& text);
// What the status line says, whole (its lines joined).
QString StatusLineText(const QLabel* status);

// At the start of a run: the hint picture of the skin (hintBitmap), both bars
// at 0..100, the shutdown box from the options record, the album and photo
// counts and the play time of totalFrames.
void ShowRunStart(RunDialogControls& controls, int hintBitmap, const CDVDProject& project, unsigned totalFrames);

// The skin's hint picture hintBitmap in banner, widened to span the dialog
// it heads (nothing changes without a skin or a picture).
void ShowRunBanner(CBitmapStatic* banner, int hintBitmap);

// The elapsed time of model's run.
void ShowRunElapsed(RunDialogControls& controls, const CRunProgressModel& model);

// The status line and the bars of an update.
void ApplyRunBars(RunDialogControls& controls, const RunDisplayUpdate& update);

// A run's question, asked on the UI thread with parent as owner and its text
// in the current language by translate; IDCANCEL when the run is cancelled
// first.
int AskForRun(QWidget* parent, const RunText& question, UINT type, qfu::ManualResetEvent* cancel,
              std::function<QString(const RunText&)> translate);

// The project saved on the UI thread for a run's worker, as the run's
// handler does it. False when it could not be saved or the run was cancelled
// while it waited.
bool SaveProjectForRun(qfu::ManualResetEvent* cancel);

// Milliseconds of a steady clock (the progress model's time).
unsigned RunTickCount();

// Maps every message of the run progress model on dialog: each goes through
// model, and apply gets the update (on the UI thread).
void MapRunMessages(CMessageTarget& dialog, CRunProgressModel& model,
                    std::function<void(const RunDisplayUpdate&)> apply);
