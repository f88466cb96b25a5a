#include "authoring/encode/AlbumSplit.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

int AlbumPieceCount(int frames, int fps, int cores)
{
    const int byCores = std::max(1, cores / 2);
    const int byLength = std::max(1, frames / std::max(1, kMinPieceSeconds * fps));
    return std::clamp(std::min(byCores, byLength), 1, 64);
}

int PiecesForKeyFrameList(qsizetype listBytes)
{
    // A margin of a quarter: the cuts fall at photo starts, not at even shares.
    const qsizetype perPiece = kMaxKeyFrameListBytes * 3 / 4;
    return int(std::clamp<qsizetype>((listBytes + perPiece - 1) / perPiece, 1, 64));
}

QList<AlbumPiece> CutAlbumIntoPieces(int frames, const QList<int>& cuts, int pieces)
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
        int best = -1;
        for (int c : usable)
            if (c > begin && (best < 0 || std::llabs(c - ideal) < std::llabs(best - ideal)))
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
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(output, out.errorString());
        return false;
    }
    static const QByteArray kSequenceEnd("\x00\x00\x01\xB7", 4);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QFile in(pieces.at(i));
        if (!in.open(QIODevice::ReadOnly) || in.size() == 0) {
            if (error)
                *error = QStringLiteral("the video piece %1 is missing or empty").arg(pieces.at(i));
            out.cancelWriting();
            return false;
        }
        const bool last = i + 1 == pieces.size();
        qint64 keep = in.size();
        if (!last && keep >= 4) {
            in.seek(keep - 4);
            if (in.read(4) == kSequenceEnd)
                keep -= 4;
            in.seek(0);
        }
        // Copied in large blocks: a piece is tens of megabytes.
        QByteArray block;
        while (keep > 0) {
            block = in.read(std::min<qint64>(keep, 4 << 20));
            if (block.isEmpty() || out.write(block) != block.size()) {
                if (error)
                    *error = QStringLiteral("cannot join the video pieces into %1").arg(output);
                out.cancelWriting();
                return false;
            }
            keep -= block.size();
        }
    }
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(output, out.errorString());
        return false;
    }
    return true;
}
