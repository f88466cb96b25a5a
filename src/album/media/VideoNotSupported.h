#pragma once
// Telling the user that a video file cannot be taken into a video album.

#include <QString>

class QWidget;

// Message 278 over parent, naming the file; Yes opens the codec help page
// (string 280) with the desktop.
void SayVideoNotSupported(QWidget* parent, const QString& path);
