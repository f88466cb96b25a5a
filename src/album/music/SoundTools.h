#pragma once
// The album's sound tools behind ISoundTools: the music trim dialog, the
// sound recording dialog and the audio CD import, for the album options
// page's music list and the Photo Options dialog's sound annotation.
// InstallSoundTools puts them in place for the program.

#include "album/media/AlbumTools.h"

class CDVDProject;

class CSoundTools : public ISoundTools {
public:
    // project: where the recordings and ripped tracks go (its work folders).
    explicit CSoundTools(CDVDProject& project)
        : m_project(project)
    {
    }
    bool Trim(_AUDIO_SOURCE& clip, bool play, QWidget* parent) override;
    QString Record(QWidget* parent) override;
    QStringList RecordMusic(QWidget* parent) override;
    void ImportAudioCD(QObject* target, UINT message, QWidget* parent) override;
    bool CanRecord() const override;

private:
    CDVDProject& m_project;
};

// Installs the program's sound tools for the program's project (once; later
// calls change nothing).
void InstallSoundTools(CDVDProject& project);
