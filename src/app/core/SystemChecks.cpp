#include "app/core/SystemChecks.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "platform/log/Log.h"
#include "platform/media/CodecProbe.h"
#include "platform/process/ToolRunner.h"
#include "platform/ui/PromptService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

namespace {

// The results of the two checks. Written once on the UI thread after
// start-up, read on the UI thread.
struct CheckState {
    BOOL usable = TRUE;
    QString message; // shown by CheckDirectXInstalled when not usable
    PlatformRequirements requirements;
};

CheckState& state()
{
    static CheckState s;
    return s;
}

} // namespace

QStringList RequiredMediaDecoders()
{
    // Video clips people bring (camcorders, phones, DVD rips), the DVD
    // streams the previews read back, and the sound of clips.
    return {QStringLiteral("mpeg2video"), QStringLiteral("h264"), QStringLiteral("mpeg4"), QStringLiteral("mjpeg"),
            QStringLiteral("mp3"),        QStringLiteral("ac3"),  QStringLiteral("pcm_s16le")};
}

QStringList RequiredMediaPrograms()
{
    return {QStringLiteral("ffmpeg")};
}

QStringList RequiredAudioDecoders()
{
    // The music formats the program accepts: MP3, WMA and WAV.
    return {QStringLiteral("mp3"), QStringLiteral("wmav2"), QStringLiteral("pcm_s16le")};
}

DisplayMediaProbe ProbeDisplayAndMedia()
{
    DisplayMediaProbe p;
    p.hasDisplay = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
        && QGuiApplication::primaryScreen() != nullptr;
    p.libraryVersion = qfu::media::CodecLibraryVersion();
    p.libraryVersionText = qfu::media::CodecLibraryVersionText();
    p.missingDecoders = qfu::media::MissingDecoders(RequiredMediaDecoders());
    for (const QString& program : RequiredMediaPrograms())
        if (qfu::FindProgram(program).isEmpty())
            p.missingPrograms << program;
    return p;
}

DisplayMediaVerdict JudgeDisplayAndMedia(const DisplayMediaProbe& probe)
{
    DisplayMediaVerdict v;
    if (!probe.hasDisplay) {
        v.usable = false;
        v.description = LoadLangString(IDS_NO_DISPLAY);
        return v;
    }
    // Names of libraries, codecs and programs read the same in every language.
    QStringList missing;
    if (probe.libraryVersion < kMinCodecLibraryVersion)
        missing << QStringLiteral("libavcodec >= 58 (%1)").arg(probe.libraryVersionText);
    missing << probe.missingDecoders << probe.missingPrograms;
    if (!missing.isEmpty()) {
        v.usable = false;
        v.description = FormatText(LoadLangString(IDS_MEDIA_COMPONENTS_MISSING), qUtf8Printable(missing.join(QStringLiteral(", "))));
        return v;
    }
    v.description = FormatText(LoadLangString(IDS_MEDIA_LIBRARIES_RUNNING), qUtf8Printable(probe.libraryVersionText));
    return v;
}

void RunDisplayAndMediaCheck(const DisplayMediaProbe& probe)
{
    const DisplayMediaVerdict v = JudgeDisplayAndMedia(probe);
    LogPrintf("Display and media: 0x%08X | %s", probe.libraryVersion, qUtf8Printable(v.description));
    CheckState& s = state();
    s.usable = v.usable ? TRUE : FALSE;
    s.message = v.usable ? QString() : FormatText(LoadLangString(IDS_MEDIA_MISSING_MESSAGE), qUtf8Printable(v.description));
}

BOOL CheckDirectXInstalled()
{
    const CheckState& s = state();
    if (s.usable)
        return TRUE;
    AfxMessageBox(s.message);
    return FALSE;
}

PlatformRequirements ProbePlatformRequirements()
{
    PlatformRequirements r;
    r.systemName = QSysInfo::prettyProductName();
    r.missingAudioDecoders = qfu::media::MissingDecoders(RequiredAudioDecoders());
    return r;
}

void RunPlatformRequirementsCheck(const PlatformRequirements& requirements)
{
    LogPrintf("System: %s | kernel %s | music decoders missing: %s", qUtf8Printable(requirements.systemName),
              qUtf8Printable(QSysInfo::kernelVersion()),
              requirements.missingAudioDecoders.isEmpty() ? "none"
                                                           : qUtf8Printable(requirements.missingAudioDecoders.join(',')));
    state().requirements = requirements;
}

BOOL WarnMissingServicePack()
{
    const PlatformRequirements& r = state().requirements;
    if (r.missingAudioDecoders.isEmpty())
        return FALSE;
    AfxMessageBox(FormatText(LoadLangString(IDS_MUSIC_DECODERS_MISSING), qUtf8Printable(r.systemName),
                             qUtf8Printable(r.missingAudioDecoders.join(QStringLiteral(", ")))));
    return TRUE;
}

void ResetSystemChecks()
{
    state() = CheckState();
}
