#pragma once
// The tools the album's pages open but do not hold: the sound tools (the
// music trim, sound recording and audio CD import dialogs, module
// qfu_album_music) and the photo editor (module qfu_album_photoedit). Both
// modules build on the album module, so the album reaches them through these
// interfaces; the program installs them at start-up (InstallSoundTools,
// InstallPhotoEditor) and tests install the real ones or fakes. Without them
// the commands that need them are disabled or do nothing.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class CDVDAlbumImage;
class CDVDImage;
class IViewSite;
class QObject;
class QWidget;
struct _AUDIO_SOURCE;

class ISoundTools {
public:
    virtual ~ISoundTools() = default;
    // Lets the user trim clip (a copy the caller owns), playing it at once
    // with play; TRUE when accepted.
    virtual bool Trim(_AUDIO_SOURCE& clip, bool play, QWidget* parent) = 0;
    // Records a sound; the last file recorded, empty when nothing was.
    virtual QString Record(QWidget* parent) = 0;
    // Records sounds for an album's music: every file recorded when the user
    // accepted, else nothing.
    virtual QStringList RecordMusic(QWidget* parent) = 0;
    // Rips tracks of an audio CD; target receives message for each track
    // ripped (the file in the message's data).
    virtual void ImportAudioCD(QObject* target, UINT message, QWidget* parent) = 0;
    // Whether Record can record at all.
    virtual bool CanRecord() const { return true; }
};

// The sound tools in use, null when none are installed.
ISoundTools* SoundTools();
// Installs tools (null: none); returns the previous ones.
ISoundTools* SetSoundTools(ISoundTools* tools);

class IPhotoEditor {
public:
    virtual ~IPhotoEditor() = default;
    // Edits album's photos from slide on (startPage: the page shown first),
    // over the album positions given (empty: the whole album); returns the
    // slide it ended on. A change of the display options (TV aspect, photo
    // scale) is told to the other views through site.
    virtual CDVDImage* Run(CDVDAlbumImage& album, int startPage, CDVDImage* slide, const QList<int>& positions,
                           IViewSite& site, QWidget* parent) = 0;
};

// The photo editor in use, null when none is installed.
IPhotoEditor* PhotoEditor();
// Installs an editor (null: none); returns the previous one.
IPhotoEditor* SetPhotoEditor(IPhotoEditor* editor);
