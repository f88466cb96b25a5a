#pragma once
// A scope that logs the size and free space of the drive holding the project's
// temporary folder when it is entered and when it is left (also by an
// exception), so the log shows the disk space before and after a long run.

#include <QString>

// Logs "<prefix> Hard Disk Space: Total:<MB>MB, Free:<MB>MB in <folder>" with
// the megabyte counts grouped by thousands ("1,234"). A failed query logs 0
// for both.
void LogDiskSpace(const QString& folder, const char* prefix);

class CTraceScope {
public:
    // Watches the given folder.
    explicit CTraceScope(const QString& folder);
    virtual ~CTraceScope();

    CTraceScope(const CTraceScope&) = delete;
    CTraceScope& operator=(const CTraceScope&) = delete;

private:
    QString m_folder;
};
