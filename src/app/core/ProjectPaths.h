#pragma once
// The project's paths as the application keeps them: the project path (empty
// for a new project that was never saved) and the temporary project path (set
// only by the burn view's quiet save of a project without a path of its own).
// The application object's accessors and the album editor's open share them.

#include <QString>

QString GetAppProjectPath();
void SetAppProjectPath(const QString& path);
QString GetAppTempProjectPath();
void SetAppTempProjectPath(const QString& path);
