#include "authoring/webalbum/WebAlbumNames.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace webalbum {

QString HtmlEscaped(const QString& text)
{
    // Qt's escaping covers &, <, > and "; a single quote ends an attribute
    // written in single quotes.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString UrlSegment(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString ShortLabel(const QString& label)
{
    const QList<uint> chars = label.toUcs4();
    if (chars.size() <= 10)
        return label;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 8) + QStringLiteral("..");
}

QStringList UniquePictureNames(const QStringList& photoPaths)
{
    QStringList names;
    QSet<QString> taken;
    for (const QString& path : photoPaths) {
        QString base = QFileInfo(path).completeBaseName();
        for (QChar& c : base)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\'))
                c = QLatin1Char('_');
        const QList<uint> chars = base.toUcs4();
        if (chars.size() > 120)
            base = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 120);
        if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
            base = QStringLiteral("photo");
        QString name = base;
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = base + QLatin1Char('-') + QString::number(n);
        taken.insert(name.toCaseFolded());
        names << name;
    }
    return names;
}

QString AlbumFolderName(const QString& albumName)
{
    static const QString forbidden = QStringLiteral(":/\\*?\"<>|");
    QString name = albumName;
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    const QList<uint> chars = name.toUcs4();
    if (chars.size() > 120)
        name = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 120);
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("Album") : name;
}

} // namespace webalbum
