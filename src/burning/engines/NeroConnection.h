#pragma once
// The Nero front end: burns the program's outputs through NeroAPI (the
// loading layer platform/burn/NeroApi.h) when the burn page has chosen it as
// the burning engine. This header: the connection the burn page opens and
// closes, NeroAPI's idle and user-dialog callbacks, the disc checks before a
// DVD or Video CD burn, and the two burns (NeroBurns.cpp).
//
// Without NeroAPI installed NeroConnect answers FALSE and the engine choice
// falls back to the program's own engine, as it always does when NeroAPI is
// missing. See docs/burn-engine.md, "NeroAPI".

#include "platform/burn/NeroApiTypes.h"

#include <QString>

#include <atomic>

class CDVDProject;
class QWidget;
struct _PROJECT_OPTIONS_DATA;

// Nonzero while NeroAPI is the active engine. UI thread only.
extern int NeroUsed;

// The running progress dialog as a NeroAPI burn sees it: the DVD run's or the
// Video CD run's. Called on the burn's thread: an implementation posts.
class INeroProgressDialog {
public:
    virtual ~INeroProgressDialog() = default;
    virtual void SetProgressText(const QString& text) = 0;
    // DVD: the writing progress; Video CD: the progress bar's position.
    virtual void ShowWritingProgress(int percent) = 0;
    // The NeroAPI drive the run burns to.
    virtual const NERO_SCSI_DEVICE_INFO& NeroDevice() const = 0;
    // Whether the run was cancelled (NeroAPI's abort query also reads the
    // page's cancel flag).
    virtual bool Cancelled() const { return false; }
};

// The burn page's part in NeroAPI's callbacks.
struct CNeroBurnPage {
    QWidget* window = nullptr;              // owner of message boxes
    INeroProgressDialog* dialog = nullptr;  // the running progress dialog, if any
    std::atomic<int> cancel{0};             // the run's cancel flag
};

// Loads and initialises NeroAPI with page as the callbacks' user data.
BOOL NeroConnect(CNeroBurnPage* page);
// Ends the connection (once per connection).
void NeroDisconnect();
bool NeroIsConnected();
// The page of the current connection (null when none).
CNeroBurnPage* NeroConnectedPage();

// The image file chosen for the image recorder (handed to NeroAPI when it
// asks for the image file name).
QString NeroImageFilePath();

// Disc checks: 1 go on, 0 the user cancelled. The image recorder asks for
// the image file instead. The DVD check may turn the write mode from a test
// write into a real one when the user agrees.
BOOL NeroSelectImageFileOrCheckDisc(const NERO_SCSI_DEVICE_INFO& device, _PROJECT_OPTIONS_DATA* options);
BOOL NeroSelectNrgFileOrCheckDisc(const NERO_SCSI_DEVICE_INFO& device);

// Burns one DVD of the DVD-Video folder (its VIDEO_TS folder lies in it),
// with the project's extra files.
// Like every NeroAPI burn it leaves the project's write mode at 0.
void BurnDVD(const QString& folder, INeroProgressDialog* dlg, CDVDProject* project);
// Burns a Video CD from its cue file; FALSE only when the drive cannot be
// opened.
BOOL BurnCD(const QString& cuePath, INeroProgressDialog* dlg, CDVDProject* project);

// The callbacks handed to NeroAPI.
BOOL NeroIdleProc(void* userData);
int NeroUserDialogProc(void* userData, int type, void* data);

// Inside the front end: a message box owned by the page's window, asked on
// the UI thread from any thread.
int NeroMessageBox(const QString& text, const QString& caption, UINT type);
void NeroSetImageFilePath(const QString& path);
