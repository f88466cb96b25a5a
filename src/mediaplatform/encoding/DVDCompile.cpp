#include "mediaplatform/encoding/DVDCompile.h"

#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

bool AuthoringFileIsPal(const QString& dvdXml)
{
    pugi::xml_document doc;
    if (!doc.load_file(dvdXml.toUtf8().constData()))
        return true;
    const pugi::xpath_node video = doc.select_node("//video[@format]");
    if (!video)
        return true;
    return QString::fromUtf8(video.node().attribute("format").value()).compare(QLatin1String("ntsc"),
                                                                               Qt::CaseInsensitive) != 0;
}

void CDvdCompile::Start(const QString& dvdXml, const QString& folder, qfu::ManualResetEvent* cancelEvent,
                        UINT message, const CPostTarget& window, long long totalMpegBytes,
                        qfu::ManualResetEvent* done)
{
    m_folder = folder;
    m_message = message;
    m_window = window;
    m_started = true;
    // dvdauthor makes the folder itself but not the folders above it.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    qfu::ToolCommand cmd = dvdenc::DvdauthorOptions(folder, dvdXml).ToCommand();
    cmd.environment.insert(QStringLiteral("VIDEO_FORMAT"), dvdenc::VideoFormatName(AuthoringFileIsPal(dvdXml)));
    cmd.cancelEvent = cancelEvent;
    // dvdauthor resolves the stream names relative to its working folder.
    cmd.workingDirectory = QFileInfo(dvdXml).absolutePath();
    LogPrintf("DVD compile: %s", qUtf8Printable(cmd.toDisplayString()));

    m_runner.SetProgressInfo(window, message, CCmdEncoder::Progress::DvdauthorCompile, totalMpegBytes);
    if (done)
        m_runner.SetDoneEvent(done);
    if (message)
        window.Post(message, 0, 0);
    m_runner.Open(cmd);
}

int CDvdCompile::Finish(QString* errorText)
{
    if (!m_started)
        return -1;
    m_started = false;
    CCmdEncoder& runner = m_runner;
    const QString& folder = m_folder;
    runner.WaitForConsoleTerminate(qfu::kWaitInfinite);
    runner.Close();
    const qfu::ToolResult r = runner.Result();

    QStringList errors;
    for (const QString& line : runner.ErrorLines())
        if (line.trimmed().startsWith(QLatin1String("ERR:")))
            errors << line.trimmed();
    QString why;
    if (r.status == qfu::ToolResult::Status::NotFound || r.status == qfu::ToolResult::Status::StartFailed)
        why = r.describe(); // names the program
    else if (!r.succeeded())
        why = QStringLiteral("dvdauthor failed (%1)").arg(r.describe());
    else if (runner.SawErrorLine())
        why = QStringLiteral("dvdauthor reported an error");
    else if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("VIDEO_TS/VIDEO_TS.IFO"))))
        why = QStringLiteral("no VIDEO_TS.IFO was written");
    if (!why.isEmpty()) {
        if (!errors.isEmpty())
            why += QStringLiteral(": ") + errors.join(QLatin1Char(' '));
        LogError("DVD compile failed: %s", qUtf8Printable(why));
        if (errorText)
            *errorText = why;
        return -1;
    }
    QDir(folder).mkpath(QStringLiteral("AUDIO_TS"));
    if (m_message)
        m_window.Post(m_message, 10000, 0);
    return 0;
}

int fnDVDCompile(const QString& dvdXml, const QString& folder, qfu::ManualResetEvent* cancelEvent, UINT message,
                 const CPostTarget& window, long long totalMpegBytes, int reserved, QString* errorText)
{
    Q_UNUSED(reserved);
    CDvdCompile compile;
    compile.Start(dvdXml, folder, cancelEvent, message, window, totalMpegBytes);
    return compile.Finish(errorText);
}
