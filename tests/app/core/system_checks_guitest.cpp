// The post-start checks of the display and media back ends and of what the
// music formats need, and the helpers that report them when a preview, a run
// or a music file needs what is missing.

#include "app/core/SystemChecks.h"
#include "app/lang/LangText.h"
#include "app/settings/LanguageSettings.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

struct ChecksFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString previousLang = GetLanguageSettings().GetLangIniFile();

    void SetUp() override { ResetSystemChecks(); }
    void TearDown() override
    {
        ResetSystemChecks();
        GetLanguageSettings().SetLangIniFile(previousLang);
    }

    static DisplayMediaProbe good()
    {
        DisplayMediaProbe p;
        p.libraryVersion = (59u << 16) | (37u << 8) | 100u;
        p.libraryVersionText = QStringLiteral("59.37.100");
        return p;
    }
};

TEST_F(ChecksFixture, JudgesWhatTheProbeFound)
{
    DisplayMediaProbe noDisplay = good();
    noDisplay.hasDisplay = false;
    DisplayMediaProbe missing = good();
    missing.missingDecoders = QStringList{"h264", "mp3"};
    missing.missingPrograms = QStringList{"ffmpeg"};
    DisplayMediaProbe old = good();
    old.libraryVersion = (57u << 16) | (107u << 8) | 100u;
    old.libraryVersionText = QStringLiteral("57.107.100");

    const struct {
        DisplayMediaProbe probe;
        bool usable;
        const char* description;
    } cases[] = {
        {good(), true, "Media libraries 59.37.100 are running"},
        {noDisplay, false, "No display is available"},
        {missing, false, "These media components are missing: h264, mp3, ffmpeg"},
        {old, false, "These media components are missing: libavcodec >= 58 (57.107.100)"},
    };
    for (const auto& c : cases) {
        const DisplayMediaVerdict v = JudgeDisplayAndMedia(c.probe);
        EXPECT_EQ(v.usable, c.usable) << c.description;
        EXPECT_EQ(v.description, QString::fromUtf8(c.description));
    }
}

TEST_F(ChecksFixture, CheckDirectXInstalledShowsTheStoredMessageOnlyWhenUnusable)
{
    // Before the check has run everything counts as usable.
    EXPECT_TRUE(CheckDirectXInstalled());
    RunDisplayAndMediaCheck(good());
    EXPECT_TRUE(CheckDirectXInstalled());
    EXPECT_TRUE(prompts.calls().isEmpty());

    DisplayMediaProbe missing = good();
    missing.missingPrograms = QStringList{"ffmpeg"};
    RunDisplayAndMediaCheck(missing);
    // Nothing is shown at start-up: only when something needs it.
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_FALSE(CheckDirectXInstalled());
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text,
              "These media components are missing: ffmpeg. Please make sure the media components (ffmpeg and its "
              "libraries) are properly installed on your computer.");
    EXPECT_FALSE(CheckDirectXInstalled());
    EXPECT_EQ(prompts.calls().size(), 2) << "every refusal says why";

    // The message is made in the language of the moment of the check.
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    RunDisplayAndMediaCheck(missing);
    EXPECT_FALSE(CheckDirectXInstalled());
    EXPECT_EQ(prompts.calls().last().text,
              "Diese Medienkomponenten fehlen: ffmpeg. Bitte stellen Sie sicher, dass die Medienkomponenten (ffmpeg "
              "und seine Bibliotheken) richtig installiert sind.");
}

TEST_F(ChecksFixture, ThisComputerHasWhatTheProgramNeeds)
{
    // The build machines have the runtime packages the program depends on.
    const DisplayMediaProbe p = ProbeDisplayAndMedia();
    EXPECT_TRUE(p.hasDisplay);
    EXPECT_GE(p.libraryVersion, kMinCodecLibraryVersion);
    EXPECT_TRUE(p.missingDecoders.isEmpty()) << p.missingDecoders.join(',').toStdString();
    EXPECT_TRUE(p.missingPrograms.isEmpty()) << p.missingPrograms.join(',').toStdString();
    EXPECT_TRUE(JudgeDisplayAndMedia(p).usable);
    const PlatformRequirements r = ProbePlatformRequirements();
    EXPECT_FALSE(r.systemName.isEmpty());
    EXPECT_TRUE(r.missingAudioDecoders.isEmpty());
}

TEST_F(ChecksFixture, WarnMissingServicePackNamesWhatTheMusicFormatsLack)
{
    WarnMissingServicePack();
    EXPECT_TRUE(prompts.calls().isEmpty()) << "nothing before the check";
    RunPlatformRequirementsCheck(PlatformRequirements{QStringLiteral("Debian GNU/Linux 12 (bookworm)"), {}});
    WarnMissingServicePack();
    EXPECT_TRUE(prompts.calls().isEmpty()) << "nothing missing, nothing said";

    RunPlatformRequirementsCheck(PlatformRequirements{QStringLiteral("Debian GNU/Linux 12 (bookworm)"), {"wmav2"}});
    WarnMissingServicePack();
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text,
              "You are running Debian GNU/Linux 12 (bookworm). The media libraries cannot decode wmav2. ffmpeg's "
              "libraries with these decoders need to be installed to render this media file correctly!");
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    WarnMissingServicePack();
    EXPECT_TRUE(prompts.calls().last().text.startsWith("Sie verwenden Debian GNU/Linux 12 (bookworm). Die "
                                                       "Medienbibliotheken können wmav2 nicht dekodieren."));
}

} // namespace
