// The timeline: rebuilding from the album, selection through the mouse, the
// hot spots, scrolling to the current picture, transitions given to items,
// and music clips placed, shifted and dragged in time.

#include "TimelineFixture.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using timelinetest::TimelineFixture;

namespace {

enum class K { Title, Transition, Photo, Credit };

K kindOf(CTimelineItem* item)
{
    if (dynamic_cast<CTLCreditItem*>(item))
        return K::Credit;
    if (dynamic_cast<CTLTitleItem*>(item))
        return K::Title;
    if (dynamic_cast<CTLTransitionItem*>(item))
        return K::Transition;
    return K::Photo;
}

} // namespace

TEST_F(TimelineFixture, RebuildGivesTitleThenTransitionPhotoPairs)
{
    addPictures(3);
    enableTitle(4);
    rebuild();
    std::vector<K> kinds;
    for (CTimelineItem* item : timeline->PhotoTrack()->Items())
        kinds.push_back(kindOf(item));
    EXPECT_EQ(kinds, (std::vector<K>{K::Title, K::Transition, K::Photo, K::Transition, K::Photo, K::Transition,
                                     K::Photo}));
    EXPECT_EQ(timeline->TotalWidth(), 80 + 3 * 160);
    // Title 4 s, then (2 + 5) s per picture.
    EXPECT_EQ(timeline->PhotoTrack()->GetTotalDuration(), 4000 + 3 * 7000);
}

TEST_F(TimelineFixture, RebuildRunsOnceAtTheNextPaint)
{
    addPictures(2);
    SendMessage(timeline.get(), WM_TIMELINE_REBUILD);
    SendMessage(timeline.get(), WM_TIMELINE_REBUILD);
    EXPECT_TRUE(timeline->IsRebuildPending());
    EXPECT_EQ(timeline->PhotoTrack()->ItemCount(), 0);
    timeline->show();
    timeline->repaint();
    EXPECT_FALSE(timeline->IsRebuildPending());
    EXPECT_EQ(timeline->PhotoTrack()->ItemCount(), 4);
}

TEST_F(TimelineFixture, ClickingAPhotoOrATransitionMovesTheAlbumsCurrentPicture)
{
    addPictures(3);
    rebuild();
    timeline->show();
    CTLPhotoTrack* track = timeline->PhotoTrack();
    // Photo of the second picture (items: T P T P T P).
    QTest::mouseMove(timeline.get(), centreOf(track, 3) + QPoint(0, -30));
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, centreOf(track, 3) + QPoint(0, -30));
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(1));
    EXPECT_FALSE(album->Get_bFirstTransActive());
    EXPECT_TRUE(track->ItemAt(3)->selected);
    // The transition in front of the third picture.
    QTest::mouseMove(timeline.get(), centreOf(track, 4) + QPoint(0, -10));
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, centreOf(track, 4) + QPoint(0, -10));
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(2));
    EXPECT_TRUE(album->Get_bFirstTransActive());
    EXPECT_FALSE(track->ItemAt(3)->selected);
    EXPECT_EQ(dialogs.photoOptions + dialogs.transitionOptions, 0);
}

TEST_F(TimelineFixture, HotSpotsOpenTheirDialogsOncePerClick)
{
    addPictures(1);
    rebuild();
    timeline->show();
    int changed = 0;
    QObject::connect(timeline.get(), &CTimelineCtrl::durationsChanged, [&] { ++changed; });
    CTimelineItem* photo = timeline->PhotoTrack()->ItemAt(1);
    photo->Offset(0);
    const QPoint sound = CTLPhotoItem::SoundSpotRect().translated(photo->displayRect.topLeft()).center();
    QTest::mouseMove(timeline.get(), sound);
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, sound);
    EXPECT_EQ(dialogs.photoOptions, 1);
    const QPoint duration = CTLPhotoItem::DurationSpotRect().translated(photo->displayRect.topLeft()).center();
    QTest::mouseMove(timeline.get(), duration);
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, duration);
    EXPECT_EQ(dialogs.photoOptions, 2);
    CTimelineItem* transition = timeline->PhotoTrack()->ItemAt(0);
    transition->Offset(0);
    const QPoint spot = CTLTransitionItem::SpotRect().translated(transition->displayRect.topLeft()).center();
    QTest::mouseMove(timeline.get(), spot);
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, spot);
    EXPECT_EQ(dialogs.transitionOptions, 1);
    EXPECT_EQ(changed, 3);
    // Cancelled dialogs change nothing that needs showing.
    dialogs.answer = IDCANCEL;
    QTest::mouseMove(timeline.get(), spot);
    QTest::mouseClick(timeline.get(), Qt::LeftButton, {}, spot);
    EXPECT_EQ(changed, 3);
}

TEST_F(TimelineFixture, ScrollToImageCentresTheCurrentPhotoAndDoesNothingWhenAllFits)
{
    addPictures(8);
    album->Set_pCurrentImage(album->GetDVDImage(3));
    album->Set_bFirstTransActive(FALSE);
    rebuild();
    timeline->resize(2000, 150);
    timeline->ScrollToImage(album);
    EXPECT_EQ(timeline->ScrollPos(), 0); // 8 x 160 = 1280 fits into 2000
    timeline->resize(400, 150);
    timeline->ScrollToImage(album);
    EXPECT_EQ(timeline->ScrollPos(), 160 * 4 - 200);
    EXPECT_TRUE(timeline->PhotoTrack()->ItemAt(7)->selected);
    // First transition active: the transition in front of it is selected.
    album->Set_bFirstTransActive(TRUE);
    timeline->ScrollToImage(album);
    EXPECT_TRUE(timeline->PhotoTrack()->ItemAt(6)->selected);
    EXPECT_FALSE(timeline->PhotoTrack()->ItemAt(7)->selected);
    // The wheel never scrolls before the start.
    timeline->SetScrollPos(50);
    QWheelEvent wheel(QPointF(10, 10), timeline->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline.get(), &wheel);
    EXPECT_EQ(timeline->ScrollPos(), 0);
}

TEST_F(TimelineFixture, APageOfTheScrollBarMovesFivePhotosAndAnArrowOne)
{
    addPictures(20);
    rebuild();
    timeline->resize(400, 150);
    QScrollBar* bar = timeline->ScrollBar();
    ASSERT_TRUE(bar->isEnabled());
    ASSERT_EQ(timeline->ScrollPos(), 0);
    const QPoint trough(bar->width() * 3 / 4, bar->height() / 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, trough);
    EXPECT_EQ(timeline->ScrollPos(), CTimelineCtrl::kPage);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2)); // right arrow
    EXPECT_EQ(timeline->ScrollPos(), CTimelineCtrl::kPage + CTimelineCtrl::kPhotoWidth);
    QTest::keyClick(bar, Qt::Key_PageUp);
    EXPECT_EQ(timeline->ScrollPos(), CTimelineCtrl::kPhotoWidth);
}

TEST_F(TimelineFixture, TransitionsGoToTheItemInFrontOfAPhotoAndToAll)
{
    addPictures(3);
    rebuild();
    const QList<TransitionEntry*>& list = GetTransitionList();
    ASSERT_GE(list.size(), 3);
    CTLPhotoTrack* track = timeline->PhotoTrack();
    int previewed = -1;
    QObject::connect(timeline.get(), &CTimelineCtrl::previewTransition, [&](int id) { previewed = id; });
    const QString firstBefore = album->GetDVDImage(0)->Get_strTransName();
    const QString thirdBefore = album->GetDVDImage(2)->Get_strTransName();
    timeline->ApplyTransitionToItem(track->ItemAt(3), 2, TRUE); // photo of picture 1
    EXPECT_EQ(album->GetDVDImage(1)->Get_strTransName(), list[2]->name);
    EXPECT_EQ(album->GetDVDImage(0)->Get_strTransName(), firstBefore);
    EXPECT_EQ(album->GetDVDImage(2)->Get_strTransName(), thirdBefore);
    EXPECT_EQ(previewed, 2);
    // Nothing selected: the user is told and nothing changes.
    prompts.answerMessageBox(IDOK);
    timeline->ApplyTransitionToSelection(1, TRUE);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_EQ(album->GetDVDImage(1)->Get_strTransName(), list[2]->name);
    timeline->ApplyTransitionToAll(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(album->GetDVDImage(i)->Get_strTransName(), list[1]->name);
}

// --- music ----------------------------------------------------------------------

struct ClipCase {
    const char* name;
    std::vector<std::pair<int, int>> clips; // start, length (s)
    int moved;                              // clip index
    int to;                                 // seconds
    int answer;                             // IDOK / IDCANCEL, 0: not asked
    std::vector<std::pair<int, int>> after; // start, played length (ms) of clips in their first order
};

class PlaceClipTable : public TimelineFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PlaceClipTable, PacksLaterClipsAndCutsTheClipUnderThePoint)
{
    const ClipCase& c = GetParam();
    addPictures(10); // 70 s of show
    for (const auto& [start, length] : c.clips)
        album->AddBackgroundMusic(clip(start, length));
    rebuild();
    QList<_AUDIO_SOURCE*> sources;
    for (int i = 0; i < album->GetBackgroundMusicCount(); ++i)
        sources.append(album->GetBackgroundMusic(i));
    CMusicTrack* music = timeline->MusicTrack();
    ASSERT_EQ(music->ItemCount(), int(c.clips.size()));
    if (c.answer)
        prompts.answerMessageBox(c.answer);
    music->PlaceClip(music->FindItemOf(sources[c.moved]), unsigned(c.to * 1000));
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), c.answer ? 1 : 0);
    for (size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(sources[int(i)]->nTimeInTrack, c.after[i].first) << c.name << " clip " << i;
        EXPECT_EQ(sources[int(i)]->TrimmedLength(), c.after[i].second) << c.name << " clip " << i;
    }
    // The track stays sorted by start.
    int last = -1;
    for (_AUDIO_SOURCE* s : music->GetAudioSourceList()) {
        EXPECT_GE(s->nTimeInTrack, last);
        last = s->nTimeInTrack;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, PlaceClipTable,
    ::testing::Values(
        ClipCase{"X onto the first photo", {{0, 10}, {10, 10}, {20, 10}}, 2, 0, IDOK,
                 {{0, 0}, {10000, 10000}, {0, 10000}}},
        ClipCase{"M3 to the start keeps its old place free",
                 {{0, 10}, {10, 10}, {20, 10}, {30, 10}}, 2, 0, IDOK,
                 {{0, 0}, {10000, 10000}, {0, 10000}, {30000, 10000}}},
        ClipCase{"cancel changes nothing", {{0, 10}, {10, 10}, {20, 10}}, 2, 5, IDCANCEL,
                 {{0, 10000}, {10000, 10000}, {20000, 10000}}},
        ClipCase{"a later time packs the clips behind it", {{0, 10}, {20, 10}, {40, 10}}, 0, 15, 0,
                 {{15000, 10000}, {25000, 10000}, {35000, 10000}}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(TimelineFixture, ShiftClipKeepsClipsInsideTheShow)
{
    addPictures(2); // 14 s
    album->AddBackgroundMusic(clip(0, 3));
    album->GetBackgroundMusic(0)->nTimeInTrack = 500;
    album->AddBackgroundMusic(clip(14, 3));
    rebuild();
    CMusicTrack* music = timeline->MusicTrack();
    _AUDIO_SOURCE* last = album->GetBackgroundMusic(1);
    music->ShiftClip(last, +1);
    EXPECT_EQ(last->nTimeInTrack, 14000);
    music->ShiftClip(album->GetBackgroundMusic(0), -1);
    EXPECT_EQ(album->GetBackgroundMusic(0)->nTimeInTrack, 0);
    // A source the track does not hold: nothing happens.
    _AUDIO_SOURCE stranger = clip(3, 3);
    music->ShiftClip(&stranger, 1);
    EXPECT_EQ(stranger.nTimeInTrack, 3000);
}

TEST_F(TimelineFixture, AClipDraggedOntoAPhotoStartsThereAndTheParentIsToldOnce)
{
    addPictures(4); // photo items start at 2, 9, 16, 23 s
    album->AddBackgroundMusic(clip(0, 5));
    album->AddBackgroundMusic(clip(5, 5));
    rebuild();
    timeline->show();
    CMusicTrack* music = timeline->MusicTrack();
    music->LayoutClips();
    _AUDIO_SOURCE* second = album->GetBackgroundMusic(1);
    const QPoint from = centreOf(music, 1);
    const QPoint target = centreOf(timeline->PhotoTrack(), 5); // photo of picture 2: starts at 16 s
    QTest::mouseMove(timeline.get(), from);
    QTest::mousePress(timeline.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(timeline.get(), from + QPoint(3, 0));
    EXPECT_TRUE(timeline->IsDraggingClip());
    QTest::mouseMove(timeline.get(), target);
    QTest::mouseRelease(timeline.get(), Qt::LeftButton, {}, target);
    QApplication::processEvents();
    EXPECT_FALSE(timeline->IsDraggingClip());
    EXPECT_EQ(second->nTimeInTrack, 16000);
    EXPECT_EQ(notify.count(WM_TIMELINE_MUSIC_CHANGED), 1);

    // Dropped on the music band: nothing changes, nobody is told.
    const QPoint again = centreOf(music, 1);
    QTest::mouseMove(timeline.get(), again);
    QTest::mousePress(timeline.get(), Qt::LeftButton, {}, again);
    QTest::mouseMove(timeline.get(), again + QPoint(3, 0));
    QTest::mouseRelease(timeline.get(), Qt::LeftButton, {}, QPoint(5, 110));
    QApplication::processEvents();
    EXPECT_EQ(second->nTimeInTrack, 16000);
    EXPECT_EQ(notify.count(WM_TIMELINE_MUSIC_CHANGED), 1);
}

TEST_F(TimelineFixture, AClipDragNearTheLeftEdgeScrollsLeftUntilItLeavesTheZone)
{
    addPictures(20);
    album->AddBackgroundMusic(clip(0, 5));
    rebuild();
    timeline->resize(600, 150);
    timeline->show();
    timeline->MusicTrack()->LayoutClips();
    const QPoint from = centreOf(timeline->MusicTrack(), 0);
    QTest::mouseMove(timeline.get(), from);
    QTest::mousePress(timeline.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(timeline.get(), QPoint(20, 110));
    EXPECT_TRUE(timeline->IsAutoScrolling(-1));
    QTest::mouseMove(timeline.get(), QPoint(300, 110));
    EXPECT_FALSE(timeline->IsAutoScrolling(-1));
    EXPECT_FALSE(timeline->IsAutoScrolling(1));
    QTest::mouseRelease(timeline.get(), Qt::LeftButton, {}, QPoint(300, 110));
}
