// A fake NeroAPI for the loading layer's and the Nero front end's tests. Built
// twice: whole, and with FAKE_NERO_BARE only the entries of an old NeroAPI
// (no Ex entries, no NeroDone, no NeroEraseDisc).

#include "FakeNeroState.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <deque>
#include <string>
#include <cstring>
#include <cstdio>
#include <dlfcn.h>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

FakeNero g_state;

QString myFolder()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&myFolder), &info);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

EXPORT FakeNero* FakeNeroState()
{
    return &g_state;
}

EXPORT void NeroFreeMem(void* p)
{
    ++g_state.freed;
    std::free(p);
}

EXPORT void* NeroCreateIsoItemOfSize(std::size_t size)
{
    return std::calloc(1, size);
}

EXPORT DWORD NeroGetAPIVersion()
{
    return g_state.singleVersion;
}

EXPORT BOOL NeroSetExpectedAPIVersion(DWORD v)
{
    g_state.expectedSingle = v;
    return g_state.expectAnswer;
}

EXPORT int NeroInit(const NERO_SETTINGS* settings, const char*)
{
    ++g_state.initCalls;
    g_state.settings = *settings;
    return 0;
}

EXPORT void NeroClearErrors()
{
    ++g_state.clearCalls;
}

EXPORT void* NeroGetAvailableDrives()
{
    const DWORD n = DWORD(g_state.driveCount);
    if (g_state.singleVersion < 5555) {
        auto* list = static_cast<NERO_SCSI_DEVICE_INFOS_OLD*>(
            std::calloc(1, 4 + n * sizeof(NERO_SCSI_DEVICE_INFO_OLD)));
        list->nsdisNumDevInfos = n;
        for (DWORD i = 0; i < n; ++i) {
            auto& d = list->nsdisDevInfos[i];
            std::memcpy(d.nsdiDeviceName, "OLD WRITER WITH A NAME OF 32 CHARS", 32);
            std::strcpy(d.nsdiHostAdapterName, "atapi");
            d.nsdiDeviceID = i;
            d.nsdiDriveLetter = char('E' + i);
            d.nsdiValue1456 = 1456;
            d.nsdiWriteSpeedCount = 3;
            d.nsdiWriteSpeeds[0] = 4;
            d.nsdiWriteSpeeds[1] = 8;
            d.nsdiWriteSpeeds[2] = 16;
        }
        return list;
    }
    auto* list = static_cast<NERO_SCSI_DEVICE_INFOS*>(std::calloc(1, 4 + n * sizeof(NERO_SCSI_DEVICE_INFO)));
    list->nsdisNumDevInfos = n;
    for (DWORD i = 0; i < n; ++i) {
        auto& d = list->nsdisDevInfos[i];
        std::strcpy(d.nsdiDeviceName, "FAKE WRITER");
        std::strcpy(d.nsdiHostAdapterName, i == 0 ? "atapi" : "Virtual");
        d.nsdiDeviceID = i;
    }
    return list;
}

EXPORT void* NeroOpenDevice(const void* device)
{
    if (g_state.singleVersion <= 5554) {
        g_state.openedOld = true;
        std::memcpy(&g_state.openedOldRecord, device, sizeof g_state.openedOldRecord);
    } else {
        g_state.openedOld = false;
        std::memcpy(&g_state.openedNew, device, sizeof g_state.openedNew);
    }
    return g_state.openFails ? nullptr : &g_state;
}

EXPORT void NeroCloseDevice(void* handle)
{
    g_state.nullHandleCalls += handle ? 0 : 1;
    ++g_state.closeCalls;
}

namespace {

struct FakeFolder : NeroInterface {
    std::string path;
};
std::deque<FakeFolder> g_folders;

std::intptr_t folderOp(NeroInterface* self, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d,
                       int op)
{
    auto* folder = static_cast<FakeFolder*>(self);
    const std::string prefix = folder->path.empty() ? "" : folder->path + "/";
    if (op == kNeroFolderAddFolder) {
        g_folders.emplace_back();
        FakeFolder& f = g_folders.back();
        f.ops = folder->ops;
        f.path = prefix + reinterpret_cast<const char*>(a);
        g_state.tree.push_back("folder " + f.path + " p=" + std::to_string(int(b)));
        return reinterpret_cast<std::intptr_t>(&f);
    }
    if (op == kNeroFolderAddFile) {
        g_state.tree.push_back("file " + prefix + reinterpret_cast<const char*>(a) + " <- " +
                               reinterpret_cast<const char*>(b) + " p=" + std::to_string(int(c)) +
                               " f=" + std::to_string(int(d)));
        return 1;
    }
    return 0;
}

template <int Op>
std::intptr_t folderCall(NeroInterface* self, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return folderOp(self, a, b, c, d, Op);
}

const NeroOperation kFolderOps[3] = {folderCall<0>, folderCall<1>, folderCall<2>};

std::intptr_t containerCall(NeroInterface*, std::intptr_t a, int op)
{
    if (op == 0) {
        ++g_state.containersDestroyed;
        return 0;
    }
    if (op == kNeroContainerSetName) {
        g_state.tree.push_back(std::string("name ") + reinterpret_cast<const char*>(a));
        return 0;
    }
    g_folders.emplace_back();
    g_folders.back().ops = kFolderOps;
    return reinterpret_cast<std::intptr_t>(&g_folders.back());
}

template <int Op>
std::intptr_t containerOp(NeroInterface* self, std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return containerCall(self, a, Op);
}

const NeroOperation kContainerOps[3] = {containerOp<0>, containerOp<1>, containerOp<2>};
NeroInterface g_container{kContainerOps};

} // namespace

EXPORT NeroInterface* NeroCreateFileSystemContainer(void*)
{
    return &g_container;
}

EXPORT void* NeroGetAvailableSpeeds(void*, int, DWORD mask, void*)
{
    ++g_state.speedsAsked;
    g_state.speedsMask = mask;
    if (!g_state.highestSpeed)
        return nullptr;
    auto* list = static_cast<NERO_SPEED_INFOS*>(std::calloc(1, sizeof(NERO_SPEED_INFOS)));
    list->nBaseSpeedKBs = 1385;
    list->nSpeedCount = 2;
    list->nSupportedSpeedsKBs[0] = 2770;
    list->nSupportedSpeedsKBs[1] = g_state.highestSpeed;
    return list;
}

EXPORT int NeroEjectLoadCD(void* handle, BOOL)
{
    g_state.nullHandleCalls += handle ? 0 : 1;
    ++g_state.ejectCalls;
    return 0;
}

EXPORT int NeroEraseCDRW(void*, int)
{
    ++g_state.eraseCdrwCalls;
    return g_state.eraseResult;
}

EXPORT int NeroIsDeviceReady(void* handle)
{
    g_state.nullHandleCalls += handle ? 0 : 1;
    return g_state.readyAnswer;
}

EXPORT void* NeroGetCDInfo(void* handle, DWORD)
{
    g_state.nullHandleCalls += handle ? 0 : 1;
    if (g_state.cdInfoNullTimes > 0) {
        --g_state.cdInfoNullTimes;
        return nullptr;
    }
    auto* info = static_cast<NERO_CD_INFO*>(std::calloc(1, NeroCdInfoSize(std::size_t(g_state.trackCount))));
    info->ncdiIsWriteable = g_state.cdWritable;
    info->ncdiMediaType = g_state.cdMediaType;
    std::memcpy(info->ncdiArtist, g_state.artist, sizeof info->ncdiArtist);
    std::memcpy(info->ncdiTitle, g_state.title, sizeof info->ncdiTitle);
    info->ncdiNumTracks = DWORD(g_state.trackCount);
    for (int i = 0; i < g_state.trackCount; ++i) {
        NERO_TRACK_INFO& t = info->ncdiTrackInfos[i];
        t.ntiTrackNumber = DWORD(i + 1);
        t.ntiTrackType = g_state.tracks[i].type;
        t.ntiTrackStartBlk = g_state.tracks[i].start;
        t.ntiTrackLengthInBlks = g_state.tracks[i].length;
    }
    return info;
}

namespace {

void putLe(std::string& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}

// A 44-byte WAV header for bytes of 44.1 kHz 16-bit stereo samples.
std::string wavHeader(std::uint32_t bytes)
{
    std::string h = "RIFF";
    putLe(h, bytes + 36, 4);
    h += "WAVEfmt ";
    putLe(h, 16, 4);
    putLe(h, 1, 2);
    putLe(h, 2, 2);
    putLe(h, 44100, 4);
    putLe(h, 176400, 4);
    putLe(h, 4, 2);
    putLe(h, 16, 2);
    h += "data";
    putLe(h, bytes, 4);
    return h;
}

} // namespace

EXPORT int NeroDAE(void* handle, DWORD start, DWORD length, const NERO_DATA_EXCHANGE* destination, DWORD speed,
                   NERO_CALLBACK* progress)
{
    g_state.nullHandleCalls += handle ? 0 : 1;
    const bool toFile = destination && destination->ndeType == NERO_ET_FILE;
    g_state.daeCalls.push_back(std::to_string(start) + "+" + std::to_string(length) + " " + std::to_string(speed) +
                               " " + (toFile ? destination->ndeData.ndeFileName : "callbacks"));
    if (int(start) == g_state.daeFailStart)
        return 3;
    std::string samples;
    for (DWORD block = 0; block < length; ++block)
        samples.append(2352, char((start + block) & 0xff));
    for (DWORD percent : {0u, 50u, 100u}) {
        if (progress && progress->ncCallbackFunction) {
            ++g_state.daeProgressCalls;
            const BOOL abort = progress->ncCallbackFunction(progress->ncUserData, percent);
            if (abort)
                return kNeroDaeAborted;
        }
    }
    if (toFile) {
        FILE* f = std::fopen(destination->ndeData.ndeFileName, "wb");
        if (!f)
            return 3;
        const std::string all = wavHeader(std::uint32_t(samples.size())) + samples;
        std::fwrite(all.data(), 1, all.size(), f);
        std::fclose(f);
        return 0;
    }
    if (destination && destination->ndeType == NERO_ET_IO_CALLBACK) {
        const NERO_IO_CALLBACKS& io = destination->ndeData.ndeIO;
        io.nioWriteCallback(io.nioUserData, reinterpret_cast<const BYTE*>(samples.data()), DWORD(samples.size()));
        io.nioEndCallback(io.nioUserData);
        return 0;
    }
    return 3;
}

EXPORT int NeroBurn(void*, int format, void* record, DWORD flags, DWORD speed, NERO_PROGRESS* progress)
{
    g_state.burnFormat = format;
    g_state.burnFlags = flags;
    g_state.burnSpeed = speed;
    if (format == NERO_FILE_SYSTEM_CONTAINER)
        g_state.burnMask = static_cast<NERO_WRITE_FILE_SYSTEM_CONTENT*>(record)->nwfscMediaType;
    if (format == NERO_ISO_AUDIO_CD || format == NERO_VIDEO_CD)
        g_state.burnInterfaceSeen = static_cast<NERO_WRITE_CD*>(record)->nwcdIsoTrack;
    if (format == NERO_ISO_AUDIO_CD)
        g_state.burnMask = static_cast<NERO_WRITE_CD*>(record)->nwcdMediaType;
    if (g_state.burnInterfaceSeen && g_state.burnCallsOperation >= 0) {
        NeroInterface* o = g_state.burnInterfaceSeen;
        g_state.burnOperationAnswer =
            o->ops[g_state.burnCallsOperation](o, reinterpret_cast<std::intptr_t>(&g_state.burnOutputs[0]),
                                               reinterpret_cast<std::intptr_t>(&g_state.burnOutputs[1]), 3, 4);
    }
    for (int i = 0; i < 4 && g_state.burnAsksDialog[i]; ++i)
        g_state.dialogAnswers[i] = g_state.settings.nstUserDialogCallback(
            g_state.settings.nstUserDialogUserData, g_state.burnAsksDialog[i],
            reinterpret_cast<void*>(g_state.burnDialogData[i]));
    if (progress) {
        if (progress->npSetPhaseCallback)
            progress->npSetPhaseCallback(progress->npUserData, "Writing");
        if (progress->npAddLogLineCallback)
            progress->npAddLogLineCallback(progress->npUserData, 0, "fake line");
        if (progress->npProgressCallback) {
            progress->npProgressCallback(progress->npUserData, 50);
            progress->npProgressCallback(progress->npUserData, 100);
        }
        if (progress->npAbortedCallback)
            g_state.aborted = progress->npAbortedCallback(progress->npUserData);
    }
    return g_state.burnResult;
}

EXPORT int NeroGetCDRWErasingTime(void*, int)
{
    return 42;
}

EXPORT char* NeroGetErrorLog()
{
    return strdup("fake error log");
}

EXPORT char* NeroGetLocalizedWaitCDTexts(int reason)
{
    char* text = static_cast<char*>(std::malloc(64));
    std::snprintf(text, 64, "Waiting, reason %d", reason);
    return text;
}

#ifndef FAKE_NERO_BARE

EXPORT BOOL NeroGetAPIVersionEx(WORD* major, WORD* minor, WORD* release, WORD* build, void*)
{
    *major = g_state.version[0];
    *minor = g_state.version[1];
    *release = g_state.version[2];
    *build = g_state.version[3];
    return 1;
}

EXPORT BOOL NeroSetExpectedAPIVersionEx(WORD major, WORD minor, WORD release, WORD build, void*)
{
    ++g_state.expectedExCalls;
    g_state.expectedEx[0] = major;
    g_state.expectedEx[1] = minor;
    g_state.expectedEx[2] = release;
    g_state.expectedEx[3] = build;
    return g_state.expectAnswer;
}

EXPORT int NeroDone()
{
    ++g_state.doneCalls;
    return 0;
}

EXPORT void* NeroGetAvailableDrivesEx(DWORD mask, void*)
{
    g_state.listMask = mask;
    const QString folder = myFolder();
    g_state.pluginHiddenDuringList =
        QFileInfo::exists(folder + "/DVDR._DLL") && !QFileInfo::exists(folder + "/DVDR.DLL");
    return NeroGetAvailableDrives();
}

EXPORT int NeroEraseDisc(void*, int, DWORD, void*)
{
    ++g_state.eraseCalls;
    return g_state.eraseResult;
}

#endif
