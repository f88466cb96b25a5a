#pragma once
// Test environment: every test process runs with HOME and the XDG folders in a
// temporary directory of its own, so no test ever reads or writes the real
// home. The folder lives as long as the process.

#include <QByteArray>
#include <QString>

#include <functional>

namespace qfutest {

// The temporary home of this test process.
QString tempHome();

// A fresh, empty folder under the temporary home (unique per call).
QString freshDir(const QString& hint = QStringLiteral("t"));

// Runs a program with an argument vector and returns its exit code (-1 when
// it could not start or timed out); stdout and stderr go to *out when given.
// By default it waits as long as the tool runs: a loaded machine makes a
// reader slow, not wrong, and CTest's time-out still ends a hung test.
int runTool(const QString& program, const QStringList& args, QString* out = nullptr, int timeoutMs = -1);

// The bytes of the file at path; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// A bound in milliseconds on the program's own work in a test: as given in an
// ordinary build, five times that where the sanitizers slow every step down.
constexpr int workBoundMs(int ms)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return ms * 5;
#else
    return ms;
#endif
}

// Sleeps this thread for ms milliseconds, serving no events.
void sleepMs(int ms);

// Runs fn on another thread while this thread keeps serving events, as two
// processes would run side by side; then serves the events that came last.
void runBeside(const std::function<void()>& fn, int timeoutMs = 20000);

} // namespace qfutest
