// The video preview: a video album's clips play in order from their in to
// their out points into the frame display, the buttons follow the state, the
// end is reported, and hiding the page stops it. The box table is in
// album_preview_guitest.

#include "../OrganiseFixture.h"

#include "album/sheets/VideoAlbumSheet.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "album/video/VideoPreviewPage.h"
#include "controls/video/VideoFrameStatic.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/media/SoundOutput.h"
#include "mediaplatform/video/ClipPlayer.h"
#include "platform/ui/ControlIds.h"
#include "support/PhoneClip.h"
#include "support/TestEnv.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace albumtest;

using qfutest::waitUntil;

namespace {

QString makeClip(const QString& dir, const QString& name, const QString& colour, const char* seconds = "2")
{
    const QString path = QDir(dir).filePath(name);
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          QStringLiteral("color=c=%1:size=160x120:rate=25").arg(colour), "-t", seconds,
                                          "-c:v", "mpeg4", path}),
              0);
    return path;
}

// The colours of the frames shown, each run of one colour once: red, green
// or blue (what the middle pixel is nearest to), else '?'.
QString colourRuns(const QList<QRgb>& colours)
{
    QString runs;
    for (QRgb c : colours) {
        const int r = qRed(c), g = qGreen(c), b = qBlue(c);
        const QChar name = r > 150 && g < 100 && b < 100   ? 'r'
                           : g > 100 && r < 100 && b < 100 ? 'g'
                           : b > 150 && r < 100 && g < 100 ? 'b'
                                                           : '?';
        if (runs.isEmpty() || runs.back() != name)
            runs += name;
    }
    return runs;
}

// The album's preview page, shown: the album chosen and its preview tab.
CVideoPreviewContainerPage* showPreviewOf(AlbumEditorDlg* editor, CDVDAlbumMovie* album)
{
    editor->SelectAlbumObject(album);
    editor->SelectVideoAlbumTab(1);
    QApplication::processEvents();
    return editor->GetVideoSheet()->GetPreviewPage();
}

// The album played once without sound from its preview page: the colour
// runs of the frames shown, unknown colours left out; "timed out" when the
// end did not come within timeoutMs.
QString playedColourRuns(AlbumEditorDlg* editor, CDVDAlbumMovie* album, int timeoutMs)
{
    CVideoPreviewContainerPage* page = showPreviewOf(editor, album);
    if (!page || !page->isVisible())
        return QStringLiteral("no preview page");
    CVideoPreviewPage* video = page->GetPreviewPage();
    video->Player()->SetAudioEnabled(false);
    QList<QRgb> colours;
    video->Player()->SetOnFrame([&](const QImage& f) { colours << f.pixel(f.width() / 2, f.height() / 2); });
    bool ended = false;
    video->Player()->SetOnEnded([&] { ended = true; });
    SendMessage(page, CVideoPreviewContainerPage::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    if (!waitUntil([&] { return ended; }, timeoutMs))
        return QStringLiteral("timed out");
    video->Player()->SetOnFrame(nullptr);
    video->Player()->SetOnEnded(nullptr);
    return colourRuns(colours).remove('?');
}

} // namespace

TEST_F(OrganiseFixture, AVideoAlbumPlaysItsClipsInOrderAndStopsWhenHidden)
{
    const QString dir = qfutest::freshDir("clips");
    CDVDAlbumMovie* album = editor->CreateVideoAlbum(QStringLiteral("Clips"));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, makeClip(dir, "red.mp4", "red")));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, makeClip(dir, "blue.mp4", "blue")));
    // Only the first half second of each clip.
    for (int i = 0; i < 2; ++i)
        album->SetVideoItemInOut(album->Get_pVideoItemData(i), 0, 500);
    CVideoPreviewContainerPage* page = showPreviewOf(editor, album);
    ASSERT_TRUE(page && page->isVisible());
    CVideoPreviewPage* video = page->GetPreviewPage();
    // Shown but never played: no media player and no sound output yet (they
    // cost the main window's start-up half a second).
    EXPECT_FALSE(video->Player()->HasPlayer());
    video->Player()->SetAudioEnabled(false);
    EXPECT_FALSE(video->Player()->HasPlayer());
    EXPECT_TRUE(page->IsPlayEnabled());

    QList<QRgb> colours;
    video->Player()->SetOnFrame([&](const QImage& f) {
        const QRgb c = f.pixel(f.width() / 2, f.height() / 2);
        if (colours.isEmpty() || colours.last() != c)
            colours << c;
        video->GetFrameStatic()->SetFrame(f);
    });
    bool ended = false;
    video->Player()->SetOnEnded([&] { ended = true; });
    SendMessage(page, CVideoPreviewContainerPage::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    QApplication::processEvents();
    EXPECT_TRUE(video->Player()->HasPlayer());
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_FALSE(page->IsPlayEnabled());
    ASSERT_TRUE(waitUntil([&] { return ended; }, 15000));
    ASSERT_GE(colours.size(), 2);
    EXPECT_GT(qRed(colours.first()), 200);
    EXPECT_LT(qBlue(colours.first()), 60);
    EXPECT_GT(qBlue(colours.last()), 200);
    EXPECT_LT(qRed(colours.last()), 60);

    // Play again, then hide the page: the preview stops.
    SendMessage(page, CVideoPreviewContainerPage::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    EXPECT_TRUE(video->IsPlaying());
    editor->SelectVideoAlbumTab(0);
    QApplication::processEvents();
    EXPECT_FALSE(video->IsPlaying());
    QTest::qWait(50);
    EXPECT_TRUE(page->IsPlayEnabled());
}

// A clip with an in point plays from there: the preview showed it from its
// first picture (the seek asked for as it loaded was lost) while the disc
// starts at the in point.
TEST_F(OrganiseFixture, AClipPlaysFromItsInPoint)
{
    const QString dir = qfutest::freshDir("clips");
    const QString path = QDir(dir).filePath("red-then-blue.mp4");
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-filter_complex",
                                          "color=c=red:size=160x120:rate=25:d=1[a];"
                                          "color=c=blue:size=160x120:rate=25:d=1[b];[a][b]concat=n=2:v=1:a=0",
                                          "-c:v", "mpeg4", path}),
              0);
    CDVDAlbumMovie* album = editor->CreateVideoAlbum(QStringLiteral("Trimmed"));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, path));
    album->SetVideoItemInOut(album->Get_pVideoItemData(0), 1000, 2000);
    EXPECT_EQ(playedColourRuns(editor, album, 15000).toStdString(), "b");
}

// Clips played to their ends, one after the other: each is shown. The
// player took a clip's end twice and went on two clips, so the second of
// three was skipped.
TEST_F(OrganiseFixture, EveryClipOfAVideoAlbumIsShownWhenEachPlaysToItsEnd)
{
    const QString dir = qfutest::freshDir("clips");
    CDVDAlbumMovie* album = editor->CreateVideoAlbum(QStringLiteral("Three"));
    for (const auto& [name, colour] : {std::pair{"r.mp4", "red"}, {"g.mp4", "green"}, {"b.mp4", "blue"}})
        ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, makeClip(dir, name, colour, "1")));
    ASSERT_EQ(album->Get_nVideoItemCount(), 3);
    EXPECT_EQ(playedColourRuns(editor, album, 20000).toStdString(), "rgb");
}

// A machine without a sound output (the walk's: PulseAudio refused): the
// clip's picture plays to its end without sound, and the page is stopped
// again, Play enabled, with no press of Stop.
TEST_F(OrganiseFixture, WithoutASoundOutputAClipPlaysItsPictureToTheEndAndThePageStops)
{
    struct NoSoundOutput {
        std::function<bool()> old = SetSoundOutputCheck([] { return false; });
        ~NoSoundOutput() { SetSoundOutputCheck(old); }
    } noSound;
    const QString path = QDir(qfutest::freshDir("clips")).filePath("tone.mp4");
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25",
                                          "-f", "lavfi", "-i", "sine", "-t", "2", "-c:v", "mpeg4", path}),
              0);
    CDVDAlbumMovie* album = editor->CreateVideoAlbum(QStringLiteral("Tone"));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, path));
    CVideoPreviewContainerPage* page = showPreviewOf(editor, album);
    ASSERT_TRUE(page && page->isVisible());
    CVideoPreviewPage* video = page->GetPreviewPage();

    auto* play = qfu::findControl<QWidget>(page, CVideoPreviewContainerPage::kPlayBarId);
    ASSERT_NE(play, nullptr);
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    ASSERT_TRUE(waitUntil([&] { return video->IsPlaying() && !page->IsPlayEnabled(); }, 2000));
    EXPECT_FALSE(video->Player()->PlaysSound());
    ASSERT_TRUE(waitUntil([&] { return page->IsPlayEnabled(); }, 15000));
    EXPECT_FALSE(video->IsPlaying());
    // Two seconds at 25 pictures a second; a few may be dropped on a busy machine.
    EXPECT_GE(video->Player()->FramesShown(), 25);
}

// A phone clip (turned upright as it plays) and a wide clip after it, shown
// by a display that takes long over the first picture: the phone clip plays
// to its end standing upright, then the wide clip. The display's work ran
// while GStreamer's sink waited for the picture; past 300 ms the sink gave
// up, the phone clip was dropped after its first picture ("Internal data
// stream error" in the log), or, trimmed, the preview ended on it.
TEST_F(OrganiseFixture, APhoneClipPlaysUprightToItsEndWhenTheDisplayIsSlowOverAPicture)
{
    const QString dir = qfutest::freshDir("clips");
    const QString phone = qfutest::makePhoneClip(dir, 2);
    ASSERT_FALSE(phone.isEmpty());
    CDVDAlbumMovie* album = editor->CreateVideoAlbum(QStringLiteral("Phone"));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, phone));
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, makeClip(dir, "red.mp4", "red", "1")));
    CVideoPreviewContainerPage* page = showPreviewOf(editor, album);
    ASSERT_TRUE(page && page->isVisible());
    CVideoPreviewPage* video = page->GetPreviewPage();
    video->Player()->SetAudioEnabled(false);
    int upright = 0, frames = 0;
    QList<QRgb> wide;
    video->Player()->SetOnFrame([&](const QImage& f) {
        if (frames++ == 0)
            QThread::msleep(400);
        if (f.height() > f.width())
            ++upright;
        else
            wide << f.pixel(f.width() / 2, f.height() / 2);
        video->GetFrameStatic()->SetFrame(f);
    });
    bool ended = false;
    video->Player()->SetOnEnded([&] { ended = true; });
    SendMessage(page, CVideoPreviewContainerPage::WM_PREVIEW_PLAY_BEGIN_BAR, 0);
    ASSERT_TRUE(waitUntil([&] { return ended; }, 20000));
    video->Player()->SetOnFrame(nullptr);
    video->Player()->SetOnEnded(nullptr);
    // Two seconds at 25 pictures a second; those that came during the long
    // picture are dropped, and many more on a machine so busy that the
    // display falls far behind (seven were shown under the sanitizers beside
    // 30 busy processes). Failed, the clip showed its first picture only.
    EXPECT_GE(upright, 5);
    // The wide clip came after it (not a picture of it lying on its side).
    for (QRgb c : wide)
        EXPECT_GT(qRed(c), 150);
}
