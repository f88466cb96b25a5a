#include "platform/process/StartProgram.h"

#include "platform/log/Log.h"
#include "platform/process/ToolRunner.h"

#include <QProcess>

namespace qfu {

bool StartProgramDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    const QString path = FindProgram(program);
    if (path.isEmpty()) {
        LogError("%s: no such program", qUtf8Printable(program));
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(path, arguments, folder, &pid)) {
        LogError("%s could not be started", qUtf8Printable(path));
        return false;
    }
    LogPrintf("Started %s (process %lld)", qUtf8Printable(path), pid);
    return true;
}

} // namespace qfu
