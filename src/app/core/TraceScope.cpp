#include "app/core/TraceScope.h"

#include "app/core/Helpers.h"
#include "platform/log/Log.h"

void LogDiskSpace(const QString& folder, const char* prefix)
{
    ULONGLONG total = 0, free = 0;
    GetDiskTotalAndFree(folder, &total, &free); // a failed query logs zeros
    // The thousands format writes nothing for 0; the log says "0".
    auto megabytes = [](ULONGLONG bytes) {
        const unsigned mb = unsigned(bytes / 1024 / 1024);
        return mb == 0 ? QStringLiteral("0") : FormatThousands(mb);
    };
    LogPrintf("%s Hard Disk Space: Total:%sMB, Free:%sMB in %s", prefix, qUtf8Printable(megabytes(total)),
              qUtf8Printable(megabytes(free)), qUtf8Printable(folder));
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
