// The video files of a project are named after its albums (and the project
// file's name once the user saved it), whatever the program saved on its
// own: the quiet save before a run and the save during a run keep a project
// the user never saved in the work folder, and that file's name (the work
// folder's number) is no name of the user's.

#include "../encode/VideoNamesFixture.h"

#include "app/core/ProjectDocument.h"
#include "authoring/encode/VideoFileNames.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

class QuietSaveVideoNames : public VideoNamesFixture {
protected:
    void SetUp() override
    {
        VideoNamesFixture::SetUp();
        project.Put_strTempFilePathBase(dir + "/temp");
        for (const char* name : {"Beach", "Beach", "Zürich: Altstadt"}) {
            CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
            album->Set_strAlbumName(QString::fromUtf8(name));
            project.AddAlbum(album);
        }
    }
    // The names a run gives the albums one after the other: each file is
    // there before the next album is named.
    QStringList runNames()
    {
        QStringList names;
        for (int i = 0; i < project.GetAlbumCount(); ++i) {
            const QString file =
                MakeVideoOutputFileName(project, *project.GetAlbum(i), group->Get_pActiveAVOutputProfile(), false);
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(file);
            names << QFileInfo(file).fileName();
        }
        return names;
    }
};


TEST_F(QuietSaveVideoNames, AProjectNeverSavedIsNamedAfterItsAlbumsAfterEveryKindOfQuietSave)
{
    CProjectDocument document(project);
    const struct {
        const char* what;
        std::function<bool()> save;
    } saves[] = {
        {"the quiet save before a run", [&] { return document.SaveProjectQuiet() == 1; }},
        {"the save during a run", [&] { return document.SaveProjectDuringRun(); }},
        {"the keeping at a termination", [&] {
             project.Put_bDirty(TRUE);
             return document.KeepForTermination();
         }},
    };
    for (const auto& s : saves) {
        QDir(dir + "/out").removeRecursively();
        ASSERT_TRUE(s.save()) << s.what;
        EXPECT_FALSE(document.TempPath().isEmpty()) << s.what;
        EXPECT_TRUE(QFileInfo::exists(document.TempPath())) << s.what;
        EXPECT_TRUE(project.Get_strPathName().isEmpty()) << s.what;
        EXPECT_EQ(runNames(), QStringList({"Beach.mp4", "Beach_0001.mp4", "Zürich_ Altstadt.mp4"})) << s.what;
    }
}

TEST_F(QuietSaveVideoNames, AProjectTheUserSavedIsNamedAfterItsFileAndItsAlbums)
{
    CProjectDocument document(project);
    ASSERT_TRUE(project.SaveToFile(dir + "/Holiday 2026.wmq"));
    document.SetPath(dir + "/Holiday 2026.wmq");
    ASSERT_TRUE(document.SaveProjectDuringRun());
    EXPECT_EQ(project.Get_strPathName(), dir + "/Holiday 2026.wmq");
    EXPECT_EQ(runNames(), QStringList({"Holiday 2026_Beach.mp4", "Holiday 2026_Beach_0001.mp4",
                                       "Holiday 2026_Zürich_ Altstadt.mp4"}));
}

} // namespace
