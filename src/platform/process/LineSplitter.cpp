#include "platform/process/LineSplitter.h"

namespace qfu {

LineSplitter::LineSplitter(Sink sink, qsizetype maxLength)
    : m_sink(std::move(sink))
    , m_maxLength(maxLength)
{
}

void LineSplitter::feed(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n' && m_afterCR) {
            // The second half of a "\r\n": the line already ended.
            m_afterCR = false;
            continue;
        }
        m_afterCR = (c == '\r');
        if (c == '\r' || c == '\n') {
            emitLine();
            continue;
        }
        m_line.append(c);
        if (m_line.size() >= m_maxLength)
            emitLine();
    }
}

void LineSplitter::finish()
{
    if (!m_line.isEmpty())
        emitLine();
    m_afterCR = false;
}

void LineSplitter::emitLine()
{
    const QString line = QString::fromUtf8(m_line);
    m_line.clear();
    if (m_sink)
        m_sink(line);
}

} // namespace qfu
