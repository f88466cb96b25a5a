#pragma once
// The update check: a worker fetches the version file "ver_wmq.ini" from the
// update site (the General setting "UpdateSite") into the temporary base
// folder, compares the newest version and build it names with the running
// ones and posts the outcome to the version-check window:
//   WM_NEW_VERSION_FOUND (wParam version, lParam build)  a newer version exists
//   WM_NO_NEW_VERSION    (wParam version, lParam build)  this one is current
//   WM_VERSION_CHECK_FAILED (payload: the failure text)  nothing usable came
// The window is read when the worker posts, so a check still running when the
// new-version dialog opens reports to the dialog, and a check whose window
// has gone posts nowhere.
//
// The version file: section "Gerneral" (so spelt), keys "version" (major x 100
// + minor: 805 is 8.05) and "build". Versions compare as (version, build) in
// that order and print as "%d.%02d".

#include "platform/messages/Messages.h"

#include <QString>

#include <atomic>
#include <memory>

class QThread;

inline constexpr int kRunningVersion = 805;
inline constexpr int kRunningBuild = 1805;
inline constexpr const char* kVersionFileName = "ver_wmq.ini";
inline constexpr const char* kVersionFileSection = "Gerneral";
// The update site when the settings name none.
inline constexpr const char* kDefaultUpdateSite = "https://www.glennary-vivoduvevevo.com/update";
// The page the new-version dialog links to, and the text it shows for it.
inline constexpr const char* kUpgradePageUrl = "https://www.glennary-vivoduvevevo.com/upgrade/";
inline constexpr const char* kMakerWebAddress = "www.glennary-vivoduvevevo.com";

// The window the checks report to (null: none). UI thread only.
void SetVersionCheckWindow(QObject* window);
// The window in place now, or null.
QObject* GetVersionCheckWindow();
// Clears the window when it is this one (a window that goes away).
void ReleaseVersionCheckWindow(QObject* window);

// True when (version, build) comes after the running (805, 1805).
bool IsNewerVersion(int version, int build);
// "8.05" for 805.
QString FormatVersion(int version);

// The address of the version file below a site: "<site>/ver_wmq.ini".
QString VersionFileUrl(const QString& site);
// Where the version file is stored: "<temporary base>/ver_wmq.ini".
QString VersionFilePath(const QString& tempBase);

// The texts a check reports in, taken from the language file on the UI thread
// when the check starts (a worker does not read the language files).
struct VersionCheckTexts {
    QString productTitle;
    QString failure;     // 57350: "Error while getting version information from %s ...:\n%s..."
    QString httpStatus;  // "The server answered %s."
    QString tooLarge;    // "The answer of the server is larger than %d KB."
    QString writeFailed; // "The version file could not be stored: %s"
    QString noVersion;   // "The answer of the server names no version."
    QString badAddress;  // "The update site is not a web address: %s"

    static VersionCheckTexts Load();
};

// Fetches url into localPath. "YES" when the whole body of a status 200 answer
// was stored, else the reason in the user's language, ending in a line break
// (it is shown in the middle of string 57350). Blocks: call on a worker.
QString DownloadUrlToFile(const QString& url, const QString& localPath, const VersionCheckTexts& texts,
                          const std::atomic_bool* cancel = nullptr);

// What one check found.
struct VersionCheckOutcome {
    enum Kind { NewVersion, Latest, Failed, Cancelled } kind = Failed;
    int version = 0;
    int build = 0;
    QString failureText; // Failed: string 57350 filled in
};

// One whole check on the calling thread: fetch, read, compare. The text of a
// failure is string 57350 with the product title and the reason.
VersionCheckOutcome RunVersionCheck(const QString& url, const QString& localPath, const VersionCheckTexts& texts,
                                    const std::atomic_bool* cancel = nullptr);
// Posts an outcome to the version-check window in place now (nothing for a
// cancelled check or without a window).
void PostVersionCheckOutcome(const VersionCheckOutcome& outcome);

// A check on a worker thread, owned by the window that started it. The
// destructor cancels a check still running and waits for it, so no thread
// outlives its owner; a cancelled check posts nothing.
class CVersionCheck {
public:
    CVersionCheck();
    ~CVersionCheck();
    CVersionCheck(const CVersionCheck&) = delete;
    CVersionCheck& operator=(const CVersionCheck&) = delete;

    // Starts a check of the site's version file, stored below tempBase. A
    // check of this object still running is cancelled first.
    void Start(const QString& site, const QString& tempBase);
    void Cancel();
    bool IsRunning() const;
    // Waits until the check has ended (tests).
    void Wait();

private:
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<std::atomic_bool> m_cancel;
};

// The update site of the settings (General, "UpdateSite"), or the default.
QString GetUpdateSite();
