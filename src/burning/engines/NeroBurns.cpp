// The two NeroAPI burns: a DVD from the DVD-Video folder (with the extra
// files) through a file-system container, and a Video CD from its cue image.

#include "burning/engines/NeroConnection.h"
#include "burning/engines/SourceBackup.h"

#include "app/lang/LangText.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/NeroApi.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// KB/s by the project's speed index (mod 5); 0xFFFF: the drive's fastest.
constexpr DWORD kSpeedsA[5] = {3324, 3324, 5540, 11080, 0xFFFF}; // DVD+R, DVD+RW
constexpr DWORD kSpeedsB[5] = {1385, 2770, 5540, 11080, 0xFFFF}; // DVD-R, DVD-RW
constexpr DWORD kDefaultSpeed = 1385;

// NeroBurn's flags for a test write and a real one.
constexpr DWORD kNeroSimulate = 0x2, kNeroWrite = 0x4;

// The burn flags for the user's write mode (0 simulate only, 1 write only,
// 2 simulate, then write): a test write is never a real one.
DWORD withWriteMode(DWORD flags, int writeMode)
{
    flags &= ~(kNeroSimulate | kNeroWrite);
    if (writeMode == 0 || writeMode == 2)
        flags |= kNeroSimulate;
    if (writeMode != 0)
        flags |= kNeroWrite;
    return flags;
}

NERO_PROGRESS g_progress;

INeroProgressDialog* dialogOf(void* userData)
{
    return static_cast<INeroProgressDialog*>(userData);
}

BOOL onProgress(void* userData, DWORD percent)
{
    if (INeroProgressDialog* dlg = dialogOf(userData))
        dlg->ShowWritingProgress(int(percent));
    return 1;
}

BOOL onAborted(void* userData)
{
    const CNeroBurnPage* page = NeroConnectedPage();
    const INeroProgressDialog* dlg = dialogOf(userData);
    return (page && page->cancel.load()) || (dlg && dlg->Cancelled()) ? 1 : 0;
}

void onLogLine(void*, int, const char* text)
{
    // NeroAPI's text is data, never a format.
    if (text)
        LogPrintf("%s", text);
}

void onPhase(void* userData, const char* text)
{
    if (INeroProgressDialog* dlg = dialogOf(userData))
        dlg->SetProgressText(QString::fromLocal8Bit(text ? text : ""));
}

void fillProgress(INeroProgressDialog* dlg)
{
    std::memset(&g_progress, 0, sizeof g_progress);
    g_progress.npProgressCallback = onProgress;
    g_progress.npAbortedCallback = onAborted;
    g_progress.npAddLogLineCallback = onLogLine;
    g_progress.npSetPhaseCallback = onPhase;
    g_progress.npUserData = dlg;
}

const char* resultText(int result)
{
    switch (result) {
    case NEROAPI_BURN_OK: return "BurnCD() : burn successful";
    case NEROAPI_BURN_UNKNOWN_CD_FORMAT: return "BurnCD() : unknown CD format";
    case NEROAPI_BURN_INVALID_DRIVE: return "BurnCD() : invalid drive";
    case NEROAPI_BURN_FAILED: return "BurnCD() : burn failed";
    case NEROAPI_BURN_FUNCTION_NOT_ALLOWED: return "BurnCD() : function not allowed";
    case NEROAPI_BURN_DRIVE_NOT_ALLOWED: return "BurnCD() : drive not allowed";
    case NEROAPI_BURN_USER_ABORT: return "BurnCD() : user aborted";
    case NEROAPI_BURN_BAD_MESSAGE_FILE: return "BurnCD() : bad message file";
    default: return "BurnCD() : unknown error";
    }
}

// Steps 10 and 11 of both burns: close, clear the cancel flag, log.
void finishBurn(void* handle, int result)
{
    NeroCloseDevice(handle);
    if (CNeroBurnPage* page = NeroConnectedPage())
        page->cancel = 0;
    if (char* log = NeroGetErrorLog()) {
        LogPrintf("%s", log);
        NeroFreeMem(log);
    }
    LogPrintf("%s", resultText(result));
}

// ---- the file tree -----------------------------------------------------------

NeroInterface* addFolder(NeroInterface* parent, const char* name, int priority)
{
    if (!parent)
        return nullptr;
    return reinterpret_cast<NeroInterface*>(parent->ops[kNeroFolderAddFolder](
        parent, reinterpret_cast<std::intptr_t>(name), priority, 0, 0));
}

void addFile(NeroInterface* folder, const QString& name, const QString& source, int priority, int fourth)
{
    if (!folder)
        return;
    const QByteArray n = name.toLocal8Bit();
    const QByteArray s = source.toLocal8Bit();
    folder->ops[kNeroFolderAddFile](folder, reinterpret_cast<std::intptr_t>(n.constData()),
                                    reinterpret_cast<std::intptr_t>(s.constData()), priority, fourth);
}

// "%02d_%s%s": number, base name, extension with its dot.
QString numberedName(const char* format, int number, const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return QString::asprintf(format, number, qUtf8Printable(info.completeBaseName()), qUtf8Printable(suffix));
}

bool NeroAddDvdVideoFiles(NeroInterface* root, const QString& folder)
{
    NeroInterface* videoTs = nullptr;
    addFolder(root, "AUDIO_TS", -1);
    videoTs = addFolder(root, "VIDEO_TS", -1);
    const QString dir = QDir(folder).filePath(QStringLiteral("VIDEO_TS")) + QLatin1Char('/');
    int priority = 0;
    const auto there = [&](const QString& name) { return QFileInfo::exists(dir + name); };
    const auto add = [&](const QString& name) { addFile(videoTs, name, dir + name, priority++, 0); };
    const auto need = [&](const QString& name) {
        if (there(name)) {
            add(name);
            return true;
        }
        NeroMessageBox(LookupDictionary(QStringLiteral("DVD file : %1 is missing!")).arg(dir + name),
                       LookupDictionary(QStringLiteral("Error")), MB_OK | MB_ICONERROR);
        return false;
    };

    if (there(QStringLiteral("VIDEO_TS.VOB")))
        add(QStringLiteral("VIDEO_TS.VOB"));
    for (int n = 1;; ++n) {
        const QString zero = QString::asprintf("VTS_%02d_0.VOB", n);
        if (there(zero))
            add(zero);
        for (int k = 1;; ++k) {
            const QString vob = QString::asprintf("VTS_%02d_%d.VOB", n, k);
            if (!there(vob))
                break;
            add(vob);
        }
        if (!there(QString::asprintf("VTS_%02d_1.VOB", n)))
            break;
        if (!need(QString::asprintf("VTS_%02d_0.IFO", n)) || !need(QString::asprintf("VTS_%02d_0.BUP", n)))
            return false;
    }
    return need(QStringLiteral("VIDEO_TS.IFO")) && need(QStringLiteral("VIDEO_TS.BUP"));
}

void NeroAddExtraFiles(NeroInterface* root, const CDVDProject* project)
{
    const CStringArray& files = project->GetExtraFilesArray();
    if (files.isEmpty())
        return;
    QString name = project->GetExtraFilesFolder();
    if (name.isEmpty())
        name = QStringLiteral("ExtraFiles");
    NeroInterface* folder = addFolder(root, name.toLocal8Bit().constData(), -1);
    for (int i = 0; i < files.size(); ++i)
        if (QFileInfo::exists(files[i]))
            addFile(folder, numberedName("%02d_%s%s", i + 1, files[i]), files[i], -1, -1);
}

// The backup of the project's source photos and music, when the project
// asks for the original files on the disc.
void NeroAddSourceBackup(NeroInterface* root, const CDVDProject* project)
{
    if (!project->GetOptionsData()->bSaveOriginalImages)
        return;
    const SourceBackup backup = CollectSourceBackup(*project);
    QHash<QString, NeroInterface*> folders;
    for (const QString& folder : backup.folders) {
        const int slash = folder.lastIndexOf(QLatin1Char('/'));
        NeroInterface* parent = slash < 0 ? root : folders.value(folder.left(slash));
        folders.insert(folder, addFolder(parent, folder.mid(slash + 1).toLocal8Bit().constData(), -1));
    }
    for (const SourceBackupFile& f : backup.files)
        addFile(folders.value(f.folder), f.name, f.source, -1, -1);
}

} // namespace

void BurnDVD(const QString& folder, INeroProgressDialog* dlg, CDVDProject* project)
{
    LogPrintf(" === Burn DVD with Nero Burning Engine =====");
    const _PROJECT_OPTIONS_DATA* options = project->GetOptionsData();
    const int index = ((options->nWriteSpeed % 5) + 5) % 5;
    DWORD speed = kDefaultSpeed;

    void* handle = NeroOpenDevice(&dlg->NeroDevice());
    if (!handle) {
        NeroMessageBox(LookupDictionary(QStringLiteral("Error while open device")),
                       LookupDictionary(QStringLiteral("Error")), MB_OK | MB_ICONERROR);
        return;
    }
    NeroInterface* container = NeroCreateFileSystemContainer(nullptr);
    NeroInterface* root = nullptr;
    if (container) {
        container->ops[kNeroContainerSetName](container, reinterpret_cast<std::intptr_t>(options->szVolumeLabel), 0,
                                              0, 0);
        root = reinterpret_cast<NeroInterface*>(container->ops[kNeroContainerGetRoot](container, 0, 0, 0, 0));
    }
    const auto dropContainer = [&] {
        if (container)
            container->ops[0](container, 0, 0, 0, 0);
    };
    if (!NeroAddDvdVideoFiles(root, folder)) {
        dropContainer();
        NeroCloseDevice(handle);
        return;
    }
    NeroAddSourceBackup(root, project);
    NeroAddExtraFiles(root, project);

    NERO_WRITE_FILE_SYSTEM_CONTENT record;
    std::memset(&record, 0, sizeof record);
    record.nwfscSize = sizeof record;
    record.nwfscFSContainer = container;
    record.nwfscMediaType = 0x780C;
    record.nwfscBurnOptions = 0x4018;
    fillProgress(dlg);

    if (NERO_CD_INFO* info = NeroGetCDInfo(handle, 0)) {
        const DWORD media = info->ncdiMediaType;
        if (media == 0x804 || media == 0x1004)
            speed = kSpeedsB[index];
        else if (media == 0x2008 || media == 0x4008)
            speed = kSpeedsA[index];
        DWORD highest = 0;
        if (NERO_SPEED_LIST* list = NeroGetAvailableSpeeds(handle, 0, media, nullptr)) {
            for (DWORD i = 0; i < std::min<DWORD>(list->nSpeedCount, 64); ++i) {
                const DWORD kbs = list->nSupportedSpeedsKBs[i];
                std::printf("%.1fX (%d KB/s)\n", list->nBaseSpeedKBs ? double(kbs) / list->nBaseSpeedKBs : 0.0,
                            int(kbs));
                highest = std::max(highest, kbs);
            }
            NeroFreeMem(list);
        }
        NeroFreeMem(info);
        if (speed == 0xFFFF)
            speed = highest;
        else if (highest > 0 && highest < speed)
            speed = highest;
    }
    // The user's write mode stays as chosen: set to 0 (simulate) here, every
    // later burn with the integrated engine would only have test-written.
    const DWORD flags = withWriteMode(options->bBurnProof ? 0x594C : 0x590C, options->nSimulateWriting);
    const int result = NeroBurn(handle, NERO_FILE_SYSTEM_CONTAINER, &record, flags, speed, &g_progress);
    dropContainer();
    finishBurn(handle, result);
}

BOOL BurnCD(const QString& cuePath, INeroProgressDialog* dlg, CDVDProject* project)
{
    LogPrintf(" === Burn VCD(SVCD) with Nero Burning Engine =====");
    fillProgress(dlg);
    void* handle = NeroOpenDevice(&dlg->NeroDevice());
    if (!handle) {
        NeroMessageBox(LookupDictionary(QStringLiteral("Error while open device.")),
                       LookupDictionary(QStringLiteral("Error")), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    NERO_WRITE_IMAGE record;
    std::memset(&record, 0, sizeof record);
    const QByteArray path = cuePath.toLocal8Bit();
    if (path.size() > 251) {
        // A shortened name would name another file.
        LogPrintf("Nero: cue file name too long: %s", path.constData());
        finishBurn(handle, NEROAPI_BURN_FAILED);
        return TRUE;
    }
    std::memcpy(record.nwiImageFileName, path.constData(), std::size_t(path.size()));
    const int result = NeroBurn(handle, NERO_BURN_IMAGE, &record,
                                withWriteMode(0x10C, project->GetOptionsData()->nSimulateWriting), 0, &g_progress);
    finishBurn(handle, result);
    return TRUE;
}
