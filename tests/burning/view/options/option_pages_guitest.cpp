// The burn view's option pages over the project's options record: the TV
// page's re-encode marks and crop text, the recorder page's copies,
// simulation and speed, the file-system page's cut texts and dirty mark.

#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "burning/engines/NeroConnection.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "burning/view/options/BurnOptUDF.h"
#include "burning/view/options/BurnOptionTV.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "support/RecordingViewSite.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A fresh project record with one album whose encode mark is cleared.
struct ProjectFixture : ::testing::Test {
    CDVDProject* project = GetDVDProject();
    CDVDAlbumImage* album = nullptr;

    void SetUp() override
    {
        project->NewProject();
        album = project->AllocImageAlbum(nullptr);
        project->AddAlbum(album);
        clearMarks();
    }
    void TearDown() override { project->NewProject(); }
    void clearMarks()
    {
        album->Put_bEncodeDirty(FALSE);
        project->Put_bMenuEncodeDirty(FALSE);
        project->ClearAllDirty();
    }
    bool encodeMarked() const { return album->Get_bEncodeDirty() || project->Get_bMenuEncodeDirty(); }
};

// Types text key by key, umlauts too (QTest::keyClicks takes ASCII only):
// each character comes as its letter's key with the character as its text.
void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

using TvPage = ProjectFixture;
using RecorderPage = ProjectFixture;
using FileSystemPage = ProjectFixture;

TEST_F(TvPage, StoringAnIdenticalBlockMarksNothing)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptionTV page(GetDVDProject(), site);
    page.OnInitDialog();
    page.StoreToProjectOptions();
    EXPECT_FALSE(encodeMarked());
    // Moving the slider to the value already stored changes nothing either.
    page.GetSlider()->setValue(project->GetOptionsData()->nCropRatio);
    EXPECT_FALSE(encodeMarked());

    const bool pal = project->GetOptionsData()->bPAL != 0;
    qfu::findControl<QRadioButton>(&page, pal ? IDC_TV_NTSC : IDC_TV_PAL)->setChecked(true);
    page.StoreToProjectOptions();
    EXPECT_TRUE(encodeMarked());
}

TEST_F(TvPage, SliderWritesThroughAndShowsTheCroppedShare)
{
    project->GetOptionsData()->nCropRatio = 25;
    project->GetOptionsData()->bCropEnable = 1;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptionTV page(GetDVDProject(), site);
    page.OnInitDialog();
    EXPECT_EQ(page.GetSlider()->value(), 25);
    EXPECT_EQ(page.GetSlider()->maximum(), 25);
    EXPECT_EQ(qfu::findControl<QLabel>(&page, IDC_TV_CROP_TEXT)->text(), "25% will be cropped");
    EXPECT_FALSE(encodeMarked());

    page.GetSlider()->setValue(10);
    EXPECT_EQ(project->GetOptionsData()->nCropRatio, 10);
    EXPECT_TRUE(encodeMarked());
    EXPECT_EQ(qfu::findControl<QLabel>(&page, IDC_TV_CROP_TEXT)->text(), "10% will be cropped");
}

TEST_F(TvPage, EmbeddedPageEditsOnlyItsBlock)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptionTV page(GetDVDProject(), site);
    page.SetEmbedded(true);
    page.OnInitDialog();
    TvSettingsBlock in{1, 1, 12, 2, 1, 1};
    page.LoadSettings(in);
    page.GetSlider()->setValue(20);
    TvSettingsBlock out;
    page.StoreSettings(out);
    EXPECT_EQ(out.nCropRatio, 20);
    EXPECT_EQ(out.bPAL, 1);
    EXPECT_EQ(out.nCorrection, 2);
    EXPECT_NE(project->GetOptionsData()->nCropRatio, 20);
    EXPECT_FALSE(encodeMarked());
}

TEST_F(RecorderPage, CopiesAndSimulationAsStored)
{
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    o->nCopies = 0;
    o->nSimulateWriting = 2;
    CBurnOptRecorder page(GetDVDProject());
    page.OnInitDialog();
    EXPECT_EQ(o->nCopies, 1);
    EXPECT_TRUE(qfu::findControl<QRadioButton>(&page, IDC_REC_WRITE)->isChecked());
    qfu::findControl<QSpinBox>(&page, IDC_REC_COPIES)->setValue(0);
    page.StoreToProjectOptions();
    EXPECT_EQ(o->nCopies, 1);
    EXPECT_EQ(o->nSimulateWriting, 1);

    qfu::findControl<QRadioButton>(&page, IDC_REC_SIMULATE)->setChecked(true);
    page.StoreToProjectOptions();
    EXPECT_EQ(o->nSimulateWriting, 0);
}

TEST_F(RecorderPage, TheStoredSpeedIsShownBack)
{
    project->SetOutputDiscFormat(0);
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    o->nWriteSpeed = 3;
    CBurnOptRecorder page(GetDVDProject());
    page.OnInitDialog();
    auto* speed = qfu::findControl<QComboBox>(&page, IDC_REC_SPEED);
    ASSERT_EQ(speed->count(), 5);
    EXPECT_EQ(speed->currentText(), "8x (11080 kb/s)");
    EXPECT_EQ(o->nWriteSpeed, 3);
    // Shown again (after the page was hidden) it still shows it.
    page.LoadFromProjectOptions();
    EXPECT_EQ(speed->currentIndex(), 3);

    // A stored index the list does not hold gives the default.
    o->nWriteSpeed = 9;
    page.LoadFromProjectOptions();
    EXPECT_EQ(speed->currentIndex(), 1);
    EXPECT_EQ(o->nWriteSpeed, 1);

    // The CD list for VCD and SVCD, its default on a format change.
    project->SetOutputDiscFormat(2);
    page.FillSpeedList();
    ASSERT_EQ(speed->count(), 7);
    EXPECT_EQ(speed->currentText(), "Max. Speed");
    EXPECT_EQ(o->nWriteSpeed, 0);
}

TEST_F(RecorderPage, InternalEngineClicksPostAndSave)
{
    QWidget host;
    auto* page = new CBurnOptRecorder(GetDVDProject(), &host);
    int posted = 0;
    struct Receiver : CMessageReceiver<QObject> {
        int* count;
        explicit Receiver(int* c) : count(c)
        {
            MapMessage(WM_BURN_ENGINE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
                ++*count;
                return 0;
            });
        }
    } receiver(&posted);
    page->SetNotifyWindow(&receiver);
    page->OnInitDialog();
    auto* box = qfu::findControl<QCheckBox>(page, IDC_REC_INTERNAL_ENGINE);
    box->click();
    EXPECT_EQ(GetAppSettings()->m_recorder.m_bInterBurningEngine, box->isChecked() ? 1 : 0);
    box->click();
    EXPECT_EQ(GetAppSettings()->m_recorder.m_bInterBurningEngine, box->isChecked() ? 1 : 0);
    QTest::qWait(20);
    EXPECT_EQ(posted, 2);

    page->ForceInternalEngine();
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(FileSystemPage, LongLabelIsShownAndStoredCut)
{
    const QString forty = QString(40, QLatin1Char('L'));
    ASSERT_TRUE(SetOptionsText(project->GetOptionsData()->szVolumeLabel, forty));
    project->ClearAllDirty();
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptUDF page(GetDVDProject(), site);
    page.OnInitDialog();
    EXPECT_EQ(qfu::findControl<QLineEdit>(&page, IDC_FS_VOLUME_LABEL)->text(), QString(32, QLatin1Char('L')));
    page.CommitOptions();
    EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szVolumeLabel), QString(32, QLatin1Char('L')));
    EXPECT_TRUE(project->Get_bDirty());
    EXPECT_FALSE(encodeMarked());
}

namespace {

// The file system page shown over a project without a label, with its label
// edit and the count beside it.
struct ShownLabelPage {
    bool cleared = SetOptionsText(GetDVDProject()->GetOptionsData()->szVolumeLabel, QString());
    qfutest::RecordingViewSite site{*GetDVDProject()};
    CBurnOptUDF page{GetDVDProject(), site};
    QLineEdit* edit = nullptr;
    QLabel* count = nullptr;
    ShownLabelPage()
    {
        page.OnInitDialog();
        page.show();
        edit = qfu::findControl<QLineEdit>(&page, IDC_FS_VOLUME_LABEL);
        count = page.findChild<QLabel*>(QStringLiteral("volumeLabelCount"));
    }
};

} // namespace

TEST_F(FileSystemPage, TypingALabelStopsAtItsRoomAndShowsIt)
{
    ShownLabelPage shown;
    ASSERT_TRUE(shown.cleared);
    QLineEdit* edit = shown.edit;
    QLabel* count = shown.count;
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("0/32"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QString(40, QLatin1Char('K')));
    EXPECT_EQ(edit->text(), QString(32, QLatin1Char('K')));
    EXPECT_EQ(count->text(), QStringLiteral("32/32"));
}

// The disc counts the label in bytes of UTF-8: a German label stops where
// the image's 32 bytes end, typed or pasted, and never in half a character.
TEST_F(FileSystemPage, AGermanLabelStopsAtTheBytesTheDiscTakes)
{
    ShownLabelPage shown;
    ASSERT_TRUE(shown.cleared);
    CBurnOptUDF& page = shown.page;
    QLineEdit* edit = shown.edit;
    QLabel* count = shown.count;
    ASSERT_NE(count, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    // 31 bytes up to "ä"; "ß" would need two of the one left, "e" fits.
    typeText(edit, QStringLiteral("Fotos Großeltern Müller Sträße"));
    EXPECT_EQ(edit->text(), QStringLiteral("Fotos Großeltern Müller Sträe"));
    EXPECT_EQ(count->text(), QStringLiteral("32/32"));

    QGuiApplication::clipboard()->setText(QString(20, QChar(0xC4)));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString(16, QChar(0xC4)));
    EXPECT_EQ(count->text(), QStringLiteral("32/32"));

    auto* publisher = qfu::findControl<QLineEdit>(&page, IDC_FS_PUBLISHER);
    QTest::mouseClick(publisher, Qt::LeftButton);
    typeText(publisher, QString(70, QChar(0xD6)));
    EXPECT_EQ(publisher->text(), QString(64, QChar(0xD6)));

    page.CommitOptions();
    EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szVolumeLabel), QString(16, QChar(0xC4)));
    EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szPublisher), QString(64, QChar(0xD6)));
}

TEST_F(FileSystemPage, UnchangedCommitLeavesTheProjectClean)
{
    ASSERT_TRUE(SetOptionsText(project->GetOptionsData()->szCopyright, QString(37, QLatin1Char('c'))));
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptUDF page(GetDVDProject(), site);
    page.OnInitDialog();
    page.CommitOptions();
    EXPECT_FALSE(project->Get_bDirty());
    EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szCopyright).size(), 37);
    EXPECT_EQ(qfu::findControl<QLineEdit>(&page, IDC_FS_COPYRIGHT)->maxLength(), 37);
}

TEST_F(FileSystemPage, ExtraFilesBoxEnablesTheButton)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptUDF page(GetDVDProject(), site);
    page.OnInitDialog();
    auto* box = qfu::findControl<QCheckBox>(&page, IDC_FS_EXTRA_FILES);
    auto* button = qfu::findControl<QWidget>(&page, IDC_FS_ADD_EXTRA_FILES);
    box->click();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(project->GetOptionsData()->bExtraFiles, 1);
    box->click();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(project->GetOptionsData()->bExtraFiles, 0);
}

} // namespace
