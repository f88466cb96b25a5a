#include "album/music/SoundTools.h"

#include "album/music/AudioCDImportDlg.h"
#include "album/music/MusicTrimDlg.h"
#include "album/music/RecordSoundDlg.h"
#include "platform/core/WinTypes.h"

bool CSoundTools::Trim(_AUDIO_SOURCE& clip, bool play, QWidget* parent)
{
    CMusicTrimDlg dlg(&clip, play ? TRUE : FALSE, parent);
    return dlg.DoModal() == IDOK;
}

QString CSoundTools::Record(QWidget* parent)
{
    CRecordSoundDlg dlg(m_project, parent);
    dlg.DoModal();
    return dlg.LastRecordedFile();
}

QStringList CSoundTools::RecordMusic(QWidget* parent)
{
    CRecordSoundDlg dlg(m_project, parent);
    if (dlg.DoModal() != IDOK)
        return {};
    return dlg.RecordedFiles();
}

void CSoundTools::ImportAudioCD(QObject* target, UINT message, QWidget* parent)
{
    CAudioCDImportDlg dlg(m_project, parent);
    dlg.SetTarget(target, message);
    dlg.DoModal();
}

bool CSoundTools::CanRecord() const
{
    return true;
}

void InstallSoundTools(CDVDProject& project)
{
    static CSoundTools tools(project);
    if (!SoundTools())
        SetSoundTools(&tools);
}
