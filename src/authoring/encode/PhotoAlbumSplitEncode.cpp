#include "authoring/encode/PhotoAlbumSplitEncode.h"

#include "authoring/encode/SplitAlbumMux.h"
#include "authoring/encode/StageTasks.h"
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
};

} // namespace

bool EncodePhotoAlbumInPieces(const PieceEncodeJob& job, qfu::ManualResetEvent& stop, QString* error,
                              bool* checkedComplete)
{
    if (checkedComplete)
        *checkedComplete = false;
    CDVDAlbumImage* album = job.album;
    QString why;
    auto failed = [&](const QString& text) {
        // After a cancel the caller says nothing of this text.
        if (error && error->isEmpty())
            *error = text;
        stop.set();
        return false;
    };

    // One setup for every slice: the album's random choices (transitions,
    // movements) are made once, so the pieces join into the one show.
    const int mode = job.discFormat == 2 ? 2 : 0;
    const auto setup =
        MakeEncoderSetup(*album, mode, QSize(job.format.width, job.format.height), job.photoSize, job.seed);
    if (setup->plan.totalFrames() != job.plan.frames)
        return failed(QStringLiteral("the slideshow has %1 frames, the stream plan %2")
                          .arg(setup->plan.totalFrames())
                          .arg(job.plan.frames));

    const QString pcmFifo =
        AlbumFifoPath(CDVDProject::g_m_strPCMDumpPipeName, QStringLiteral("tarv_wmq_pcm_pp"), *album);
    const QString videoFifo =
        AlbumFifoPath(CDVDProject::g_m_strMPEG2DumpPipeName, QStringLiteral("tarv_wmq_mpeg2enc_pp"), *album);
    std::vector<std::unique_ptr<Piece>> pieces;
    std::vector<std::unique_ptr<FifoRemover>> removers;
    for (qsizetype i = 0; i < job.pieces.size(); ++i) {
        auto p = std::make_unique<Piece>();
        p->range = job.pieces.at(i);
        p->fifo = videoFifo + QStringLiteral("_%1").arg(i);
        p->file = job.m2vFile + QStringLiteral(".piece%1").arg(i);
        pieces.push_back(std::move(p));
    }
    QString fifoError;
    bool fifos = qfu::CreateFifo(pcmFifo, &fifoError);
    if (fifos)
        removers.push_back(std::make_unique<FifoRemover>(pcmFifo));
    for (auto& p : pieces) {
        if (!fifos)
            break;
        fifos = qfu::CreateFifo(p->fifo, &fifoError);
        if (fifos)
            removers.push_back(std::make_unique<FifoRemover>(p->fifo));
    }
    if (!fifos)
        return failed(QStringLiteral("cannot create the FIFOs of the album: %1").arg(fifoError));
    // The piece files are work files of this encode only.
    struct PieceFiles {
        const std::vector<std::unique_ptr<Piece>>& pieces;
        ~PieceFiles()
        {
            for (const auto& p : pieces)
                QFile::remove(p->file);
        }
    } removePieces{pieces};

    // The sound: mixed once for the whole album, encoded to exactly the
    // pictures' length.
    qfu::ManualResetEvent soundEncoded, mixed;
    CCmdEncoder soundEncoder;
    soundEncoder.SetDoneEvent(&soundEncoded);
    {
        qfu::ToolCommand cmd = dvdenc::AudioEncodeOptions(job.sampleRate, 2, pcmFifo, job.audioFile,
                                                          job.discFormat != 2, job.samples)
                                   .ToCommand();
        cmd.cancelEvent = &stop;
        LogPrintf("Album sound encode: %s", qUtf8Printable(cmd.toDisplayString()));
        soundEncoder.Open(cmd);
    }

    // The pictures: every piece's encoder starts at once; each renderer
    // starts as soon as its encoder has opened its FIFO.
    auto report = [&pieces, &job] {
        if (!job.progress)
            return;
        int sum = 0;
        for (const auto& p : pieces)
            sum += std::min(p->frames.load(), p->range.frames());
        job.progress(sum);
    };
    for (auto& p : pieces) {
        Piece* piece = p.get();
        piece->encoder.SetDoneEvent(&piece->encoded);
        piece->encoder.SetFrameCallback([piece, &report](int frames) {
            piece->frames = frames;
            report();
        });
        piece->encoder.SetProgressInfo(CPostTarget(), 0, CCmdEncoder::Progress::FfmpegFrames, piece->range.frames());
        qfu::ToolCommand cmd =
            dvdenc::Mpeg2EncodeOptions(job.format, piece->fifo, piece->file,
                                       PieceKeyFrames(job.plan.keyFrames, piece->range))
                .ToCommand();
        cmd.cancelEvent = &stop;
        dvdenc::AddFrameReaderTuning(cmd.environment);
        piece->onStop = std::make_unique<CEventRelay>(&stop, piece->abort);
        piece->onEnd = std::make_unique<CEventRelay>(&piece->encoded, piece->abort);
        LogPrintf("Album piece %d-%d encode: %s", piece->range.begin, piece->range.end,
                  qUtf8Printable(cmd.toDisplayString().left(600)));
        piece->encoder.Open(cmd);
    }
    // Every renderer loads its first photos and draws while its encoder
    // starts, and opens its FIFO on its own thread once the encoder has.
    for (auto& p : pieces) {
        Piece* piece = p.get();
        piece->renderer.SetFrameFormat(job.format.width, job.format.height, job.format.pal ? 1 : 0, job.cropRatio);
        piece->renderer.SetPhotoSize(job.photoSize.width(), job.photoSize.height());
        piece->renderer.SetStartDelay(0);
        piece->renderer.SetRenderThreads(job.renderThreads);
        piece->renderer.SetLoaderThreads(1);
        // A piece draws at its encoder's pace, a photo a second or so: the
        // next photo ready is enough, and every piece holds its own.
        piece->renderer.SetPhotosAhead(1);
        piece->renderer.SetSlice(setup, piece->range.begin, piece->range.end);
        SlideEncodeParams sp;
        sp.album = album;
        sp.cancelEvent = &stop;
        sp.doneEvent = &piece->rendered;
        sp.openOutput = [piece] {
            qfu::UniqueFd fd;
            return ConnectEncoderInput(piece->fifo, piece->abort, "pictures", fd, piece->connectError,
                                       kEncoderConnectTimeoutMs)
                       ? fd.release()
                       : -1;
        };
        sp.mode = mode;
        sp.outputIsPipe = TRUE;
        piece->rendering = piece->renderer.Start(sp) != FALSE;
        if (!piece->rendering) {
            stop.set();
            piece->rendered.set();
        }
    }
    QString connectError;
    CDSTLAudio mixer;
    bool mixing = false;
    {
        qfu::ManualResetEvent abort;
        CEventRelay onStop(&stop, abort), onEnd(&soundEncoded, abort);
        qfu::UniqueFd fd;
        if (!stop.isSet() && ConnectEncoderInput(pcmFifo, abort, "sound", fd, connectError, kEncoderConnectTimeoutMs)) {
            _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM mp;
            mp.pAlbum = album;
            mp.hCancelEvent = &stop;
            mp.hDoneEvent = &mixed;
            mp.hPipe = fd.release();
            mp.nSampleRate = job.sampleRate;
            mp.nMusicLength = job.musicLength;
            mp.nChannels = 2;
            mixing = mixer.StartDecode(mp) != FALSE;
        }
    }
    if (!mixing) {
        stop.set();
        mixed.set();
    }

    // The pieces are joined and multiplexed with the sound while they are
    // encoded (see SplitAlbumMux.h).
    SplitAlbumMuxJob muxJob;
    for (auto& p : pieces) {
        Piece* piece = p.get();
        muxJob.pieces.push_back(
            {piece->file, &piece->encoded, [piece] { return piece->encoder.Result().succeeded(); }});
    }
    muxJob.fifoBase = videoFifo;
    muxJob.soundEncoded = &soundEncoded;
    muxJob.soundSucceeded = [&soundEncoder] { return soundEncoder.Result().succeeded(); };
    muxJob.audioFile = job.audioFile;
    muxJob.m2vFile = job.m2vFile;
    muxJob.programFile = job.programFile;
    muxJob.discFormat = job.discFormat;
    muxJob.frames = job.plan.frames;
    CSplitAlbumMux muxer(std::move(muxJob), stop);

    std::vector<StageTask> tasks;
    tasks.push_back({&soundEncoded, [&] { return soundEncoder.Result().succeeded(); }});
    tasks.push_back({&mixed, [&] { return mixing && mixer.LastResult() == audio::MixResult::Done; }});
    for (auto& p : pieces) {
        Piece* piece = p.get();
        tasks.push_back({&piece->encoded, [piece] { return piece->encoder.Result().succeeded(); }});
        tasks.push_back({&piece->rendered, [piece] {
                             return piece->rendering && piece->renderer.WasCompleted()
                                    && piece->renderer.FramesWritten() == piece->range.frames();
                         }});
    }
    for (const StageTask& task : muxer.Tasks())
        tasks.push_back(task);
    const bool tasksOk = WaitForStageTasks(tasks, stop);
    muxer.Wait();
    soundEncoder.Close();
    mixer.WaitDecode();
    for (auto& p : pieces) {
        p->encoder.Close();
        p->renderer.Wait();
    }
    if (!tasksOk) {
        for (const auto& p : pieces)
            if (connectError.isEmpty())
                connectError = p->connectError;
        if (!connectError.isEmpty())
            return failed(connectError);
        if (!soundEncoder.Result().succeeded())
            return failed(QStringLiteral("the sound encoder failed (%1): %2")
                              .arg(soundEncoder.Result().describe(), soundEncoder.ErrorLines().join(QLatin1Char(' '))));
        if (!mixing || mixer.LastResult() != audio::MixResult::Done)
            return failed(QStringLiteral("the album's sound could not be made"));
        for (auto& p : pieces) {
            if (!p->encoder.Result().succeeded())
                return failed(QStringLiteral("the encoder of frames %1 to %2 failed (%3): %4")
                                  .arg(p->range.begin)
                                  .arg(p->range.end)
                                  .arg(p->encoder.Result().describe(), p->encoder.ErrorLines().join(QLatin1Char(' '))));
            if (!p->renderer.WasCompleted() || p->renderer.FramesWritten() != p->range.frames())
                return failed(QStringLiteral("the slideshow was not rendered completely (%1 of frames %2 to %3)")
                                  .arg(p->renderer.FramesWritten())
                                  .arg(p->range.begin)
                                  .arg(p->range.end));
        }
        if (!muxer.JoinSucceeded() && !muxer.JoinError().isEmpty())
            return failed(muxer.JoinError());
        return failed(QStringLiteral("the album encode stopped"));
    }
    LogPrintf("Album pieces joined: %d pieces", int(pieces.size()));
    const bool complete = muxer.Complete();
    if (checkedComplete)
        *checkedComplete = complete;
    if (!complete) {
        // The joined elementary stream, to multiplex from now (nothing was
        // multiplexed) or for the caller's second multiplex.
        if (!muxer.JoinedToFile()) {
            QStringList files;
            for (const auto& p : pieces)
                files << p->file;
            if (!JoinVideoPieces(files, job.m2vFile, &why))
                return failed(why);
        }
        if (!muxer.MultiplexStarted()) {
            CMultiplex mux;
            if (mux.Multiplex(job.programFile, job.m2vFile, job.audioFile, job.discFormat, &stop, 0) != 0)
                LogError("The multiplex of the joined pieces failed: %s", qUtf8Printable(mux.LastError()));
        }
    }
    return !stop.isSet();
}
