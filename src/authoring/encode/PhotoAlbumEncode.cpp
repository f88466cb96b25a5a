// The one-encoder stages of a photo album's stream: one ffmpeg encodes the
// pictures (one encoder thread) and the sound and multiplexes them - the
// first multiplex - while it also keeps both elementary streams for the
// retry. The renderer feeds it 4:2:0 frames and the mixer the album's sound,
// each through a FIFO.

#include "authoring/encode/AlbumStreamStages.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/sync/EventRelay.h"
#include "platform/log/Log.h"
#include "platform/process/Fifo.h"
#include "platform/process/UniqueFd.h"
#include "render/slideshow/SlideEncoder.h"

#include <QStringList>

namespace {

class OneEncoderStages : public AlbumStreamStages {
public:
    OneEncoderStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop)
        : m_work(work)
        , m_stop(stop)
        , m_pcmFifo(AlbumFifoPath(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), *work.album))
        , m_videoFifo(
              AlbumFifoPath(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"), *work.album))
    {
    }

    ~OneEncoderStages() override
    {
        Finish();
        qfu::RemoveFifo(m_pcmFifo);
        qfu::RemoveFifo(m_videoFifo);
    }

    bool Start() override
    {
        QString error;
        if (!qfu::CreateFifo(m_pcmFifo, &error) || !qfu::CreateFifo(m_videoFifo, &error)) {
            LogError("CreateNamedPipe for mpeg2enc failed: %s", qUtf8Printable(error));
            m_startError = QStringLiteral("cannot create the FIFOs of the album: %1").arg(error);
            m_stop.set();
            return false;
        }
        startEncoder();
        // ffmpeg opens its inputs in order and reads some frames before it
        // opens the sound: the renderer starts first, and loads its first
        // photos and draws while ffmpeg starts; it opens the pictures' FIFO on
        // its own thread. A wait for ffmpeg to open an input ends as soon as
        // ffmpeg has ended without doing so.
        m_onStop = std::make_unique<CEventRelay>(&m_stop, m_abort);
        m_onEnd = std::make_unique<CEventRelay>(&m_encoded, m_abort);
        SetUpAlbumRenderer(m_renderer, m_work, m_work.renderThreads);
        m_rendering = m_renderer.Start(AlbumRendererParams(m_work, m_stop, m_rendered, [this] {
                          qfu::UniqueFd fd;
                          return ConnectEncoderInput(m_videoFifo, m_abort, "pictures", fd, m_picturesError,
                                                     kEncoderConnectTimeoutMs)
                                     ? fd.release()
                                     : -1;
                      })) != FALSE;
        if (!m_rendering) {
            m_stop.set();
            m_rendered.set();
        }
        m_mixing = m_rendering && StartAlbumMixer(m_mixer, m_work, m_pcmFifo, m_abort, m_stop, m_mixed, m_error);
        if (!m_mixing) {
            m_stop.set();
            m_mixed.set();
        }
        return true;
    }

    std::vector<StageTask> Tasks() override
    {
        return {
            {&m_encoded, [this] { return m_encoder.Result().succeeded(); }},
            {&m_mixed, [this] { return AlbumMixerSucceeded(m_mixing, m_mixer); }},
            {&m_rendered,
             [this] { return m_rendering && m_renderer.RenderedWhole(m_work.plan.frames); }},
        };
    }

    void Finish() override
    {
        m_encoder.Close();
        m_mixer.WaitDecode();
        m_renderer.Wait();
    }

    QString Failure() const override
    {
        if (!m_startError.isEmpty())
            return m_startError;
        // A photo that went missing stopped the encoder: its name says why.
        if (const QString why = m_renderer.UnloadedFailure(); !why.isEmpty())
            return why;
        QString error = m_error.isEmpty() ? m_picturesError : m_error;
        const QString tool = m_encoder.ErrorLines().join(QLatin1Char(' '));
        if (!error.isEmpty())
            return QStringLiteral("%1: %2 %3").arg(error, m_encoder.Result().describe(), tool);
        if (!m_encoder.Result().succeeded())
            return QStringLiteral("the encoder failed (%1): %2").arg(m_encoder.Result().describe(), tool);
        if (!AlbumMixerSucceeded(m_mixing, m_mixer))
            return QStringLiteral("the album's sound could not be made");
        return QStringLiteral("the slideshow was not rendered completely (%1 of %2 frames)")
            .arg(m_renderer.FramesWritten())
            .arg(m_work.plan.frames);
    }

    // The encoder's own multiplex is read back by the job.
    bool Complete(QString*) override { return false; }

private:
    void startEncoder()
    {
        m_encoder.SetDoneEvent(&m_encoded);
        m_encoder.SetFrameCallback(m_work.progress);
        m_encoder.SetProgressInfo(CPostTarget(), 0, CCmdEncoder::Progress::FfmpegFrames, m_work.plan.frames);
        const dvdenc::AlbumStreamFiles files{m_videoFifo, m_pcmFifo, m_work.programFile, m_work.m2vFile,
                                             m_work.audioFile};
        qfu::ToolCommand cmd = dvdenc::AlbumStreamEncodeOptions(m_work.format, files, m_work.sampleRate, 2,
                                                                m_work.samples, m_work.discFormat != 2,
                                                                m_work.discFormat, m_work.plan.keyFrames)
                                   .ToCommand();
        cmd.cancelEvent = &m_stop;
        dvdenc::AddFrameReaderTuning(cmd.environment);
        LogPrintf("Album encode: %s", qUtf8Printable(cmd.toDisplayString().left(1000)));
        m_encoder.Open(cmd);
    }

    AlbumStreamWork m_work;
    qfu::ManualResetEvent& m_stop;
    const QString m_pcmFifo, m_videoFifo;
    qfu::ManualResetEvent m_encoded, m_mixed, m_rendered, m_abort;
    std::unique_ptr<CEventRelay> m_onStop, m_onEnd;
    CCmdEncoder m_encoder;
    CSlideEncoder m_renderer{1};
    CDSTLAudio m_mixer;
    bool m_rendering = false, m_mixing = false;
    QString m_startError, m_error, m_picturesError; // the latter written by the renderer's thread, read after it ended
};

} // namespace

std::unique_ptr<AlbumStreamStages> MakeOneEncoderStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop)
{
    return std::make_unique<OneEncoderStages>(work, stop);
}
