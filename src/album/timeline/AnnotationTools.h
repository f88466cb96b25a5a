#pragma once
// The sound tools the Photo Options dialog offers for a photo's sound
// annotation: trimming a clip and recording a new one. They are the music
// trim and sound recording dialogs of the album editor (album/music), which
// the program installs at start-up; without them, or without a way to
// record, the dialog's "Trim" and "Record" buttons are disabled. Tests
// install a fake.

#include <QString>

class QWidget;
struct _AUDIO_SOURCE;

class IAnnotationTools {
public:
    virtual ~IAnnotationTools() = default;
    // Lets the user trim clip (a copy the caller owns); TRUE when accepted.
    virtual bool Trim(_AUDIO_SOURCE& clip, QWidget* parent) = 0;
    // Records a sound; the file recorded, empty when nothing was.
    virtual QString Record(QWidget* parent) = 0;
    // Whether Record can record at all.
    virtual bool CanRecord() const { return true; }
};

// The tools in use, null when none are installed.
IAnnotationTools* AnnotationTools();
// Installs tools (null: none); returns the previous ones.
IAnnotationTools* SetAnnotationTools(IAnnotationTools* tools);
