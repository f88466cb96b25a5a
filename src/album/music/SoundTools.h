#pragma once
// The album editor's sound tools behind IAnnotationTools: the music trim
// dialog and the sound recording dialog, for the Photo Options dialog's
// sound annotation. InstallSoundTools puts them in place for the program.

#include "album/timeline/AnnotationTools.h"

class CSoundTools : public IAnnotationTools {
public:
    bool Trim(_AUDIO_SOURCE& clip, QWidget* parent) override;
    QString Record(QWidget* parent) override;
    bool CanRecord() const override;
};

// Installs the program's sound tools (once; later calls change nothing).
void InstallSoundTools();
