#include "app/lang/IniFile.h"

#include "platform/registry/RegistryFile.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <memory>
#include <mutex>

namespace {

QString readText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return QString();
    const QByteArray data = file.readAll();
    // A byte order mark decides the encoding; without one the file is UTF-8.
    const auto encoding = QStringConverter::encodingForData(data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// A name between '[' and ']' on a section line, or a null string for other lines.
QString sectionName(QStringView line)
{
    if (!line.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    const QStringView name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
    return name.trimmed().toString();
}

QString unquote(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2).toString();
    }
    return value.toString();
}

QString cutTo(const QString& value, int maxChars)
{
    if (maxChars <= 0)
        return QString();
    qsizetype limit = maxChars - 1;
    if (value.size() <= limit)
        return value;
    // Never leave half of a surrogate pair behind.
    if (limit > 0 && value.at(limit - 1).isHighSurrogate())
        --limit;
    return value.left(limit);
}

// One section's keys as the file holds them: every key in file order (the
// repeated sections of one name appended), and the first value of each key
// by its case-folded name.
struct IniSection {
    QStringList keys;
    QHash<QString, QString> firstValues;
};

// A file read once: its sections by case-folded name, and the stamp of the
// version read.
struct ParsedIni {
    qfu::reg::FileStamp stamp;
    QHash<QString, IniSection> sections;
};

std::shared_ptr<const ParsedIni> parse(const QString& text, const qfu::reg::FileStamp& stamp)
{
    auto parsed = std::make_shared<ParsedIni>();
    parsed->stamp = stamp;
    IniSection* current = nullptr;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            current = &parsed->sections[sectionName(line).toCaseFolded()];
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        current->keys << key;
        const QString folded = key.toCaseFolded();
        if (!current->firstValues.contains(folded))
            current->firstValues.insert(folded, unquote(line.mid(eq + 1).trimmed()));
    }
    return parsed;
}

// The language file is asked hundreds of times while the windows are built
// and translated: reading and splitting it anew for each key was a seventh
// of the start-up. A file is read again as soon as its stamp (inode, times,
// size) differs from the version read, so an edited file still takes effect
// at the next read.
std::shared_ptr<const ParsedIni> readParsed(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const ParsedIni>> cache;
    const qfu::reg::FileStamp stamp = qfu::reg::stampOf(path);
    if (!stamp.exists)
        return nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = cache.constFind(path); it != cache.constEnd() && (*it)->stamp == stamp)
        return *it;
    bool ok = false;
    const QString text = readText(path, &ok);
    if (!ok)
        return nullptr;
    // Few files are read this way (the language files and their lookup
    // file); a bound keeps a program that reads many from holding them all.
    if (cache.size() >= 16)
        cache.clear();
    auto parsed = parse(text, stamp);
    cache.insert(path, parsed);
    return parsed;
}

const IniSection* findSection(const ParsedIni* file, const QString& section)
{
    if (!file)
        return nullptr;
    const auto it = file->sections.constFind(section.trimmed().toCaseFolded());
    return it == file->sections.constEnd() ? nullptr : &*it;
}

} // namespace

QString ReadIniString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue, int maxChars)
{
    const std::shared_ptr<const ParsedIni> file = readParsed(path);
    const IniSection* found = findSection(file.get(), section);
    const auto value = found ? found->firstValues.constFind(key.trimmed().toCaseFolded())
                             : QHash<QString, QString>::const_iterator();
    return cutTo(found && value != found->firstValues.constEnd() ? *value : defaultValue, maxChars);
}

QStringList ReadIniKeys(const QString& path, const QString& section)
{
    const std::shared_ptr<const ParsedIni> file = readParsed(path);
    const IniSection* found = findSection(file.get(), section);
    return found ? found->keys : QStringList();
}
