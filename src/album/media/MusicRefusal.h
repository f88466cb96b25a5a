#pragma once
// What the user is told about a music file that passes the size rule but that
// the album could not take (its length could not be decoded): the missing
// decoders when the platform check found some, else that the file is corrupt.

#include <QString>

class QWidget;

void SayMusicCannotBeUsed(QWidget* parent, const QString& path);
