#pragma once
// Fetching a small file over HTTP(S) with Qt Network, and whether the computer
// has a network connection at all. The fetch blocks the calling thread (it
// runs an event loop of its own there), so it belongs on a worker thread; a
// cancel flag stops it within a few tens of milliseconds.

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>

namespace qfu::net {

struct DownloadResult {
    // What went wrong, so callers can say it in the user's language.
    enum Failure {
        None,        // ok
        BadAddress,  // not an http or https address
        Network,     // no connection, no such host, refused, timed out, ... (error has the details)
        HttpStatus,  // the server answered with a status other than 200 (error: "404 Not Found")
        TooLarge,    // the body exceeded maxBytes
        WriteFailed, // the local file could not be written (error: why)
        Cancelled,
    };
    bool ok = false;      // the whole body was stored at the local path
    Failure failure = None;
    int httpStatus = 0;   // the server's status code (0 when none came)
    qint64 bytes = 0;     // bytes stored
    bool cancelled = false;
    QString error;        // why not, when ok is false (English, one line)
};

struct DownloadOptions {
    int timeoutMs = 30000;            // no progress for this long ends the fetch
    qint64 maxBytes = 1024 * 1024;    // a larger body is refused, not stored
};

// The environment variable that keeps the program off the network (the test
// main sets it): the computer counts as offline, and fetches reach only this
// computer's own loopback addresses.
inline constexpr const char* kNoNetworkVariable = "QFU_NO_NETWORK";

// Fetches url (http or https) and stores its body at localPath. Only a
// status 200 answer counts: an error page or a redirect loop is a failure,
// never a file. The file is written whole through a temporary name, so a
// failed fetch leaves an earlier file untouched. Loopback addresses are
// reached directly; other hosts through the system's proxy settings.
DownloadResult DownloadToFile(const QUrl& url, const QString& localPath, const std::atomic_bool* cancel = nullptr,
                              const DownloadOptions& options = {});

// Whether the computer has a network connection (an interface that is up and
// is not the loopback; never with QFU_NO_NETWORK set). Tests replace the probe.
bool InternetGetConnectedState();
// Replaces the probe (null: the real one again); returns the previous one.
std::function<bool()> SetConnectedStateProbe(std::function<bool()> probe);

} // namespace qfu::net
