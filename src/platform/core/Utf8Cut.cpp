#include "platform/core/Utf8Cut.h"

namespace qfu {

namespace {

int bytesOf(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

} // namespace

int Utf8Bytes(const QString& text)
{
    return int(text.toUtf8().size());
}

QString CutToUtf8Bytes(const QString& text, int maxBytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1)) : text.at(end).unicode();
        // A lone surrogate becomes U+FFFD in UTF-8, three bytes.
        const int bytes = text.at(end).isSurrogate() && !pair ? 3 : bytesOf(c);
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

} // namespace qfu
