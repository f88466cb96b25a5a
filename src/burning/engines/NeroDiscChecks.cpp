// The disc checks before a NeroAPI burn: the image recorder asks for the
// image file; a real drive must be ready and hold a disc the output can use.

#include "burning/engines/NeroConnection.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/NeroApi.h"
#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <QThread>

#include <cstring>

namespace {

// NeroGetCDInfo's media types the checks tell apart.
constexpr DWORD kDvdMinusR = 0x804, kDvdMinusRw = 0x1004, kDvdPlusR = 0x2008, kDvdPlusRw = 0x4008;
constexpr DWORD kCdR = 0x101, kCdRw = 0x81;

int neroBox(UINT stringId, UINT type) { return NeroMessageBox(LoadLangString(stringId), GetProductTitle(), type); }

bool isImageRecorder(const NERO_SCSI_DEVICE_INFO& device)
{
    return std::strncmp(device.nsdiHostAdapterName, "Virtual", 7) == 0;
}

BOOL chooseImageFile(const QString& defaultName, const QString& filters)
{
    qfu::FileDialogRequest request;
    request.fileName = defaultName;
    request.filters = qfu::ParseFileFilters(filters);
    request.confirmOverwrite = true;
    const CNeroBurnPage* page = NeroConnectedPage();
    const qfu::FileDialogAnswer answer = qfu::Prompts().SaveFile(page ? page->window : nullptr, request);
    if (!answer.accepted || answer.files.isEmpty())
        return 0;
    const QString path = answer.files.first();
    if (path.toLocal8Bit().size() >= kNeroPathChars) {
        // NeroAPI takes the name in a buffer of kNeroPathChars.
        LogPrintf("Nero image file name too long: %s", qUtf8Printable(path));
        return 0;
    }
    NeroSetImageFilePath(path);
    return 1;
}

// Waits until the drive is ready; false when the user cancelled.
bool waitReady(void* handle)
{
    for (;;) {
        const int state = NeroIsDeviceReady(handle);
        if (state == 0)
            return true;
        const UINT text = state >= 5 && state <= 7 ? 115 : 57505;
        if (neroBox(text, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return false;
    }
}

// The disc's description. A drive that gives none for 5 s counts as holding
// no usable disc, so the user is asked (Retry asks again) instead of the
// check spinning for ever.
DWORD queryDisc(void* handle, bool* writable)
{
    NERO_CD_INFO* info = nullptr;
    for (int attempt = 0; !(info = NeroGetCDInfo(handle, 0)); ++attempt) {
        if (attempt == 50) {
            *writable = false;
            return 0;
        }
        QThread::msleep(100);
    }
    const DWORD media = info->ncdiMediaType;
    *writable = info->ncdiIsWriteable != 0;
    NeroFreeMem(info);
    return media;
}

struct OpenDevice {
    explicit OpenDevice(const NERO_SCSI_DEVICE_INFO& d) : handle(NeroOpenDevice(&d)) {}
    ~OpenDevice()
    {
        if (handle)
            NeroCloseDevice(handle);
    }
    void* handle;
};

// The media a disc check accepts and the questions it asks.
struct DiscKinds {
    DWORD rewritable[2];  // asks overwriteText (Yes: go on, No: eject)
    DWORD writeOnce[2];   // blank goes on; used: eject, notEmptyText (Retry)
    UINT overwriteText;
    UINT notEmptyText;
    UINT wrongDiscText;   // any other medium (Retry; Cancel ejects)
    DWORD unsimulated[2]; // media a test write is impossible on (0: none)
};

constexpr DiscKinds kDvdKinds{{kDvdMinusRw, kDvdPlusRw}, {kDvdMinusR, kDvdPlusR}, 131, 130, 117,
                              {kDvdPlusR, kDvdPlusRw}};
constexpr DiscKinds kCdKinds{{kCdRw, kCdRw}, {kCdR, kCdR}, 57415, 57414, 57423, {0, 0}};

bool isOneOf(DWORD media, const DWORD (&kinds)[2])
{
    return media != 0 && (media == kinds[0] || media == kinds[1]);
}

BOOL checkDisc(const NERO_SCSI_DEVICE_INFO& device, const DiscKinds& kinds, _PROJECT_OPTIONS_DATA* options)
{
    OpenDevice open(device);
    void* handle = open.handle;
    if (!handle) {
        // A drive that cannot be opened holds no disc the burn can use; the
        // library is never handed a null handle.
        LogPrintf("Nero: the drive cannot be opened.");
        neroBox(115, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!waitReady(handle))
        return 0;
    for (;;) {
        bool writable = false;
        const DWORD media = queryDisc(handle, &writable);
        if (options && (options->nSimulateWriting == 0 || options->nSimulateWriting == 2) &&
            isOneOf(media, kinds.unsimulated)) {
            if (neroBox(129, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
            options->nSimulateWriting = 1;
        }
        if (isOneOf(media, kinds.rewritable)) {
            if (neroBox(kinds.overwriteText, MB_YESNO | MB_ICONQUESTION) == IDYES)
                return 1;
            NeroEjectLoadCD(handle, 1);
            return 0;
        }
        if (isOneOf(media, kinds.writeOnce)) {
            if (writable)
                return 1;
            NeroEjectLoadCD(handle, 1);
            if (neroBox(kinds.notEmptyText, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
                return 0;
            continue;
        }
        if (neroBox(kinds.wrongDiscText, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY) {
            NeroEjectLoadCD(handle, 1);
            return 0;
        }
    }
}

} // namespace

BOOL NeroSelectImageFileOrCheckDisc(const NERO_SCSI_DEVICE_INFO& device, _PROJECT_OPTIONS_DATA* options)
{
    if (isImageRecorder(device))
        return chooseImageFile(QStringLiteral("MyPhotoAlbum.iso"),
                               QStringLiteral("Image Files (*.iso)|*.iso|Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||"));
    return checkDisc(device, kDvdKinds, options);
}

BOOL NeroSelectNrgFileOrCheckDisc(const NERO_SCSI_DEVICE_INFO& device)
{
    if (isImageRecorder(device))
        return chooseImageFile(QStringLiteral("MyPhotoAlbum.nrg"),
                               QStringLiteral("Image Files (*.nrg)|*.nrg|All Files (*.*)|*.*||"));
    return checkDisc(device, kCdKinds, nullptr);
}
