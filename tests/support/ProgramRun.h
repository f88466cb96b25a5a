#pragma once
// The program as a process in a test: started offscreen with this test
// process's HOME and XDG folders, and read through its log
// ($XDG_CACHE_HOME/glennary/qfu.log).

#include <QProcess>
#include <QStringList>

namespace qfutest {

// The program's log file.
QString programLogPath();

// The log's lines without their time stamps ("yyyy-MM-dd hh:mm:ss.zzz ").
QStringList programLogLines();

// Waits until the log has the line, at or after line index fromIndex.
bool waitForProgramLogLine(const QString& line, int fromIndex = 0, int timeoutMs = 20000);

// True when the log reports an open that failed.
bool programLogHasFailedOpen();

// A run of the program at path with args, offscreen; killed when still
// running at the end of its scope.
struct ProgramProcess {
    QProcess process;

    explicit ProgramProcess(const QString& path, const QStringList& args = {});
    ~ProgramProcess();
    // Asks it to close as the session would, and waits for the exit code
    // (-1 when it did not end normally).
    int terminate();
};

} // namespace qfutest
