#pragma once
// The album's sound tools behind ISoundTools: the music trim dialog, the
// sound recording dialog and the audio CD import, for the album options
// page's music list and the Photo Options dialog's sound annotation.
// InstallSoundTools puts them in place for the program.

#include "album/media/AlbumTools.h"

class CSoundTools : public ISoundTools {
public:
    bool Trim(_AUDIO_SOURCE& clip, bool play, QWidget* parent) override;
    QString Record(QWidget* parent) override;
    QStringList RecordMusic(QWidget* parent) override;
    void ImportAudioCD(QObject* target, UINT message, QWidget* parent) override;
    bool CanRecord() const override;
};

// Installs the program's sound tools (once; later calls change nothing).
void InstallSoundTools();
