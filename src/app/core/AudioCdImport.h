#pragma once
// Ripping audio CD tracks for pages that live below the album module (the
// menu view's music page). The main window installs the importer: it selects
// the burn engine that reads audio CDs when another is set, then runs the
// album's ripping dialog, which sends message to target once per ripped track
// (the WAV file in the message's data). Without an importer nothing can rip.

#include "platform/core/WinTypes.h"

#include <functional>

class QObject;
class QWidget;

using AudioCdImporter = std::function<void(QObject* target, UINT message, QWidget* parent)>;

// Installs importer (empty: none); returns the previous one.
AudioCdImporter SetAudioCdImporter(AudioCdImporter importer);
bool CanImportAudioCD();
// Runs the installed importer (modal); does nothing without one.
void ImportAudioCD(QObject* target, UINT message, QWidget* parent);
