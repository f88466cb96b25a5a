// The album preview page: the picture box table, the render size, playing
// from the current picture (no title, music from that picture's time), the
// end of the album resetting the buttons, and a stop on hiding.

#include "../OrganiseFixture.h"

#include "album/preview/AlbumPreviewContainer.h"
#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"
#include "album/sheets/AlbumPropSheet.h"
#include "app/lang/LanguageMenu.h"
#include "app/settings/LanguageSettings.h"
#include "controls/video/VideoFrameStatic.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/AlbumMusicPlayer.h"
#include "platform/ui/ControlIds.h"
#include "render/transitions/TransitionCatalogue.h"
#include "support/TestEnv.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace albumtest;

TEST(PreviewLayout, BoxTable)
{
    struct Case {
        QSize area;
        bool wide;
        PreviewBoxRule rule;
        QRect box;
    } cases[] = {
        // The album preview page (margins 128, 0; widest 16:9 box 640).
        {{1000, 600}, false, {}, {244, 108, 512, 384}},
        {{300, 300}, false, {}, {22, 54, 256, 192}},
        {{200, 300}, false, {}, {20, 54, 256, 192}}, // wider than the area: left 20
        {{1200, 800}, true, {}, {280, 220, 640, 360}},
        // Other margins and a narrower widest 16:9 box.
        {{1000, 500}, true, {80, 60, 592}, {204, 83, 592, 333}},
        // The photo configuration dialog's preview: the largest box that fits.
        {{788, 447}, false, kFillAreaPreviewRule, {96, 0, 596, 447}},
        {{788, 447}, true, kFillAreaPreviewRule, {2, 3, 784, 441}},
        {{600, 800}, false, kFillAreaPreviewRule, {0, 175, 600, 450}},
        {{1400, 700}, true, kFillAreaPreviewRule, {84, 3, 1232, 693}},
        // The video preview page: 700 x 500 at 4:3, 300 x 300 at 16:9.
        {{700, 500}, false, {}, {94, 58, 512, 384}},
        {{300, 300}, true, {}, {22, 78, 256, 144}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewBox(c.area, c.wide, c.rule), c.box) << c.area.width() << "x" << c.area.height();
}

TEST(PreviewLayout, RenderSizeIsCappedAndAMultipleOfFour)
{
    EXPECT_EQ(PreviewRenderSize(QSize(2000, 1000)), QSize(1024, 512));
    EXPECT_EQ(PreviewRenderSize(QSize(800, 900)), QSize(684, 768)); // 682 rounded up
    EXPECT_EQ(PreviewRenderSize(QSize(512, 384)), QSize(512, 384));
    EXPECT_EQ(PreviewRenderSize(QSize(0, 0)), QSize(480, 360));
}

using qfutest::waitUntil;

namespace {

QString makePhoto(const QString& dir, int n)
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(n * 60 % 360, 200, 220));
    QPainter(&img).fillRect(40 + n * 20, 60, 80, 80, Qt::white);
    const QString path = QDir(dir).filePath(QStringLiteral("p%1.jpg").arg(n));
    img.save(path);
    return path;
}

QString makeMusic(const QString& dir)
{
    const QString path = QDir(dir).filePath("tone.wav");
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=30",
                                          "-ar", "48000", "-ac", "2", path}),
              0);
    return path;
}

struct PreviewFixture : OrganiseFixture {
    CDVDAlbumImage* album = nullptr;
    AlbumPreviewContainer* page = nullptr;
    // The album is made whole before the page shows it: slides taken away
    // behind the photo list's back would leave its rows and its thumbnail
    // loader with freed slides.
    int photos = 5;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        if (GetTransitionList().isEmpty())
            LoadBuiltinTransitions();
        const QString dir = qfutest::freshDir("photos");
        album = editor->CreatePhotoAlbum(QStringLiteral("Preview"));
        for (int i = 0; i < photos; ++i) {
            auto* s = new CDVDImage(album, makePhoto(dir, i));
            album->AddDVDImage(s);
            s->Set_strTransName(QStringLiteral("Fade[Pellary]"));
        }
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 1);
        TITLE_EFFECT_RECORD* t = album->GetAlbumEffect().GetTitleRecord();
        t->bEnabled = 1;
        t->nDuration = 2;
        ASSERT_TRUE(album->AddBackgroundMusic(makeMusic(dir)));
        shape();
        editor->SelectAlbumObject(album);
        editor->SelectAlbumTab(3);
        QApplication::processEvents();
        page = editor->GetPhotoSheet()->GetPreviewPage();
        ASSERT_TRUE(page && page->isVisible());
        page->GetPreviewWindow()->SetOutputFactory([] { return audio::makeNullOutput(); });
    }
    virtual void shape() {}
};

// A short album: one picture of one second, no title.
struct ShortPreviewFixture : PreviewFixture {
    ShortPreviewFixture() { photos = 1; }
    void shape() override
    {
        album->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
        album->Set_nOneDuration(-1, 0);
    }
};

TEST_F(PreviewFixture, PlayFromTheCurrentPictureSkipsTheTitleAndStartsTheMusicThere)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    album->Set_pCurrentImage(album->GetDVDImage(3));
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_CURRENT_BAR, 0);
    EXPECT_TRUE(page->IsPlaying());
    ASSERT_TRUE(waitUntil([&] { return preview->Run().FramesDrawn() > 0; }, 5000));
    const int fps = GetDVDProject()->Get_nFramesPerSecond();
    // Title 2 s, then 2 s per picture: picture 3 at 8 s.
    EXPECT_GE(preview->Run().CurrentFrame(), 8 * fps);
    EXPECT_EQ(preview->Music()->StartMs(), 8000);
    EXPECT_TRUE(preview->Music()->IsPlaying());
    ASSERT_TRUE(waitUntil([&] { return preview->GetFrameStatic()->FramesPainted() > 0; }, 5000));
    EXPECT_TRUE(preview->GetFrameStatic()->HasFrame());
    // The slider follows the frames.
    ASSERT_TRUE(waitUntil([&] { return page->GetSlider()->value() >= 8 * fps; }, 5000));
    // Hiding the page stops the preview.
    editor->SelectAlbumTab(0);
    QApplication::processEvents();
    EXPECT_FALSE(page->IsPlaying());
    EXPECT_FALSE(preview->IsRenderBusy());
    EXPECT_FALSE(preview->Music()->IsPlaying());
    EXPECT_EQ(preview->GetLastSlideIndex(), 3);
}

TEST_F(ShortPreviewFixture, PlayFromTheBeginningRunsToTheEndAndResetsTheButtons)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    ASSERT_EQ(album->GetDVDImageCount(), 1);
    // Stopped, the time shows the album's length (one picture of a second).
    EXPECT_EQ(page->GetTimeLabel()->text(), QStringLiteral("0:00 / 0:01"));
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    EXPECT_TRUE(page->IsPlaying());
    EXPECT_EQ(preview->Music()->StartMs(), 0);
    ASSERT_TRUE(waitUntil([&] { return !page->IsPlaying(); }, 8000));
    EXPECT_TRUE(preview->Run().WasCompleted());
    EXPECT_FALSE(preview->Music()->IsPlaying());
    EXPECT_FALSE(preview->GetFrameStatic()->HasFrame()); // the hint again
    EXPECT_EQ(page->GetTimeLabel()->text(), QStringLiteral("0:00 / 0:01"));
}

TEST_F(PreviewFixture, TheTimeShowsTheSelectedAlbumsLengthWhileStopped)
{
    // A title of 2 s and five pictures of 2 s each.
    EXPECT_EQ(page->GetTimeLabel()->text(), QStringLiteral("0:00 / 0:12"));
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    ASSERT_TRUE(waitUntil([&] { return page->GetSlider()->value() > 0; }, 5000));
    EXPECT_TRUE(page->GetTimeLabel()->text().endsWith(QStringLiteral(" / 0:12"))) << qPrintable(page->GetTimeLabel()->text());
    SendMessage(page, WM_STOP_PLAYBACK, 0);
    EXPECT_EQ(page->GetTimeLabel()->text(), QStringLiteral("0:00 / 0:12"));
    // Another album, stopped: its own length.
    CDVDAlbumImage* other = editor->CreatePhotoAlbum(QStringLiteral("Other"));
    auto* s = new CDVDImage(other, album->GetDVDImage(0)->Get_strPathName());
    other->AddDVDImage(s);
    other->Set_nOneDuration(-1, 65);
    other->Set_nTwoDuration(-1, 10);
    other->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
    editor->SelectAlbumObject(other);
    QApplication::processEvents();
    EXPECT_EQ(page->GetTimeLabel()->text(), QStringLiteral("0:00 / 1:15"));
}

TEST_F(PreviewFixture, SpacePausesAndResumes)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    ASSERT_TRUE(waitUntil([&] { return preview->Run().FramesDrawn() > 0; }, 5000));
    page->activateWindow();
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Space);
    EXPECT_TRUE(preview->IsPaused());
    const long long held = preview->Run().CurrentFrame();
    QTest::qWait(300);
    EXPECT_EQ(preview->Run().CurrentFrame(), held);
    QTest::keyClick(page, Qt::Key_Space);
    EXPECT_FALSE(preview->IsPaused());
    ASSERT_TRUE(waitUntil([&] { return preview->Run().CurrentFrame() > held; }, 3000));
    // Stop, clicked: the picture gives way to the "press Play" hint.
    ASSERT_TRUE(waitUntil([&] { return preview->GetFrameStatic()->HasFrame(); }, 3000));
    auto* stop = qfu::findControl<QWidget>(page, AlbumPreviewContainer::kStopId);
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !page->IsPlaying(); }, 3000));
    EXPECT_FALSE(preview->GetFrameStatic()->HasFrame());
}

// The time under the picture shows whole seconds: an arrow key on the
// slider moves the preview by a second and a click on the groove by five
// seconds (a frame and ten frames before, which the time never showed), and
// a seek while paused stays paused at the frame sought.
TEST_F(PreviewFixture, ArrowKeysAndGrooveClicksSeekBySeconds)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    QSlider* slider = page->GetSlider();
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    const int fps = preview->Run().FramesPerSecond();
    ASSERT_GT(fps, 0);
    ASSERT_TRUE(waitUntil([&] { return slider->value() > fps; }, 5000));
    page->activateWindow();
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Space);
    ASSERT_TRUE(preview->IsPaused());
    const struct {
        const char* what;
        std::function<void()> act;
        int seconds;
    } steps[] = {
        {"Right", [&] { QTest::keyClick(slider, Qt::Key_Right); }, 1},
        {"Left", [&] { QTest::keyClick(slider, Qt::Key_Left); }, -1},
        {"groove right of the thumb",
         [&] { QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2)); }, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = slider->value();
        step.act();
        EXPECT_EQ(slider->value(), before + step.seconds * fps);
        ASSERT_TRUE(waitUntil([&] { return preview->Run().CurrentFrame() == slider->value(); }, 3000))
            << preview->Run().CurrentFrame() << " for " << slider->value();
        EXPECT_TRUE(preview->IsPaused());
    }
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_STOP_BAR, 0);
}

// Play is a click on a button that takes no focus: the keyboard was left on a
// control outside the page, whose Space it then pressed instead of pausing.
TEST_F(PreviewFixture, SpaceAfterAClickOnPlayPausesWhereverTheFocusWas)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    auto* outside = new QPushButton(QStringLiteral("Outside"), page->window());
    int outsidePressed = 0;
    QObject::connect(outside, &QPushButton::clicked, [&] { ++outsidePressed; });
    outside->show();
    page->window()->activateWindow();
    outside->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == outside; }, 2000));
    auto* play = qfu::findControl<QWidget>(page, AlbumPreviewContainer::kPlayBeginId);
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    ASSERT_TRUE(waitUntil([&] { return page->IsPlaying() && preview->Run().FramesDrawn() > 0; }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(preview->IsPaused());
    EXPECT_EQ(outsidePressed, 0);
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_STOP_BAR, 0);
    delete outside;
}

TEST_F(PreviewFixture, ProjectNewStopsThePreview)
{
    AlbumPreviewDlg* preview = page->GetPreviewWindow();
    SendMessage(page, AlbumPreviewContainer::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    ASSERT_TRUE(waitUntil([&] { return preview->Run().FramesDrawn() > 0; }, 5000));
    editor->NewProject();
    QApplication::processEvents();
    EXPECT_FALSE(preview->IsRenderBusy());
    EXPECT_FALSE(preview->Music()->IsPlaying());
}

// On a first start the system's language is applied after the page is built;
// a later choice from the language menu takes the same road.
TEST_F(PreviewFixture, TheHintFollowsALanguageChange)
{
    CLanguageSettings& language = GetLanguageSettings();
    const QString before = language.GetLangIniFile();
    CVideoFrameStatic* frame = page->GetPreviewWindow()->GetFrameStatic();
    language.SetLangIniFile(QStringLiteral("lang_eng.ini"));
    NotifyLanguageChanged(OrganiseFixture::page.get());
    EXPECT_EQ(frame->Hint().toStdString(), "Please press the <Play> button to preview ...");

    language.SetLangIniFile(QStringLiteral("lang_deu.ini"));
    NotifyLanguageChanged(OrganiseFixture::page.get());
    EXPECT_EQ(frame->Hint().toStdString(), "Klicken Sie auf <Abspielen>, um die Vorschau zu sehen ...");

    language.SetLangIniFile(before);
    NotifyLanguageChanged(OrganiseFixture::page.get());
}

} // namespace
