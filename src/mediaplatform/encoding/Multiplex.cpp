#include "mediaplatform/encoding/Multiplex.h"

#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/ProgressParsers.h"
#include "platform/log/Log.h"
#include "platform/process/ToolRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// mplex leaves out the last picture of an elementary stream that does not
// end with a sequence end code (ffmpeg writes none); the code is added. It
// is valid at the end of every MPEG video stream.
bool ensureSequenceEndCode(const QString& video)
{
    static const QByteArray endCode("\x00\x00\x01\xb7", 4);
    QFile f(video);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    if (f.size() >= 4) {
        f.seek(f.size() - 4);
        if (f.read(4) == endCode)
            return true;
    }
    f.seek(f.size());
    return f.write(endCode) == 4;
}

CMultiplex::PipeMultiplexer& pipeMultiplexerForTests()
{
    static CMultiplex::PipeMultiplexer multiplexer;
    return multiplexer;
}

} // namespace

void CMultiplex::SetPipeMultiplexerForTests(PipeMultiplexer multiplexer)
{
    pipeMultiplexerForTests() = std::move(multiplexer);
}

void CMultiplex::SetMessageNotify(UINT message, const CPostTarget& window)
{
    m_message = message;
    m_window = window;
}

int CMultiplex::Multiplex(const QString& output, const QString& video, const QString& audio, int discFormat,
                          qfu::ManualResetEvent* cancelEvent, int version)
{
    m_lastError.clear();
    QFile::remove(output);
    for (const QString& input : {video, audio}) {
        if (QFileInfo(input).size() <= 0) {
            m_lastError = QStringLiteral("missing or empty input %1").arg(input);
            LogError("Multiplex: %s", qUtf8Printable(m_lastError));
            return -1;
        }
    }

    if (version != 0 && !ensureSequenceEndCode(video)) {
        m_lastError = QStringLiteral("cannot complete %1").arg(video);
        LogError("Multiplex: %s", qUtf8Printable(m_lastError));
        return -1;
    }
    const CCmdOpts opts = version == 0 ? CCmdOpts(dvdenc::FfmpegMuxOptions(video, audio, output, discFormat))
                                       : dvdenc::MplexOptions(video, audio, output, discFormat);
    return run(opts, output, cancelEvent, version);
}

int CMultiplex::MultiplexQueues(qfu::ByteQueue& output, qfu::ByteQueue& video, const QString& audio,
                                int discFormat, qfu::ManualResetEvent* cancelEvent)
{
    return multiplexQueues(output, video, audio, discFormat, cancelEvent, QStringLiteral("the joined video"));
}

int CMultiplex::multiplexQueues(qfu::ByteQueue& output, qfu::ByteQueue& video, const QString& audio,
                                int discFormat, qfu::ManualResetEvent* cancelEvent, const QString& videoName)
{
    struct Ends {
        qfu::ByteQueue &output, &video;
        ~Ends()
        {
            video.leave();
            output.finish();
        }
    } ends{output, video};
    m_lastError.clear();
    if (QFileInfo(audio).size() <= 0) {
        m_lastError = QStringLiteral("missing or empty input %1").arg(audio);
        LogError("Multiplex: %s", qUtf8Printable(m_lastError));
        return -1;
    }
    dvdenc::RemuxJob job;
    job.video = &video;
    job.audioFile = audio;
    job.output = &output;
    job.discFormat = discFormat;
    LogPrintf("Multiplex (in the program): %s and %s", qUtf8Printable(videoName), qUtf8Printable(audio));
    const PipeMultiplexer& replaced = pipeMultiplexerForTests();
    const bool ok = replaced ? replaced(job, cancelEvent, &m_lastError)
                             : dvdenc::RemuxIntoProgramStream(job, cancelEvent, &m_lastError);
    if (!ok) {
        if (!(cancelEvent && cancelEvent->isSet()))
            LogError("Multiplex (in the program) failed: %s", qUtf8Printable(m_lastError));
        return -1;
    }
    return 0;
}

int CMultiplex::MultiplexFiles(const QString& output, const QString& video, const QString& audio, int discFormat,
                               qfu::ManualResetEvent* cancelEvent)
{
    m_lastError.clear();
    QFile::remove(output);
    QFile in(video);
    if (in.size() <= 0 || !in.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("missing or empty input %1").arg(video);
        LogError("Multiplex: %s", qUtf8Printable(m_lastError));
        return -1;
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        m_lastError = QStringLiteral("cannot write %1: %2").arg(output, out.errorString());
        LogError("Multiplex: %s", qUtf8Printable(m_lastError));
        return -1;
    }
    qfu::ByteQueue videoQueue, outputQueue;
    // The file goes into the video queue as the muxer reads it; the writes
    // end once the muxer has left the queue, whether it read all or failed.
    std::thread feed([&] {
        std::vector<char> chunk(std::size_t(1) << 20);
        for (qint64 got = 0; (got = in.read(chunk.data(), qint64(chunk.size()))) > 0;)
            if (videoQueue.write(chunk.data(), got, cancelEvent) != qfu::ByteQueue::Result::Done)
                break;
        videoQueue.finish();
    });
    bool written = true;
    std::thread keep([&] {
        std::vector<char> chunk(std::size_t(1) << 20);
        std::int64_t got = 0;
        while (outputQueue.read(chunk.data(), std::int64_t(chunk.size()), &got, cancelEvent)
               == qfu::ByteQueue::Result::Done)
            if (out.write(chunk.data(), got) != got) {
                written = false;
                break;
            }
        outputQueue.leave();
    });
    const int r = multiplexQueues(outputQueue, videoQueue, audio, discFormat, cancelEvent, video);
    feed.join();
    keep.join();
    const bool cancelled = cancelEvent && cancelEvent->isSet();
    if (r != 0 || !written || cancelled || !out.commit()) {
        out.cancelWriting();
        if (r == 0 && !cancelled) {
            m_lastError = QStringLiteral("cannot write %1: %2").arg(output, out.errorString());
            LogError("Multiplex: %s", qUtf8Printable(m_lastError));
        }
        return -1;
    }
    return 0;
}

int CMultiplex::run(const CCmdOpts& opts, const QString& output, qfu::ManualResetEvent* cancelEvent, int version)
{
    qfu::ToolCommand cmd = opts.ToCommand();
    cmd.cancelEvent = cancelEvent;
    QStringList errors;
    int lastPosted = -1;
    cmd.output = qfu::ToolOutput::toLines([&](const QString& line) {
        int frame = 0;
        if (m_message && m_frames > 0 && dvdenc::ParseFfmpegProgressFrame(line, &frame)) {
            const int p = int(std::min<qint64>(10000, qint64(frame) * 10000 / m_frames));
            if (p != lastPosted) {
                lastPosted = p;
                m_window.Post(m_message, WPARAM(p), 0);
            }
        }
    });
    cmd.error = qfu::ToolOutput::toLines([&](const QString& line) {
        errors << line;
        if (errors.size() > 20)
            errors.removeFirst();
    });
    LogPrintf("Multiplex (version %d): %s", version, qUtf8Printable(cmd.toDisplayString()));
    const qfu::ToolResult r = qfu::RunTool(cmd);
    // mplex writes its informational lines to standard error too; only a
    // failed run makes them an error.
    // Into a FIFO (no output name here) the reader judges what came.
    if (!r.succeeded() || (!output.isEmpty() && QFileInfo(output).size() <= 0)) {
        m_lastError = r.succeeded() ? QStringLiteral("no output written") : r.describe();
        if (!errors.isEmpty())
            m_lastError += QStringLiteral(": ") + errors.join(QLatin1Char(' '));
        LogError("Multiplex (version %d) failed: %s", version, qUtf8Printable(m_lastError));
        if (!output.isEmpty())
            QFile::remove(output);
        return -1;
    }
    if (m_message)
        m_window.Post(m_message, 10000, 0);
    return 0;
}
