#pragma once
// Shrinking a picture by area averaging, row by row as its rows arrive: each
// target pixel is the mean of the source area it covers, with partly covered
// source pixels weighed by the part. A decoder hands its bands of rows
// straight to it, so the source never has to be held whole (a 6 MB buffer
// for a camera photo decoded at half size, and fresh memory is slow to touch
// here).
//
// Pixels are 32-bit with the bytes B, G, R, X in memory (QImage's RGB32 on
// this little-endian machine); the fourth byte of each target pixel is 0xFF.

#include <QSize>

#include <vector>

class AreaScaler {
public:
    // Both sizes non-empty; target no larger than source in either dimension.
    AreaScaler(QSize source, QSize target);

    // Adds the next source row (source.width() pixels). Each target row is
    // written to target + index * targetStride as soon as its last source row
    // is in. Rows after the last are ignored.
    void addRow(const unsigned char* row, unsigned char* target, qsizetype targetStride);

    // True once every target row has been written.
    bool finished() const { return m_nextTargetRow >= m_target.height(); }

    // The weights of the source pixels of one target column (or row): the
    // first source index and the fractions, which sum to 1.
    struct Span {
        int first = 0;
        std::vector<double> weights;
    };
    static Span spanOf(int targetIndex, int sourceLength, int targetLength);

private:
    typedef float Lanes __attribute__((vector_size(16)));  // B, G, R, X
    void writeRow(unsigned char* target, qsizetype targetStride);

    QSize m_source;
    QSize m_target;
    // Per target column: the first source column and where its weights
    // start in m_weights (the next column's start ends them).
    std::vector<int> m_first;
    std::vector<int> m_weightStart;
    std::vector<float> m_weights;
    // Rows are summed down first, across the source's width (long runs the
    // processor does four channels at a time), then across once per target
    // row. The sums of the target row being made and of the next one: a
    // source row can straddle two. Padded to whole groups of four pixels.
    std::vector<Lanes> m_current;
    std::vector<Lanes> m_next;
    int m_sourceRow = 0;
    int m_nextTargetRow = 0;
};
