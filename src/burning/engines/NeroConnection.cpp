#include "burning/engines/NeroConnection.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "platform/burn/NeroApi.h"
#include "platform/log/Log.h"
#include "platform/ui/GuiCall.h"
#include "platform/ui/PromptService.h"

#include <QCoreApplication>
#include <QThread>

#include <cstring>

int NeroUsed = 0;

namespace {

int g_connected = 0;
int g_disconnected = 0;
CNeroBurnPage* g_page = nullptr;
QString g_imagePath;

// NeroAPI keeps pointers to these for the whole connection.
char g_filesPath[128] = "NeroFiles";
char g_vendor[128] = "nero";
char g_software[128] = "Nero - Burning Rom";
char g_languageFile[] = "Nero.txt";
NERO_SETTINGS g_settings;

CNeroBurnPage* pageOf(void* userData)
{
    return static_cast<CNeroBurnPage*>(userData);
}

void showInDialog(CNeroBurnPage* page, const QString& text)
{
    if (page && page->dialog)
        page->dialog->SetProgressText(text);
}

int waitForDisc(CNeroBurnPage* page, int reason)
{
    switch (reason) {
    case kNeroWaitEmptyDisc: {
        const QString text
            = LookupDictionary(QStringLiteral("Please insert an Empty CD/DVD to retry. Click No to cancel"));
        const int answer = NeroMessageBox(text, LookupDictionary(QStringLiteral("Require Disc")),
                                          MB_RETRYCANCEL | MB_ICONERROR);
        return answer == IDRETRY ? 1 : 0;
    }
    case kNeroWaitNoSpace:
    case kNeroWaitNoSpaceRewritable:
        NeroMessageBox(LookupDictionary(QStringLiteral("No enough space to write the disc, please reduce some photos , "
                                                       "albums or extra files and try again.")),
                       LookupDictionary(QStringLiteral("Require Disc")), MB_OK | MB_ICONERROR);
        return 0;
    default:
        if (char* text = NeroGetLocalizedWaitCDTexts(reason)) {
            showInDialog(page, QString::fromLocal8Bit(text));
            NeroFreeMem(text);
        }
        return 0;
    }
}

} // namespace

int NeroMessageBox(const QString& text, const QString& caption, UINT type)
{
    QWidget* owner = g_page ? g_page->window : nullptr;
    return AskOnGuiThread([&] { return qfu::Prompts().MessageBox(owner, text, caption, type); }, nullptr,
                          qfu::SafeMessageBoxAnswer(type));
}

BOOL NeroConnect(CNeroBurnPage* page)
{
    g_connected = 0;
    if (!LoadNeroApi()) {
        LogPrintf("Cannot connect to NeroAPI");
        return FALSE;
    }
    WORD major = 0, minor = 0, release = 0, build = 0;
    if (!NeroGetAPIVersionEx(&major, &minor, &release, &build, nullptr)) {
        LogPrintf("Could not get NeroAPI version number");
        return FALSE;
    }
    LogPrintf("Nero API version %d.%d.%d.%d\n\n", major, minor, release, build);
    if (major < 6) {
        LogPrintf("Nero 6 or above is required");
        return FALSE;
    }
    std::memset(&g_settings, 0, sizeof g_settings);
    g_settings.nstNeroFilesPath = g_filesPath;
    g_settings.nstVendor = g_vendor;
    g_settings.nstSoftware = g_software;
    g_settings.nstLanguageFile = g_languageFile;
    g_settings.nstIdleCallback = NeroIdleProc;
    g_settings.nstIdleUserData = page;
    g_settings.nstUserDialogCallback = NeroUserDialogProc;
    g_settings.nstUserDialogUserData = page;
    const int result = NeroInit(&g_settings, nullptr);
    if (result == 0) {
        LogPrintf("Initialization of the NeroAPI successful.");
        g_connected = 1;
        g_page = page;
    } else if (result == 1) {
        LogPrintf("The arguments are not valid.");
    } else {
        LogPrintf("An error occured. The type of error cannot be determined.");
    }
    g_disconnected = 0;
    return g_connected;
}

void NeroDisconnect()
{
    if (!g_connected || g_disconnected)
        return;
    NeroClearErrors();
    NeroDone();
    UnloadNeroApi();
    g_disconnected = 1;
    g_connected = 0;
    g_page = nullptr;
}

bool NeroIsConnected()
{
    return g_connected && !g_disconnected;
}

CNeroBurnPage* NeroConnectedPage()
{
    return g_page;
}

QString NeroImageFilePath()
{
    return g_imagePath;
}

void NeroSetImageFilePath(const QString& path)
{
    g_imagePath = path;
}

BOOL NeroIdleProc(void* userData)
{
    CNeroBurnPage* page = pageOf(userData);
    if (!page)
        return 0;
    // A burn on the UI thread keeps the window alive; a run's worker has no
    // window events to pump.
    if (!page->cancel && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
    return page->cancel.load();
}

int NeroUserDialogProc(void* userData, int type, void* data)
{
    CNeroBurnPage* page = pageOf(userData);
    switch (type) {
    case 6:
        return 3;
    case kNeroDialogTooMuchData: {
        const auto* counts = static_cast<const DWORD*>(data);
        const QString text = FormatText(LoadLangString(57507), long(counts ? counts[0] : 0),
                                        long(counts ? counts[1] : 0));
        NeroMessageBox(text, LookupDictionary(QStringLiteral("Error")), MB_OK | MB_ICONERROR);
        return 0;
    }
    case kNeroDialogWaitForDisc:
        return waitForDisc(page, int(reinterpret_cast<std::intptr_t>(data)));
    case kNeroDialogImageFileName: {
        const QByteArray path = g_imagePath.toLocal8Bit();
        if (data) {
            // The chosen path fits: the disc check refuses longer ones.
            const int n = std::min<int>(path.size(), kNeroPathChars - 1);
            std::memcpy(data, path.constData(), std::size_t(n));
            static_cast<char*>(data)[n] = 0;
        }
        return 1;
    }
    case kNeroDialogEraseDisc: {
        const int seconds = NeroGetCDRWErasingTime(data, 1);
        showInDialog(page,
                     LookupDictionary(QStringLiteral("Erasing DVD/CD-RW. This will take %1 seconds.")).arg(seconds));
        if (NeroEraseDisc(data, 1, 0, nullptr) != 0)
            NeroMessageBox(LookupDictionary(QStringLiteral("Error erasing the DVD/CD-RW")), GetProductTitle(),
                           MB_OK | MB_ICONERROR);
        showInDialog(page, LookupDictionary(QStringLiteral("Erasing DVD/CD-RW finished successfully")));
        return 5;
    }
    case 2:
    case 7:
    case 12:
    case 28:
        return 5;
    default:
        return 0;
    }
}
