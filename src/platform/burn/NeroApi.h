#pragma once
// The NeroAPI loading layer: NeroAPI is a vendor's burning library that is
// never linked to the program. LoadNeroApi finds it through the settings
// store (HKEY_LOCAL_MACHINE "SOFTWARE\ahead\Shared" "NeroAPI", else the
// "Path" of the App Paths key of Nero.exe), loads "libNeroAPI.so" from that
// folder with dlopen, and every wrapper below resolves the entry of its own
// name at each call and forwards to it. A missing library or entry gives the
// fixed answer of the wrapper (see docs/burn-engine.md, "NeroAPI").
//
// Where the running NeroAPI is older than the one this layer is written
// against, the records that cross the boundary are converted: media-type
// masks, the old 360-byte device description, the interface objects handed
// to NeroBurn.
//
// Process-wide state; calls come from one thread at a time (the burn page on
// the UI thread, a burn on the run's worker while the page waits).

#include "platform/burn/NeroApiTypes.h"

#include <QString>

#include <cstddef>

// The adapter NeroBurn hands to an older NeroAPI (owns: destroying it
// destroys the wrapped object).
NeroInterfaceAdapter* NeroCreateInterfaceAdapter(NeroInterface* wrapped, int owns);
void NeroDestroyInterfaceAdapter(NeroInterfaceAdapter* adapter);

// ---- version -------------------------------------------------------------

struct NeroVersion {
    WORD major = 0, minor = 0, release = 0, build = 0;
    auto operator<=>(const NeroVersion&) const = default;
};
// The running version as four parts; false when it cannot be read.
bool NeroRunningVersion(NeroVersion* version);
// Media-type conversions for the running version.
DWORD NeroMaskToApi(DWORD mask);
DWORD NeroMaskFromApi(DWORD mask);

// ---- loading ---------------------------------------------------------------

// The file name looked for in the NeroAPI folder.
constexpr const char* kNeroLibraryName = "libNeroAPI.so";
BOOL LoadNeroApi();
void UnloadNeroApi();
bool NeroApiLoaded();
// The folder read from the settings store at the last load.
QString NeroApiFolder();

// ---- wrappers (NeroAPI's argument lists) ------------------------------------

void NeroFreeMem(void* p);
char* NeroGetErrorLog();
void NeroClearErrors();
DWORD NeroGetAPIVersion();
BOOL NeroGetAPIVersionEx(WORD* major, WORD* minor, WORD* release, WORD* build, void* reserved);
int NeroInit(const NERO_SETTINGS* settings, const char* reserved);
int NeroDone();
NERO_SCSI_DEVICE_INFOS* NeroGetAvailableDrives();
NERO_SCSI_DEVICE_INFOS* NeroGetAvailableDrivesEx(DWORD mediaType, void* reserved);
NERO_SPEED_LIST* NeroGetAvailableSpeeds(void* device, int accessType, DWORD mediaType, void* reserved);
void* NeroOpenDevice(const NERO_SCSI_DEVICE_INFO* device);
void NeroCloseDevice(void* device);
NERO_CD_INFO* NeroGetCDInfo(void* device, DWORD flags);
int NeroBurn(void* device, int format, void* record, DWORD flags, DWORD speed, NERO_PROGRESS* progress);
// Digital audio extraction of lengthBlocks blocks from startBlock into
// destination; 0 when done.
int NeroDAE(void* device, DWORD startBlock, DWORD lengthBlocks, const NERO_DATA_EXCHANGE* destination, DWORD speed,
            NERO_CALLBACK* progress);
int NeroIsDeviceReady(void* device);
void* NeroCreateIsoItemOfSize(std::size_t size);
int NeroEjectLoadCD(void* device, BOOL eject);
int NeroGetCDRWErasingTime(void* device, int mode);
int NeroEraseCDRW(void* device, int mode);
int NeroEraseDisc(void* device, int mode, DWORD flags, void* reserved);
BOOL NeroSetExpectedAPIVersion(DWORD version);
BOOL NeroSetExpectedAPIVersionEx(WORD major, WORD minor, WORD release, WORD build, void* reserved);
NeroInterface* NeroCreateFileSystemContainer(void* reserved);
char* NeroGetLocalizedWaitCDTexts(int reason);
