// The audio CD dialog with NeroAPI as the burn engine, against the fake
// NeroAPI of the burn tests: the drive list without the image recorder, the
// table of contents from NeroAPI's disc description, extraction to
// track_NN.wav files through NeroDAE, a cancel and a failure in the middle,
// no drive, and a disc change.

#include "RippedFiles.h"

#include "platform/burn/NeroTestLibrary.h"

#include "album/music/AudioCDImportDlg.h"
#include "controls/IconButton.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/NeroApi.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace qfu::test;

class AudioCdNero : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnloadNeroApi();
        forgetNeroFolders();
        fake = holdFakeNero("full");
        ASSERT_TRUE(fake);
        setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full"));
        ASSERT_TRUE(LoadNeroApi());
        // A data track between three audio tracks of 60, 2 and 1 seconds.
        fake->trackCount = 4;
        fake->tracks[0] = {NTT_AUDIO, 0, 4500};
        fake->tracks[1] = {NTT_DATA, 4500, 300};
        fake->tracks[2] = {NTT_AUDIO, 4800, 150};
        fake->tracks[3] = {NTT_AUDIO, 4950, 75};
        std::strcpy(fake->title, "Holiday");
        // The burn view's drive list: a drive and the image recorder.
        drives.assign(4 + 2 * sizeof(NERO_SCSI_DEVICE_INFO), 0);
        auto* list = reinterpret_cast<NERO_SCSI_DEVICE_INFOS*>(drives.data());
        list->nsdisNumDevInfos = 2;
        std::strcpy(list->nsdisDevInfos[0].nsdiHostAdapterName, "Virtual");
        std::strcpy(list->nsdisDevInfos[0].nsdiDeviceName, "Image Recorder");
        std::strcpy(list->nsdisDevInfos[1].nsdiHostAdapterName, "atapi");
        std::strcpy(list->nsdisDevInfos[1].nsdiDeviceName, "FAKE READER");
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + "/temp");
        QDir().mkpath(GetDVDProject()->Get_strTempFilePath());
        open();
    }
    void TearDown() override
    {
        dlg.reset();
        UnloadNeroApi();
    }
    void open()
    {
        dlg = std::make_unique<CAudioCDImportDlg>(*GetDVDProject());
        dlg->SetTarget(&target, WM_AUDIO_TRACK_RIPPED);
        dlg->SetNeroDevices(reinterpret_cast<NERO_SCSI_DEVICE_INFOS*>(drives.data()));
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
    }
    void tick(int row)
    {
        dlg->TrackList()->topLevelItem(row)->setCheckState(CAudioCDImportDlg::ColumnNumber, Qt::Checked);
    }
    QString status(int row) const
    {
        return dlg->TrackList()->topLevelItem(row)->text(CAudioCDImportDlg::ColumnStatus);
    }
    QString temp() const { return GetDVDProject()->Get_strTempFilePath(); }
    QString file(const char* name) const { return qfu::joinPath(temp(), QString::fromLatin1(name)); }

    FakeNero* fake = nullptr;
    std::vector<char> drives;
    QString dir = qfutest::freshDir("audiocd-nero");
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    cdtest::RippedFiles target;
    std::unique_ptr<CAudioCDImportDlg> dlg;
};

TEST_F(AudioCdNero, ListsTheAudioTracksOfTheDriveButNotTheImageRecorder)
{
    ASSERT_TRUE(dlg->NeroMode());
    ASSERT_EQ(dlg->DriveCombo()->count(), 1);
    EXPECT_EQ(dlg->DriveCombo()->itemText(0), QStringLiteral("FAKE READER"));
    EXPECT_STREQ(fake->openedNew.nsdiDeviceName, "FAKE READER");
    cdtest::ExpectTheThreeTestTracks(dlg->TrackList());
    if (HasFatalFailure())
        return;
    tick(0);
    EXPECT_EQ(dlg->StatusLine()->text(), QStringLiteral("Total 1 tracks selected, Length : 01:00: 0"));
    // Every opened device was closed again, and the descriptions released.
    EXPECT_EQ(fake->nullHandleCalls, 0);
    EXPECT_GE(fake->freed, 1);
}

TEST_F(AudioCdNero, ExtractWritesEachTickedTrackAndHandsItOn)
{
    // A file of an earlier extraction stays: the new one takes the next name.
    QFile earlier(file("track_00.wav"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    tick(0);
    tick(2);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dlg->State(), CAudioCDImportDlg::Idle);
    ASSERT_EQ(fake->daeCalls.size(), 2u);
    EXPECT_EQ(fake->daeCalls[0], "0+4500 0 " + file("track_00(0).wav").toStdString());
    EXPECT_EQ(fake->daeCalls[1], "4950+75 0 " + file("track_02.wav").toStdString());
    EXPECT_EQ(target.files, (QStringList{file("track_00(0).wav"), file("track_02.wav")}));
    EXPECT_EQ(status(0), LoadLangString(IDS_RIP_FINISHED));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(status(2), LoadLangString(IDS_RIP_FINISHED));
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_RIP_DONE));
    EXPECT_EQ(dlg->ExtractButton()->text(), QStringLiteral("&Extract"));
    EXPECT_EQ(fake->nullHandleCalls, 0);
    // A reader we did not write agrees on what the file is.
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=sample_rate,channels,duration", "-of",
                                 "default=nw=1", file("track_02.wav")},
                     &out);
    EXPECT_TRUE(out.contains("sample_rate=44100")) << out.toStdString();
    EXPECT_TRUE(out.contains("channels=2"));
    EXPECT_TRUE(out.contains("duration=1.000000")) << out.toStdString();
}

TEST_F(AudioCdNero, CancelEndsTheRunAndKeepsNoPartOfTheTrack)
{
    tick(0);
    tick(1);
    // Pressed while NeroAPI extracts the first track (its progress callback
    // lets the dialog answer): Extract reads Cancel then.
    QTimer::singleShot(0, dlg.get(), [this] {
        EXPECT_EQ(dlg->ExtractButton()->text(), QStringLiteral("&Cancel"));
        QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    });
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dlg->State(), CAudioCDImportDlg::Idle);
    EXPECT_EQ(fake->daeCalls.size(), 1u);
    EXPECT_TRUE(target.files.isEmpty());
    EXPECT_EQ(status(0), LoadLangString(IDS_RIP_TRACK_CANCELLED));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_RIP_CANCELLED));
    EXPECT_TRUE(QDir(temp()).entryList({"*.wav"}, QDir::Files).isEmpty());
    // Escape in the middle closes the dialog and ends the run too.
    QTimer::singleShot(0, dlg.get(), [this] { QTest::keyClick(dlg.get(), Qt::Key_Escape); });
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(fake->daeCalls.size(), 2u);
    EXPECT_TRUE(target.files.isEmpty());
}

TEST_F(AudioCdNero, AFailedTrackStopsTheRunWithoutClaimingSuccess)
{
    fake->daeFailStart = 4800;
    tick(0);
    tick(1);
    tick(2);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fake->daeCalls.size(), 2u);
    EXPECT_EQ(target.files, QStringList{file("track_00.wav")});
    EXPECT_EQ(status(0), LoadLangString(IDS_RIP_FINISHED));
    EXPECT_EQ(status(1), LoadLangString(IDS_RIP_TRACK_ERROR));
    EXPECT_EQ(status(2), QString());
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_RIP_FAILED));
}

TEST_F(AudioCdNero, ADriveThatDoesNotOpenShowsNoDiscAndHandsNoNullHandle)
{
    fake->openFails = true;
    dlg->ReadTOC();
    EXPECT_EQ(dlg->TrackList()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_NO_AUDIO_CD));
    EXPECT_EQ(fake->nullHandleCalls, 0);
    // No information about the disc: the same.
    fake->openFails = false;
    fake->cdInfoNullTimes = 1;
    dlg->ReadTOC();
    EXPECT_EQ(dlg->TrackList()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_NO_AUDIO_CD));
}

TEST_F(AudioCdNero, AnotherDiscIsReadWhenItIsPutIn)
{
    ASSERT_EQ(dlg->TrackList()->topLevelItemCount(), 3);
    dlg->CheckMedium(); // the same disc: the list stays as the user left it
    tick(1);
    dlg->CheckMedium();
    EXPECT_EQ(dlg->TrackList()->topLevelItem(1)->checkState(0), Qt::Checked);
    fake->trackCount = 1;
    fake->tracks[0] = {NTT_AUDIO, 0, 750};
    dlg->CheckMedium();
    ASSERT_EQ(dlg->TrackList()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->TrackList()->topLevelItem(0)->text(2), QStringLiteral("00:10"));
    // Eject goes to NeroAPI with the drive's handle.
    QTest::mouseClick(dlg->EjectButton(), Qt::LeftButton);
    EXPECT_EQ(fake->ejectCalls, 1);
    EXPECT_EQ(fake->nullHandleCalls, 0);
}

} // namespace
