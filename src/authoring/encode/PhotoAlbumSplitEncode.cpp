// The piece stages of a photo album's stream (see AlbumSplit.h): every
// piece's renderer slice feeds its own one-thread MPEG-2 encoder through its
// own FIFO, all drawing from one shared slideshow setup, while the album's
// whole sound is mixed and encoded once by an encoder of its own. The video
// pieces are joined into the album's elementary stream and multiplexed with
// the sound while they are encoded (SplitAlbumMux.h).

#include "authoring/encode/AlbumStreamStages.h"

#include "authoring/encode/SplitAlbumMux.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/EventRelay.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "platform/log/Log.h"
#include "platform/process/Fifo.h"
#include "platform/process/UniqueFd.h"
#include "render/slideshow/SlideEncoder.h"
#include "render/slideshow/SlideshowSetup.h"

#include <QFile>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// One piece: its FIFO, its encoder, its renderer slice and their events.
struct Piece {
    AlbumPiece range;
    QString fifo;
    QString file;
    QString connectError; // written by the renderer's thread, read after it ended
    qfu::ManualResetEvent encoded, rendered, abort;
    CCmdEncoder encoder;
    CSlideEncoder renderer{1};
    std::unique_ptr<CEventRelay> onStop, onEnd;
    std::atomic<int> frames{0};
    bool rendering = false;
    bool fifoMade = false;

    bool encodedWhole() const { return encoder.Result().succeeded(); }
    bool renderedWhole() const
    {
        return rendering && renderer.WasCompleted() && renderer.FramesWritten() == range.frames();
    }
};

class PieceStages : public AlbumStreamStages {
public:
    PieceStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop)
        : m_work(work)
        , m_stop(stop)
        , m_pcmFifo(AlbumFifoPath(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), *work.album))
        , m_videoFifo(
              AlbumFifoPath(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"), *work.album))
    {
        for (qsizetype i = 0; i < work.pieces.size(); ++i) {
            auto p = std::make_unique<Piece>();
            p->range = work.pieces.at(i);
            p->fifo = m_videoFifo + QStringLiteral("_%1").arg(i);
            p->file = work.m2vFile + QStringLiteral(".piece%1").arg(i);
            m_pieces.push_back(std::move(p));
        }
    }

    // The piece files are work files of this encode only.
    ~PieceStages() override
    {
        Finish();
        m_muxer.reset();
        for (const auto& p : m_pieces) {
            QFile::remove(p->file);
            if (p->fifoMade)
                qfu::RemoveFifo(p->fifo);
        }
        if (m_pcmFifoMade)
            qfu::RemoveFifo(m_pcmFifo);
    }

    bool Start() override
    {
        // One setup for every slice: the album's random choices
        // (transitions, movements) are made once, so the pieces join into
        // the one show.
        const int mode = m_work.discFormat == 2 ? 2 : 0;
        const QSize frameSize(m_work.format.width, m_work.format.height);
        m_setup = MakeEncoderSetup(*m_work.album, mode, frameSize, m_work.photoSize, m_work.seed);
        if (m_setup->plan.totalFrames() != m_work.plan.frames)
            return failedToStart(QStringLiteral("the slideshow has %1 frames, the stream plan %2")
                                     .arg(m_setup->plan.totalFrames())
                                     .arg(m_work.plan.frames));
        if (!createFifos())
            return false;
        startSoundEncoder();
        for (auto& p : m_pieces)
            startPieceEncoder(*p);
        // Every renderer loads its first photos and draws while its encoder
        // starts, and opens its FIFO on its own thread once the encoder has.
        for (auto& p : m_pieces)
            startRenderer(*p);
        {
            qfu::ManualResetEvent abort;
            CEventRelay onStop(&m_stop, abort), onEnd(&m_soundEncoded, abort);
            m_mixing = StartAlbumMixer(m_mixer, m_work, m_pcmFifo, abort, m_stop, m_mixed, m_connectError);
        }
        if (!m_mixing) {
            m_stop.set();
            m_mixed.set();
        }
        startMuxer();
        return true;
    }

    std::vector<StageTask> Tasks() override
    {
        std::vector<StageTask> tasks;
        tasks.push_back({&m_soundEncoded, [this] { return m_soundEncoder.Result().succeeded(); }});
        tasks.push_back({&m_mixed, [this] { return AlbumMixerSucceeded(m_mixing, m_mixer); }});
        for (auto& p : m_pieces) {
            Piece* piece = p.get();
            tasks.push_back({&piece->encoded, [piece] { return piece->encodedWhole(); }});
            tasks.push_back({&piece->rendered, [piece] { return piece->renderedWhole(); }});
        }
        if (m_muxer)
            for (const StageTask& task : m_muxer->Tasks())
                tasks.push_back(task);
        return tasks;
    }

    void Finish() override
    {
        if (m_muxer)
            m_muxer->Wait();
        m_soundEncoder.Close();
        m_mixer.WaitDecode();
        for (auto& p : m_pieces) {
            p->encoder.Close();
            p->renderer.Wait();
        }
    }

    QString Failure() const override;
    bool Complete(QString* why) override;

private:
    bool failedToStart(const QString& why)
    {
        m_startError = why;
        m_stop.set();
        return false;
    }
    bool createFifos();
    void startSoundEncoder();
    void startPieceEncoder(Piece& piece);
    void startRenderer(Piece& piece);
    void startMuxer();
    void reportProgress();

    AlbumStreamWork m_work;
    qfu::ManualResetEvent& m_stop;
    const QString m_pcmFifo, m_videoFifo;
    bool m_pcmFifoMade = false;
    std::shared_ptr<const slideshow::SlideshowSetup> m_setup;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    qfu::ManualResetEvent m_soundEncoded, m_mixed;
    CCmdEncoder m_soundEncoder;
    CDSTLAudio m_mixer;
    bool m_mixing = false;
    std::unique_ptr<CSplitAlbumMux> m_muxer;
    QString m_startError, m_connectError;
};

bool PieceStages::createFifos()
{
    QString error;
    m_pcmFifoMade = qfu::CreateFifo(m_pcmFifo, &error);
    bool made = m_pcmFifoMade;
    for (auto& p : m_pieces) {
        if (!made)
            break;
        made = p->fifoMade = qfu::CreateFifo(p->fifo, &error);
    }
    return made || failedToStart(QStringLiteral("cannot create the FIFOs of the album: %1").arg(error));
}

// The sound: mixed once for the whole album, encoded to exactly the
// pictures' length.
void PieceStages::startSoundEncoder()
{
    m_soundEncoder.SetDoneEvent(&m_soundEncoded);
    qfu::ToolCommand cmd = dvdenc::AudioEncodeOptions(m_work.sampleRate, 2, m_pcmFifo, m_work.audioFile,
                                                      m_work.discFormat != 2, m_work.samples)
                               .ToCommand();
    cmd.cancelEvent = &m_stop;
    LogPrintf("Album sound encode: %s", qUtf8Printable(cmd.toDisplayString()));
    m_soundEncoder.Open(cmd);
}

void PieceStages::reportProgress()
{
    if (!m_work.progress)
        return;
    int sum = 0;
    for (const auto& p : m_pieces)
        sum += std::min(p->frames.load(), p->range.frames());
    m_work.progress(sum);
}

// The pictures: every piece's encoder starts at once.
void PieceStages::startPieceEncoder(Piece& piece)
{
    piece.encoder.SetDoneEvent(&piece.encoded);
    piece.encoder.SetFrameCallback([this, &piece](int frames) {
        piece.frames = frames;
        reportProgress();
    });
    piece.encoder.SetProgressInfo(CPostTarget(), 0, CCmdEncoder::Progress::FfmpegFrames, piece.range.frames());
    qfu::ToolCommand cmd = dvdenc::Mpeg2EncodeOptions(m_work.format, piece.fifo, piece.file,
                                                      PieceKeyFrames(m_work.plan.keyFrames, piece.range))
                               .ToCommand();
    cmd.cancelEvent = &m_stop;
    dvdenc::AddFrameReaderTuning(cmd.environment);
    piece.onStop = std::make_unique<CEventRelay>(&m_stop, piece.abort);
    piece.onEnd = std::make_unique<CEventRelay>(&piece.encoded, piece.abort);
    LogPrintf("Album piece %d-%d encode: %s", piece.range.begin, piece.range.end,
              qUtf8Printable(cmd.toDisplayString().left(600)));
    piece.encoder.Open(cmd);
}

void PieceStages::startRenderer(Piece& piece)
{
    SetUpAlbumRenderer(piece.renderer, m_work, m_work.renderThreads);
    piece.renderer.SetLoaderThreads(1);
    // A piece draws at its encoder's pace, a photo a second or so: the next
    // photo ready is enough, and every piece holds its own.
    piece.renderer.SetPhotosAhead(1);
    piece.renderer.SetSlice(m_setup, piece.range.begin, piece.range.end);
    Piece* p = &piece;
    piece.rendering = piece.renderer.Start(AlbumRendererParams(m_work, m_stop, piece.rendered, [p] {
                          qfu::UniqueFd fd;
                          return ConnectEncoderInput(p->fifo, p->abort, "pictures", fd, p->connectError,
                                                     kEncoderConnectTimeoutMs)
                                     ? fd.release()
                                     : -1;
                      })) != FALSE;
    if (!piece.rendering) {
        m_stop.set();
        piece.rendered.set();
    }
}

// The pieces are joined and multiplexed with the sound while they are
// encoded (see SplitAlbumMux.h).
void PieceStages::startMuxer()
{
    SplitAlbumMuxJob job;
    for (auto& p : m_pieces) {
        Piece* piece = p.get();
        job.pieces.push_back({piece->file, &piece->encoded, [piece] { return piece->encodedWhole(); }});
    }
    job.fifoBase = m_videoFifo;
    job.soundEncoded = &m_soundEncoded;
    job.soundSucceeded = [this] { return m_soundEncoder.Result().succeeded(); };
    job.audioFile = m_work.audioFile;
    job.m2vFile = m_work.m2vFile;
    job.programFile = m_work.programFile;
    job.discFormat = m_work.discFormat;
    job.frames = m_work.plan.frames;
    m_muxer = std::make_unique<CSplitAlbumMux>(std::move(job), m_stop);
}

QString PieceStages::Failure() const
{
    if (!m_startError.isEmpty())
        return m_startError;
    QString connectError = m_connectError;
    for (const auto& p : m_pieces)
        if (connectError.isEmpty())
            connectError = p->connectError;
    if (!connectError.isEmpty())
        return connectError;
    if (!m_soundEncoder.Result().succeeded())
        return QStringLiteral("the sound encoder failed (%1): %2")
            .arg(m_soundEncoder.Result().describe(), m_soundEncoder.ErrorLines().join(QLatin1Char(' ')));
    if (!AlbumMixerSucceeded(m_mixing, m_mixer))
        return QStringLiteral("the album's sound could not be made");
    for (const auto& p : m_pieces) {
        if (!p->encodedWhole())
            return QStringLiteral("the encoder of frames %1 to %2 failed (%3): %4")
                .arg(p->range.begin)
                .arg(p->range.end)
                .arg(p->encoder.Result().describe(), p->encoder.ErrorLines().join(QLatin1Char(' ')));
        if (!p->renderer.WasCompleted() || p->renderer.FramesWritten() != p->range.frames())
            return QStringLiteral("the slideshow was not rendered completely (%1 of frames %2 to %3)")
                .arg(p->renderer.FramesWritten())
                .arg(p->range.begin)
                .arg(p->range.end);
    }
    if (m_muxer && !m_muxer->JoinSucceeded() && !m_muxer->JoinError().isEmpty())
        return m_muxer->JoinError();
    return QStringLiteral("the album encode stopped");
}

bool PieceStages::Complete(QString* why)
{
    LogPrintf("Album pieces joined: %d pieces", int(m_pieces.size()));
    if (m_muxer->Complete())
        return true;
    // The joined elementary stream, to multiplex from now (nothing was
    // multiplexed) or for the job's second multiplex.
    if (!m_muxer->JoinedToFile()) {
        QStringList files;
        for (const auto& p : m_pieces)
            files << p->file;
        if (!JoinVideoPieces(files, m_work.m2vFile, why))
            return false;
    }
    if (!m_muxer->MultiplexStarted()) {
        CMultiplex mux;
        if (mux.Multiplex(m_work.programFile, m_work.m2vFile, m_work.audioFile, m_work.discFormat, &m_stop, 0) != 0)
            LogError("The multiplex of the joined pieces failed: %s", qUtf8Printable(mux.LastError()));
    }
    return false;
}

} // namespace

std::unique_ptr<AlbumStreamStages> MakePieceStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop)
{
    return std::make_unique<PieceStages>(work, stop);
}
