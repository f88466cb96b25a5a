#pragma once
// Cuts a tool's output into lines as it arrives. "\n", "\r" and "\r\n" each
// end a line, because progress lines (ffmpeg's "frame= ...") end in a bare
// "\r". The pieces of a line split across two reads are joined; a last line
// without an ending is delivered by finish(). A line longer than maxLength
// (binary garbage) is delivered in pieces so memory stays bounded.

#include <QByteArray>
#include <QString>

#include <functional>

namespace qfu {

class LineSplitter {
public:
    using Sink = std::function<void(const QString& line)>;

    explicit LineSplitter(Sink sink, qsizetype maxLength = 64 * 1024);

    void feed(const char* data, qsizetype size);
    // Delivers an unfinished last line, if any.
    void finish();

private:
    void emitLine();

    Sink m_sink;
    qsizetype m_maxLength;
    QByteArray m_line;
    bool m_afterCR = false;
};

} // namespace qfu
