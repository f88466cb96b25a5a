#include "authoring/encode/AlbumSplit.h"

#include "platform/log/Log.h"
#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

int AlbumPieceCount(int frames, int fps, int cores)
{
    const int byCores = std::max(1, cores * 3 / 4);
    const int byLength = std::max(1, frames / std::max(1, kMinPieceSeconds * fps));
    return std::clamp(std::min(byCores, byLength), 1, 64);
}

int PiecesForKeyFrameList(qsizetype listBytes)
{
    // A margin of a quarter: the cuts fall at GOP starts, not at even shares.
    const qsizetype perPiece = kMaxKeyFrameListBytes * 3 / 4;
    return int(std::clamp<qsizetype>((listBytes + perPiece - 1) / perPiece, 1, 64));
}

QList<AlbumPiece> CutAlbumIntoPieces(int frames, const QList<int>& cuts, int pieces, const QList<int>& slowCuts)
{
    QList<int> usable;
    for (int c : cuts)
        if (c > 0 && c < frames && (usable.isEmpty() || c > usable.last()))
            usable << c;
    QList<AlbumPiece> out;
    int begin = 0;
    // Each joint goes to the usable cut nearest its even share, after the
    // previous joint; a cut that would leave an empty piece is skipped.
    for (int i = 1; i < pieces && frames > 0; ++i) {
        const long long ideal = (long long)frames * i / pieces;
        auto distance = [&](int c) {
            const bool slow = std::binary_search(slowCuts.cbegin(), slowCuts.cend(), c);
            return std::llabs(c - ideal) + (slow ? kSlowCutFrames : 0);
        };
        int best = -1;
        for (int c : usable)
            if (c > begin && (best < 0 || distance(c) < distance(best)))
                best = c;
        if (best < 0)
            break;
        out << AlbumPiece{begin, best};
        begin = best;
    }
    out << AlbumPiece{begin, std::max(begin, frames)};
    return out;
}

QList<int> PieceKeyFrames(const QList<int>& keyFrames, const AlbumPiece& piece)
{
    QList<int> out{0};
    for (int k : keyFrames)
        if (k > piece.begin && k < piece.end)
            out << k - piece.begin;
    return out;
}

bool JoinVideoPieces(const QStringList& pieces, const QString& output, QString* error)
{
    qfu::ManualResetEvent ended(true), stop;
    std::vector<GrowingPiece> whole;
    for (const QString& file : pieces)
        whole.push_back({file, &ended, [] { return true; }});
    return FollowAndJoinPieces(whole, output, nullptr, stop, error);
}

namespace {

const QByteArray kSequenceEnd("\x00\x00\x01\xB7", 4);

// Where a joined stream goes: the output file (when there is one) and, while
// its reader stays, the multiplexer's queue.
class JoinSinks {
public:
    JoinSinks(QSaveFile& file, qfu::ByteQueue* queue, qfu::ManualResetEvent& stop)
        : m_file(file)
        , m_queue(queue)
        , m_stop(stop)
    {
    }
    // False when the file cannot be written or stop was set.
    bool write(const char* data, qint64 size)
    {
        if (m_file.isOpen() && m_file.write(data, size) != size)
            return false;
        if (!m_queue)
            return true;
        switch (m_queue->write(data, size, &m_stop)) {
        case qfu::ByteQueue::Result::Done:
            return true;
        case qfu::ByteQueue::Result::Cancelled:
            return false;
        case qfu::ByteQueue::Result::Closed:
            // The multiplexer went away: the caller finds its stream missing
            // or short and multiplexes again from the joined file, so the
            // join goes on.
            LogError("The multiplexer stopped reading the joined pieces; the joined stream is still written");
            m_queue = nullptr;
            return true;
        }
        return true;
    }

private:
    QSaveFile& m_file;
    qfu::ByteQueue* m_queue;
    qfu::ManualResetEvent& m_stop;
};

} // namespace

bool FollowAndJoinPieces(const std::vector<GrowingPiece>& pieces, const QString& output, qfu::ByteQueue* queue,
                         qfu::ManualResetEvent& stop, QString* error)
{
    QSaveFile out(output);
    // Whatever happens, the reader sees the end of the stream.
    struct End {
        qfu::ByteQueue* queue;
        ~End()
        {
            if (queue)
                queue->finish();
        }
    } end{queue};
    auto fail = [&](const QString& text) {
        if (error && !stop.isSet())
            *error = text;
        out.cancelWriting();
        return false;
    };
    if (!output.isEmpty() && !out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    JoinSinks sinks(out, queue, stop);
    std::vector<qfu::ManualResetEvent*> watched{&stop};
    for (const GrowingPiece& p : pieces)
        if (std::find(watched.begin(), watched.end(), p.ended) == watched.end())
            watched.push_back(p.ended);
    qfu::EventChangeSignal changed(watched);
    // Copied in large blocks: a piece is tens or hundreds of megabytes.
    std::vector<char> block(size_t(4) << 20);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const GrowingPiece& piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        QFile in(piece.file);
        qint64 copied = 0;
        for (;;) {
            const unsigned seen = changed.generation();
            if (stop.isSet())
                return fail(QString());
            // Ended is read before the size: all the encoder wrote is then in it.
            const bool ended = piece.ended->isSet();
            if (!in.isOpen() && !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                if (ended)
                    return fail(QStringLiteral("the video piece %1 is missing or empty").arg(piece.file));
                changed.waitPast(seen, 10);
                continue;
            }
            if (ended && !piece.succeeded())
                return fail(QStringLiteral("the video piece %1 was not encoded completely").arg(piece.file));
            const qint64 size = in.size();
            if (ended && size == 0)
                return fail(QStringLiteral("the video piece %1 is missing or empty").arg(piece.file));
            // A sequence end code inside the joined stream would end it for a
            // player: the last four bytes of a piece wait until it is known
            // whether they are one.
            qint64 end = last && ended ? size : std::max<qint64>(copied, size - 4);
            if (ended && !last) {
                end = size;
                if (size >= 4 && in.seek(size - 4) && in.read(4) == kSequenceEnd)
                    end = size - 4;
            }
            if (copied < end && !in.seek(copied))
                return fail(QStringLiteral("cannot read the video piece %1").arg(piece.file));
            while (copied < end) {
                const qint64 got = in.read(block.data(), std::min<qint64>(end - copied, qint64(block.size())));
                if (got <= 0)
                    return fail(QStringLiteral("cannot read the video piece %1").arg(piece.file));
                if (!sinks.write(block.data(), got))
                    return stop.isSet() ? fail(QString())
                                        : fail(QStringLiteral("cannot join the video pieces into %1").arg(output));
                copied += got;
            }
            if (ended) {
                LogPrintf("Video piece %d joined (%lld bytes)", int(i), (long long)copied);
                break;
            }
            // The encoder writes in small blocks: wait a moment for more.
            changed.waitPast(seen, 10);
        }
    }
    if (!output.isEmpty() && !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(output, out.errorString()));
    return true;
}
