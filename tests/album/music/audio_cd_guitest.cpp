// The audio CD import dialog on a disc image: three tracks made with sox
// into one BIN file with a CUE sheet, which libcdio opens like a drive. The
// table of contents, the summary, a ripped track compared with the samples
// sox made, and a cancel in the middle of a track.

#include "CdDiscImage.h"
#include "FakeClipPlayer.h"
#include "RippedFiles.h"

#include "album/music/AudioCDImportDlg.h"
#include "app/skin/ResourceBitmap.h"
#include "controls/IconButton.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/cdaudio/CdAudioDisc.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/LanguageRecordGuard.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace {

using namespace cdaudio;
using namespace cdimage;

// A disc reader that holds the rip at a sector until the test lets it go.
struct Gate {
    int atLsn = -1;
    std::mutex lock;
    std::condition_variable wake;
    bool open = false;
    std::atomic<bool> reached{false};
    void release()
    {
        std::lock_guard<std::mutex> g(lock);
        open = true;
        wake.notify_all();
    }
};

class GatedDisc : public CCdAudioDisc {
public:
    explicit GatedDisc(Gate& gate) : m_gate(gate) {}
    bool ReadSectors(int lsn, int count, char* buffer) override
    {
        if (m_gate.atLsn >= 0 && lsn >= m_gate.atLsn) {
            m_gate.reached = true;
            std::unique_lock<std::mutex> g(m_gate.lock);
            m_gate.wake.wait_for(g, std::chrono::seconds(20), [this] { return m_gate.open; });
        }
        return CCdAudioDisc::ReadSectors(lsn, count, buffer);
    }

private:
    Gate& m_gate;
};

struct AudioCD : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("audiocd");
    DiscImage disc;
    cdtest::RippedFiles target;
    std::unique_ptr<CAudioCDImportDlg> dlg;

    void SetUp() override
    {
        disc = makeDisc(dir);
        ASSERT_FALSE(disc.cue.isEmpty()) << disc.why.toStdString();
        SetExtraDrives({disc.cue});
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + "/temp");
        dlg = std::make_unique<CAudioCDImportDlg>(*GetDVDProject());
        dlg->SetTarget(&target, WM_AUDIO_TRACK_RIPPED);
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
        const int i = dlg->DriveCombo()->findText(disc.cue);
        ASSERT_GE(i, 0);
        if (dlg->DriveCombo()->currentIndex() != i) {
            dlg->DriveCombo()->setCurrentIndex(i);
            dlg->ReadTOC();
        }
    }
    void TearDown() override
    {
        dlg.reset();
        SetExtraDrives({});
        SetCdAudioDiscFactory({});
    }
    void tick(int row)
    {
        QTreeWidget* list = dlg->TrackList();
        QTreeWidgetItem* item = list->topLevelItem(row);
        item->setCheckState(CAudioCDImportDlg::ColumnNumber,
                            item->checkState(CAudioCDImportDlg::ColumnNumber) == Qt::Checked ? Qt::Unchecked
                                                                                               : Qt::Checked);
    }
    QString status(int row) const
    {
        return dlg->TrackList()->topLevelItem(row)->text(CAudioCDImportDlg::ColumnStatus);
    }
    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return dlg->State() == CAudioCDImportDlg::Idle; }, 30000);
    }
};

TEST_F(AudioCD, TheTableOfContentsListsEveryTrackWithItsLength)
{
    cdtest::ExpectTheThreeTestTracks(dlg->TrackList());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(57456));
    tick(0);
    EXPECT_EQ(dlg->StatusLine()->text(), QStringLiteral("Total 1 tracks selected, Length : 01:00: 0"));
    // Nothing ticked: Extract asks for a track.
    tick(0);
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, LoadLangString(57463));
}

TEST_F(AudioCD, RippingTrackTwoGivesItsSamplesBitForBit)
{
    tick(1);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    ASSERT_TRUE(waitIdle());
    QApplication::processEvents();
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(57469));
    EXPECT_EQ(status(1), LoadLangString(57467));
    ASSERT_EQ(target.files.size(), 1);
    const QString file = target.files.first();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Track 02.wav"));
    EXPECT_TRUE(file.startsWith(dlg->DiscFolder()));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray wav = f.readAll();
    ASSERT_GT(wav.size(), 44);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_TRUE(wav.mid(44) == disc.tracks[1]) << wav.size() - 44 << " bytes against " << disc.tracks[1].size();
    // ffprobe agrees on what it is.
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "stream=sample_rate,channels,duration", "-of",
                                 "default=nw=1", file},
                     &out);
    EXPECT_TRUE(out.contains("sample_rate=44100")) << out.toStdString();
    EXPECT_TRUE(out.contains("channels=2"));
    EXPECT_TRUE(out.contains("duration=2.000000")) << out.toStdString();
}

TEST_F(AudioCD, ACancelInTheMiddleOfATrackKeepsNoFileAndSaysSo)
{
    Gate gate;
    gate.atLsn = 1000; // well inside track 1
    SetCdAudioDiscFactory([&gate] { return std::make_unique<GatedDisc>(gate); });
    tick(0);
    tick(1);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->State(), CAudioCDImportDlg::Ripping);
    EXPECT_EQ(dlg->ExtractButton()->text(), QStringLiteral("&Cancel"));
    ASSERT_TRUE(QTest::qWaitFor([&gate] { return gate.reached.load(); }, 20000));
    // Cancel, then let the held read go: the rip stops before the next one.
    QTimer::singleShot(50, [&gate] { gate.release(); });
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    ASSERT_TRUE(waitIdle());
    QApplication::processEvents();
    EXPECT_TRUE(target.files.isEmpty());
    EXPECT_EQ(status(0), LoadLangString(57470));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_RIP_CANCELLED));
    EXPECT_TRUE(QDir(dlg->DiscFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AudioCD, AReadErrorEndsTheRunWithoutClaimingSuccess)
{
    struct FailingDisc : CCdAudioDisc {
        bool ReadSectors(int lsn, int count, char* buffer) override
        {
            return lsn < 200 && CCdAudioDisc::ReadSectors(lsn, count, buffer);
        }
    };
    SetCdAudioDiscFactory([] { return std::make_unique<FailingDisc>(); });
    tick(0);
    tick(2);
    QTest::mouseClick(dlg->ExtractButton(), Qt::LeftButton);
    ASSERT_TRUE(waitIdle());
    QApplication::processEvents();
    EXPECT_EQ(status(0), LoadLangString(57471));
    EXPECT_EQ(status(2), QString()); // the run ended at the error
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_RIP_FAILED));
    EXPECT_TRUE(target.files.isEmpty());
    EXPECT_TRUE(QDir(dlg->DiscFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AudioCD, ListeningPlaysTheTickedTracksOneAfterTheOther)
{
    ScopedFakeClipPlayer player;
    tick(1);
    tick(2);
    QTest::mouseClick(dlg->PlayButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->State(), CAudioCDImportDlg::Playing);
    EXPECT_FALSE(dlg->ExtractButton()->isEnabled());
    EXPECT_TRUE(dlg->StopButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state.playing; }, 20000));
    ASSERT_EQ(player.state.opened.size(), 1);
    EXPECT_EQ(QFileInfo(player.state.opened[0]).fileName(), QStringLiteral("Track 02.wav"));
    EXPECT_EQ(status(1), LoadLangString(57474));
    // The first ends, the second follows; a listened track is no album music.
    player.state.ended();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.state.opened.size() == 2; }, 5000));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(status(2), LoadLangString(57474));
    // Stop ends it; the row's status is left empty.
    QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->State(), CAudioCDImportDlg::Idle);
    EXPECT_FALSE(player.state.playing);
    EXPECT_EQ(status(2), QString());
    EXPECT_TRUE(target.files.isEmpty());
    EXPECT_TRUE(dlg->ExtractButton()->isEnabled());
    dlg.reset(); // before the fake player's state goes
}

TEST_F(AudioCD, PlayStopAndEjectAreIconButtonsWithTheResourceLibrarysIcons)
{
    const std::pair<CIconButton*, UINT> buttons[] = {
        {dlg->PlayButton(), 236}, {dlg->StopButton(), 234}, {dlg->EjectButton(), 235}};
    for (const auto& [button, id] : buttons) {
        SCOPED_TRACE(id);
        QImage expected;
        ASSERT_TRUE(LoadResourceBitmap(&expected, id));
        EXPECT_EQ(button->GetIcon().convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(button->size(), QSize(28, 24));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
}

// The icon buttons' tooltips follow the language in use.
TEST_F(AudioCD, TheIconButtonsTooltipsReadInGerman)
{
    dlg.reset();
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CAudioCDImportDlg german(*GetDVDProject());
    german.OnInitDialog();
    EXPECT_EQ(german.PlayButton()->toolTip().toStdString(), "Abspielen");
    EXPECT_EQ(german.StopButton()->toolTip().toStdString(), "Stopp");
    EXPECT_EQ(german.EjectButton()->toolTip().toStdString(), "Auswerfen");
}

// Eject is on with a drive to eject and off without one (a click on it did
// nothing); Play and Extract stay on, as they say there is no disc. Without a
// drive the status line and their boxes say so rather than asking for a disc.
TEST_F(AudioCD, EjectIsOnlyOfferedWithADrive)
{
    EXPECT_TRUE(dlg->EjectButton()->isEnabled());
    dlg.reset();
    SetExtraDrives({});
    if (!ListDrives().isEmpty())
        GTEST_SKIP() << "this machine has a CD drive";
    CAudioCDImportDlg none(*GetDVDProject());
    none.OnInitDialog();
    none.show();
    QApplication::processEvents();
    EXPECT_EQ(none.DriveCombo()->count(), 0);
    EXPECT_FALSE(none.EjectButton()->isEnabled());
    EXPECT_TRUE(none.PlayButton()->isEnabled());
    EXPECT_TRUE(none.ExtractButton()->isEnabled());
    EXPECT_EQ(none.StatusLine()->text(), QStringLiteral("No CD drive was found."));
    // Extract and Play say the same rather than asking for a disc.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(none.ExtractButton()),
                                    static_cast<QAbstractButton*>(none.PlayButton())}) {
        prompts.clear();
        prompts.answerMessageBox(IDOK);
        QTest::mouseClick(button, Qt::LeftButton);
        const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().text, QStringLiteral("No CD drive was found."));
    }
}

// The dialog notices a disc change without a click: the image swapped for a
// disc of one track shows that track, the image taken out shows no disc.
TEST_F(AudioCD, ASwappedDiscIsReadAgainByItself)
{
    ASSERT_EQ(dlg->TrackList()->topLevelItemCount(), 3);
    const QString swapped = disc.cue + ".new";
    QFile cue(swapped);
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.write("FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    cue.close();
    QFile::remove(disc.cue);
    ASSERT_TRUE(QFile::rename(swapped, disc.cue));
    EXPECT_TRUE(QTest::qWaitFor([this] { return dlg->TrackList()->topLevelItemCount() == 1; }, 20000));

    QFile::remove(disc.cue);
    EXPECT_TRUE(QTest::qWaitFor([this] { return dlg->TrackList()->topLevelItemCount() == 0; }, 20000));
    EXPECT_EQ(dlg->StatusLine()->text(), LoadLangString(IDS_NO_AUDIO_CD));
}

} // namespace
