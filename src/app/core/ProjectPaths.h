#pragma once
// The project's paths as the application keeps them: the project path (empty
// for a new project that was never saved and after a failed open) and the
// temporary project path, which only the burn view's quiet save of a project
// without a path of its own sets ("<work folder>.wmq"); New and Open clear it.
// The main window's project commands and title, the application object's
// accessors and the album editor's open read and set them.

#include <QString>

QString GetAppProjectPath();
void SetAppProjectPath(const QString& path);
QString GetAppTempProjectPath();
void SetAppTempProjectPath(const QString& path);
