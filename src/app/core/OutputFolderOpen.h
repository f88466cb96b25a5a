#pragma once
// Opening an output folder with the desktop from an options page.

#include <QString>

class QWidget;

// Hands folder to the desktop. A folder that could not be made would reach
// the desktop as a file that does not exist, which says no program opens it:
// the user is told why instead (a warning box over parent) and FALSE comes
// back, so the page can put the focus on its folder field.
bool OpenOutputFolder(QWidget* parent, const QString& folder);
