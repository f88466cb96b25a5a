// The Options dialog as a user drives it: OK with nothing changed, a change
// of the TV aspect correction and of the photo scale, the temporary folder and its clean-up on the
// General page (its folder dialog's title in the user's language), and the
// default music on the Album Default page.

#include "album/music/MusicOptionsPage.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "support/LanguageRecordGuard.h"
#include "app/settings/LanguageSettings.h"
#include "app/skin/Skin.h"
#include "burning/view/options/BurnOptionTV.h"
#include "controls/ControlStrings.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/media/SoundOutput.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/OptionsDlg.h"
#include "shell/mainframe/OptionsGeneralPage.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

#include <gtest/gtest.h>

namespace {

using Kind = qfu::CScriptedPrompts::Kind;

struct OptionsDialog : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("options");
    qfutest::RecordingViewSite site{*GetDVDProject()};
    std::unique_ptr<COptionsDlg> dlg;

    void SetUp() override
    {
        LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
        CDVDProject* p = GetDVDProject();
        p->NewProject();
        GetAppSettings()->m_general.m_strTempFolder = dir + "/temp";
        QDir().mkpath(dir + "/temp");
        GetAppSettings()->ApplyToProject(p);
        for (int i = 0; i < 2; ++i) {
            auto* album = new CDVDAlbumImage(p);
            p->AddAlbum(album);
            album->Put_bEncodeDirty(FALSE);
        }
        p->Put_bDirty(FALSE);
    }
    void TearDown() override
    {
        dlg.reset();
        GetDVDProject()->NewProject();
    }
    void open()
    {
        dlg = std::make_unique<COptionsDlg>(site);
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
    }
    void press(QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
    }
    template <class W>
    W* control(QWidget* in, int id)
    {
        for (W* w : in->findChildren<W*>())
            if (qfu::controlId(w) == id)
                return w;
        return nullptr;
    }
    bool anyEncodeDirty() const
    {
        for (int i = 0; i < GetDVDProject()->GetAlbumCount(); ++i)
            if (GetDVDProject()->GetAlbum(i)->Get_bEncodeDirty())
                return true;
        return false;
    }
};

TEST_F(OptionsDialog, OkWithNothingChangedLeavesTheProjectAndItsEncodeStateAlone)
{
    const _PROJECT_OPTIONS_DATA before = *GetDVDProject()->GetOptionsData();
    open();
    EXPECT_EQ(dlg->CaptionStrip()->Caption(), QStringLiteral("General Options"));
    // Look at the other page and come back, as a user might.
    QListWidget* list = dlg->CategoryList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(dlg->CaptionStrip()->Caption(), QStringLiteral("Album Default Options"));
    EXPECT_TRUE(dlg->AlbumDefaultPage()->isVisible());
    press(QDialogButtonBox::Ok);
    EXPECT_EQ(std::memcmp(&before, GetDVDProject()->GetOptionsData(), sizeof before), 0);
    EXPECT_FALSE(anyEncodeDirty());
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    // Nothing changed: the views are told nothing.
    EXPECT_EQ(site.projectOptionsChanged, 0);
    EXPECT_TRUE(site.displayChanges.isEmpty());
}

TEST_F(OptionsDialog, AChangedAspectCorrectionMarksEveryAlbumForEncoding)
{
    const int before = GetDVDProject()->GetOptionsData()->nCorrection;
    open();
    auto* aspect = control<QComboBox>(dlg->GeneralPage()->TvPage(), IDC_TV_ASPECT);
    ASSERT_NE(aspect, nullptr);
    aspect->setFocus();
    QTest::keyClick(aspect, before == 0 ? Qt::Key_Down : Qt::Key_Up);
    press(QDialogButtonBox::Ok);
    EXPECT_NE(GetDVDProject()->GetOptionsData()->nCorrection, before);
    EXPECT_EQ(GetAppSettings()->m_general.m_nCorrection, GetDVDProject()->GetOptionsData()->nCorrection);
    for (int i = 0; i < GetDVDProject()->GetAlbumCount(); ++i)
        EXPECT_TRUE(GetDVDProject()->GetAlbum(i)->Get_bEncodeDirty()) << i;
    // The views read the options again and the previews follow the aspect.
    EXPECT_EQ(site.projectOptionsChanged, 1);
    EXPECT_EQ(site.displayChanges, QList<bool>{false});
}

TEST_F(OptionsDialog, AChangedPhotoScaleReachesTheOpenProject)
{
    const int before = GetDVDProject()->Get_nPhotoScaleMode();
    open();
    auto* scale = control<QComboBox>(dlg->GeneralPage()->TvPage(), IDC_TV_PHOTO_SCALE);
    ASSERT_NE(scale, nullptr);
    scale->setFocus();
    QTest::keyClick(scale, before == 0 ? Qt::Key_Down : Qt::Key_Up);
    press(QDialogButtonBox::Ok);
    // The project draws with what the dialog showed and the settings hold.
    EXPECT_EQ(GetDVDProject()->Get_nPhotoScaleMode(), 1 - before);
    EXPECT_EQ(GetAppSettings()->m_general.m_nPhotoScaleMode, 1 - before);
    for (int i = 0; i < GetDVDProject()->GetAlbumCount(); ++i)
        EXPECT_TRUE(GetDVDProject()->GetAlbum(i)->Get_bEncodeDirty()) << i;
    EXPECT_EQ(site.projectOptionsChanged, 1);
}

TEST_F(OptionsDialog, TheTemporaryFolderTakesEffectForTheProjectAtOnce)
{
    const QString chosen = dir + "/elsewhere";
    QDir().mkpath(chosen);
    open();
    COptionsPage* page = dlg->GeneralPage();
    EXPECT_EQ(page->TempFolderEdit()->text(), dir + "/temp");
    EXPECT_FALSE(page->FreeSpaceEdit()->text().isEmpty());
    EXPECT_NE(page->TotalSpaceEdit()->text(), QStringLiteral("0"));
    prompts.answerFolder(chosen);
    QTest::mouseClick(control<QPushButton>(page, 1249), Qt::LeftButton);
    EXPECT_EQ(page->TempFolderEdit()->text(), chosen);
    EXPECT_EQ(GetDVDProject()->Get_strTempFilePathBase(), chosen);
    EXPECT_TRUE(GetDVDProject()->Get_strTempFilePath().startsWith(chosen + "/"));
    // Cancel: the project keeps the new folder, the settings the old one.
    press(QDialogButtonBox::Cancel);
    EXPECT_EQ(GetDVDProject()->Get_strTempFilePathBase(), chosen);
    EXPECT_EQ(GetAppSettings()->m_general.m_strTempFolder, dir + "/temp");

    // OK stores it.
    open();
    prompts.answerFolder(chosen);
    QTest::mouseClick(control<QPushButton>(dlg->GeneralPage(), 1249), Qt::LeftButton);
    press(QDialogButtonBox::Ok);
    EXPECT_EQ(GetAppSettings()->m_general.m_strTempFolder, chosen);
}

TEST_F(OptionsDialog, TheTemporaryFolderDialogIsTitledInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard keepLanguage;
    // The controls take their texts from the language layer, as the running
    // program has them do.
    SetControlStringLoader([](UINT id) { return LoadLangString(id); });
    struct ResetLoader {
        ~ResetLoader() { SetControlStringLoader({}); }
    } resetLoader;
    const struct {
        const char* file;
        const char* title;
    } cases[] = {{"lang_eng.ini", "Current Selection"}, {"lang_deu.ini", "Aktuelle Auswahl"}};
    for (const auto& c : cases) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(c.file));
        open();
        prompts.answerFolder({});
        QTest::mouseClick(control<QPushButton>(dlg->GeneralPage(), 1249), Qt::LeftButton);
        const auto asked = prompts.callsOf(Kind::BrowseFolder);
        ASSERT_FALSE(asked.isEmpty()) << c.file;
        EXPECT_EQ(asked.last().caption.toStdString(), c.title) << c.file;
        EXPECT_EQ(dlg->GeneralPage()->TempFolderEdit()->text(), dir + "/temp") << c.file;
        press(QDialogButtonBox::Cancel);
    }
}

TEST_F(OptionsDialog, RemovingTemporaryFoldersTakesOnlyTheProgramsStaleWorkFolders)
{
    const QString temp = dir + "/temp";
    const QString stale = temp + "/202601011230";
    const QString own = temp + "/photos";
    QDir().mkpath(stale);
    QDir().mkpath(own);
    const QString working = GetDVDProject()->Get_strTempFilePath();
    open();
    auto* remove = control<QPushButton>(dlg->GeneralPage(), 1268);
    prompts.answerMessageBox(IDNO);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(stale));
    prompts.answerMessageBox(IDYES);
    QTest::mouseClick(remove, Qt::LeftButton);
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, LoadLangString(IDS_CLEAN_TEMP_FOLDERS));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(working));
    press(QDialogButtonBox::Cancel);
}

TEST_F(OptionsDialog, AStoredPlaybackModeIsTakenModuloFour)
{
    GetAppSettings()->m_general.m_nPlaybackMode = 6;
    open();
    EXPECT_EQ(dlg->GeneralPage()->AfterPlaybackCombo()->currentIndex(), 2);
    press(QDialogButtonBox::Ok);
    EXPECT_EQ(GetAppSettings()->m_general.m_nPlaybackMode, 2);
}

TEST_F(OptionsDialog, AlbumDefaultsReplaceTheDefaultMusicOnlyOnOk)
{
    const QString defaultMusic = qfu::contentDir() + "/music/default.mp3";
    GetAppSettings()->m_transition.m_arrBackgroundMusic = QStringList{defaultMusic};
    const QString song = dir + "/song.mp3";
    ASSERT_TRUE(QFile::copy(defaultMusic, song));
    const QString tiny = dir + "/tiny.mp3";
    {
        QFile f(tiny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(30720, '\0'));
    }
    open();
    dlg->ShowPage(1);
    CMusicOptionsPage* page = dlg->AlbumDefaultPage();
    prompts.answerOpenFile({tiny, song});
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(control<QPushButton>(page, 1111), Qt::LeftButton);
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Invalid File"));
    EXPECT_EQ(page->MusicList(), QStringList{song});
    ASSERT_EQ(page->MusicView()->topLevelItemCount(), 1);
    EXPECT_EQ(page->MusicView()->topLevelItem(0)->text(0), QStringLiteral("song.mp3"));
    EXPECT_TRUE(page->MusicView()->topLevelItem(0)->text(1).endsWith('s'));
    // Cancel: the settings keep the default music.
    press(QDialogButtonBox::Cancel);
    EXPECT_EQ(GetAppSettings()->m_transition.m_arrBackgroundMusic, QStringList{defaultMusic});

    open();
    dlg->ShowPage(1);
    prompts.answerOpenFile({song});
    QTest::mouseClick(control<QPushButton>(dlg->AlbumDefaultPage(), 1111), Qt::LeftButton);
    const DWORD loopBefore = GetAppSettings()->m_transition.m_dwDurationType;
    QCheckBox* loop = dlg->AlbumDefaultPage()->LoopCheck();
    QTest::mouseClick(loop, Qt::LeftButton, {}, QPoint(8, loop->height() / 2));
    press(QDialogButtonBox::Ok);
    EXPECT_EQ(GetAppSettings()->m_transition.m_arrBackgroundMusic, QStringList{song});
    EXPECT_EQ(GetAppSettings()->m_transition.m_dwDurationType, loopBefore == 0 ? 1u : 0u);
}

// A file of the right size whose length cannot be read is named, as on the
// album's music list, instead of being left out unseen.
TEST_F(OptionsDialog, AnUndecodableDefaultMusicFileIsNamedNotSkipped)
{
    const QString defaultMusic = qfu::contentDir() + "/music/default.mp3";
    GetAppSettings()->m_transition.m_arrBackgroundMusic = QStringList{defaultMusic};
    const QString noise = dir + "/noise.mp3";
    {
        QFile f(noise);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40000, '\x5a')); // above the 30,720-byte rule, no audio in it
    }
    open();
    dlg->ShowPage(1);
    CMusicOptionsPage* page = dlg->AlbumDefaultPage();
    prompts.answerOpenFile({noise});
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(control<QPushButton>(page, 1111), Qt::LeftButton);
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Invalid File"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("The file %1 is corrupt or the size is too small.").arg(noise));
    EXPECT_EQ(page->MusicList(), QStringList{defaultMusic});
}

// A machine without a sound output: Play says so in the user's language and
// the button is Play again, its access key kept.
TEST_F(OptionsDialog, MusicPlayWithoutASoundOutputSaysWhyInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    struct NoSoundOutput {
        std::function<bool()> old = SetSoundOutputCheck([] { return false; });
        ~NoSoundOutput() { SetSoundOutputCheck(old); }
    } noSound;
    GetAppSettings()->m_transition.m_arrBackgroundMusic = QStringList{qfu::contentDir() + "/music/default.mp3"};
    open();
    dlg->ShowPage(1);
    CMusicOptionsPage* page = dlg->AlbumDefaultPage();
    const QString play = page->PlayButton()->text();
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(page->PlayButton(), Qt::LeftButton);
    QElapsedTimer t;
    t.start();
    while (prompts.callsOf(Kind::MessageBox).isEmpty() && t.elapsed() < 5000)
        QTest::qWait(20);
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text.toStdString(), "Die Musik kann nicht abgespielt werden: kein Tonausgang");
    EXPECT_FALSE(page->IsPlaying());
    EXPECT_EQ(page->PlayButton()->text(), play);
    EXPECT_TRUE(play.contains('&'));
}

} // namespace
