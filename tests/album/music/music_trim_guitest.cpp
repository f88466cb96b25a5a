// The music trim dialog as a user drives it, with a fake player: the trim
// bar's buttons clicked, the slide bar clicked, the clock read, OK and Cancel.

#include "FakeClipPlayer.h"

#include "album/music/MusicTrimDlg.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/LanguageSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/SlideBar.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/core/Paths.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TrimDialog : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    ScopedFakeClipPlayer player;
    _AUDIO_SOURCE clip{QStringLiteral("/music/song.wav"), 100000, 20000, 80000, 5000};
    std::unique_ptr<CMusicTrimDlg> dlg;

    void SetUp() override { LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE); }

    void open(BOOL playAtOnce = FALSE)
    {
        dlg = std::make_unique<CMusicTrimDlg>(&clip, playAtOnce);
        dlg->OnInitDialog();
        dlg->show();
        QApplication::processEvents();
    }
    void click(int button)
    {
        CCoolButtonBar* bar = GetUiResources()->m_barAudioTrim;
        ASSERT_EQ(bar->GetWnd(), dlg->BarHost());
        QTest::mouseClick(dlg->BarHost(), Qt::LeftButton, {}, bar->GetButtonRect(button).center());
        QApplication::processEvents();
    }
    void moveBarTo(int percent)
    {
        // A click where the bar's per cent begins.
        CSlideBar* s = dlg->SlideBar();
        const int x = (percent * s->width() + 99) / 100;
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(x, s->height() / 2));
        QApplication::processEvents(); // the click is posted to the dialog
        ASSERT_EQ(s->GetPos(), percent);
    }
    QPushButton* button(QDialogButtonBox::StandardButton which)
    {
        return dlg->findChild<QDialogButtonBox*>()->button(which);
    }
};

TEST_F(TrimDialog, HomeAndEndGoToTheTrimmedRangeAndThenToTheFilesEnds)
{
    open();
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 20); // opens at the trim start
    moveBarTo(50);
    EXPECT_EQ(player.state.lastSeek, 50000);
    click(CMusicTrimDlg::HomeButton);
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 20);
    EXPECT_EQ(player.state.lastSeek, 20000);
    click(CMusicTrimDlg::HomeButton);
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 0);
    EXPECT_EQ(player.state.lastSeek, 0);
    click(CMusicTrimDlg::EndButton);
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 80);
    click(CMusicTrimDlg::EndButton);
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 100);
    EXPECT_EQ(player.state.lastSeek, 100000);
}

TEST_F(TrimDialog, TheClockFollowsPlaybackWhichEndsAtTheTrimEnd)
{
    open();
    click(CMusicTrimDlg::PlayButton);
    EXPECT_EQ(dlg->State(), CMusicTrimDlg::Running);
    EXPECT_TRUE(player.state.playing);
    player.state.position = 65500;
    dlg->OnTick();
    EXPECT_EQ(dlg->ClockText(), QStringLiteral("01:05.50"));
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 65);

    click(CMusicTrimDlg::PauseButton);
    EXPECT_EQ(dlg->State(), CMusicTrimDlg::Paused);
    EXPECT_FALSE(player.state.playing);
    EXPECT_FALSE(GetUiResources()->m_barAudioTrim->IsButtonEnabled(CMusicTrimDlg::PauseButton));
    click(CMusicTrimDlg::PlayButton); // goes on from where it paused
    EXPECT_EQ(dlg->State(), CMusicTrimDlg::Running);

    // Reaching the trim end stops and goes back to the trim start.
    player.state.position = 80000;
    dlg->OnTick(); // what the dialog's position timer runs; a wait for it races on a busy machine
    EXPECT_EQ(dlg->State(), CMusicTrimDlg::Stopped);
    EXPECT_FALSE(player.state.playing);
    EXPECT_EQ(player.state.position, 20000);
    EXPECT_EQ(dlg->ClockText(), QStringLiteral("00:20.00"));
}

TEST_F(TrimDialog, CancelLeavesTheClipAndOkWritesTheNewRange)
{
    open();
    moveBarTo(30);
    click(CMusicTrimDlg::SetStartButton);
    moveBarTo(60);
    click(CMusicTrimDlg::SetEndButton);
    EXPECT_EQ(dlg->TrimStart(), 30000);
    EXPECT_EQ(dlg->TrimEnd(), 60000);
    EXPECT_EQ(dlg->SlideBar()->GetPos(), 30); // back at the start
    QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(clip, (_AUDIO_SOURCE{QStringLiteral("/music/song.wav"), 100000, 20000, 80000, 5000}));

    open();
    moveBarTo(30);
    click(CMusicTrimDlg::SetStartButton);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(clip, (_AUDIO_SOURCE{QStringLiteral("/music/song.wav"), 100000, 30000, 80000, 5000}));
}

TEST_F(TrimDialog, AnEndBeforeTheStartIsRefusedWithAMessage)
{
    open();
    moveBarTo(90);
    click(CMusicTrimDlg::SetStartButton);
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, LoadLangString(IDS_TRIM_END_BEFORE_START));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(clip.nStart, 20000);
    // Corrected, it is taken.
    moveBarTo(10);
    click(CMusicTrimDlg::SetStartButton);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(clip.nStart, 10000);
}

TEST_F(TrimDialog, AFileOfNoLengthCannotBePositionedAndKeepsItsValues)
{
    clip = _AUDIO_SOURCE{QStringLiteral("/music/empty.wav"), 0, 0, 0, 0};
    open();
    EXPECT_FALSE(dlg->SlideBar()->isEnabled());
    click(CMusicTrimDlg::SetEndButton);
    click(CMusicTrimDlg::HomeButton);
    click(CMusicTrimDlg::EndButton);
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(clip, (_AUDIO_SOURCE{QStringLiteral("/music/empty.wav"), 0, 0, 0, 0}));
}

TEST_F(TrimDialog, AnUnplayableFileOpensWithoutPlaybackAndPlayAtOnceStartsAtOnce)
{
    player.state.refuseOpen = true;
    open(TRUE);
    EXPECT_FALSE(dlg->IsPlayable());
    EXPECT_FALSE(GetUiResources()->m_barAudioTrim->IsButtonEnabled(CMusicTrimDlg::PlayButton));
    EXPECT_EQ(player.state.plays, 0);
    dlg.reset();

    player.state.refuseOpen = false;
    open(TRUE);
    QApplication::processEvents();
    EXPECT_EQ(player.state.plays, 1);
    EXPECT_EQ(dlg->State(), CMusicTrimDlg::Running);
    EXPECT_EQ(player.state.lastSeek, 20000);
}

TEST_F(TrimDialog, TheSlideBarShowsTheSkinsPicturesAndTheTrimmedRange)
{
    open();
    CSlideBar* bar = dlg->SlideBar();
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    ASSERT_FALSE(misc.m_bitmap2.isNull());
    const int y = bar->height() / 2;
    const auto colourAt = [&](int percent) {
        return QColor(bar->grab().toImage().pixel(bar->width() * percent / 100, y));
    };
    // The range picture's middle row lies over 20 % to 80 %, the track's
    // elsewhere; the thumb stands at the trim start.
    const QColor range(misc.m_bitmap2.pixel(0, misc.m_bitmap2.height() / 2));
    const QColor track(misc.m_bitmap1.pixel(0, misc.m_bitmap1.height() / 2));
    ASSERT_NE(range, track);
    EXPECT_EQ(colourAt(50), range);
    EXPECT_EQ(colourAt(10), track);
    EXPECT_EQ(colourAt(90), track);

    moveBarTo(60);
    EXPECT_EQ(player.state.lastSeek, 60000);
    EXPECT_EQ(dlg->ClockText(), QStringLiteral("01:00.00"));
    click(CMusicTrimDlg::SetEndButton);
    EXPECT_EQ(colourAt(50), range);
    EXPECT_EQ(colourAt(70), track);
}

// Once the music plays, the title names it in the user's language.
TEST_F(TrimDialog, TheTitleNamesTheMusicInTheUsersLanguage)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    for (const char* lang : {"lang_deu.ini", "lang_eng.ini"}) {
        SCOPED_TRACE(lang);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        open();
        EXPECT_EQ(dlg->windowTitle(), QByteArray(lang) == "lang_deu.ini" ? QStringLiteral("Musik kürzen - /music/song.wav")
                                                                           : QStringLiteral("Trim Audio - /music/song.wav"));
        dlg.reset();
    }
    GetLanguageSettings().SetLangIniFile(previous);
}

} // namespace
