// The piece stages of a photo album's stream (see AlbumSplit.h): every
// piece's renderer slice feeds its own MPEG-2 encoder inside the program
// (CMpeg2FrameEncoder, opened and fed on the renderer's writing thread), all drawing from
// one shared slideshow setup, while the album's whole sound is mixed and
// encoded once, also in the program, on a thread of its own (AlbumSound). The video
// pieces are joined into the album's elementary stream and multiplexed with
// the sound while they are encoded (SplitAlbumMux.h).

#include "authoring/encode/AlbumStreamStages.h"

#include "authoring/encode/SplitAlbumMux.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/Mpeg2FrameEncoder.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "platform/log/Log.h"
#include "render/slideshow/SlideEncoder.h"
#include "render/slideshow/SlideshowSetup.h"

#include <QFile>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Frames a piece encodes between its progress reports.
constexpr int kProgressFrames = 10;

// One piece: its encoder, its renderer slice and their events. The encoder
// is used by the renderer's thread only; encoded is set once it has
// finished the piece's file, or once the renderer ended short of it.
struct Piece {
    AlbumPiece range;
    QString file;
    qfu::ManualResetEvent encoded, rendered;
    CMpeg2FrameEncoder encoder;
    CSlideEncoder renderer{1};
    std::unique_ptr<CEventRelay> onRendered;
    std::atomic<int> frames{0};
    std::atomic<bool> finished{false};
    QString encodeError; // written by the renderer's thread, read after it ended
    bool opened = false;  // the encoder; used by the renderer's thread only
    bool rendering = false;

    bool encodedWhole() const { return finished.load(); }
    bool renderedWhole() const
    {
        return rendering && renderer.RenderedWhole(range.frames());
    }
};

class PieceStages : public AlbumStreamStages {
public:
    PieceStages(const AlbumStreamWork& work, qfu::ManualResetEvent& stop)
        : m_work(work)
        , m_stop(stop)
    {
        for (qsizetype i = 0; i < work.pieces.size(); ++i) {
            auto p = std::make_unique<Piece>();
            p->range = work.pieces.at(i);
            p->file = work.m2vFile + QStringLiteral(".piece%1").arg(i);
            m_pieces.push_back(std::move(p));
        }
    }

    // The piece files are work files of this encode only.
    ~PieceStages() override
    {
        Finish();
        m_muxer.reset();
        for (const auto& p : m_pieces)
            QFile::remove(p->file);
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
        // A piece's stream file appears once its encoder opens, and the
        // joiner follows it from then on: none may be left from before.
        for (auto& p : m_pieces)
            QFile::remove(p->file);
        // The album's first frame first: only the first piece's renderer
        // loads at once; the other pieces and the sound start once it has
        // drawn its first frame (or ended, or the album stopped). Started
        // all at once, a dozen threads shared the processors the program
        // gets on a busy machine, and every first photo took as long as all
        // of them. Each piece opens its encoder on its own writing thread at
        // its first frame (openPieceEncoder); the encoder library's one-time
        // set-up is done meanwhile on a thread of its own.
        m_warmUp = std::thread([format = m_work.format] { WarmUpMpeg2Encoding(format); });
        m_firstDrawnOnStop = std::make_unique<CEventRelay>(&m_stop, m_firstDrawn);
        m_firstDrawnOnEnd = std::make_unique<CEventRelay>(&m_pieces.front()->rendered, m_firstDrawn);
        if (m_work.firstFrameDrawn)
            m_firstDrawnTold = std::make_unique<CEventRelay>(&m_firstDrawn, *m_work.firstFrameDrawn);
        for (auto& p : m_pieces)
            startRenderer(*p, p == m_pieces.front() ? nullptr : &m_firstDrawn);
        m_sound.Start(m_work, m_stop, &m_firstDrawn);
        startMuxer();
        return true;
    }

    std::vector<StageTask> Tasks() override
    {
        std::vector<StageTask> tasks;
        tasks.push_back(m_sound.Task());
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
        if (m_warmUp.joinable())
            m_warmUp.join();
        if (m_muxer)
            m_muxer->Wait();
        m_sound.Wait();
        for (auto& p : m_pieces) {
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
    bool openPieceEncoder(Piece& piece);
    bool encodeFrame(Piece& piece, const drevik::YuvFrame& frame);
    void startRenderer(Piece& piece, qfu::ManualResetEvent* startGate);
    void startMuxer();
    void reportProgress();

    AlbumStreamWork m_work;
    qfu::ManualResetEvent& m_stop;
    std::shared_ptr<const slideshow::SlideshowSetup> m_setup;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    // Set once the first piece has drawn its first frame, or has ended, or
    // the album stopped: what the other pieces and the sound wait for.
    qfu::ManualResetEvent m_firstDrawn;
    std::unique_ptr<CEventRelay> m_firstDrawnOnStop, m_firstDrawnOnEnd, m_firstDrawnTold;
    AlbumSound m_sound;
    std::unique_ptr<CSplitAlbumMux> m_muxer;
    std::thread m_warmUp; // the encoder library's one-time set-up
    QString m_startError;
};

void PieceStages::reportProgress()
{
    if (!m_work.progress)
        return;
    int sum = 0;
    for (const auto& p : m_pieces)
        sum += std::min(p->frames.load(), p->range.frames());
    m_work.progress(sum);
}

// On the piece's writing thread, at its first frame: the encoder opens
// while the renderer loads its first photos and draws ahead, instead of all
// of them one after another before any renderer starts. A piece that cannot
// encode fails the album at its first frame, before any is encoded.
bool PieceStages::openPieceEncoder(Piece& piece)
{
    QString error;
    const QList<int> keyFrames = PieceKeyFrames(m_work.plan.keyFrames, piece.range);
    if (!piece.encoder.Open(m_work.format, keyFrames, piece.file, &error)) {
        piece.encodeError = QStringLiteral("it did not open: %1").arg(error);
        m_stop.set();
        return false;
    }
    LogPrintf("Album piece %d-%d encode: MPEG-2 in the program, %d key frames", piece.range.begin, piece.range.end,
              int(keyFrames.size()));
    piece.opened = true;
    return true;
}

// On the piece's renderer thread: encodes one frame, and finishes the
// piece's file after its last.
bool PieceStages::encodeFrame(Piece& piece, const drevik::YuvFrame& frame)
{
    if (m_stop.isSet())
        return false;
    if (&piece == m_pieces.front().get())
        m_firstDrawn.set();
    if (!piece.opened && !openPieceEncoder(piece))
        return false;
    if (!piece.encoder.Encode(frame.data())) {
        piece.encodeError = piece.encoder.LastError();
        return false;
    }
    const int frames = piece.encoder.FramesEncoded();
    if (frames == 1)
        LogPrintf("Album piece %d-%d: first frame encoded", piece.range.begin, piece.range.end);
    const bool last = frames == piece.range.frames();
    if (last && !piece.encoder.Finish()) {
        piece.encodeError = piece.encoder.LastError();
        return false;
    }
    piece.frames = frames;
    if (last || frames % kProgressFrames == 0)
        reportProgress();
    if (last) {
        LogPrintf("Album piece %d-%d: last frame encoded", piece.range.begin, piece.range.end);
        piece.finished = true;
        piece.encoded.set();
    }
    return true;
}

void PieceStages::startRenderer(Piece& piece, qfu::ManualResetEvent* startGate)
{
    // A renderer that ends short of the piece ends its encode too.
    piece.onRendered = std::make_unique<CEventRelay>(&piece.rendered, piece.encoded);
    SetUpAlbumRenderer(piece.renderer, m_work, m_work.renderThreads);
    piece.renderer.SetLoaderThreads(1);
    // A piece draws at its encoder's pace, a photo a second or so: the next
    // photo ready is enough, and every piece holds its own.
    piece.renderer.SetPhotosAhead(1);
    piece.renderer.SetSlice(m_setup, piece.range.begin, piece.range.end);
    SlideEncodeParams params = AlbumRendererParams(m_work, m_stop, piece.rendered, {});
    params.startGate = startGate;
    params.frameSink = [this, &piece](const drevik::YuvFrame& frame) { return encodeFrame(piece, frame); };
    piece.rendering = piece.renderer.Start(params) != FALSE;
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
    job.soundEncoded = m_sound.Task().done;
    job.soundSucceeded = m_sound.Task().succeeded;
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
    // A photo that went missing stopped the encoders: its name says why.
    for (const auto& p : m_pieces)
        if (const QString why = p->renderer.UnloadedFailure(); !why.isEmpty())
            return why;
    for (const auto& p : m_pieces)
        if (!p->encodeError.isEmpty())
            return QStringLiteral("the encoder of frames %1 to %2 failed: %3")
                .arg(p->range.begin)
                .arg(p->range.end)
                .arg(p->encodeError);
    if (!m_sound.Succeeded())
        return m_sound.Failure();
    for (const auto& p : m_pieces) {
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
