#include "mediaplatform/encoding/SubpictureMux.h"

#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/ProgressParsers.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"
#include "platform/process/ToolRunner.h"

#include <QFile>
#include <QFileInfo>

int CSubpictureMux::SubPictureMux(int mode, const QString& input, const QString& output,
                                  const QString& controlFile, qfu::ManualResetEvent* cancelEvent)
{
    Q_UNUSED(mode);
    m_lastError.clear();
    QFile::remove(output);
    qfu::ToolCommand cmd = dvdenc::SpumuxOptions(controlFile, m_stream).ToCommand();
    cmd.environment.insert(QStringLiteral("VIDEO_FORMAT"), dvdenc::VideoFormatName(m_pal));
    cmd.input = qfu::ToolInput::file(input);
    cmd.output = qfu::ToolOutput::file(output);
    cmd.cancelEvent = cancelEvent;
    QStringList errors;
    cmd.error = qfu::ToolOutput::toLines([&errors](const QString& line) {
        if (dvdenc::IsToolErrorLine(line))
            errors << line.trimmed();
    });
    LogPrintf("Subpicture multiplex: %s < %s > %s", qUtf8Printable(cmd.toDisplayString()), qUtf8Printable(input),
              qUtf8Printable(output));
    const qfu::ToolResult r = qfu::RunTool(cmd);
    if (!r.succeeded())
        m_lastError = r.describe();
    else if (!errors.isEmpty())
        m_lastError = errors.join(QLatin1Char(' '));
    else if (!dvdenc::ProbeProgramStream(output).hasSubpicture)
        m_lastError = QStringLiteral("no subpicture stream in the output");
    if (!m_lastError.isEmpty()) {
        LogError("spumux failed: %s", qUtf8Printable(m_lastError));
        QFile::remove(output);
        return -1;
    }
    return 0;
}
