#include "app/skin/ResourceBitmap.h"

#include "app/lang/LangText.h"
#include "platform/core/Paths.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>
#include <QMutex>

namespace {

QMutex& nameLock()
{
    static QMutex lock;
    return lock;
}

QString& libraryName()
{
    static QString name = QString::fromLatin1(kDefaultResourceLibraryName);
    return name;
}

} // namespace

void SetResourceLibraryName(const QString& name)
{
    QMutexLocker locker(&nameLock());
    libraryName() = name;
}

QString GetResourceLibraryName()
{
    QMutexLocker locker(&nameLock());
    return libraryName();
}

QString GetResourceLibraryFolder()
{
    QString name = GetResourceLibraryName();
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        name.chop(4);
    return qfu::joinPath(qfu::joinPath(qfu::contentDir(), QStringLiteral("res")), name);
}

BOOL LoadResourceBitmap(QImage* bitmap, UINT id)
{
    const QString folder = GetResourceLibraryFolder();
    if (!QFileInfo(folder).isDir()) {
        qfu::Prompts().MessageBox(nullptr, LookupDictionary(QStringLiteral("Couldn't load kzrres.dll")),
                                  LookupDictionary(QStringLiteral("Error")), MB_ICONERROR);
        return FALSE;
    }
    for (const char* suffix : {".png", ".bmp"}) {
        QImage image;
        if (image.load(qfu::joinPath(folder, QString::number(id) + QLatin1String(suffix)))) {
            if (bitmap)
                *bitmap = image;
            return TRUE;
        }
    }
    return FALSE;
}
