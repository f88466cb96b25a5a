#include "mediaplatform/encoding/VcdStillTools.h"

#include "platform/log/Log.h"
#include "platform/process/ToolRunner.h"

#include <QFile>
#include <QFileInfo>

namespace vcdstill {

namespace {

// minBytes: the least a good output holds.
bool runTool(qfu::ToolCommand cmd, const QString& output, qint64 minBytes, qfu::ManualResetEvent* cancel,
             QString* why)
{
    cmd.cancelEvent = cancel;
    QStringList errors;
    cmd.error = qfu::ToolOutput::toLines([&](const QString& line) {
        // mjpegtools prefix their complaints with "**ERROR:"; the rest is
        // chatter about the stream.
        if (line.contains(QLatin1String("ERROR")) || line.contains(QLatin1String("WARN")))
            errors << line.trimmed();
        if (errors.size() > 10)
            errors.removeFirst();
    });
    QFile::remove(output);
    const qfu::ToolResult r = qfu::RunTool(cmd);
    // mplex ends with exit code 0 after some refusals and leaves a stream of
    // one empty pack: only a stream without error lines counts.
    const bool ok = r.succeeded() && errors.filter(QLatin1String("ERROR")).isEmpty() &&
                    QFileInfo(output).size() >= minBytes;
    if (!ok) {
        QFile::remove(output);
        if (why)
            *why = QStringLiteral("%1 %2: %3").arg(cmd.program, r.describe(), errors.join(QLatin1Char(' ')));
        if (r.status != qfu::ToolResult::Status::Cancelled)
            LogError("Still tool failed: %s (%s)", qUtf8Printable(cmd.toDisplayString()),
                     qUtf8Printable(errors.join(QLatin1Char(' '))));
    }
    return ok;
}

} // namespace

int TargetKilobytes(StillKind kind)
{
    switch (kind) {
    case StillKind::VcdHigh:
        return 60;
    case StillKind::VcdNormal:
        return 0; // mpeg2enc's own choice fits the normal still buffer
    case StillKind::Svcd:
        return 0;
    }
    return 0;
}

qint64 StillBudgetBytes(StillKind kind)
{
    switch (kind) {
    case StillKind::VcdHigh:
        return 61440; // mplex's buffer for a high-resolution still
    case StillKind::VcdNormal:
        return 47104; // and for a normal one
    case StillKind::Svcd:
        return 0;
    }
    return 0;
}

QStringList StillEncoderArguments(StillKind kind, int aspectCode, const QString& output)
{
    QStringList a;
    a << "-f" << (kind == StillKind::Svcd ? "7" : "6");
    if (const int kb = TargetKilobytes(kind))
        a << "-T" << QString::number(kb);
    // mpeg2enc's aspect codes: 1 square pixels, 2 4:3, 3 16:9.
    a << "-a" << QString::number(aspectCode >= 1 && aspectCode <= 3 ? aspectCode : 2);
    a << "-v" << "0";
    a << "-o" << output;
    return a;
}

QStringList StillMultiplexArguments(bool svcd, const QStringList& stills, const QString& output)
{
    QStringList a;
    a << "-f" << (svcd ? "7" : "6") << "-v" << "0" << "-o" << output;
    a << stills;
    return a;
}

bool EncodeStill(const QByteArray& y4m, StillKind kind, int aspectCode, const QString& output,
                 qfu::ManualResetEvent* cancel, QString* why)
{
    qfu::ToolCommand cmd;
    cmd.program = QStringLiteral("mpeg2enc");
    cmd.arguments = StillEncoderArguments(kind, aspectCode, output);
    cmd.input = qfu::ToolInput::fromBytes(y4m);
    // A plain picture makes a still of a few hundred bytes: any output counts.
    return runTool(cmd, output, 1, cancel, why);
}

bool MultiplexStills(bool svcd, const QStringList& stills, const QString& output, qfu::ManualResetEvent* cancel,
                     QString* why)
{
    qfu::ToolCommand cmd;
    cmd.program = QStringLiteral("mplex");
    cmd.arguments = StillMultiplexArguments(svcd, stills, output);
    return runTool(cmd, output, 2325, cancel, why);
}

} // namespace vcdstill
