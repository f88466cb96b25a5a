// The album options page's background music as a user drives it: the music
// bar's buttons, the list's rows, the file dialog answered by the prompt
// service and the trim dialog answered on screen (with a fake player).

#include "../OrganiseFixture.h"
#include "../music/FakeClipPlayer.h"
#include "../music/FakeSoundSource.h"
#include "../music/WavFixture.h"

#include "album/music/MusicTrimDlg.h"
#include "album/music/RecordSoundDlg.h"
#include "album/music/SoundTools.h"
#include "album/dragdrop/DragImage.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/options/DragListCtrl.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "album/transitions/TransitionDragList.h"
#include "app/core/CommandIds.h"
#include "app/core/SystemChecks.h"
#include "app/settings/LanguageSettings.h"
#include "render/transitions/TransitionCatalogue.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/SlideBar.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/messages/MessageIds.h"
#include "support/TestEnv.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Kind = qfu::CScriptedPrompts::Kind;

struct MusicList : albumtest::OrganiseFixture {
    QTemporaryDir dir;
    CDVDAlbumImage* album = nullptr;
    AlbumOptionsOneDlg* options = nullptr;
    ScopedFakeClipPlayer player;
    ISoundTools* previousTools = nullptr;

    void TearDown() override
    {
        OrganiseFixture::TearDown();
        SetSoundTools(previousTools);
    }

    void SetUp() override
    {
        // The trim, recording and audio CD dialogs, as the program has them;
        // given back in TearDown, so later tests start without them.
        previousTools = SoundTools();
        InstallSoundTools(*GetDVDProject());
        OrganiseFixture::SetUp();
        makeAlbums({QStringLiteral("Holiday")});
        album = dynamic_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0));
        ASSERT_NE(album, nullptr);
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
        editor->SelectAlbumTab(1);
        options = editor->GetPhotoSheet()->GetOptionsPage();
        QApplication::processEvents();
        ASSERT_TRUE(options->isVisible());
    }

    void clickBar(int button)
    {
        CCoolButtonBar* bar = GetSkin().GetTransitionButtonBar();
        ASSERT_EQ(bar->GetWnd(), options->MusicBarHost());
        QTest::mouseClick(options->MusicBarHost(), Qt::LeftButton, {}, bar->GetButtonRect(button).center());
        QApplication::processEvents();
    }
    void clickRow(int row)
    {
        QTreeWidget* list = options->MusicList();
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    QString wav(const QString& name, qint64 bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(wavfixture::writeSized(path, bytes));
        return path;
    }
    QStringList paths() const
    {
        QStringList p;
        for (int i = 0; i < album->GetBackgroundMusicCount(); ++i)
            p << album->GetBackgroundMusic(i)->strPathName;
        return p;
    }
    QList<int> starts() const
    {
        QList<int> t;
        for (int i = 0; i < album->GetBackgroundMusicCount(); ++i)
            t << album->GetBackgroundMusic(i)->nTimeInTrack;
        return t;
    }
    void threeClips()
    {
        album->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/music/a.mp3"), 100000, 0, 60000, 0});
        album->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/music/b.mp3"), 30000, 0, 30000, 60000});
        album->AddBackgroundMusic(_AUDIO_SOURCE{QStringLiteral("/music/c.mp3"), 20000, 0, 20000, 90000});
        SendMessage(options, WM_TIMELINE_MUSIC_CHANGED);
        QApplication::processEvents();
    }
};

TEST_F(MusicList, AddingTwoFilesReplacesTheDefaultMusicAndTheSizeRuleRefusesSmallWavs)
{
    const QString defaultMusic = qfu::contentDir() + QStringLiteral("/music/default.mp3");
    album->AddBackgroundMusic(_AUDIO_SOURCE{defaultMusic, 24000, 0, 24000, 0});
    SendMessage(options, WM_TIMELINE_MUSIC_CHANGED);
    const QString one = wav(QStringLiteral("one.wav"), 400000);
    const QString two = wav(QStringLiteral("two.wav"), 320000);
    prompts.answerOpenFile({one, two});
    clickBar(AlbumOptionsOneDlg::MusicAdd);
    ASSERT_EQ(prompts.callsOf(Kind::OpenFile).size(), 1);
    EXPECT_EQ(paths(), (QStringList{one, two}));
    // Back to back, each as long as its file (8000 bytes a second).
    ASSERT_EQ(starts().size(), 2);
    EXPECT_EQ(starts()[0], 0);
    EXPECT_EQ(starts()[1], album->GetBackgroundMusic(0)->nLength);
    EXPECT_NEAR(album->GetBackgroundMusic(0)->nLength, (400000 - 44) / 8, 2);
    QTreeWidget* list = options->MusicList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("two.wav"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("49\" of 49\""));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("00:49 - 01:29"));
    EXPECT_EQ(list->topLevelItem(1)->text(3), QFileInfo(two).path());
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    QApplication::processEvents();
    EXPECT_EQ(options->GetTimeline()->MusicTrack()->ItemCount(), 2);

    // 307,200 bytes is too small for a WAV; one byte more is enough.
    const QString small = wav(QStringLiteral("small.wav"), 307200);
    const QString enough = wav(QStringLiteral("enough.wav"), 307201);
    prompts.answerMessageBox(IDOK);
    prompts.answerOpenFile({small, enough});
    options->OnCommand(ID_MUSIC_ADD); // the list's popup
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Invalid File"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("The file %1 is corrupt or the size is too small.").arg(small));
    EXPECT_EQ(paths(), (QStringList{one, two, enough}));
}

TEST_F(MusicList, AFileOfTheRightSizeThatCannotBeDecodedIsNamedNotSkipped)
{
    const QString noise = dir.filePath(QStringLiteral("noise.mp3"));
    QFile f(noise);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(40000, '\x5a')); // above the 30,720-byte rule, no audio in it
    f.close();
    struct Case {
        QStringList missing;
        QString text;
    };
    const Case cases[] = {
        {{}, QStringLiteral("The file %1 is corrupt or the size is too small.").arg(noise)},
        {{QStringLiteral("mp3float")}, QStringLiteral("You are running Testix 1. The media libraries cannot decode "
                                                      "mp3float. ffmpeg's libraries with these decoders need to be "
                                                      "installed to render this media file correctly!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.join(',').toStdString());
        RunPlatformRequirementsCheck(PlatformRequirements{QStringLiteral("Testix 1"), c.missing});
        prompts.clear();
        prompts.answerMessageBox(IDOK);
        prompts.answerOpenFile({noise});
        clickBar(AlbumOptionsOneDlg::MusicAdd);
        const auto boxes = prompts.callsOf(Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_TRUE(paths().isEmpty());
    }
    ResetSystemChecks();
}

TEST_F(MusicList, RemovingMovingAndShiftingKeepTheClipsInStep)
{
    threeClips();
    // Move up on the first row changes nothing.
    clickRow(0);
    clickBar(AlbumOptionsOneDlg::MusicUp);
    EXPECT_EQ(paths()[0], QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(starts(), (QList<int>{0, 60000, 90000}));
    // Move down on the last row neither.
    clickRow(2);
    clickBar(AlbumOptionsOneDlg::MusicDown);
    EXPECT_EQ(paths()[2], QStringLiteral("/music/c.mp3"));

    // Removing the first clip moves the others 60 s earlier.
    clickRow(0);
    clickBar(AlbumOptionsOneDlg::MusicRemove);
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/music/b.mp3"), QStringLiteral("/music/c.mp3")}));
    EXPECT_EQ(starts(), (QList<int>{0, 30000}));
    EXPECT_EQ(options->SelectedMusicRow(), 0);
    QApplication::processEvents();
    EXPECT_EQ(options->GetTimeline()->MusicTrack()->ItemCount(), 2);

    // Move down: back to back in the new order.
    clickBar(AlbumOptionsOneDlg::MusicDown);
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/music/c.mp3"), QStringLiteral("/music/b.mp3")}));
    EXPECT_EQ(starts(), (QList<int>{0, 20000}));
    EXPECT_EQ(options->SelectedMusicRow(), 1);

    // Nothing selected: "Please select a music file at first!".
    options->MusicList()->clearSelection();
    prompts.answerMessageBox(IDOK);
    clickBar(AlbumOptionsOneDlg::MusicRemove);
    ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, LoadLangString(150));
    EXPECT_EQ(album->GetBackgroundMusicCount(), 2);
}

TEST_F(MusicList, TrimmingAClipMovesTheLaterOnesAndMarksTheAlbumChanged)
{
    threeClips();
    album->Put_bDirty(FALSE);
    clickRow(0);
    // The trim dialog: the bar to 40 %, "set end", OK.
    albumtest::onNextModal([](QWidget* w) {
        auto* dlg = qobject_cast<CMusicTrimDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        CSlideBar* bar = dlg->SlideBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint((40 * bar->width() + 99) / 100, bar->height() / 2));
        QApplication::processEvents(); // the click is posted to the dialog
        ASSERT_EQ(bar->GetPos(), 40);
        CCoolButtonBar* trim = GetUiResources()->m_barAudioTrim;
        QTest::mouseClick(dlg->BarHost(), Qt::LeftButton, {}, trim->GetButtonRect(CMusicTrimDlg::SetEndButton).center());
        QApplication::processEvents();
        QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    clickBar(AlbumOptionsOneDlg::MusicTrim);
    EXPECT_EQ(album->GetBackgroundMusic(0)->nEnd, 40000);
    EXPECT_EQ(starts(), (QList<int>{0, 40000, 70000}));
    EXPECT_TRUE(album->Get_bDirty());
    EXPECT_EQ(options->MusicList()->topLevelItem(0)->text(1), QStringLiteral("???"));

    // Cancel changes nothing.
    album->Put_bDirty(FALSE);
    albumtest::onNextModal([](QWidget* w) {
        QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    options->OnCommand(ID_MUSIC_TRIM);
    EXPECT_EQ(starts(), (QList<int>{0, 40000, 70000}));
    EXPECT_FALSE(album->Get_bDirty());
}

TEST_F(MusicList, ARippedTrackJoinsTheAlbumAndWithoutAnAlbumIsRefused)
{
    const QString track = wav(QStringLiteral("track02.wav"), 400000);
    EXPECT_EQ(SendMessage(options, WM_AUDIO_TRACK_RIPPED, 0, 0, track), 0);
    EXPECT_EQ(paths(), QStringList{track});

    options->SetAlbum(nullptr);
    prompts.answerMessageBox(IDOK);
    EXPECT_EQ(SendMessage(options, WM_AUDIO_TRACK_RIPPED, 0, 0, track), -1);
    ASSERT_EQ(prompts.callsOf(Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, LoadLangString(149));
    EXPECT_EQ(album->GetBackgroundMusicCount(), 1);
}

TEST_F(MusicList, ARecordingJoinsTheAlbumsMusicOnOk)
{
    ScopedFakeSoundSource input;
    GetDVDProject()->Put_strTempFilePathBase(dir.path() + "/temp");
    QString recorded;
    double recordedSeconds = 0;
    albumtest::onNextModal([&recorded, &recordedSeconds](QWidget* w) {
        auto* dlg = qobject_cast<CRecordSoundDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        QElapsedTimer clock;
        QTest::mouseClick(dlg->StartButton(), Qt::LeftButton);
        clock.start();
        QTest::qWait(3000);
        // The wait may last longer on a busy machine: the recording lasts
        // as long as the wait really did.
        recordedSeconds = clock.elapsed() / 1000.0;
        QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
        recorded = dlg->LastRecordedFile();
        QTest::mouseClick(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    clickBar(AlbumOptionsOneDlg::MusicRecord);
    ASSERT_FALSE(recorded.isEmpty());
    EXPECT_EQ(paths(), QStringList{recorded});
    // The seconds between the clicks, as ffprobe reads the file, give or
    // take a delivery of the input and the clicks around the wait.
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", recorded},
                     &out);
    EXPECT_NEAR(out.trimmed().toDouble(), recordedSeconds, 0.1) << out.toStdString();
    EXPECT_NEAR(album->GetBackgroundMusic(0)->nLength, recordedSeconds * 1000, 100);
    QApplication::processEvents();
    EXPECT_EQ(options->GetTimeline()->MusicTrack()->ItemCount(), 1);
}

TEST_F(MusicList, ARowDraggedOntoATimelinePhotoStartsThereAndElsewhereChangesNothing)
{
    threeClips();
    CTimelineCtrl* timeline = options->GetTimeline();
    timeline->repaint();
    QApplication::processEvents();
    QList<CTimelineItem*> photos;
    for (CTimelineItem* item : timeline->PhotoTrack()->Items())
        if (dynamic_cast<CTLPhotoItem*>(item))
            photos << item;
    ASSERT_EQ(photos.size(), 3);
    int photoStart = -1;
    ASSERT_TRUE(timeline->PhotoTrack()->GetItemStartTime(photos[2], &photoStart));
    photos[2]->Offset(-timeline->ScrollPos());
    const QPoint onPhoto = timeline->mapToGlobal(photos[2]->displayRect.center());

    CDragListCtrl* list = options->MusicList();
    const auto drag = [&](int row, const QPoint& globalTarget) {
        const QPoint from = list->visualItemRect(list->topLevelItem(row)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(list->viewport(), from + QPoint(CDragListCtrl::kDragThreshold + 2, 0));
        ASSERT_TRUE(list->IsDragging());
        EXPECT_TRUE(dragimage::IsActive());
        EXPECT_EQ(list->cursor().shape(), Qt::ForbiddenCursor);
        const QPoint there = list->viewport()->mapFromGlobal(globalTarget);
        QTest::mouseMove(list->viewport(), there);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, there);
        QApplication::processEvents(); // the page is told by a posted message
        EXPECT_FALSE(list->IsDragging());
        EXPECT_FALSE(dragimage::IsActive());
        EXPECT_NE(list->cursor().shape(), Qt::ForbiddenCursor);
    };

    // Released over the page beside the timeline: nothing moves.
    album->Put_bDirty(FALSE);
    drag(1, list->viewport()->mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(starts(), (QList<int>{0, 60000, 90000}));
    EXPECT_FALSE(album->Get_bDirty());

    // Over the third photo the cursor says it can drop; the clip "b" starts
    // there, and the list shows the album's new times.
    prompts.answerMessageBox(IDOK); // a clip already plays there: cut it short
    const QPoint from = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), from + QPoint(CDragListCtrl::kDragThreshold + 2, 0));
    QTest::mouseMove(list->viewport(), list->viewport()->mapFromGlobal(onPhoto));
    EXPECT_EQ(list->cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFromGlobal(onPhoto));
    QApplication::processEvents();
    const int b = int(paths().indexOf(QStringLiteral("/music/b.mp3")));
    ASSERT_GE(b, 0);
    EXPECT_EQ(album->GetBackgroundMusic(b)->nTimeInTrack, photoStart);
    EXPECT_TRUE(album->Get_bDirty());
    EXPECT_EQ(list->topLevelItem(b)->text(0), QStringLiteral("b.mp3"));
}

// In English and German every column header is whole, the times whole, a
// long file name cut in its middle and whole in its tooltip, and so is each
// transition's name in the effect list.
TEST_F(MusicList, ColumnsFitTheirHeadersAndCutNamesShowWholeInTheirTooltips)
{
    // The effect list as the program fills it, from the built-in effects.
    if (GetTransitionList().isEmpty()) {
        LoadBuiltinTransitions();
        SendMessage(options, WM_LANGUAGE_CHANGED);
    }
    const QString longName = QStringLiteral("a long soundtrack for the summer holiday at the sea in 2026.mp3");
    album->AddBackgroundMusic(_AUDIO_SOURCE{dir.filePath(longName), 100000, 0, 60000, 0});
    QTreeWidget* list = options->MusicList();
    auto tipAt = [](QAbstractItemView* view, const QPoint& at) {
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        return tip;
    };
    for (const char* lang : {"lang_deu.ini", "lang_eng.ini"}) {
        SCOPED_TRACE(lang);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        SendMessage(options, WM_LANGUAGE_CHANGED);
        SendMessage(options, WM_TIMELINE_MUSIC_CHANGED);
        QApplication::processEvents();
        QHeaderView* header = list->header();
        const QFontMetrics headerFont(header->font());
        for (int c = 0; c < 3; ++c) {
            const QString title = list->headerItem()->text(c);
            EXPECT_GE(header->sectionSize(c), headerFont.horizontalAdvance(title) + 8) << qPrintable(title);
        }
        EXPECT_EQ(list->headerItem()->text(2),
                  QByteArray(lang) == "lang_deu.ini" ? QStringLiteral("Position im Musikstück") : QStringLiteral("Time in Track"));
        QTreeWidgetItem* row = list->topLevelItem(0);
        ASSERT_NE(row, nullptr);
        const QFontMetrics rowFont(list->font());
        for (int c : {1, 2})
            EXPECT_GE(header->sectionSize(c), rowFont.horizontalAdvance(row->text(c))) << qPrintable(row->text(c));
        // The name is cut, and shown whole where the mouse rests on it.
        EXPECT_LT(header->sectionSize(0), rowFont.horizontalAdvance(longName));
        const QRect nameCell = list->visualRect(list->model()->index(0, 0));
        EXPECT_EQ(tipAt(list, nameCell.center()), longName);

        CTransitionDragList* effects = options->GetTransitionList();
        ASSERT_GT(effects->count(), 10);
        QListWidgetItem* longest = effects->item(0);
        for (int i = 0; i < effects->count(); ++i)
            if (effects->item(i)->text().size() > longest->text().size())
                longest = effects->item(i);
        effects->scrollToItem(longest);
        QApplication::processEvents();
        EXPECT_EQ(tipAt(effects, effects->visualItemRect(longest).center()), longest->text());
    }
}

} // namespace
