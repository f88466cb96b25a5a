#pragma once
// The remembered places of the "General" settings section ("LastPhotoPath",
// "LastVideoPath", "LastAudioPath") and the open-file dialog that starts
// there and remembers the place picked.

#include <QString>
#include <QStringList>

class QWidget;

// The value, empty when absent.
QString readGeneral(const QString& name);
void writeGeneral(const QString& name, const QString& value);

// Runs an open-file dialog that starts where the "General" value valueName
// says and remembers the place picked (written only when it changed): the
// file for one pick, the folder for several. The chosen files; empty when
// cancelled.
QStringList pickFiles(QWidget* parent, const QString& valueName, const char* filter, bool multiSelect);
