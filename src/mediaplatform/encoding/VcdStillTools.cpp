#include "mediaplatform/encoding/VcdStillTools.h"

#include "platform/log/Log.h"
#include "platform/process/ToolRunner.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

QList<int> SmallerTargetKilobytes(StillKind kind)
{
    switch (kind) {
    case StillKind::VcdHigh:
        return {56, 52};
    case StillKind::VcdNormal:
    case StillKind::Svcd:
        return {};
    }
    return {};
}

QStringList StillEncoderArguments(StillKind kind, int aspectCode, const QString& output, int targetKb)
{
    QStringList a;
    a << "-f" << (kind == StillKind::Svcd ? "7" : "6");
    if (const int kb = targetKb > 0 ? targetKb : TargetKilobytes(kind))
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
                 qfu::ManualResetEvent* cancel, QString* why, int targetKb)
{
    qfu::ToolCommand cmd;
    cmd.program = QStringLiteral("mpeg2enc");
    cmd.arguments = StillEncoderArguments(kind, aspectCode, output, targetKb);
    cmd.input = qfu::ToolInput::fromBytes(y4m);
    // A plain picture makes a still of a few hundred bytes: any output counts.
    if (!runTool(cmd, output, 1, cancel, why))
        return false;
    const qint64 budget = StillBudgetBytes(kind);
    if (targetKb <= 0 || budget <= 0 || qint64(targetKb) * 1024 >= budget)
        return true;
    if (DeclareVideoBufferSize(output, budget))
        return true;
    QFile::remove(output);
    if (why)
        *why = QStringLiteral("cannot set the still's buffer size in %1").arg(output);
    return false;
}

bool DeclareVideoBufferSize(const QString& file, qint64 bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    // The sequence header after its start code: 12 bits width, 12 height,
    // 4 aspect, 4 rate, 18 bit rate, a marker bit, then the 10-bit buffer
    // size in units of 16 kbit (2048 bytes).
    const quint64 units = quint64(std::clamp<qint64>(bytes / 2048, 0, 0x3ff));
    constexpr int kShift = 64 - 61; // its last bit is the header's 61st
    int found = 0;
    const QByteArray sequenceHeader = QByteArrayLiteral("\x00\x00\x01\xb3");
    for (qsizetype at = data.indexOf(sequenceHeader); at >= 0 && at + 12 <= data.size();
         at = data.indexOf(sequenceHeader, at + 4)) {
        auto* p = reinterpret_cast<unsigned char*>(data.data() + at + 4);
        quint64 bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | p[i];
        bits = (bits & ~(quint64(0x3ff) << kShift)) | (units << kShift);
        for (int i = 7; i >= 0; --i, bits >>= 8)
            p[i] = static_cast<unsigned char>(bits & 0xff);
        ++found;
    }
    if (found == 0)
        return false;
    return f.seek(0) && f.write(data) == data.size() && f.flush();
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
