#include "album/music/SoundTools.h"

#include "album/music/MusicTrimDlg.h"
#include "album/music/RecordSoundDlg.h"
#include "platform/core/WinTypes.h"

bool CSoundTools::Trim(_AUDIO_SOURCE& clip, QWidget* parent)
{
    CMusicTrimDlg dlg(&clip, FALSE, parent);
    return dlg.DoModal() == IDOK;
}

QString CSoundTools::Record(QWidget* parent)
{
    CRecordSoundDlg dlg(parent);
    dlg.DoModal();
    return dlg.LastRecordedFile();
}

bool CSoundTools::CanRecord() const
{
    return true;
}

void InstallSoundTools()
{
    static CSoundTools tools;
    if (!AnnotationTools())
        SetAnnotationTools(&tools);
}
