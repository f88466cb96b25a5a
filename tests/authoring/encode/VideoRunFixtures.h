#pragma once
// Fixtures of the video-file run tests: a project set up for the "MP4"
// profile group at a small picture size (the profile goes back to its file's
// values afterwards), albums with photos and music, and the output folder.

#include "RunFixtures.h"

#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"

namespace runtest {

inline QString MakeMusic(const QString& dir, int seconds)
{
    const QString path = dir + "/music.mp3";
    qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds),
                                "-ac", "2", "-b:a", "128k", path});
    return path;
}

struct VideoProject {
    QString dir = qfutest::freshDir("video");
    QString savedPath;
    QString music;
    CAVOutputProfile* profile = nullptr;
    CAVOutputProfileBlueRay bluray;
    CDVDProject project;

    VideoProject()
    {
        if (CDVDProject::g_m_strYUVDumpPipeName.isEmpty())
            CDVDProject::SetDefaultPipeNames();
        CAVOutputProfileManager& m = CDVDProject::GetAVOutputProfileManager();
        m.InitProfileManager();
        CAVOutputProfileGroup* group = m.FindGroup("MP4");
        m.Set_pActiveProfileGroup(group);
        savedPath = m.Get_strOutputPath();
        m.Set_strOutputPath(dir + "/out");
        profile = group->Get_pActiveAVOutputProfile();
        profile->GetParameter(CAVOutputProfile::ParamVideoSize)->strValue = "320 x 240";
        profile->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = "800";
        profile->GetParameter(CAVOutputProfile::ParamAudioSampleRate)->strValue = "44100";
        profile->GetParameter(CAVOutputProfile::ParamAudioChannels)->strValue = "1";
        project.NewProject();
        project.GetOptionsData()->bPAL = 1;
        project.SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
        project.Set_pBlueRayProfile(&bluray);
        music = MakeMusic(dir, 40);
    }
    ~VideoProject()
    {
        profile->Reset();
        CDVDProject::GetAVOutputProfileManager().Set_strOutputPath(savedPath);
    }
    VideoProject(const VideoProject&) = delete;
    VideoProject& operator=(const VideoProject&) = delete;

    // An album of photos (1 s transition, hold seconds each) with the music.
    CDVDAlbumImage* addPhotoAlbum(const QString& name, int photos, int hold = 1)
    {
        CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
        album->Set_strAlbumName(name);
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, hold);
        for (int i = 0; i < photos; ++i)
            album->AddDVDImage(new CDVDImage(album, writePhoto(dir, i)));
        album->AddBackgroundMusic(music);
        project.AddAlbum(album);
        return album;
    }

    // Every file below the output folder.
    QStringList outputFiles() const
    {
        QStringList files;
        QDirIterator it(dir + "/out", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
};

inline bool videoGuardReleased()
{
    return !CZKWSingleFlag::IsLocked(QStringLiteral("VideoEncodeEx"));
}

} // namespace runtest
