#include "app/core/ProjectPaths.h"

namespace {

QString& projectPath()
{
    static QString p;
    return p;
}

QString& tempProjectPath()
{
    static QString p;
    return p;
}

} // namespace

QString GetAppProjectPath()
{
    return projectPath();
}

void SetAppProjectPath(const QString& path)
{
    projectPath() = path;
}

QString GetAppTempProjectPath()
{
    return tempProjectPath();
}

void SetAppTempProjectPath(const QString& path)
{
    tempProjectPath() = path;
}
