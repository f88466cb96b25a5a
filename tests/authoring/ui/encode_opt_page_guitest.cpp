// The encoder options page with the installed output profiles, driven with
// real mouse and keyboard input: the profile's values edited in the grid go
// into the profile and through the project file, the profile list follows
// the output, and the output folder is cleaned, remembered and created.

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "authoring/ui/EncodeOptParametersPage.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TestEnv.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

CAVOutputProfileManager& profiles()
{
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    if (manager.Get_nProfileGroupCount() == 0)
        manager.InitProfileManager(0, nullptr, nullptr);
    return manager;
}

void resetAllProfiles()
{
    CAVOutputProfileManager& manager = profiles();
    for (int g = 0; g < manager.Get_nProfileGroupCount(); ++g)
        for (int i = 0; i < manager.Get_pProfileGroupArray(g)->Get_nProfileCount(); ++i)
            manager.Get_pProfileGroupArray(g)->Get_pProfileArray(i)->Reset();
}

class EncoderPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bluray.Init();
        project->NewProject();
        project->Set_pBlueRayProfile(&bluray);
        resetAllProfiles();
        CAVOutputProfileManager& manager = profiles();
        mp4 = manager.FindGroup(QStringLiteral("MP4"));
        ASSERT_NE(mp4, nullptr);
        manager.Set_pActiveProfileGroup(mp4);
        mp4->Set_pActiveAVOutputProfile(mp4->Get_pProfileArray(0));
        project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
        GetAppSettings()->m_outputProfile.m_strOutputFolder = dir + "/videos";
        page = new CEncodeOptParametersPage(project);
        page->OnInitDialog();
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        project->Put_bDirty(FALSE);
    }
    void TearDown() override
    {
        delete page;
        project->Set_pBlueRayProfile(nullptr);
        project->NewProject();
        resetAllProfiles();
        qfu::SetDesktopOpener(nullptr);
    }

    CUIFPropList* grid() const { return page->GetGrid(); }
    // The grid row made for a parameter of the shown profile.
    CUIFProp* row(int entry) const { return page->GetProfile()->GetParameter(entry)->pGridItem; }
    QPoint valuePoint(const CUIFProp* p) const
    {
        const int divider = grid()->GetListRect().left() + grid()->GetLeftColumnWidth();
        return grid()->ClientToWidget(QPoint(divider + 20, p->GetRect().center().y()));
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(QApplication::focusWidget(), k, mods); }
    QString value(int entry) const { return page->GetProfile()->GetParameter(entry)->strValue; }

    CDVDProject* project = GetDVDProject();
    CAVOutputProfileBlueRay bluray;
    CAVOutputProfileGroup* mp4 = nullptr;
    CEncodeOptParametersPage* page = nullptr;
    QString dir = qfutest::freshDir("encopt");
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
};

TEST_F(EncoderPageTest, ShowsTheGroupsProfilesAndTheProfilesParameters)
{
    QComboBox* combo = page->GetProfileCombo();
    ASSERT_EQ(combo->count(), mp4->Get_nProfileCount());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(0), mp4->Get_pProfileArray(0)->Get_strFormatDescLong());
    EXPECT_EQ(page->GetProfile(), mp4->Get_pProfileArray(0));
    EXPECT_EQ(page->GetFolderEdit()->text(), dir + "/videos");
    EXPECT_EQ(profiles().Get_strOutputPath(), dir + "/videos");

    ASSERT_EQ(grid()->GetPropertyCount(), 2);
    EXPECT_EQ(grid()->GetProperty(0)->GetName(), QStringLiteral("Video Options"));
    EXPECT_EQ(grid()->GetProperty(1)->GetName(), QStringLiteral("Audio Options"));
    EXPECT_EQ(grid()->GetProperty(0)->GetSubItemsCount(), 4);
    EXPECT_FALSE(grid()->IsHeaderCtrl());
    EXPECT_FALSE(grid()->DrawsControlBarColors()) << "the page is a dialog";

    CUIFProp* bitrate = row(CAVOutputProfile::ParamVideoBitRate);
    ASSERT_NE(bitrate, nullptr);
    EXPECT_EQ(bitrate->GetName(), QStringLiteral("Video Bit Rate (kbps)"));
    EXPECT_EQ(bitrate->GetValue().bstrVal, QStringLiteral("4000"));
    EXPECT_TRUE(bitrate->IsAllowEdit());
    EXPECT_EQ(bitrate->GetValidChars(), QStringLiteral("0123456789"));
    EXPECT_EQ(bitrate->GetOptionCount(), 7);
    EXPECT_EQ(bitrate->GetData(), CUIFProp::UserData(reinterpret_cast<std::uintptr_t>(
                                      page->GetProfile()->GetParameter(CAVOutputProfile::ParamVideoBitRate))));
    CUIFProp* codec = row(CAVOutputProfile::ParamAudioCodec);
    EXPECT_FALSE(codec->IsAllowEdit());
    EXPECT_EQ(codec->GetValidChars(), QStringLiteral(" ")) << "audio values without characters of their own";
}

TEST_F(EncoderPageTest, ABitRateTypedIntoTheGridGoesIntoTheProfile)
{
    CUIFProp* bitrate = row(CAVOutputProfile::ParamVideoBitRate);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, valuePoint(bitrate));
    ASSERT_TRUE(bitrate->IsInPlaceEditing());
    key(Qt::Key_A, Qt::ControlModifier);
    const int beeps = qfu::MessageBeepCount();
    type(QStringLiteral("4x5k00"));
    EXPECT_EQ(qfu::MessageBeepCount(), beeps + 2) << "letters do not get into a bit rate";
    key(Qt::Key_Return);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoBitRate), QStringLiteral("4500"));
    EXPECT_TRUE(project->Get_bDirty());
    EXPECT_EQ(page->GetProfile()->Get_strVideoBitRate(), QStringLiteral("4500"));
}

TEST_F(EncoderPageTest, ValuesChosenFromTheListGoIntoTheProfile)
{
    CUIFProp* rate = row(CAVOutputProfile::ParamAudioSampleRate);
    grid()->EnsureVisible(rate); // the audio rows are below the fold
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->ClientToWidget(rate->GetRect().center() - QPoint(60, 0)));
    ASSERT_EQ(grid()->GetCurSel(), rate);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(value(CAVOutputProfile::ParamAudioSampleRate), QStringLiteral("44100"));
    QTest::keyClick(grid(), Qt::Key_4);
    EXPECT_EQ(value(CAVOutputProfile::ParamAudioSampleRate), QStringLiteral("48000"));
    // The keyboard reaches the video size too, five rows up over the
    // audio group's caption.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid(), Qt::Key_Up);
    ASSERT_EQ(grid()->GetCurSel(), row(CAVOutputProfile::ParamVideoSize));
    QTest::keyClick(grid(), Qt::Key_6);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoSize), QStringLiteral("640 x 480"));
}

TEST_F(EncoderPageTest, StoredValuesFollowTheTextExactlyAndKeepTheirLimit)
{
    CUIFProp* codec = row(CAVOutputProfile::ParamVideoCodec);
    codec->SetValue(CUIFVariant::Bstr(QStringLiteral("LIBX264")));
    grid()->OnPropertyChanged(codec);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoCodec), QStringLiteral("LIBX264"))
        << "a value that differs only in letter case is a different value";

    CUIFProp* bitrate = row(CAVOutputProfile::ParamVideoBitRate);
    bitrate->SetValue(CUIFVariant::Bstr(QStringLiteral(" 1234567 ")));
    grid()->OnPropertyChanged(bitrate);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoBitRate), QStringLiteral("12345")) << "trimmed and cut to 5";
    EXPECT_TRUE(QTest::qWaitFor([bitrate] { return bitrate->GetValue().bstrVal == QStringLiteral("12345"); }));
}

TEST_F(EncoderPageTest, ChoosingAProfileResetsItAndShowsIt)
{
    CAVOutputProfile* first = mp4->Get_pProfileArray(0);
    CAVOutputProfile* second = mp4->Get_pProfileArray(1);
    first->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = QStringLiteral("9999");
    second->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = QStringLiteral("7777");
    QComboBox* combo = page->GetProfileCombo();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(page->GetProfile(), second);
    EXPECT_EQ(mp4->Get_pActiveAVOutputProfile(), second);
    EXPECT_EQ(second->Get_strVideoBitRate(),
              second->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strDefault) << "reset to its defaults";
    EXPECT_EQ(row(CAVOutputProfile::ParamVideoBitRate)->GetValue().bstrVal, second->Get_strVideoBitRate());
    EXPECT_EQ(first->GetParameter(CAVOutputProfile::ParamVideoBitRate)->pGridItem, nullptr)
        << "the old profile no longer points into the grid";
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(page->GetProfile(), first);
    EXPECT_EQ(first->Get_strVideoBitRate(), first->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strDefault)
        << "going back resets the first profile too";
}

TEST_F(EncoderPageTest, BlurayShowsItsOneProfileWithTheFolderControlsOff)
{
    project->SetEmOutputType(CDVDProject::OutputTypeBluRay);
    SendMessage(page, WM_OUTPUT_PROFILES_CHANGED);
    QComboBox* combo = page->GetProfileCombo();
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), bluray.Get_strFormatDescLong());
    EXPECT_EQ(page->GetProfile(), &bluray);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(page->GetFolderEdit()),
                       static_cast<QWidget*>(page->GetBrowseButton()), static_cast<QWidget*>(page->GetOpenButton())})
        EXPECT_FALSE(w->isEnabled());
    CUIFProp* size = row(CAVOutputProfile::ParamVideoSize);
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->IsEnabled()) << "the Blu-ray values are shown, not edited";
    EXPECT_EQ(size->GetValue().bstrVal, QStringLiteral("1920 x 1080"));

    project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    SendMessage(page, WM_OUTPUT_PROFILES_CHANGED);
    EXPECT_EQ(combo->count(), mp4->Get_nProfileCount());
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(EncoderPageTest, TheOutputFolderIsCleanedRememberedAndCreated)
{
    CAVOutputProfileManager& manager = profiles();
    QLineEdit* folder = page->GetFolderEdit();
    folder->setText(QStringLiteral("   "));
    EXPECT_EQ(SendMessage(page, WM_SAVE_OUTPUT_OPTIONS), 1);
    EXPECT_EQ(folder->text(), dir + "/videos") << "blanks only: the folder stays";

    const QString other = dir + "/Videos";
    folder->setText(QStringLiteral("  ") + other + QStringLiteral(" "));
    EXPECT_EQ(SendMessage(page, WM_SAVE_OUTPUT_OPTIONS), 1);
    EXPECT_EQ(manager.Get_strOutputPath(), other) << "another letter case is another folder here";
    EXPECT_TRUE(QDir(other).exists());
    COutputProfileSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_strOutputFolder, other);

    // Browse takes the chosen folder; Open hands it to the desktop.
    prompts.answerFolder(dir + "/chosen");
    QTest::mouseClick(page->GetBrowseButton(), Qt::LeftButton);
    EXPECT_EQ(manager.Get_strOutputPath(), dir + "/chosen");
    EXPECT_EQ(folder->text(), dir + "/chosen");
    QString opened;
    qfu::SetDesktopOpener([&opened](const QUrl& url) {
        opened = url.toLocalFile();
        return true;
    });
    QTest::mouseClick(page->GetOpenButton(), Qt::LeftButton);
    EXPECT_EQ(opened, dir + "/chosen");
}

// A folder that cannot be made (here one below a file) is not handed to the
// desktop, which would say that no program opens it: the page says why.
TEST_F(EncoderPageTest, OpenSaysWhenTheFolderCannotBeMade)
{
    QFile file(dir + "/a file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString unmakeable = dir + "/a file/videos";
    QLineEdit* folder = page->GetFolderEdit();
    folder->clear();
    QTest::keyClicks(folder, unmakeable);
    QStringList opened;
    qfu::SetDesktopOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    QTest::mouseClick(page->GetOpenButton(), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, FormatText(LoadLangString(62053), qUtf8Printable(unmakeable)));
    EXPECT_TRUE(boxes[0].text.contains(unmakeable));
    EXPECT_EQ(QApplication::focusWidget(), folder);
}

TEST_F(EncoderPageTest, AntiFlickerMarksTheAlbumsForEncoding)
{
    CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
    project->AddAlbum(album);
    album->Put_bEncodeDirty(FALSE);
    const int before = project->GetOptionsData()->bAntiFlicker;
    QCheckBox* check = page->GetAntiFlickerCheck();
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_EQ(project->GetOptionsData()->bAntiFlicker, before ? 0 : 1);
    EXPECT_TRUE(album->Get_bEncodeDirty());

    // The TV page changes the same value while this page is away: shown
    // again, the box says what the record holds (it kept its old tick).
    page->hide();
    project->GetOptionsData()->bAntiFlicker = before;
    page->show();
    EXPECT_EQ(check->isChecked(), before != 0);
}

TEST_F(EncoderPageTest, ValuesRoundTripThroughTheProjectFile)
{
    CUIFProp* bitrate = row(CAVOutputProfile::ParamVideoBitRate);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, valuePoint(bitrate));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("6500"));
    // A save while the value is still being typed takes it.
    page->CommitEdits();
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoBitRate), QStringLiteral("6500"));
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_6);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoSize), QStringLiteral("640 x 480"));
    const QString path = dir + "/roundtrip.wmq";
    ASSERT_TRUE(project->SaveToFile(path));

    resetAllProfiles();
    page->OnProjectChanged();
    EXPECT_EQ(row(CAVOutputProfile::ParamVideoBitRate)->GetValue().bstrVal, QStringLiteral("4000"));

    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(project->OpenFromFile(path, error, missing, 0, 0));
    page->OnProjectChanged();
    SendMessage(page, WM_OUTPUT_PROFILES_CHANGED);
    EXPECT_EQ(value(CAVOutputProfile::ParamVideoBitRate), QStringLiteral("6500")) << "not reset by the list";
    EXPECT_EQ(row(CAVOutputProfile::ParamVideoBitRate)->GetValue().bstrVal, QStringLiteral("6500"));
    EXPECT_EQ(row(CAVOutputProfile::ParamVideoSize)->GetValue().bstrVal, QStringLiteral("640 x 480"));
}

// Where video files and Blu-ray folders are chosen, the page says that they
// carry no captions (only the discs' subtitle tracks do), in the user's
// language.
TEST_F(EncoderPageTest, SaysThatTheseOutputsCarryNoCaptions)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    for (const char* lang : {"lang_eng.ini", "lang_deu.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        CEncodeOptParametersPage shown(project);
        shown.OnInitDialog();
        auto* note = qfu::findControl<QLabel>(&shown, IDC_ENCOPT_CAPTIONS_NOTE);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QByteArray(lang) == "lang_deu.ini"
                                    ? QStringLiteral("Videodateien und Blu-ray-Ordner enthalten keine Untertitel.")
                                    : QStringLiteral("Video files and Blu-ray folders carry no captions."));
        // Inside the page, under the anti-flicker box.
        EXPECT_TRUE(QRect(QPoint(0, 0), shown.size()).contains(note->geometry()));
        EXPECT_GE(note->geometry().top(), page->GetAntiFlickerCheck()->geometry().bottom());
    }
    GetLanguageSettings().SetLangIniFile(previous);
}

} // namespace
