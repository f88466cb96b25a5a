#pragma once
// Cutting one album stream into pieces that encode side by side. One MPEG-2
// encoder thread cannot keep up with what the other processors could draw,
// so a long album is cut at GOP starts - each a key frame that starts a
// closed GOP (the encoders make no B-frames) - and every piece gets its own
// renderer slice and encoder. The elementary video streams of the pieces are
// joined end to end; the sound is encoded once for the whole album.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qfu {
class ByteQueue;
class ManualResetEvent;
} // namespace qfu

struct AlbumPiece {
    int begin = 0; // first frame of the album stream
    int end = 0;   // one past the last
    int frames() const { return end - begin; }
};

// A piece has at least this many seconds: a short album stays one piece (its
// encoder start-up would cost more than the split gains).
constexpr int kMinPieceSeconds = 10;

// How many pieces an album of frames at fps is cut into when cores
// processors are its own: three for every four processors, and no piece
// shorter than kMinPieceSeconds. At least 1. A piece's encoder is one thread
// and needs a processor of its own; its renderer, drawing with vector
// instructions, needs less than another. With one piece for every two
// processors the encoders were the slowest part; three for four keeps every
// processor busy (two processors: one piece).
int AlbumPieceCount(int frames, int fps, int cores);

// No tool argument grows with the album: the encoder gets its key frames as
// one list argument, and the kernel takes at most 128 KiB in one argument.
// Half of that is the most a piece's list may hold.
constexpr int kMaxKeyFrameListBytes = 64 * 1024;

// The fewest pieces whose key frame lists each stay under
// kMaxKeyFrameListBytes, for an album whose whole list is listBytes long.
int PiecesForKeyFrameList(qsizetype listBytes);

// A joint at a slow cut (a piece that starts there loads two photos before
// its first frame) counts as this many frames further from its even share.
// Measured on the reference album in 6 pieces, the piece that began in a
// transition drew its first frame 0.1-0.15 s after the others, the time of
// 30-50 of its frames, and ended last in 4 runs of 4.
inline constexpr int kSlowCutFrames = 30;

// The pieces of a stream of frames cut at cuts (frames that may start a
// piece, ascending; 0 and frames outside (0, frames) are ignored) into at
// most pieces parts as even as the cuts allow, a cut in slowCuts (ascending)
// counting kSlowCutFrames further. Without cuts, one piece.
QList<AlbumPiece> CutAlbumIntoPieces(int frames, const QList<int>& cuts, int pieces,
                                     const QList<int>& slowCuts = {});

// The key frames of piece, counted from its first frame (which is one).
QList<int> PieceKeyFrames(const QList<int>& keyFrames, const AlbumPiece& piece);

// Joins the elementary video streams pieces, in order, into output (written
// under a temporary name and renamed into place). Every piece but the last
// loses a sequence end code at its end: one inside a stream would end it for
// a player. False (and no output) when a piece is missing or empty or a
// write fails.
bool JoinVideoPieces(const QStringList& pieces, const QString& output, QString* error);

// A piece whose encoder may still be writing it.
struct GrowingPiece {
    QString file;
    qfu::ManualResetEvent* ended = nullptr;  // set once its encoder has ended in any way
    std::function<bool()> succeeded;         // asked after ended: is the file whole?
};

// JoinVideoPieces while the pieces are being encoded: each piece is copied
// as its file grows and finished once its encoder has ended, so the joined
// stream is ready moments after the last encoder. The stream goes to output
// (none when empty) and to queue (or none) for a multiplexer that reads it
// as it comes; a reader that leaves early is let go (logged; the queue tells
// the caller, readerLeftEarly) and the file is still made. At the end the
// queue is finished, whether or not the join succeeded. False on a failure
// (error says what; a failed encoder's piece is one) or when stop was set
// (error empty); then no output is left.
bool FollowAndJoinPieces(const std::vector<GrowingPiece>& pieces, const QString& output, qfu::ByteQueue* queue,
                         qfu::ManualResetEvent& stop, QString* error);
