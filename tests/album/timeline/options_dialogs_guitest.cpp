// The Photo Options and Transition Options dialogs: loading a picture, the
// duration rules, the sound annotation and storing on OK.

#include "TimelineFixture.h"

#include "album/media/AlbumTools.h"
#include "album/timeline/DurationChoice.h"
#include "album/timeline/PhotoOptionsDlg.h"
#include "album/timeline/TransitionOptionsDlg.h"
#include "album/preview/TransitionPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using timelinetest::TimelineFixture;

namespace {

// A silent mono 8 kHz 16-bit WAV file of seconds.
QString writeWav(const QString& path, int seconds)
{
    const quint32 rate = 8000;
    const quint32 bytes = rate * 2 * quint32(seconds);
    QByteArray data;
    auto u32 = [&data](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&data](quint16 v) { data.append(char(v & 0xFF)); data.append(char(v >> 8)); };
    data.append("RIFF");
    u32(36 + bytes);
    data.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    data.append("data");
    u32(bytes);
    data.append(QByteArray(int(bytes), '\0'));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

class FakeTools : public ISoundTools {
public:
    QString recorded;
    int trims = 0;
    bool Trim(_AUDIO_SOURCE& clip, bool, QWidget*) override
    {
        ++trims;
        clip.nStart = 1000;
        return true;
    }
    QString Record(QWidget*) override { return recorded; }
    QStringList RecordMusic(QWidget*) override { return {recorded}; }
    void ImportAudioCD(QObject*, UINT, QWidget*) override {}
};

} // namespace

TEST_F(TimelineFixture, PhotoOptionsOpensWithTheAlbumsValuesAndOkKeepsFollowingThem)
{
    addPictures(1);
    album->Set_nOneDuration(-1, 3);
    album->Set_nTwoDuration(-1, 6);
    CDVDImage* p = album->GetDVDImage(0);
    ASSERT_EQ(p->Get_nOneDurationOwn(), -1);
    CPhotoOptionsDlg dlg(p);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.Durations()->Buttons()->checkedId(), CDurationChoice::Album);
    EXPECT_EQ(dlg.Durations()->TransitionEdit()->value(), 3);
    EXPECT_EQ(dlg.Durations()->PhotoEdit()->value(), 6);
    EXPECT_FALSE(dlg.Durations()->TransitionEdit()->isEnabled());
    dlg.accept();
    EXPECT_EQ(p->Get_nOneDurationOwn(), -1);
    EXPECT_EQ(p->Get_nTwoDurationOwn(), -1);
}

TEST_F(TimelineFixture, PhotoOptionsCustomDurationsNeverBothZero)
{
    addPictures(1);
    CDVDImage* p = album->GetDVDImage(0);
    CPhotoOptionsDlg dlg(p);
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.Durations()->Buttons()->button(CDurationChoice::Custom)->click();
    EXPECT_TRUE(dlg.Durations()->PhotoEdit()->isEnabled());
    dlg.Durations()->PhotoEdit()->setValue(0);
    dlg.Durations()->TransitionEdit()->setValue(0);
    EXPECT_EQ(dlg.Durations()->PhotoEdit()->value(), 1);
    dlg.accept();
    EXPECT_EQ(p->Get_nOneDurationOwn(), 0);
    EXPECT_EQ(p->Get_nTwoDurationOwn(), 1);
}

TEST_F(TimelineFixture, SameAsSoundAnnotationFillsThePhotoDuration)
{
    addPictures(1);
    CDVDImage* p = album->GetDVDImage(0);
    const QString wav = writeWav(dir.filePath(QStringLiteral("note.wav")), 10);
    struct Case {
        int transition;
        int photo;
    };
    for (const Case c : {Case{2, 8}, Case{12, 1}}) {
        _AUDIO_SOURCE note{wav, 10000, 0, 10000, 0};
        p->SetAnnotation(&note);
        CPhotoOptionsDlg dlg(p);
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.AnnotationLengthLabel()->text(), QStringLiteral("0:00:10"));
        EXPECT_TRUE(dlg.SameAsButton()->isEnabled());
        dlg.Durations()->TransitionEdit()->setValue(c.transition);
        QTest::mouseClick(dlg.SameAsButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.Durations()->Buttons()->checkedId(), CDurationChoice::Custom);
        EXPECT_EQ(dlg.Durations()->PhotoEdit()->value(), c.photo) << c.transition;
        dlg.accept();
        EXPECT_EQ(p->Get_nTwoDurationOwn(), c.photo);
        ASSERT_NE(p->Get_pAnnotation(), nullptr);
    }
    // Unticking the annotation removes it on OK.
    CPhotoOptionsDlg off(p);
    ASSERT_TRUE(off.OnInitDialog());
    off.AnnotationCheck()->click();
    off.accept();
    EXPECT_EQ(p->Get_pAnnotation(), nullptr);
}

TEST_F(TimelineFixture, AnnotationTickedWithoutAFileStoresNone)
{
    addPictures(1);
    CDVDImage* p = album->GetDVDImage(0);
    CPhotoOptionsDlg dlg(p);
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.AnnotationCheck()->click();
    EXPECT_TRUE(dlg.BrowseButton()->isEnabled());
    EXPECT_FALSE(dlg.SameAsButton()->isEnabled());
    dlg.accept();
    EXPECT_EQ(p->Get_pAnnotation(), nullptr);
}

TEST_F(TimelineFixture, RecordAndTrimGoThroughTheSoundTools)
{
    addPictures(1);
    CDVDImage* p = album->GetDVDImage(0);
    {
        CPhotoOptionsDlg without(p);
        ASSERT_TRUE(without.OnInitDialog());
        without.AnnotationCheck()->click();
        EXPECT_FALSE(without.RecordButton()->isEnabled()); // no recorder in this program yet
        EXPECT_FALSE(without.TrimButton()->isEnabled());
    }
    FakeTools tools;
    tools.recorded = writeWav(dir.filePath(QStringLiteral("rec.wav")), 3);
    ISoundTools* before = SetSoundTools(&tools);
    CPhotoOptionsDlg dlg(p);
    ASSERT_TRUE(dlg.OnInitDialog());
    // Trim needs the annotation's file: it is off until there is one.
    EXPECT_FALSE(dlg.TrimButton()->isEnabled());
    QTest::mouseClick(dlg.AnnotationCheck(), Qt::LeftButton);
    EXPECT_FALSE(dlg.TrimButton()->isEnabled());
    QTest::mouseClick(dlg.RecordButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.AnnotationPath(), tools.recorded);
    EXPECT_EQ(dlg.AnnotationLengthLabel()->text(), QStringLiteral("0:00:03"));
    ASSERT_TRUE(dlg.TrimButton()->isEnabled());
    QTest::mouseClick(dlg.TrimButton(), Qt::LeftButton);
    EXPECT_EQ(tools.trims, 1);
    EXPECT_EQ(dlg.AnnotationLengthLabel()->text(), QStringLiteral("0:00:02"));
    // Unticked, the annotation is not stored, so there is nothing to trim.
    QTest::mouseClick(dlg.AnnotationCheck(), Qt::LeftButton);
    EXPECT_FALSE(dlg.TrimButton()->isEnabled());
    QTest::mouseClick(dlg.AnnotationCheck(), Qt::LeftButton);
    EXPECT_TRUE(dlg.TrimButton()->isEnabled());
    dlg.accept();
    ASSERT_NE(p->Get_pAnnotation(), nullptr);
    EXPECT_EQ(p->Get_pAnnotation()->nStart, 1000);
    SetSoundTools(before);
}

TEST_F(TimelineFixture, TransitionOptionsShowsNamesWithoutLibraryAndStoresTheFullName)
{
    addPictures(1);
    CDVDImage* p = album->GetDVDImage(0);
    const QList<TransitionEntry*>& list = GetTransitionList();
    ASSERT_GE(list.size(), 3);
    p->Set_strTransName(list[2]->name);
    CTransitionOptionsDlg dlg(p);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.EffectCombo()->currentIndex(), 2);
    EXPECT_EQ(dlg.EffectCombo()->itemText(2), GetTransitionDisplayName(list[2]->name));
    EXPECT_FALSE(dlg.EffectCombo()->itemText(2).contains(QLatin1Char('[')));
    // Choosing another effect previews it at once.
    dlg.EffectCombo()->setCurrentIndex(1);
    emit dlg.EffectCombo()->activated(1);
    EXPECT_TRUE(dlg.Preview()->IsPlaying());
    dlg.Durations()->Buttons()->button(CDurationChoice::Custom)->click();
    dlg.Durations()->TransitionEdit()->setValue(0);
    dlg.Durations()->PhotoEdit()->setValue(0);
    EXPECT_EQ(dlg.Durations()->PhotoEdit()->value(), 1);
    dlg.accept();
    EXPECT_EQ(p->Get_strTransName(), list[1]->name);
    EXPECT_EQ(p->Get_nTwoDurationOwn(), 1);
}

TEST_F(TimelineFixture, TransitionPreviewRunsSixtyStepsOnceAndRestarts)
{
    COLORREF black = 0;
    CTransitionPreview preview(&black);
    const QList<TransitionEntry*>& list = GetTransitionList();
    ASSERT_GE(list.size(), 2);
    preview.SetTransition(list[1]->factory);
    ASSERT_TRUE(preview.IsPlaying());
    for (int i = 0; i < 30; ++i)
        preview.OnTimerTick();
    EXPECT_EQ(preview.CurrentStep(), 30);
    preview.SetTransition(list[1]->factory);
    EXPECT_EQ(preview.CurrentStep(), 0);
    for (int i = 0; i < 61; ++i)
        preview.OnTimerTick();
    EXPECT_FALSE(preview.IsPlaying());
}
