// The NeroAPI wrappers: each resolves its entry at every call and forwards,
// converting what crosses the boundary for an older running NeroAPI. A
// missing library or entry gives the wrapper's fixed answer.

#include "platform/burn/NeroApi.h"
#include "platform/burn/NeroApiEntries.h"

#include <QFile>

#include <algorithm>
#include <cstring>

using qfu::nero::entry;

#define NERO_ENTRY(name, ...) auto fn = entry<__VA_ARGS__>(#name)

namespace {

constexpr NeroVersion kMasksCurrent{6, 3, 0, 5};
constexpr NeroVersion kMasksTwoKinds{6, 0, 0, 10};
constexpr NeroVersion kCurrentInterfaces{5, 5, 9, 16};

// The single-number version, 0 when it cannot be read.
DWORD singleVersion()
{
    return NeroGetAPIVersion();
}

bool runningBelow(const NeroVersion& v)
{
    NeroVersion running;
    return !NeroRunningVersion(&running) || running < v;
}

void copyText(char* to, std::size_t toSize, const char* from, std::size_t fromSize)
{
    const std::size_t n = std::min(toSize - 1, qstrnlen(from, fromSize));
    std::memcpy(to, from, n);
    to[n] = 0;
}

// A list in the old layout as the current one, allocated where NeroFreeMem
// can release it.
NERO_SCSI_DEVICE_INFOS* convertOldList(const NERO_SCSI_DEVICE_INFOS_OLD* old)
{
    const DWORD count = old->nsdisNumDevInfos;
    auto* list = static_cast<NERO_SCSI_DEVICE_INFOS*>(
        NeroCreateIsoItemOfSize(std::size_t(count) * sizeof(NERO_SCSI_DEVICE_INFO) + 4));
    if (!list)
        return nullptr;
    list->nsdisNumDevInfos = count;
    for (DWORD i = 0; i < count; ++i) {
        const NERO_SCSI_DEVICE_INFO_OLD& o = old->nsdisDevInfos[i];
        NERO_SCSI_DEVICE_INFO& n = list->nsdisDevInfos[i];
        std::memset(&n, 0, sizeof n);
        copyText(n.nsdiDeviceName, 64, o.nsdiDeviceName, sizeof o.nsdiDeviceName);
        copyText(n.nsdiHostAdapterName, 8, o.nsdiHostAdapterName, sizeof o.nsdiHostAdapterName);
        n.nsdiHostAdapterNo = o.nsdiHostAdapterNo;
        n.nsdiDeviceID = o.nsdiDeviceID;
        n.nsdiCapabilities = o.nsdiCapabilities;
        n.nsdiDriveLetter = o.nsdiDriveLetter;
        n.nsdiValue88 = o.nsdiValue88;
        n.nsdiValue1388 = o.nsdiValue1388;
        copyText(n.nsdiText, 64, o.nsdiText, sizeof o.nsdiText);
        n.nsdiValue1456 = o.nsdiValue1456;
        const auto speeds = [](NERO_SPEED_INFOS& to, DWORD count, const DWORD* from) {
            to.nSpeedCount = count;
            to.nBaseSpeedKBs = 150;
            for (DWORD s = 0; s < std::min<DWORD>(count, 20); ++s) {
                to.nSupportedSpeeds[s] = from[s];
                to.nSupportedSpeedsKBs[s] = from[s] * 150;
            }
        };
        speeds(n.nsdiWriteSpeeds, o.nsdiWriteSpeedCount, o.nsdiWriteSpeeds);
        speeds(n.nsdiReadSpeeds, o.nsdiReadSpeedCount, o.nsdiReadSpeeds);
    }
    return list;
}

// The old record of a device; at most 20 speeds, the last one the fastest.
void toOldLayout(const NERO_SCSI_DEVICE_INFO& n, NERO_SCSI_DEVICE_INFO_OLD* o)
{
    std::memset(o, 0, sizeof *o);
    copyText(o->nsdiDeviceName, 32, n.nsdiDeviceName, sizeof n.nsdiDeviceName);
    copyText(o->nsdiHostAdapterName, 8, n.nsdiHostAdapterName, sizeof n.nsdiHostAdapterName);
    o->nsdiHostAdapterNo = n.nsdiHostAdapterNo;
    o->nsdiDeviceID = n.nsdiDeviceID;
    o->nsdiCapabilities = n.nsdiCapabilities;
    o->nsdiDriveLetter = n.nsdiDriveLetter;
    o->nsdiValue88 = n.nsdiValue88;
    o->nsdiValue1388 = n.nsdiValue1388;
    copyText(o->nsdiText, 32, n.nsdiText, sizeof n.nsdiText);
    o->nsdiValue1456 = n.nsdiValue1456;
    const auto speeds = [](const NERO_SPEED_INFOS& from, DWORD* count, DWORD* to) {
        const DWORD all = std::min<DWORD>(from.nSpeedCount, 64);
        *count = std::min<DWORD>(all, 20);
        for (DWORD s = 0; s < *count; ++s)
            to[s] = from.nSupportedSpeeds[s];
        if (*count)
            to[*count - 1] = from.nSupportedSpeeds[all - 1];
    };
    speeds(n.nsdiWriteSpeeds, &o->nsdiWriteSpeedCount, o->nsdiWriteSpeeds);
    speeds(n.nsdiReadSpeeds, &o->nsdiReadSpeedCount, o->nsdiReadSpeeds);
}

DWORD* maskField(int format, void* record)
{
    switch (format) {
    case NERO_ISO_AUDIO_CD: return &static_cast<NERO_WRITE_CD*>(record)->nwcdMediaType;
    case NERO_FREESTYLE_CD: return &static_cast<NERO_WRITE_FREESTYLE_CD*>(record)->nwfcdMediaType;
    case NERO_FILE_SYSTEM_CONTAINER: return &static_cast<NERO_WRITE_FILE_SYSTEM_CONTENT*>(record)->nwfscMediaType;
    case NERO_DVD_MEDIA: return &static_cast<NERO_WRITE_DVD_MEDIA*>(record)->nwdmMediaType;
    default: return nullptr;
    }
}

NeroInterface** interfaceField(int format, void* record)
{
    switch (format) {
    case NERO_ISO_AUDIO_CD:
    case NERO_VIDEO_CD: return &static_cast<NERO_WRITE_CD*>(record)->nwcdIsoTrack;
    case NERO_FREESTYLE_CD: return &static_cast<NERO_WRITE_FREESTYLE_CD*>(record)->nwfcdIsoTrack;
    default: return nullptr;
    }
}

} // namespace

bool NeroRunningVersion(NeroVersion* v)
{
    return NeroGetAPIVersionEx(&v->major, &v->minor, &v->release, &v->build, nullptr) != 0;
}

DWORD NeroMaskToApi(DWORD mask)
{
    NeroVersion v;
    const bool known = NeroRunningVersion(&v);
    if (known && v >= kMasksCurrent)
        return mask;
    if ((mask & kNeroMediaDvdAny) != kNeroMediaDvdAny)
        return mask;
    return known && v >= kMasksTwoKinds ? 0x1C : 0x0C;
}

DWORD NeroMaskFromApi(DWORD mask)
{
    NeroVersion v;
    const bool known = NeroRunningVersion(&v);
    if (known && v >= kMasksCurrent)
        return mask;
    const DWORD seen = known && v >= kMasksTwoKinds ? 0x1C : 0x0C;
    return (mask & seen) == seen ? kNeroMediaDvdAny : mask;
}

void NeroFreeMem(void* p)
{
    NERO_ENTRY(NeroFreeMem, void (*)(void*));
    if (fn)
        fn(p);
}

char* NeroGetErrorLog()
{
    NERO_ENTRY(NeroGetErrorLog, char* (*)());
    return fn ? fn() : nullptr;
}

void NeroClearErrors()
{
    NERO_ENTRY(NeroClearErrors, void (*)());
    if (fn)
        fn();
}

DWORD NeroGetAPIVersion()
{
    NERO_ENTRY(NeroGetAPIVersion, DWORD (*)());
    return fn ? fn() : 0;
}

BOOL NeroGetAPIVersionEx(WORD* major, WORD* minor, WORD* release, WORD* build, void* reserved)
{
    NERO_ENTRY(NeroGetAPIVersionEx, BOOL (*)(WORD*, WORD*, WORD*, WORD*, void*));
    if (fn)
        return fn(major, minor, release, build, reserved);
    const DWORD v = NeroGetAPIVersion();
    if (v == 0)
        return 0;
    *major = WORD(v / 1000 % 10);
    *minor = WORD(v / 100 % 10);
    *release = WORD(v / 10 % 10);
    *build = WORD(v % 10);
    return 1;
}

int NeroInit(const NERO_SETTINGS* settings, const char* reserved)
{
    NERO_ENTRY(NeroInit, int (*)(const NERO_SETTINGS*, const char*));
    return fn ? fn(settings, reserved) : 1;
}

int NeroDone()
{
    NERO_ENTRY(NeroDone, int (*)());
    if (!fn)
        return 1;
    // These versions fail when shut down; leaving them up is harmless.
    const DWORD v = singleVersion();
    if (v >= 5564 && v <= 5566)
        return 1;
    return fn();
}

NERO_SCSI_DEVICE_INFOS* NeroGetAvailableDrives()
{
    NERO_ENTRY(NeroGetAvailableDrives, void* (*)());
    if (!fn)
        return nullptr;
    void* answer = fn();
    const DWORD v = singleVersion();
    if (!answer || v == 0 || v >= 5555)
        return static_cast<NERO_SCSI_DEVICE_INFOS*>(answer);
    NERO_SCSI_DEVICE_INFOS* list = convertOldList(static_cast<const NERO_SCSI_DEVICE_INFOS_OLD*>(answer));
    NeroFreeMem(answer);
    return list;
}

NERO_SCSI_DEVICE_INFOS* NeroGetAvailableDrivesEx(DWORD mediaType, void* reserved)
{
    NERO_ENTRY(NeroGetAvailableDrivesEx, NERO_SCSI_DEVICE_INFOS* (*)(DWORD, void*));
    if (!fn)
        return mediaType == 1 ? NeroGetAvailableDrives() : nullptr;
    const DWORD mask = NeroMaskToApi(mediaType);
    if (singleVersion() != 5564)
        return fn(mask, reserved);
    // 5.5.6.4 lists no drive while its DVD plug-in is present under its name.
    const QString folder = NeroApiFolder().left(246);
    const QString plugin = folder + QStringLiteral("/DVDR.DLL");
    const QString hidden = folder + QStringLiteral("/DVDR._DLL");
    const bool renamed = QFile::rename(plugin, hidden);
    NERO_SCSI_DEVICE_INFOS* list = fn(mask, reserved);
    if (renamed)
        QFile::rename(hidden, plugin);
    return list;
}

NERO_SPEED_LIST* NeroGetAvailableSpeeds(void* device, int accessType, DWORD mediaType, void* reserved)
{
    NERO_ENTRY(NeroGetAvailableSpeeds, NERO_SPEED_LIST* (*)(void*, int, DWORD, void*));
    return fn ? fn(device, accessType, NeroMaskToApi(mediaType), reserved) : nullptr;
}

void* NeroOpenDevice(const NERO_SCSI_DEVICE_INFO* device)
{
    NERO_ENTRY(NeroOpenDevice, void* (*)(const void*));
    if (!fn)
        return nullptr;
    const DWORD v = singleVersion();
    if (!device || v == 0 || v > 5554)
        return fn(device);
    NERO_SCSI_DEVICE_INFO_OLD old;
    toOldLayout(*device, &old);
    return fn(&old);
}

void NeroCloseDevice(void* device)
{
    NERO_ENTRY(NeroCloseDevice, void (*)(void*));
    if (fn)
        fn(device);
}

NERO_CD_INFO* NeroGetCDInfo(void* device, DWORD flags)
{
    NERO_ENTRY(NeroGetCDInfo, NERO_CD_INFO* (*)(void*, DWORD));
    NERO_CD_INFO* info = fn ? fn(device, flags) : nullptr;
    if (info)
        info->ncdiMediaType = NeroMaskFromApi(info->ncdiMediaType);
    return info;
}

int NeroBurn(void* device, int format, void* record, DWORD flags, DWORD speed, NERO_PROGRESS* progress)
{
    NERO_ENTRY(NeroBurn, int (*)(void*, int, void*, DWORD, DWORD, NERO_PROGRESS*));
    if (!fn)
        return 1;
    if (record && runningBelow(kMasksCurrent))
        if (DWORD* mask = maskField(format, record))
            *mask = NeroMaskToApi(*mask);
    NeroInterface** slot = record && runningBelow(kCurrentInterfaces) ? interfaceField(format, record) : nullptr;
    NeroInterface* callers = slot ? *slot : nullptr;
    NeroInterfaceAdapter* adapter = callers ? NeroCreateInterfaceAdapter(callers, 0) : nullptr;
    if (adapter)
        *slot = adapter;
    const int result = fn(device, format, record, flags, speed, progress);
    if (adapter) {
        *slot = callers;
        NeroDestroyInterfaceAdapter(adapter);
    }
    return result;
}

int NeroDAE(void* device, DWORD startBlock, DWORD lengthBlocks, const NERO_DATA_EXCHANGE* destination, DWORD speed,
            NERO_CALLBACK* progress)
{
    NERO_ENTRY(NeroDAE, int (*)(void*, DWORD, DWORD, const NERO_DATA_EXCHANGE*, DWORD, NERO_CALLBACK*));
    return fn ? fn(device, startBlock, lengthBlocks, destination, speed, progress) : 1;
}

int NeroIsDeviceReady(void* device)
{
    NERO_ENTRY(NeroIsDeviceReady, int (*)(void*));
    return fn ? fn(device) : 1;
}

void* NeroCreateIsoItemOfSize(std::size_t size)
{
    NERO_ENTRY(NeroCreateIsoItemOfSize, void* (*)(std::size_t));
    return fn ? fn(size) : nullptr;
}

int NeroEjectLoadCD(void* device, BOOL eject)
{
    NERO_ENTRY(NeroEjectLoadCD, int (*)(void*, BOOL));
    return fn ? fn(device, eject) : -1;
}

int NeroGetCDRWErasingTime(void* device, int mode)
{
    NERO_ENTRY(NeroGetCDRWErasingTime, int (*)(void*, int));
    return fn ? fn(device, mode) : -1;
}

int NeroEraseCDRW(void* device, int mode)
{
    NERO_ENTRY(NeroEraseCDRW, int (*)(void*, int));
    return fn ? fn(device, mode) : -1;
}

int NeroEraseDisc(void* device, int mode, DWORD flags, void* reserved)
{
    NERO_ENTRY(NeroEraseDisc, int (*)(void*, int, DWORD, void*));
    return fn ? fn(device, mode, flags, reserved) : NeroEraseCDRW(device, mode);
}

BOOL NeroSetExpectedAPIVersion(DWORD version)
{
    NERO_ENTRY(NeroSetExpectedAPIVersion, BOOL (*)(DWORD));
    return fn ? fn(version) : 0;
}

BOOL NeroSetExpectedAPIVersionEx(WORD major, WORD minor, WORD release, WORD build, void* reserved)
{
    NERO_ENTRY(NeroSetExpectedAPIVersionEx, BOOL (*)(WORD, WORD, WORD, WORD, void*));
    if (fn)
        return fn(major, minor, release, build, reserved);
    const auto cap = [](WORD part) { return DWORD(std::min<WORD>(part, 9)); };
    return NeroSetExpectedAPIVersion(1000 * cap(major) + 100 * cap(minor) + 10 * cap(release) + cap(build));
}

NeroInterface* NeroCreateFileSystemContainer(void* reserved)
{
    NERO_ENTRY(NeroCreateFileSystemContainer, NeroInterface* (*)(void*));
    return fn ? fn(reserved) : nullptr;
}

char* NeroGetLocalizedWaitCDTexts(int reason)
{
    NERO_ENTRY(NeroGetLocalizedWaitCDTexts, char* (*)(int));
    return fn ? fn(reason) : nullptr;
}
