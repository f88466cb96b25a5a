// The sound recording dialog with a sine for an input: names it proposes,
// the time shown, files kept in order, and failures reported without a file.

#include "FakeSoundSource.h"

#include "album/music/RecordSoundDlg.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/LanguageSettings.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = qfu::CScriptedPrompts::Kind;

struct RecordSound : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    ScopedFakeSoundSource input;
    QString dir = qfutest::freshDir("record");
    std::unique_ptr<CRecordSoundDlg> dlg;

    void SetUp() override
    {
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + "/temp");
    }
    void open()
    {
        dlg = std::make_unique<CRecordSoundDlg>(*GetDVDProject());
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
    }
    void setOutput(const QString& text)
    {
        QLineEdit* e = dlg->OutputEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void record(int ms)
    {
        QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
        QTest::qWait(ms);
        QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
    }
};

double probedSeconds(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "json", path}, &out);
    return QJsonDocument::fromJson(out.toUtf8()).object()["format"].toObject()["duration"].toString().toDouble();
}

TEST_F(RecordSound, ThreeSecondsOfSineMakeAThreeSecondWav)
{
    open();
    EXPECT_EQ(dlg->OutputEdit()->text(), dir + "/temp/Audio/record_00001.wav");
    EXPECT_EQ(dlg->InputCombo()->count(), 2);
    QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg->StartButton()->isEnabled());
    EXPECT_TRUE(dlg->StopButton()->isEnabled());
    EXPECT_FALSE(dlg->OutputEdit()->isEnabled());
    QTest::qWait(3000);
    EXPECT_TRUE(dlg->DurationLabel()->text().startsWith("00:00:0")) << dlg->DurationLabel()->text().toStdString();
    QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
    const QString file = dir + "/temp/Audio/record_00001.wav";
    ASSERT_EQ(dlg->RecordedFiles(), QStringList{file});
    EXPECT_EQ(dlg->LastRecordedFile(), file);
    EXPECT_FALSE(QFileInfo::exists(file + ".part"));
    // ffprobe reads it as 3 s, give or take a delivery of the input (20 ms)
    // and the clicks around the wait.
    EXPECT_NEAR(probedSeconds(file), 3.0, 0.1);
    EXPECT_EQ(QFileInfo(file).size() % 4, 0);
}

TEST_F(RecordSound, NamesAreNumberedTrimmedAndGivenTheirEnding)
{
    EXPECT_EQ(CRecordSoundDlg::DurationText(3723004), QStringLiteral("01:02:03.004"));
    QDir().mkpath(dir + "/temp/Audio");
    for (const char* name : {"record_00001.wav", "record_00002.wav"}) {
        QFile f(dir + "/temp/Audio/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    open();
    EXPECT_EQ(dlg->OutputEdit()->text(), dir + "/temp/Audio/record_00003.wav");
    setOutput("  " + dir + "/mine/voice  ");
    EXPECT_EQ(dlg->NormaliseOutputPath(), dir + "/mine/voice.wav");
    setOutput(dir + "/mine/LOUD.WAV");
    EXPECT_EQ(dlg->NormaliseOutputPath(), dir + "/mine/LOUD.WAV");
    setOutput("a\\b");
    EXPECT_EQ(dlg->NormaliseOutputPath(), dir + "/temp/Audio/a_b.wav");
}

TEST_F(RecordSound, RecordingTwiceToOneFileListsItOnceAndNoGivesTheNextFreeName)
{
    open();
    const QString first = dlg->OutputEdit()->text();
    record(100);
    prompts.answerMessageBox(IDYES); // overwrite
    record(100);
    EXPECT_EQ(dlg->RecordedFiles(), QStringList{first});
    prompts.answerMessageBox(IDNO);
    record(100);
    ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 2);
    EXPECT_EQ(prompts.calls().last().text,
              QStringLiteral("%1 has already existed, do you want to overwrite?").arg(first));
    EXPECT_EQ(dlg->RecordedFiles(), (QStringList{first, dir + "/temp/Audio/record_00002.wav"}));
}

TEST_F(RecordSound, AFailedStartOrStopIsReportedAndNothingIsKept)
{
    input.state.failStart = true;
    open();
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 1);
    EXPECT_TRUE(prompts.calls().last().text.startsWith(LoadLangString(IDS_RECORDING_NOT_STARTED).left(20)));
    EXPECT_TRUE(dlg->StartButton()->isEnabled());
    EXPECT_TRUE(dlg->RecordedFiles().isEmpty());

    input.state.failStart = false;
    input.state.failStop = true;
    const QString file = dlg->OutputEdit()->text();
    prompts.answerMessageBox(IDOK);
    record(100);
    ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 2);
    EXPECT_EQ(prompts.calls().last().text,
              QStringLiteral("The recording failed and was not kept: the test input broke"));
    EXPECT_TRUE(dlg->RecordedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + ".part"));
}

// In German the reason is German too, not the input's English text: a
// machine without an input at the start, an input that handed over nothing
// before Stop, an output name that a folder took while recording (the file
// cannot take it), and one that is a folder already (refused before the
// take, which would be lost at the stop).
TEST_F(RecordSound, AFailureSaysWhyInTheUsersLanguage)
{
    enum Folder { NoFolder, FolderWhileRecording, FolderBefore };
    struct Row {
        bool failStart;
        bool silent;
        Folder folder;
        const char* shown;
    };
    const Row rows[] = {
        {true, false, NoFolder, "Die Aufnahme kann nicht beginnen: kein Toneingang"},
        {false, true, NoFolder, "Die Aufnahme ist fehlgeschlagen und wurde nicht behalten: vom Eingang kam kein Ton"},
        {false, false, FolderWhileRecording,
         "Die Aufnahme ist fehlgeschlagen und wurde nicht behalten: die Datei ließ sich nicht unter ihrem Namen "
         "speichern"},
        {false, false, FolderBefore, "Die Aufnahme kann nicht beginnen: ein Ordner trägt diesen Namen"},
    };
    struct German {
        QString previous = GetLanguageSettings().GetLangIniFile();
        German() { GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini")); }
        ~German() { GetLanguageSettings().SetLangIniFile(previous); }
    } german;
    for (const Row& row : rows) {
        input.state.failStart = row.failStart;
        input.state.startError = QStringLiteral("no sound input"); // the text of a machine without one
        input.state.silent = row.silent;
        open();
        prompts.clear();
        const QString folder = dir + "/taken.wav";
        QDir(folder).removeRecursively();
        if (row.folder != NoFolder)
            setOutput(folder);
        if (row.folder == FolderBefore) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        prompts.answerMessageBox(IDOK);
        QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
        if (!row.failStart && row.folder != FolderBefore) {
            if (row.folder == FolderWhileRecording) {
                ASSERT_TRUE(QDir().mkpath(folder));
            }
            QTest::qWait(100);
            QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
        }
        ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 1) << row.shown;
        EXPECT_EQ(prompts.calls().last().text.toStdString(), row.shown);
        EXPECT_TRUE(dlg->RecordedFiles().isEmpty()) << row.shown;
        EXPECT_FALSE(QFileInfo::exists(folder + ".part")) << row.shown;
    }
}

TEST_F(RecordSound, ClosingWhileRecordingStopsAndKeepsTheFile)
{
    open();
    QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
    QTest::qWait(100);
    dlg->accept();
    ASSERT_EQ(dlg->RecordedFiles().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(dlg->RecordedFiles().first()));
}

} // namespace
