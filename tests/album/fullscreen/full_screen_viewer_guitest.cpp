// The full-screen viewer: with injected ticks it shows pictures 1, 2, 3 and
// closes after the third; keys step and close; Esc selects the picture last
// shown in the photo list and stops the music.

#include "../OrganiseFixture.h"

#include "album/fullscreen/FullScreenViewer.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/sheets/AlbumPropSheet.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/AlbumMusicPlayer.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

struct ViewerFixture : OrganiseFixture {
    CDVDAlbumImage* album = nullptr;
    QString dir;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        dir = qfutest::freshDir("photos");
        album = editor->CreatePhotoAlbum(QStringLiteral("Holiday"));
        for (int i = 0; i < 3; ++i) {
            QImage img(240, 180, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 110, 220, 230));
            const QString path = QDir(dir).filePath(QStringLiteral("p%1.png").arg(i));
            img.save(path);
            album->AddDVDImage(new CDVDImage(album, path));
        }
        const QString music = QDir(dir).filePath("tone.wav");
        qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=20", "-ac", "2", music});
        album->AddBackgroundMusic(music);
        editor->SelectAlbumObject(album);
        editor->ReloadSelectedPhotoList(TRUE);
        editor->SetMusicOutputFactory([] { return audio::makeNullOutput(); });
        GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage = 1;
        QApplication::processEvents();
    }
    CFullScreenViewer* open()
    {
        editor->ShowFullScreen(nullptr, TRUE);
        CFullScreenViewer* v = editor->GetFullScreenViewer();
        if (v)
            v->SetTimerEnabled(false);
        QApplication::processEvents();
        return v;
    }
    QColor centreOf(CFullScreenViewer* v) { return v->grab().toImage().pixelColor(v->width() / 2, v->height() / 2); }
};

TEST_F(ViewerFixture, TicksShowOneTwoThreeThenClose)
{
    CFullScreenViewer* v = open();
    ASSERT_TRUE(v);
    EXPECT_TRUE(editor->GetFullScreenMusic()->IsPlaying());
    QPointer<CFullScreenViewer> alive = v;
    QList<int> shown{v->GetCurrentPhoto()};
    QList<QColor> colours{centreOf(v)};
    for (int tick = 0; tick < 2; ++tick) {
        v->OnTick();
        shown << v->GetCurrentPhoto();
        colours << centreOf(v);
    }
    EXPECT_EQ(shown, QList<int>({0, 1, 2}));
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_NE(colours[1], colours[2]);
    EXPECT_TRUE(alive);
    v->OnTick(); // 3 s after the third picture
    QTest::qWait(50);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(editor->GetFullScreenViewer());
    EXPECT_FALSE(editor->GetFullScreenMusic()->IsPlaying());
}

TEST_F(ViewerFixture, KeysStepAndAHandStepSkipsOneTick)
{
    CFullScreenViewer* v = open();
    ASSERT_TRUE(v);
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_EQ(v->GetCurrentPhoto(), 2);
    QTest::keyClick(v, Qt::Key_Left);
    EXPECT_EQ(v->GetCurrentPhoto(), 1);
    v->OnTick(); // skipped after the hand step
    EXPECT_EQ(v->GetCurrentPhoto(), 1);
    QTest::keyClick(v, Qt::Key_Home);
    QTest::keyClick(v, Qt::Key_Up); // on the first: nothing changes
    EXPECT_EQ(v->GetCurrentPhoto(), 0);
    v->RunCommand(CFullScreenViewer::Pause);
    v->OnTick();
    v->OnTick();
    EXPECT_EQ(v->GetCurrentPhoto(), 0);
    v->RunCommand(CFullScreenViewer::Play);
    v->OnTick(); // still the tick after the hand step (Home, Up): skipped
    EXPECT_EQ(v->GetCurrentPhoto(), 0);
    v->OnTick();
    EXPECT_EQ(v->GetCurrentPhoto(), 1);
}

TEST_F(ViewerFixture, EscClosesAndSelectsTheLastShownPicture)
{
    CFullScreenViewer* v = open();
    ASSERT_TRUE(v);
    QPointer<CFullScreenViewer> alive = v;
    v->OnTick();
    EXPECT_EQ(v->GetCurrentPhoto(), 1);
    QTest::keyClick(v, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(alive);
    CPhotoListCtrl* list = editor->GetPhotoSheet()->GetPhotoPage()->GetList();
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
    EXPECT_FALSE(editor->GetFullScreenMusic()->IsPlaying());
}

TEST_F(ViewerFixture, TheTipComesFirstUnlessTurnedOff)
{
    GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage = 0;
    bool tipShown = false;
    onNextModal([&](QWidget* w) {
        auto* tip = qobject_cast<CFullScreenTipDlg*>(w);
        tipShown = tip != nullptr;
        if (tip) {
            tip->HideBox()->setChecked(true);
            tip->accept();
        }
    });
    CFullScreenViewer* v = open();
    EXPECT_TRUE(tipShown);
    ASSERT_TRUE(v);
    EXPECT_EQ(GetAppSettings()->m_window.m_bHideFullScreenPreviewMessage, 1);
    v->close();
}

} // namespace
