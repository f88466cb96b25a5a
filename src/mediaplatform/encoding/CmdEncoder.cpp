#include "mediaplatform/encoding/CmdEncoder.h"

#include "mediaplatform/encoding/ProgressParsers.h"
#include "platform/log/Log.h"

namespace {
constexpr int kMaxErrorLines = 200;
}

CCmdEncoder::~CCmdEncoder()
{
    StopCmd();
    Close();
}

void CCmdEncoder::SetProgressInfo(const CPostTarget& window, UINT message, Progress kind, long long total)
{
    m_window = window;
    m_message = message;
    m_kind = kind;
    m_total = total;
}

BOOL CCmdEncoder::Open(const qfu::ToolCommand& command)
{
    if (m_running.load())
        return FALSE;
    Close();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result = qfu::ToolResult();
        m_outLines.clear();
        m_errLines.clear();
    }
    m_errLine = false;
    m_lastPosted = -1;
    m_outTimeUs = 0;
    m_totalSize = 0;
    m_lastPostedSize = -1;
    m_commandText = command.toDisplayString();
    if (qfu::FindProgram(command.program, command.environment.value(QStringLiteral("PATH"))).isEmpty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_result.status = qfu::ToolResult::Status::NotFound;
        m_result.error = QStringLiteral("program not found: %1").arg(command.program);
        LogError("Cannot start %s: %s", qUtf8Printable(command.program), qUtf8Printable(m_result.error));
        if (m_done)
            m_done->set();
        return FALSE;
    }

    qfu::ToolCommand cmd = command;
    if (cmd.output.kind == qfu::ToolOutput::Kind::Discard)
        cmd.output = qfu::ToolOutput::toLines([this](const QString& l) { onOutputLine(l); });
    if (cmd.error.kind == qfu::ToolOutput::Kind::Discard)
        cmd.error = qfu::ToolOutput::toLines([this](const QString& l) { onErrorLine(l); });
    {
        std::lock_guard<std::mutex> lock(m_runnerMutex);
        m_runner = std::make_unique<qfu::ToolRunner>();
    }
    m_ended.reset();
    m_running = true;
    m_thread = std::thread([this, cmd] {
        qfu::ToolResult r = m_runner->run(cmd);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = r;
        }
        m_running = false;
        m_ended.set();
        if (m_done)
            m_done->set();
    });
    return TRUE;
}

int CCmdEncoder::WaitForConsoleTerminate(int ms)
{
    return m_ended.wait(ms) ? 0 : 1;
}

void CCmdEncoder::StopCmd()
{
    std::lock_guard<std::mutex> lock(m_runnerMutex);
    if (m_runner)
        m_runner->cancel();
}

void CCmdEncoder::Close()
{
    if (m_thread.joinable())
        m_thread.join();
}

qfu::ToolResult CCmdEncoder::Result() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_result;
}

QStringList CCmdEncoder::OutputLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outLines;
}

QStringList CCmdEncoder::ErrorLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errLines;
}

long long CCmdEncoder::GetMkISOPrintSize() const
{
    return dvdenc::ParseMkisoPrintSize(OutputLines().join(QLatin1Char('\n')));
}

void CCmdEncoder::onOutputLine(const QString& line)
{
    if (m_kind == Progress::FfmpegTimeAndSize) {
        // A report is a block of lines; it is posted once, at its end.
        long long value = 0;
        if (dvdenc::ParseFfmpegProgressNumber(line, "out_time_us", &value))
            m_outTimeUs = value;
        else if (dvdenc::ParseFfmpegProgressNumber(line, "total_size", &value))
            m_totalSize = value;
        else if (dvdenc::IsFfmpegProgressBlockEnd(line)) {
            const int frames = int(double(m_outTimeUs) * m_progressFps / 1e6);
            if (m_frameCallback)
                m_frameCallback(frames);
            if (m_message && (frames != m_lastPosted || m_totalSize != m_lastPostedSize)) {
                m_lastPosted = frames;
                m_lastPostedSize = m_totalSize;
                m_window.Post(m_message, WPARAM(frames), LPARAM(m_totalSize));
            }
        }
        return;
    }
    if (m_kind == Progress::FfmpegFrames) {
        // ffmpeg's progress report: only the frame count is worth keeping.
        int frames = 0;
        if (dvdenc::ParseFfmpegProgressFrame(line, &frames)) {
            if (m_frameCallback)
                m_frameCallback(frames);
            if (m_message && frames != m_lastPosted) {
                m_lastPosted = frames;
                m_window.Post(m_message, WPARAM(frames), LPARAM(m_total));
            }
        }
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outLines << line;
}

void CCmdEncoder::onErrorLine(const QString& line)
{
    if (dvdenc::IsToolErrorLine(line))
        m_errLine = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errLines << line;
        if (m_errLines.size() > kMaxErrorLines)
            m_errLines.removeFirst();
    }
    if (!m_message)
        return;
    int value = 0;
    if (m_kind == Progress::MkisoPercent && dvdenc::ParseMkisoPercent(line, &value)) {
        if (value != m_lastPosted) {
            m_lastPosted = value;
            m_window.Post(m_message, WPARAM(value), 0);
        }
    } else if (m_kind == Progress::DvdauthorCompile && dvdenc::ParseDvdauthorProgress(line, m_total, &value)) {
        if (value > m_lastPosted) {
            m_lastPosted = value;
            m_window.Post(m_message, WPARAM(value), 0);
        }
    }
}
