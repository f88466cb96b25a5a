#include "app/settings/ARRegistry.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every test starts from an empty application key.
struct AppSettingsTest : ::testing::Test {
    void SetUp() override
    {
        CARRegistryHolder holder;
        holder.Create(FALSE, FALSE)->DeleteKey(QString(), FALSE);
    }

    static bool keyExists(const QString& key)
    {
        CARRegistryHolder holder;
        return holder.Create(FALSE, TRUE)->VerifyKey(key);
    }

    static void writeInt(const QString& key, const QString& name, int value)
    {
        CARRegistryHolder holder;
        CARRegistry* reg = holder.Create(FALSE, FALSE);
        if (!reg->Open(key)) {
            ASSERT_TRUE(reg->CreateKey(key));
        }
        ASSERT_TRUE(reg->Write(name, value));
    }

    static QString makeFile(const QString& name, qint64 size)
    {
        const QString path = qfutest::freshDir(QStringLiteral("music")) + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(size, 'x'));
        return path;
    }
};

TEST_F(AppSettingsTest, FirstRunGivesDefaultsAndWritesTransitionAndGeneral)
{
    CAppSettings s;
    ASSERT_TRUE(s.LoadAll());
    ASSERT_TRUE(QFileInfo::exists(GetDefaultMusicFile())) << GetDefaultMusicFile().toStdString();
    EXPECT_EQ(s.m_transition.m_arrBackgroundMusic, QStringList{GetDefaultMusicFile()});
    EXPECT_EQ(s.m_general.m_arrMenuBkMusic, QStringList{GetDefaultMusicFile()});
    EXPECT_EQ(s.m_transition.m_bMusicRandOrder, 1);
    EXPECT_EQ(s.m_general.m_nPlaybackMode, 2);
    EXPECT_EQ(s.m_general.m_nTVSafeAreaRatio, 15);
    EXPECT_EQ(s.m_window.m_bMaximized, 1);
    EXPECT_EQ(s.m_window.m_nWidth, 1024);
    EXPECT_EQ(s.m_window.m_nHeight, 768);
    EXPECT_EQ(s.m_subtitleFont.m_font.Get_nFontSize(), CDVDSubtitleFont().Get_nFontSize());
    EXPECT_TRUE(keyExists(QStringLiteral("Transition")));
    EXPECT_TRUE(keyExists(QStringLiteral("General")));
    for (const char* absent : {"Settings", "TextFont", "SubtitleFont", "Recorder", "AVOutputProfile"})
        EXPECT_FALSE(keyExists(QString::fromLatin1(absent))) << absent;
}

TEST_F(AppSettingsTest, WindowPlacementRoundTrips)
{
    CWindowSettings w;
    w.m_bMaximized = 0;
    w.m_nX = 40;
    w.m_nY = 30;
    w.m_nWidth = 1100;
    w.m_nHeight = 700;
    w.m_nExploreBarHeight = 99;
    w.m_nShellTreeWidth = 200;
    w.m_strLastFolder = QStringLiteral("/photos/Été");
    ASSERT_TRUE(w.Save());
    CWindowSettings r;
    ASSERT_TRUE(r.Load());
    EXPECT_EQ(r.m_bMaximized, 0);
    EXPECT_EQ(QRect(r.m_nX, r.m_nY, r.m_nWidth, r.m_nHeight), QRect(40, 30, 1100, 700));
    EXPECT_EQ(r.m_nExploreBarHeight, 148);
    EXPECT_EQ(r.m_nShellTreeWidth, 270);
    EXPECT_EQ(r.m_strLastFolder, QStringLiteral("/photos/Été"));

    // A window left off the screen starts from the defaults but keeps its folder.
    for (int x : {-10, -9}) {
        w.m_nX = x;
        ASSERT_TRUE(w.Save());
        CWindowSettings again;
        again.Load();
        EXPECT_EQ(again.m_nX, x == -10 ? 0 : -9);
        EXPECT_EQ(again.m_nWidth, x == -10 ? 1024 : 1100);
        EXPECT_EQ(again.m_strLastFolder, QStringLiteral("/photos/Été"));
    }
}

TEST_F(AppSettingsTest, ResetAllDeletesExactlyTheSettingsKeys)
{
    const QStringList keys = {"General", "AVOutputProfile", "Settings", "Recent File List",
                              "Recorder", "SubtitleFont", "TextFont", "Transition"};
    for (const QString& k : keys)
        writeInt(k, QStringLiteral("v"), 1);
    writeInt(QStringLiteral("Other"), QStringLiteral("v"), 1);
    CAppSettings s;
    s.m_recorder.m_nDriverMode = 3;
    CAppSettings::ResetAll();
    for (const QString& k : keys)
        EXPECT_FALSE(keyExists(k)) << k.toStdString();
    EXPECT_TRUE(keyExists(QStringLiteral("Other")));
    EXPECT_EQ(s.m_recorder.m_nDriverMode, 3) << "the fields in memory stay";
}

TEST_F(AppSettingsTest, ApplyToProjectSetsTheProjectsChoices)
{
    CAppSettings s;
    s.m_general.m_strTempFolder = qfutest::freshDir(QStringLiteral("work"));
    s.m_general.m_bPAL = 0;
    s.m_general.m_bCropEnable = 1;
    s.m_general.m_nCropRatio = 13;
    s.m_general.m_nCorrection = 2;
    s.m_general.m_bAntiFlick = 1;
    s.m_general.m_nPhotoScaleMode = 1;
    s.m_general.m_bUseDVDMenu = 0;
    s.m_general.m_nPlaybackMode = 3;
    s.m_general.m_bPlaySlideshowAfterPlayingMenu = 0;
    s.m_general.m_arrMenuBkMusic = QStringList{QStringLiteral("/m/a.mp3")};
    s.m_recorder.m_nDriverMode = 2;
    s.m_recorder.m_nCDWritingMode = 1;
    CDVDProject project;
    project.Put_bDirty(TRUE);
    project.SetOutputDiscFormat(2);
    s.ApplyToProject(&project);
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    EXPECT_EQ(project.Get_strTempFilePathBase(), s.m_general.m_strTempFolder);
    EXPECT_EQ(CDVDProject::g_m_strAppTempPathBase, s.m_general.m_strTempFolder);
    EXPECT_EQ(o->bPAL, 0);
    EXPECT_EQ(o->bCropEnable, 1);
    EXPECT_EQ(o->nCropRatio, 13);
    EXPECT_EQ(o->nCorrection, 2);
    EXPECT_EQ(o->bAntiFlicker, 1);
    EXPECT_EQ(o->nPhotoScaleMode, 1);
    EXPECT_EQ(o->bUseDVDMenu, 0);
    EXPECT_EQ(o->nPlaybackMode, 3);
    EXPECT_EQ(o->bPlaySlideshowAfterPlayingMenu, 0);
    EXPECT_EQ(o->nDriverMode, 2);
    EXPECT_EQ(o->nCdWritingMode, 1);
    EXPECT_EQ(project.GetDiscMenuBackgroundMusic(), QStringList{QStringLiteral("/m/a.mp3")});
    EXPECT_FALSE(project.Get_bDirty());
    EXPECT_TRUE(project.Get_bMenuEncodeDirty());
    EXPECT_EQ(project.GetOutputDiscFormat(), 0);
}

TEST_F(AppSettingsTest, MusicListsKeepFilesLargerThanTheLimit)
{
    const struct { const char* name; qint64 size; bool kept; } cases[] = {
        {"a.wav", 100 * 1024, false}, {"b.mp3", 100 * 1024, true}, {"c.mp3", 30720, false},
        {"d.mp3", 30721, true},       {"e.WAV", 307201, true},     {"f.wav", 307200, false},
    };
    QStringList files, expected;
    for (const auto& c : cases) {
        files << makeFile(QString::fromLatin1(c.name), c.size);
        if (c.kept)
            expected << files.last();
    }
    files << QStringLiteral("/no/such/file.mp3");
    CTransitionSettings t;
    t.m_arrBackgroundMusic = files;
    t.Save();
    CTransitionSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_arrBackgroundMusic, expected);
}

TEST_F(AppSettingsTest, SubtitleFontSizeOutsideItsRangeKeepsTheDefault)
{
    const int def = CDVDSubtitleFont().Get_nFontSize();
    const struct { int stored; int loaded; } cases[] = {{15, def}, {65, def}, {16, 16}, {64, 64}, {40, 40}};
    for (const auto& c : cases) {
        writeInt(QStringLiteral("SubtitleFont"), QStringLiteral("FontSize"), c.stored);
        CSubtitleFontSettings s;
        s.Load();
        EXPECT_EQ(s.m_font.Get_nFontSize(), c.loaded) << c.stored;
    }
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    ASSERT_TRUE(reg->Open(QStringLiteral("SubtitleFont")));
    reg->DeleteValue(QStringLiteral("FontSize"));
    CSubtitleFontSettings s;
    s.Load();
    EXPECT_EQ(s.m_font.Get_nFontSize(), 32);
}

} // namespace
