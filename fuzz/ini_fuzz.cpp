// The language file reader over arbitrary bytes: every section the input
// names is listed and each of its keys read back, as the language lookups do.

#include "FuzzSupport.h"

#include "app/lang/IniFile.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A name of its own for each input (in a ring larger than the reader's
    // cache): the reader keeps a file while its stamp stays the same, and a
    // rewrite of equal size within one clock tick would keep the last input.
    static unsigned inputs = 0;
    const QString path = fuzz::writeInput(QStringLiteral("lang-%1.ini").arg(inputs++ % 64), data, size);
    // The section names come from the input itself (at most a few, so one
    // input stays quick).
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList sections{QStringLiteral("Strings")};
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && t.contains(']') && sections.size() < 8)
            sections.append(QString::fromUtf8(t.mid(1, t.indexOf(']') - 1)));
    }
    for (const QString& section : sections) {
        const QStringList keys = ReadIniKeys(path, section);
        for (int i = 0; i < keys.size() && i < 16; ++i)
            ReadIniString(path, section, keys.at(i), QString(), 1 + i * 97 % kIniValueBufferChars);
        ReadIniString(path, section, QStringLiteral("absent key"));
    }
    return 0;
}
