#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef QFU_SOURCE_CONTENT_DIR
#define QFU_SOURCE_CONTENT_DIR ""
#endif
// The library folder of the install layout, relative to the prefix ("lib",
// "lib/x86_64-linux-gnu") or absolute.
#ifndef QFU_INSTALL_LIBDIR
#define QFU_INSTALL_LIBDIR "lib"
#endif

namespace qfu {

namespace {

bool looksLikeContent(const QString& dir)
{
    return !dir.isEmpty() && QFileInfo(dir).isDir();
}

QString exeDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists: read the link the kernel keeps.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QString contentDir()
{
    const QString env = QString::fromLocal8Bit(qgetenv("QFU_CONTENT_DIR"));
    if (looksLikeContent(env))
        return QDir::cleanPath(env);
    const QString beside = QDir::cleanPath(exeDir() + QStringLiteral("/../share/glennary"));
    if (looksLikeContent(beside))
        return beside;
    return QDir::cleanPath(QStringLiteral(QFU_SOURCE_CONTENT_DIR));
}

QString pluginDir()
{
    const QString libDir = QStringLiteral(QFU_INSTALL_LIBDIR);
    const QString installed = QDir::cleanPath(
        QDir::isAbsolutePath(libDir) ? libDir + QStringLiteral("/glennary")
                                     : exeDir() + QStringLiteral("/../") + libDir + QStringLiteral("/glennary"));
    if (looksLikeContent(installed))
        return installed;
    return contentDir();
}

QString defaultTempBaseDir()
{
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                    QStringLiteral("glennary"));
}

QString configDir()
{
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                    QStringLiteral("glennary"));
}

QString joinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const bool aSlash = a.endsWith(QLatin1Char('/'));
    const bool bSlash = b.startsWith(QLatin1Char('/'));
    if (aSlash && bSlash)
        return a + b.mid(1);
    if (aSlash || bSlash)
        return a + b;
    return a + QLatin1Char('/') + b;
}

QString withTrailingSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

bool makePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDir().mkpath(path);
}

bool folderTakesFiles(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(joinPath(folder, QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

} // namespace qfu
