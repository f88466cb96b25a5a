#include "mediaplatform/encoding/IsoSize.h"

#include "mediaplatform/encoding/CmdEncoder.h"
#include "platform/log/Log.h"

long long QueryIsoSize(const QString& dvdFolder, const dvdenc::IsoImageOptions& options,
                       qfu::ManualResetEvent* cancelEvent, QString* why)
{
    qfu::ToolCommand cmd = dvdenc::MkisoOptions(options, true).ToCommand();
    cmd.workingDirectory = dvdFolder;
    cmd.cancelEvent = cancelEvent;
    LogPrintf("ISO size: %s (in %s)", qUtf8Printable(cmd.toDisplayString()), qUtf8Printable(dvdFolder));
    CCmdEncoder runner;
    runner.Open(cmd);
    runner.Close();
    const qfu::ToolResult r = runner.Result();
    const long long size = runner.GetMkISOPrintSize();
    QString reason;
    if (!r.succeeded())
        reason = r.describe() + QStringLiteral(": ") + runner.ErrorLines().join(QLatin1Char(' '));
    else if (size <= 0)
        reason = QStringLiteral("genisoimage reported no size");
    if (!reason.isEmpty()) {
        LogError("ISO size failed: %s", qUtf8Printable(reason));
        if (why)
            *why = reason;
        return -1;
    }
    return size;
}
