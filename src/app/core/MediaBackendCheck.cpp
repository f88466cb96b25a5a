#include "app/core/MediaBackendCheck.h"

#include "app/lang/LangText.h"
#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"
#include "platform/video/BackendProbe.h"

namespace {

// "%s. Please make sure GStreamer and its plug-ins ... are installed ..."
constexpr UINT IDS_MEDIA_BACKEND_MISSING = 57562;

bool g_usable = true;
QString g_message;

} // namespace

void ApplyMediaBackendFacts(const video::BackendFacts& facts)
{
    DWORD version = 0;
    char text[10] = {};
    const HRESULT hr = video::ProbeMediaBackendVersion(facts, &version, text, int(sizeof text));
    LogPrintf("Media back end: 0x%08X | %s", version, text);
    QString reason;
    if (hr != S_OK)
        reason = QStringLiteral("Unknown version of the media back end installed");
    else if (version == 0)
        reason = QStringLiteral("No media back end that decodes video is installed");
    else if (version < video::kMinimumBackendVersion)
        reason = QStringLiteral("Qt Multimedia %1 is running").arg(QString::fromLatin1(text));
    g_usable = reason.isEmpty();
    g_message = g_usable ? QString() : LoadLangString(IDS_MEDIA_BACKEND_MISSING).replace(QStringLiteral("%s"), reason);
    if (!g_usable)
        LogPrintf("%s", qUtf8Printable(reason));
}

void RunMediaBackendCheck()
{
    ApplyMediaBackendFacts(video::ProbeBackends());
}

BOOL CheckMediaBackendInstalled()
{
    if (g_usable)
        return TRUE;
    AfxMessageBox(g_message, MB_OK | MB_ICONWARNING);
    return FALSE;
}

QString MediaBackendMessage()
{
    return g_message;
}
