#include "app/core/SystemIcons.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

struct IconTable {
    QFileIconProvider provider;
    QMimeDatabase mime;
    QList<QIcon> icons;
    QHash<QString, int> byKey;
    QHash<QString, QString> typeByExt;

    int add(const QString& key, const QIcon& icon)
    {
        if (const auto it = byKey.constFind(key); it != byKey.constEnd())
            return *it;
        icons.append(icon);
        byKey.insert(key, int(icons.size() - 1));
        return int(icons.size() - 1);
    }
    int folder() { return add(QStringLiteral("folder"), provider.icon(QFileIconProvider::Folder)); }
};

IconTable& table()
{
    static IconTable t;
    return t;
}

QString extensionKey(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

} // namespace

int FolderIconIndex()
{
    return table().folder();
}

int GetSystemIconIndex(const QString& path)
{
    IconTable& t = table();
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    if (clean == QLatin1String("/"))
        return t.add(QStringLiteral("root"), t.provider.icon(QFileIconProvider::Drive));
    if (clean == QDir::homePath())
        return t.add(QStringLiteral("home"), QIcon::fromTheme(QStringLiteral("user-home"), t.provider.icon(QFileIconProvider::Folder)));
    const QFileInfo info(clean);
    if (info.isDir())
        return t.folder();
    const QString ext = extensionKey(clean);
    const QString key = QStringLiteral("ext:") + ext;
    if (const auto it = t.byKey.constFind(key); it != t.byKey.constEnd())
        return *it;
    const QMimeType type = t.mime.mimeTypeForFile(clean, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = t.provider.icon(QFileIconProvider::File);
    return t.add(key, icon);
}

QIcon SystemIconAt(int index)
{
    const IconTable& t = table();
    return index >= 0 && index < t.icons.size() ? t.icons.at(index) : QIcon();
}

QString TypeNameByExtension(const QString& path)
{
    IconTable& t = table();
    const QString ext = extensionKey(path);
    if (const auto it = t.typeByExt.constFind(ext); it != t.typeByExt.constEnd())
        return *it;
    const QString name = t.mime.mimeTypeForFile(path, QMimeDatabase::MatchExtension).comment();
    t.typeByExt.insert(ext, name);
    return name;
}

QString FolderTypeName()
{
    static const QString name = table().mime.mimeTypeForName(QStringLiteral("inode/directory")).comment();
    return name;
}
