#include "app/core/PathParts.h"

#include <QFileInfo>
#include <QMimeDatabase>

CPathParts::CPathParts(const QString& path)
    : m_path(path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    m_folder = path.left(slash + 1);
    const QString file = path.mid(slash + 1);
    const int dot = int(file.lastIndexOf(QLatin1Char('.')));
    if (dot < 0) {
        m_name = file;
    } else {
        m_name = file.left(dot);
        m_ext = file.mid(dot);
    }
}

QString CPathParts::GetFolderPath() const
{
    return m_drive + m_folder;
}

QString CPathParts::GetTypeName() const
{
    static const QMimeDatabase db;
    return db.mimeTypeForFile(m_path).comment();
}

BOOL CPathParts::Exists() const
{
    if (m_path == QLatin1String("/"))
        return TRUE;
    QString p = m_path;
    if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QFileInfo::exists(p) ? TRUE : FALSE;
}
