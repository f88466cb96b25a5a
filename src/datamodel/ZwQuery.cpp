#include "datamodel/ZwQuery.h"

#include <QFile>
#include <QFileInfo>

BOOL CZwQuery::DeleteFileFromFileName(const QString& path, int)
{
    if (path.isEmpty())
        return FALSE;
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink())
        return TRUE;
    if (fi.isDir())
        return FALSE;
    return QFile::remove(path) ? TRUE : FALSE;
}

BOOL CZwQuery::CloseFileHandleFromFileName(const QString&, int)
{
    return TRUE;
}
