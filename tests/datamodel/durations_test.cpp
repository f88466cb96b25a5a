// Durations and music of a photo album: the album defaults apply to every
// slide, the slideshow length and time positions follow the documented
// formula, copy / match / reset / undo restore every slide, and music clips
// keep playing back to back when one is removed, trimmed or moved.

#include "DataModelFixtures.h"

#include "datamodel/DVDProject.h"

#include <gtest/gtest.h>

namespace {

CDVDAlbumImage* albumWithSlides(CDVDProject& p, int count)
{
    CDVDAlbumImage* a = p.AllocImageAlbum(nullptr);
    p.AddAlbum(a);
    for (int i = 0; i < count; ++i)
        a->AddDVDImage(new CDVDImage(a, QStringLiteral("/photos/%1.jpg").arg(i)));
    return a;
}

// Every slide's effective duration of one kind.
QList<int> durations(const CDVDAlbumImage* a, int (CDVDAlbumImage::*get)(int) const)
{
    QList<int> v;
    for (int i = 0; i < a->GetDVDImageCount(); ++i)
        v << (a->*get)(i);
    return v;
}

QList<int> ones(const CDVDAlbumImage* a)
{
    return durations(a, &CDVDAlbumImage::Get_nOneDuration);
}

QList<int> twos(const CDVDAlbumImage* a)
{
    return durations(a, &CDVDAlbumImage::Get_nTwoDuration);
}

} // namespace

TEST(Durations, AlbumDefaultsApplyToEverySlide)
{
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 4);
    a->Set_nOneDuration(-1, 3);
    a->Set_nTwoDuration(-1, 5);
    EXPECT_EQ(ones(a), (QList<int>{3, 3, 3, 3}));
    EXPECT_EQ(twos(a), (QList<int>{5, 5, 5, 5}));
    EXPECT_EQ(a->Get_nOneDuration(-1), 3);
    EXPECT_EQ(a->Get_nTwoDuration(-1), 5);
    EXPECT_EQ(a->Get_nTwoDuration(99), 5) << "out of range gives the default";

    // A slide's own value wins until it is set back to -1.
    a->Set_nTwoDuration(2, 8);
    a->Set_nTwoDuration(-1, 6);
    EXPECT_EQ(twos(a), (QList<int>{6, 6, 8, 6}));
    a->Set_nTwoDuration(2, -1);
    EXPECT_EQ(twos(a), (QList<int>{6, 6, 6, 6}));
    // New slides follow the defaults as well.
    a->AddDVDImage(new CDVDImage(a, QStringLiteral("/photos/new.jpg")));
    EXPECT_EQ(a->Get_nOneDuration(4), 3);
    EXPECT_EQ(a->Get_nTwoDuration(4), 6);
}

TEST(Durations, SlideshowLengthAndTimePositionsFollowTheFormula)
{
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 3);
    a->Set_nOneDuration(-1, 2);
    a->Set_nTwoDuration(-1, 5);
    a->Set_nOneDuration(1, 1);
    a->Set_nTwoDuration(2, 10);
    // Slide k lasts One(k) + Two(k): 7, 6, 12.
    EXPECT_EQ(a->Get_nSlideshowLen(0), 7);
    EXPECT_EQ(a->Get_nSlideshowLen(1), 13);
    EXPECT_EQ(a->Get_nSlideshowLen(2), 25);
    EXPECT_EQ(a->Get_nSlideshowLen(-1), 25);
    EXPECT_EQ(a->Get_nSlideshowTimePos(0), 0);
    EXPECT_EQ(a->Get_nSlideshowTimePos(1), 7);
    EXPECT_EQ(a->Get_nSlideshowTimePos(2), 13);

    TITLE_EFFECT_RECORD* title = a->GetAlbumEffect().GetTitleRecord();
    title->bEnabled = 1;
    title->nDuration = 4;
    TITLE_EFFECT_RECORD* credits = a->GetAlbumEffect().GetCreditRecord();
    credits->bEnabled = 1;
    credits->nDuration = 3;
    EXPECT_EQ(a->Get_nTitleDuration(), 4);
    EXPECT_EQ(a->Get_nCreditDuration(), 3);
    EXPECT_EQ(a->GetEncodeMusicLength(), 4 + 25 + 3);
    credits->nDuration = 0;
    EXPECT_EQ(a->Get_nCreditDuration(), 0) << "0 means no credits";

    // The whole project at 25 (PAL) and 30 (NTSC) frames per second.
    EXPECT_EQ(p.GetTotalFrames(), 25 * (4 + 25));
    p.GetOptionsData()->bPAL = 0;
    EXPECT_EQ(p.GetTotalFrames(), 30 * (4 + 25));

    // The reference show: 20 photos of 3 s with a 1 s cross-fade are 60 s.
    CDVDAlbumImage* show = albumWithSlides(p, 20);
    show->Set_nOneDuration(-1, 1);
    show->Set_nTwoDuration(-1, 2);
    EXPECT_EQ(show->Get_nSlideshowLen(-1), 60);
}

TEST(Durations, CopyMatchResetAndUndoRestoreEverySlide)
{
    const QString dir = qfutest::freshDir(QStringLiteral("match"));
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 3);
    a->Set_nOneDuration(-1, 2);
    a->Set_nTwoDuration(-1, 5);
    a->Set_nTwoDuration(1, 9);
    a->Set_nOneDuration(2, 4);
    const QList<int> ones0 = ones(a), twos0 = twos(a);
    ASSERT_TRUE(a->AddBackgroundMusic(dmtest::makeWav(dir, "m.wav", 40500)));
    ASSERT_EQ(a->GetMusicTimeLen(), 40);

    EXPECT_FALSE(a->HasDurationData());
    a->CopyDVDImageDuration();
    EXPECT_TRUE(a->HasDurationData());
    ASSERT_TRUE(a->MatchSlideshowToAudioDuration(2));
    // 40 s of music over 3 slides with 2 s transitions: 34 s of photos,
    // 11 + 11 + 12 with the extra second on the first slide.
    EXPECT_EQ(ones(a), (QList<int>{2, 2, 2}));
    EXPECT_EQ(twos(a), (QList<int>{12, 11, 11}));
    EXPECT_EQ(a->Get_nSlideshowLen(-1), 40);
    EXPECT_TRUE(a->UndoDVDImageDuration());
    EXPECT_EQ(ones(a), ones0);
    EXPECT_EQ(twos(a), twos0);
    EXPECT_EQ(a->Get_nTwoDuration(-1), 5);
    EXPECT_FALSE(a->HasDurationData());
    EXPECT_FALSE(a->UndoDVDImageDuration()) << "nothing saved any more";

    a->CopyDVDImageDuration();
    a->ResetDVDImageDuration();
    EXPECT_EQ(twos(a), (QList<int>{5, 5, 5}));
    EXPECT_EQ(ones(a), (QList<int>{2, 2, 2}));
    EXPECT_TRUE(a->UndoDVDImageDuration());
    EXPECT_EQ(twos(a), twos0);
    EXPECT_EQ(ones(a), ones0);

    // Too little music: nothing changes.
    a->CopyDVDImageDuration();
    EXPECT_FALSE(a->MatchSlideshowToAudioDuration(15));
    EXPECT_EQ(twos(a), twos0);
    // Undo data is forgotten when the page lets the album go, and does not
    // keep a removed slide.
    a->ClearDurationData();
    EXPECT_FALSE(a->HasDurationData());
    a->CopyDVDImageDuration();
    a->DeleteDVDImage(a->GetDVDImage(1));
    a->ResetDVDImageDuration();
    EXPECT_TRUE(a->UndoDVDImageDuration());
    EXPECT_EQ(twos(a), (QList<int>{5, 5}));
    EXPECT_EQ(ones(a), (QList<int>{2, 4}));
}

TEST(Music, SizeRuleIsLargerThanTheLimit)
{
    const QString dir = qfutest::freshDir(QStringLiteral("rule"));
    struct Case {
        const char* name;
        qint64 bytes;
        bool accepted;
    } cases[] = {
        {"exact.wav", 307200, false}, {"over.wav", 307201, true},   {"upper.WAV", 307200, false},
        {"exact.mp3", 30720, false},  {"over.mp3", 30721, true},    {"small.mp3", 30719, false},
        {"big.wma", 102400, true},    {"hundredk.wav", 102400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDVDProject::IsMusicFileSizeAccepted(dmtest::makeFileOfSize(dir, c.name, c.bytes)),
                  c.accepted ? TRUE : FALSE)
            << c.name;
    EXPECT_FALSE(CDVDProject::IsMusicFileSizeAccepted(dir + "/none.mp3"));

    // The album applies the same rule: a short WAV is refused.
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 1);
    EXPECT_FALSE(a->AddBackgroundMusic(dmtest::makeWav(dir, "short.wav", 1000))); // 192,044 bytes
    EXPECT_FALSE(a->AddBackgroundMusic(dmtest::makeFileOfSize(dir, "noise.mp3", 50000)))
        << "large enough but not decodable";
    EXPECT_TRUE(a->AddBackgroundMusic(dmtest::makeWav(dir, "long.wav", 2000)));
    EXPECT_EQ(a->GetBackgroundMusicCount(), 1);
    EXPECT_EQ(CDVDProject::GetMusicDuration(dir + "/long.wav"), 2);
}

TEST(Music, RemovingTheFirstOfThreeClipsMovesTheOthersEarlier)
{
    const QString dir = qfutest::freshDir(QStringLiteral("music"));
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 1);
    ASSERT_TRUE(a->AddBackgroundMusic(dmtest::makeWav(dir, "a.wav", 5000)));
    ASSERT_TRUE(a->AddBackgroundMusic(dmtest::makeWav(dir, "b.wav", 3000)));
    ASSERT_TRUE(a->AddBackgroundMusic(dmtest::makeWav(dir, "c.wav", 4000)));
    // Appended clips play back to back.
    EXPECT_EQ(a->GetBackgroundMusic(1)->nTimeInTrack, 5000);
    EXPECT_EQ(a->GetBackgroundMusic(2)->nTimeInTrack, 8000);
    ASSERT_TRUE(a->TrimBackgroundMusic(a->GetBackgroundMusic(0), 1000, 3000)); // 5 s -> 2 s
    EXPECT_EQ(a->GetBackgroundMusic(1)->nTimeInTrack, 2000);
    EXPECT_EQ(a->GetBackgroundMusic(2)->nTimeInTrack, 5000);
    EXPECT_EQ(a->GetMusicTimeLen(), 9);

    ASSERT_TRUE(a->RemoveBackgroundMusic(a->GetBackgroundMusic(0)));
    ASSERT_EQ(a->GetBackgroundMusicCount(), 2);
    EXPECT_EQ(a->GetBackgroundMusic(0)->nTimeInTrack, 0);
    EXPECT_EQ(a->GetBackgroundMusic(1)->nTimeInTrack, 3000);
}

TEST(Music, TrimmingMovesLaterClipsByTheChange)
{
    const QString dir = qfutest::freshDir(QStringLiteral("trim"));
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 1);
    // Clips as the timeline stores them: 60 s, then a clip at 60 s and 100 s.
    a->AddBackgroundMusic(_AUDIO_SOURCE{dir + "/x.mp3", 60000, 0, 60000, 0});
    a->AddBackgroundMusic(_AUDIO_SOURCE{dir + "/y.mp3", 40000, 0, 40000, 60000});
    a->AddBackgroundMusic(_AUDIO_SOURCE{dir + "/z.mp3", 40000, 0, 40000, 100000});
    ASSERT_TRUE(a->TrimBackgroundMusic(a->GetBackgroundMusic(0), 10000, 50000)); // 60 s -> 40 s
    EXPECT_EQ(a->GetBackgroundMusic(1)->nTimeInTrack, 40000);
    EXPECT_EQ(a->GetBackgroundMusic(2)->nTimeInTrack, 80000);
    // Trim limits stay inside the file.
    ASSERT_TRUE(a->TrimBackgroundMusic(a->GetBackgroundMusic(2), -5, 99999));
    EXPECT_EQ(a->GetBackgroundMusic(2)->nStart, 0);
    EXPECT_EQ(a->GetBackgroundMusic(2)->nEnd, 40000);
    // The trim dialog edits in place; the page then shifts the later clips.
    _AUDIO_SOURCE* y = a->GetBackgroundMusic(1);
    const int before = y->TrimmedLength();
    y->nEnd = 30000;
    ASSERT_TRUE(a->ShiftBackgroundMusicAfter(y, y->TrimmedLength() - before));
    EXPECT_EQ(a->GetBackgroundMusic(2)->nTimeInTrack, 70000);
}

TEST(Music, MovingUpAndDownKeepsClipsBackToBack)
{
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 1);
    a->AddBackgroundMusic(_AUDIO_SOURCE{"/m/p.mp3", 10000, 0, 10000, 2000});
    a->AddBackgroundMusic(_AUDIO_SOURCE{"/m/s.mp3", 6000, 1000, 5000, 12000});
    _AUDIO_SOURCE* first = a->GetBackgroundMusic(0);
    _AUDIO_SOURCE* second = a->GetBackgroundMusic(1);
    EXPECT_FALSE(a->MoveBackgroundMusicUp(first));
    EXPECT_FALSE(a->MoveBackgroundMusicDown(second));
    ASSERT_TRUE(a->MoveBackgroundMusicUp(second));
    EXPECT_EQ(a->GetBackgroundMusic(0), second);
    EXPECT_EQ(second->nTimeInTrack, 2000);
    EXPECT_EQ(first->nTimeInTrack, 6000);
    ASSERT_TRUE(a->MoveBackgroundMusicDown(second));
    EXPECT_EQ(a->GetBackgroundMusic(1), second);
    EXPECT_EQ(first->nTimeInTrack, 2000);
    EXPECT_EQ(second->nTimeInTrack, 12000);
}

TEST(Music, TheSlideShownWhenAClipStarts)
{
    CDVDProject p;
    CDVDAlbumImage* a = albumWithSlides(p, 3);
    a->Set_nOneDuration(-1, 1);
    a->Set_nTwoDuration(-1, 4);
    a->GetAlbumEffect().GetTitleRecord()->bEnabled = 1;
    a->GetAlbumEffect().GetTitleRecord()->nDuration = 2;
    // Title 0-2 s, slide 0 2-7 s, slide 1 7-12 s, slide 2 12-17 s.
    const struct {
        int ms;
        int slide;
    } cases[] = {{0, -1}, {1999, -1}, {2000, 0}, {6999, 0}, {7000, 1}, {16999, 2}, {17000, -1}};
    for (const auto& c : cases) {
        _AUDIO_SOURCE clip{"/m/x.mp3", 1000, 0, 1000, c.ms};
        EXPECT_EQ(a->IndexOf(a->GetDVDImageForAudio(&clip)), c.slide) << c.ms;
    }
}
