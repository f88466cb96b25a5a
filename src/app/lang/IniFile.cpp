#include "app/lang/IniFile.h"

#include <QFile>
#include <QStringDecoder>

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

// Runs visit(key, value) for every key line of every section named section,
// in file order, until visit returns true. False when the file can't be read.
template <class Visit>
bool forEachKey(const QString& path, const QString& section, Visit visit)
{
    bool ok = false;
    const QString text = readText(path, &ok);
    if (!ok)
        return false;
    const QString wanted = section.trimmed();
    bool inSection = false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = sectionName(line).compare(wanted, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (visit(line.left(eq).trimmed(), line.mid(eq + 1).trimmed()))
            break;
    }
    return true;
}

} // namespace

QString ReadIniString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue, int maxChars)
{
    const QString wantedKey = key.trimmed();
    QString result;
    bool found = false;
    forEachKey(path, section, [&](QStringView k, QStringView v) {
        if (k.compare(wantedKey, Qt::CaseInsensitive) != 0)
            return false;
        result = unquote(v);
        found = true;
        return true;
    });
    return cutTo(found ? result : defaultValue, maxChars);
}

QStringList ReadIniKeys(const QString& path, const QString& section)
{
    QStringList keys;
    forEachKey(path, section, [&](QStringView k, QStringView) {
        keys << k.toString();
        return false;
    });
    return keys;
}
