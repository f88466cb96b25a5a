#include "app/core/TraceScope.h"

#include "app/core/Helpers.h"
#include "platform/log/Log.h"

void LogDiskSpace(const QString& folder, const char* prefix)
{
    ULONGLONG total = 0, free = 0;
    GetDiskTotalAndFree(folder, &total, &free); // a failed query logs zeros
    const unsigned totalMB = unsigned(total / 1024 / 1024);
    const unsigned freeMB = unsigned(free / 1024 / 1024);
    LogPrintf("%s Hard Disk Space: Total:%sMB, Free:%sMB in %s", prefix,
              qUtf8Printable(FormatThousands(totalMB)), qUtf8Printable(FormatThousands(freeMB)),
              qUtf8Printable(folder));
}

CTraceScope::CTraceScope(const QString& folder)
    : m_folder(folder)
{
    LogDiskSpace(m_folder, "Enter:");
}

CTraceScope::~CTraceScope()
{
    LogDiskSpace(m_folder, "Exit:");
}
