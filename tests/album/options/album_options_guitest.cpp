// The album options page as a user drives it: durations typed, a transition
// picked and given to every photo, the project saved and opened again; the
// match-to-music commands with their questions and undo.

#include "../OrganiseFixture.h"

#include "album/dragdrop/DragImage.h"
#include "album/media/AlbumEditorSite.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "app/core/ViewSite.h"
#include "album/options/DragListCtrl.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "album/transitions/TransitionDragList.h"
#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "controls/HoverTipWnd.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "render/slideshow/SlideshowPlan.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct OptionsPage : albumtest::OrganiseFixture {
    QTemporaryDir dir;
    CDVDAlbumImage* album = nullptr;
    AlbumOptionsOneDlg* options = nullptr;

    void SetUp() override
    {
        if (GetTransitionList().isEmpty())
            LoadBuiltinTransitions();
        OrganiseFixture::SetUp();
        makeAlbums({QStringLiteral("Holiday")});
        album = dynamic_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0));
        ASSERT_NE(album, nullptr);
        // New albums get the default music; these tests bring their own.
        while (album->GetBackgroundMusicCount() > 0)
            album->RemoveBackgroundMusic(album->GetBackgroundMusic(0));
        for (int i = 0; i < 3; ++i) {
            const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 90, 200, 200));
            img.save(path);
            album->AddDVDImage(new CDVDImage(album, path));
        }
        select(0);
        editor->SelectAlbumTab(1); // "Transition & Music"
        options = editor->GetPhotoSheet()->GetOptionsPage();
        QApplication::processEvents();
        ASSERT_TRUE(options->isVisible());
        ASSERT_EQ(options->GetAlbum(), album);
    }

    void type(QSpinBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(OptionsPage, DurationsAndATransitionForAllSurviveSaveAndDriveTheStreamLength)
{
    type(options->PhotoSecondsEdit(), QStringLiteral("4"));
    type(options->TransitionSecondsEdit(), QStringLiteral("2"));
    EXPECT_EQ(album->Get_nTwoDuration(-1), 4);
    EXPECT_EQ(album->Get_nOneDuration(-1), 2);
    const int extra = album->Get_nTitleDuration() + album->Get_nCreditDuration();
    EXPECT_EQ(options->SlideshowLengthText(), QString::asprintf("0:00:%02d", 18 + extra));
    options->GetTimeline()->repaint(); // the timeline rebuilds at its next paint

    // Pick the third effect of the list and give it to every photo.
    CTransitionDragList* list = options->GetTransitionList();
    ASSERT_GE(list->count(), 3);
    QListWidgetItem* row = list->item(2);
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    const int n = options->SelectedTransition();
    ASSERT_EQ(n, row->data(Qt::UserRole).toInt());
    options->OnCommand(AlbumOptionsOneDlg::ID_APPLY_TO_ALL);
    const QString name = GetTransitionList()[n]->name;

    editor->View().Document().CommitEdits(CommitMode::KeepShowing);
    const QString file = dir.filePath(QStringLiteral("holiday.qfu"));
    ASSERT_TRUE(GetDVDProject()->SaveToFile(file));
    SendMessageToDescendants(page.get(), WM_PROJECT_CHANGED, 0);
    GetDVDProject()->NewProject();
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(GetDVDProject()->OpenFromFile(file, error, missing));
    auto* reopened = dynamic_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetDVDImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reopened->GetDVDImage(i)->Get_nOneDuration(), 2);
        EXPECT_EQ(reopened->GetDVDImage(i)->Get_nTwoDuration(), 4);
        EXPECT_EQ(reopened->GetDVDImage(i)->Get_strTransName(), name);
    }
    // The encoder's frame plan: (2 + 4) s per photo at 25 frames a second.
    const slideshow::Plan plan =
        slideshow::makePlan(*reopened, QSize(720, 576), QSize(720, 576), 25, 0, false, 0, 0, 1);
    EXPECT_EQ(plan.totalFrames(), 3 * (2 + 4) * 25);
}

// Effects whose names were cut to one line read alike ("Nach lin..." for
// three of them): every name, English and German, shows whole under its icon.
TEST_F(OptionsPage, EveryEffectsNameShowsWholeUnderItsIconInEachLanguage)
{
    CTransitionDragList* list = options->GetTransitionList();
    const QFontMetrics fm = list->fontMetrics();
    const QSize grid = list->gridSize();
    // The item view keeps a few pixels of margin on each side of the text.
    const QSize text(grid.width() - 8, grid.height() - list->iconSize().height() - 8);
    const QString german = qfu::joinPath(qfu::contentDir(), QStringLiteral("lang/lang_deu.ini"));
    QStringList cut;
    for (const TransitionEntry* e : GetTransitionList()) {
        const QString english = GetTransitionDisplayName(e->name);
        const QString translated = ReadIniString(german, QStringLiteral("DICTIONARY"), english);
        for (const QString& name : {english, translated.isEmpty() ? english : translated}) {
            const QRect r = fm.boundingRect(QRect(QPoint(0, 0), text), Qt::TextWordWrap | Qt::AlignHCenter, name);
            if (r.width() > text.width() || r.height() > text.height())
                cut << name;
        }
    }
    EXPECT_EQ(cut.join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(OptionsPage, BothDurationsZeroMakesThePhotoOneSecond)
{
    type(options->PhotoSecondsEdit(), QStringLiteral("0"));
    type(options->TransitionSecondsEdit(), QStringLiteral("0"));
    EXPECT_EQ(options->PhotoSecondsEdit()->value(), 1);
    EXPECT_EQ(album->Get_nTwoDuration(-1), 1);
    EXPECT_EQ(album->Get_nOneDuration(-1), 0);
}

TEST_F(OptionsPage, MatchToMusicNeedsEnoughMusicAndCanBeUndone)
{
    const int before = album->Get_nSlideshowLen(-1);
    _AUDIO_SOURCE shortClip{QStringLiteral("/music/short.mp3"), 4000, 0, 4000, 0};
    album->AddBackgroundMusic(shortClip);
    prompts.answerMessageBox(IDOK);
    options->MatchSlideshowToAudio();
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, LoadLangString(218));
    EXPECT_EQ(album->Get_nSlideshowLen(-1), before);
    EXPECT_FALSE(options->IsUndoAvailable());

    _AUDIO_SOURCE longClip{QStringLiteral("/music/long.mp3"), 60000, 0, 60000, 4000};
    album->AddBackgroundMusic(longClip);
    prompts.answerMessageBox(IDYES);
    options->MatchSlideshowToAudio();
    const int extra = album->Get_nTitleDuration() + album->Get_nCreditDuration();
    EXPECT_EQ(album->Get_nSlideshowLen(-1) + extra, 64);
    EXPECT_TRUE(options->IsUndoAvailable());
    EXPECT_EQ(options->SlideshowLengthText(), QStringLiteral("0:01:04"));
    options->UndoMatch();
    EXPECT_EQ(album->Get_nSlideshowLen(-1), before);
    EXPECT_FALSE(options->IsUndoAvailable());
}

// Music that does not share out evenly gives the first photos a second more
// of their own; the page's photo field shows the album's length, so the save
// that writes the field back keeps the show as long as the music.
TEST_F(OptionsPage, AMatchThatDoesNotShareOutEvenlySurvivesTheSave)
{
    const int extra = album->Get_nTitleDuration() + album->Get_nCreditDuration();
    const int transition = options->TransitionSecondsEdit()->value();
    // Music three photos cannot share evenly: one second left over.
    const int music = extra + 3 * (transition + 5) + 1;
    album->AddBackgroundMusic({QStringLiteral("/music/odd.mp3"), music * 1000, 0, music * 1000, 0});
    prompts.answerMessageBox(IDYES);
    options->MatchSlideshowToAudio();
    ASSERT_EQ(album->Get_nSlideshowLen(-1) + extra, music);
    EXPECT_EQ(album->GetDVDImage(0)->Get_nTwoDuration(), 6); // the second left over
    EXPECT_EQ(album->Get_nTwoDuration(-1), 5);
    EXPECT_EQ(options->PhotoSecondsEdit()->value(), 5);

    editor->View().Document().CommitEdits(CommitMode::KeepShowing); // as a save does
    EXPECT_EQ(album->Get_nTwoDuration(-1), 5);
    EXPECT_EQ(album->Get_nSlideshowLen(-1) + extra, music);
    EXPECT_EQ(options->SlideshowLengthText().toStdString(), QString::asprintf("0:00:%02d", music).toStdString());
}

TEST_F(OptionsPage, TheResetQuestionNamesTheTransitionAndThePhotoDuration)
{
    type(options->PhotoSecondsEdit(), QStringLiteral("7"));
    type(options->TransitionSecondsEdit(), QStringLiteral("3"));
    prompts.answerMessageBox(IDNO);
    options->ResetDurations();
    const QString text = prompts.calls().last().text;
    EXPECT_EQ(text, QString::asprintf(qUtf8Printable(LoadLangString(216)), 3, 7));
    EXPECT_TRUE(text.contains(QStringLiteral("back to 3 second(s), the duration of all photos will be reset back to 7")))
        << text.toStdString();
    EXPECT_EQ(album->Get_nTwoDuration(-1), 7); // answered No: nothing reset
}

TEST_F(OptionsPage, TheTimelineShowsTheAlbumAndSelectionFollowsIntoTheAlbum)
{
    CTimelineCtrl* timeline = options->GetTimeline();
    timeline->repaint();
    QApplication::processEvents();
    CTimelineItem* photo = nullptr;
    int photos = 0;
    for (CTimelineItem* item : timeline->PhotoTrack()->Items())
        if (dynamic_cast<CTLPhotoItem*>(item)) {
            photo = item;
            ++photos;
        }
    ASSERT_EQ(photos, 3);
    photo->Offset(-timeline->ScrollPos());
    const QPoint at = photo->displayRect.center() + QPoint(0, -30);
    QTest::mouseMove(timeline, at);
    QTest::mouseClick(timeline, Qt::LeftButton, {}, at);
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(2));
}

TEST_F(OptionsPage, AnEffectDraggedOntoAPhotoShowsItsPictureAndADoubleClickFillsTheNextTransition)
{
    CTimelineCtrl* timeline = options->GetTimeline();
    timeline->repaint();
    QApplication::processEvents();
    QList<CTimelineItem*> photos;
    for (CTimelineItem* item : timeline->PhotoTrack()->Items())
        if (dynamic_cast<CTLPhotoItem*>(item))
            photos << item;
    ASSERT_EQ(photos.size(), 3);
    CTransitionDragList* list = options->GetTransitionList();
    ASSERT_GE(list->count(), 4);
    QListWidgetItem* row = list->item(3);
    list->scrollToItem(row);
    const int n = row->data(Qt::UserRole).toInt();
    const QString effect = GetTransitionList()[n]->name;
    // The slides came with random transitions: none may hold the effects
    // dragged and double-clicked here before they are given.
    const QString doubleClicked = GetTransitionList()[list->item(2)->data(Qt::UserRole).toInt()]->name;
    QString neither;
    for (const auto& entry : GetTransitionList())
        if (entry->name != effect && entry->name != doubleClicked) {
            neither = entry->name;
            break;
        }
    for (int i = 0; i < album->GetDVDImageCount(); ++i)
        album->GetDVDImage(i)->Set_strTransName(neither);

    // Pressed and moved past the threshold: the effect's picture follows.
    const QPoint from = list->visualItemRect(row).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), from + QPoint(CTransitionDragList::kDragThreshold + 2, 0));
    ASSERT_TRUE(list->IsDragging());
    EXPECT_TRUE(dragimage::IsActive());
    ASSERT_TRUE(dragimage::Window());
    EXPECT_TRUE(dragimage::Window()->isVisible());
    EXPECT_EQ(dragimage::Window()->size(), list->visualItemRect(row).size());
    EXPECT_EQ(list->cursor().shape(), Qt::ForbiddenCursor);

    // Over the second photo the cursor says it can drop; the release gives
    // the photo the effect and the picture goes.
    photos[1]->Offset(-timeline->ScrollPos());
    const QPoint onPhoto = photos[1]->displayRect.center();
    const QPoint there = list->viewport()->mapFromGlobal(timeline->mapToGlobal(onPhoto));
    QTest::mouseMove(list->viewport(), there);
    EXPECT_EQ(dragimage::Window()->geometry().topLeft(),
              timeline->mapToGlobal(onPhoto) - QPoint(CTransitionDragList::kDragHotSpot, CTransitionDragList::kDragHotSpot));
    EXPECT_EQ(list->cursor().shape(), Qt::DragCopyCursor);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, there);
    EXPECT_FALSE(list->IsDragging());
    EXPECT_FALSE(dragimage::IsActive());
    EXPECT_EQ(album->GetDVDImage(1)->Get_strTransName(), effect);
    EXPECT_NE(album->GetDVDImage(2)->Get_strTransName(), effect);

    // A double click gives the effect to the selected item and moves on, so
    // the next double click fills the next transition.
    const QList<CTimelineItem*> items = timeline->PhotoTrack()->Items();
    const int firstPhoto = int(items.indexOf(photos[0]));
    ASSERT_GE(firstPhoto, 1);
    CTimelineItem* firstTransition = items[firstPhoto - 1];
    ASSERT_TRUE(dynamic_cast<CTLTransitionItem*>(firstTransition));
    firstTransition->Offset(-timeline->ScrollPos());
    const QPoint onTransition = firstTransition->displayRect.center() + QPoint(0, -10);
    QTest::mouseMove(timeline, onTransition);
    QTest::mouseClick(timeline, Qt::LeftButton, {}, onTransition);
    ASSERT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(0));
    ASSERT_TRUE(firstTransition->selected);
    QListWidgetItem* other = list->item(2);
    const QString second = GetTransitionList()[other->data(Qt::UserRole).toInt()]->name;
    ASSERT_NE(second, effect);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
    EXPECT_EQ(album->GetDVDImage(0)->Get_strTransName(), second);
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
    EXPECT_EQ(album->GetDVDImage(1)->Get_strTransName(), second);
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(2));
}

TEST_F(OptionsPage, RestingOverTheListsShowsTheirHintsInABalloonAfterASecond)
{
    CHoverTipWnd* tip = options->HoverTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->ShowDelay(), 1000);
    QWidget* music = options->MusicList()->viewport();
    const QPoint at(music->width() / 2, music->height() / 2);
    QTest::mouseMove(music, at);
    EXPECT_TRUE(tip->IsShowPending());
    EXPECT_EQ(tip->Text(), LoadLangString(253));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 10000));
    EXPECT_LE((tip->pos() + QPoint(tip->width() - 12, tip->height() - 10) - music->mapToGlobal(at)).manhattanLength(), 4);
    QWidget* effects = options->GetTransitionList()->viewport();
    QTest::mouseMove(effects, QPoint(effects->width() / 2, effects->height() - 5));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(tip->Text(), LoadLangString(254));
    QTest::mousePress(effects, Qt::LeftButton, {}, QPoint(effects->width() / 2, effects->height() - 5));
    EXPECT_FALSE(tip->IsShowPending());
    QTest::mouseRelease(effects, Qt::LeftButton, {}, QPoint(effects->width() / 2, effects->height() - 5));
}

// With the keyboard the music group is walked as it is laid out: the music
// button bar over the list, the list, the two boxes under it and the
// transitions bar beside them (the bar over the list came after the
// transitions bar).
TEST_F(OptionsPage, TabWalksTheMusicGroupTopDown)
{
    QWidget* top = options->window();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    const int order[] = {AlbumOptionsOneDlg::IDC_MUSIC_BAR, AlbumOptionsOneDlg::IDC_MUSIC_LIST,
                         AlbumOptionsOneDlg::IDC_FADE, AlbumOptionsOneDlg::IDC_LOOP, AlbumOptionsOneDlg::IDC_MODE_BAR};
    QWidget* first = qfu::findControl(options, order[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->focusPolicy() & Qt::TabFocus) << "the skin's music bar makes its host a Tab stop";
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    for (size_t i = 1; i < std::size(order); ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        QTest::keyClick(now, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(qfu::controlId(QApplication::focusWidget()), order[i]) << "after control " << order[i - 1];
    }
}

TEST_F(OptionsPage, MusicMovedInTheListReachesTheTimelineBeforeItsNextMove)
{
    album->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/music/a.mp3"), 5000, 0, 5000, 0});
    album->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/music/b.mp3"), 5000, 0, 5000, 5000});
    CTimelineCtrl* timeline = options->GetTimeline();
    SendMessage(options, WM_TIMELINE_MUSIC_CHANGED);
    QApplication::processEvents();
    ASSERT_EQ(timeline->MusicTrack()->ItemCount(), 2);

    ASSERT_TRUE(album->MoveBackgroundMusicDown(album->GetBackgroundMusic(0)));
    editor->RefreshMusicList(album);
    QApplication::processEvents();
    const QList<_AUDIO_SOURCE*> shown = timeline->MusicTrack()->GetAudioSourceList();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->strPathName, QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(shown[0], album->GetBackgroundMusic(0));

    // The timeline's next move starts from that order and is written back.
    timeline->MusicTrack()->ShiftClip(shown[1], 1);
    SendMessage(options, WM_TIMELINE_MUSIC_CHANGED, CTimelineCtrl::kFromTimeline);
    QApplication::processEvents();
    EXPECT_EQ(album->GetBackgroundMusic(0)->strPathName, QStringLiteral("/music/b.mp3"));
    EXPECT_EQ(album->GetBackgroundMusic(1)->strPathName, QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(album->GetBackgroundMusic(1)->nTimeInTrack, 6000);
    EXPECT_EQ(timeline->MusicTrack()->GetAudioSourceList()[1], album->GetBackgroundMusic(1));
}

// A new project lets the page go of the old albums at once, before the news
// of the change arrives: hiding the page right after (closing the window,
// say) must not reach a freed album.
TEST_F(OptionsPage, ANewProjectLetsGoOfTheOldAlbumAtOnce)
{
    ASSERT_TRUE(page->NewProject());
    EXPECT_EQ(options->GetAlbum(), nullptr);
    page->hide();
    QApplication::processEvents();
    // The new project's own album may have been selected meanwhile.
    CDVDAlbumImage* shown = options->GetAlbum();
    EXPECT_TRUE(!shown || GetDVDProject()->GetAlbumArray().contains(shown));
}

} // namespace
