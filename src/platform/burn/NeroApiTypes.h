#pragma once
// NeroAPI's records, callbacks and constants as the loading layer and its
// callers use them (the wrappers are in NeroApi.h). The records are C structs
// whose 32-bit layout is NeroAPI's documented one; on a 64-bit system a
// pointer takes 8 bytes and the compiler's natural alignment places the
// fields after it, as the library's own headers do.

#include "platform/core/WinTypes.h"

#include <cstddef>
#include <cstdint>

// ---- records -------------------------------------------------------------

struct NERO_SPEED_INFOS {
    DWORD nSpeedCount;
    DWORD nBaseSpeedKBs;
    DWORD nSupportedSpeedsKBs[64];
    DWORD nSupportedSpeeds[64]; // multiples of the base speed
    DWORD nReserved[32];
};
static_assert(sizeof(NERO_SPEED_INFOS) == 648);

// One device, the layout of NeroAPI 5.5.5.5 and newer (1720 bytes).
struct NERO_SCSI_DEVICE_INFO {
    char nsdiDeviceName[64];
    char nsdiHostAdapterName[8]; // "Virtual" for the image recorder
    DWORD nsdiHostAdapterNo;
    DWORD nsdiDeviceID;
    DWORD nsdiCapabilities;
    char nsdiDriveLetter;
    char nsdiPad[3];
    DWORD nsdiValue88;
    NERO_SPEED_INFOS nsdiWriteSpeeds;
    NERO_SPEED_INFOS nsdiReadSpeeds;
    DWORD nsdiValue1388;
    char nsdiText[64];
    DWORD nsdiValue1456;
    BYTE nsdiReserved[260];
};
static_assert(sizeof(NERO_SCSI_DEVICE_INFO) == 1720);
static_assert(offsetof(NERO_SCSI_DEVICE_INFO, nsdiWriteSpeeds) == 92);
static_assert(offsetof(NERO_SCSI_DEVICE_INFO, nsdiReadSpeeds) == 740);
static_assert(offsetof(NERO_SCSI_DEVICE_INFO, nsdiValue1456) == 1456);

// The same device as NeroAPI 5.5.5.4 and older know it (360 bytes).
struct NERO_SCSI_DEVICE_INFO_OLD {
    char nsdiDeviceName[32];
    char nsdiHostAdapterName[8];
    DWORD nsdiHostAdapterNo;
    DWORD nsdiDeviceID;
    DWORD nsdiCapabilities;
    char nsdiDriveLetter;
    char nsdiPad[3];
    DWORD nsdiValue88;
    DWORD nsdiWriteSpeedCount;
    DWORD nsdiWriteSpeeds[20]; // multiples of 150 KB/s
    DWORD nsdiReadSpeedCount;
    DWORD nsdiReadSpeeds[20];
    DWORD nsdiValue1388;
    char nsdiText[32];
    DWORD nsdiValue1456;
    BYTE nsdiReserved[92];
};
static_assert(sizeof(NERO_SCSI_DEVICE_INFO_OLD) == 360);
static_assert(offsetof(NERO_SCSI_DEVICE_INFO_OLD, nsdiReadSpeedCount) == 144);
static_assert(offsetof(NERO_SCSI_DEVICE_INFO_OLD, nsdiValue1456) == 264);

// A drive list: a count and that many devices (released with NeroFreeMem).
struct NERO_SCSI_DEVICE_INFOS {
    DWORD nsdisNumDevInfos;
    NERO_SCSI_DEVICE_INFO nsdisDevInfos[1];
};
static_assert(offsetof(NERO_SCSI_DEVICE_INFOS, nsdisDevInfos) == 4);

struct NERO_SCSI_DEVICE_INFOS_OLD {
    DWORD nsdisNumDevInfos;
    NERO_SCSI_DEVICE_INFO_OLD nsdisDevInfos[1];
};

// One track of the disc description (the fields the program reads).
struct NERO_TRACK_INFO {
    DWORD ntiSessionNumber;
    DWORD ntiTrackNumber;
    DWORD ntiTrackType; // NERO_TRACK_TYPE
    DWORD ntiTrackStartBlk;
    DWORD ntiTrackLengthInBlks;
    char ntiArtist[65];
    char ntiTitle[65];
    BYTE ntiReserved[30];
};
static_assert(sizeof(NERO_TRACK_INFO) == 180);
enum NeroTrackType : DWORD {
    NTT_UNKNOWN = 0,
    NTT_DATA = 1,
    NTT_AUDIO = 2,
};

// The disc description NeroGetCDInfo answers; the fields the program reads.
// The track table runs on past the record's end: the library allocates
// ncdiNumTracks entries.
struct NERO_CD_INFO {
    DWORD ncdiFreeCapacityInBlocks;
    DWORD ncdiIsWriteable;
    BYTE ncdiReserved[144];
    DWORD ncdiMediaType; // byte 152
    char ncdiArtist[65];
    char ncdiTitle[65];
    BYTE ncdiMore[10];
    DWORD ncdiNumTracks;
    NERO_TRACK_INFO ncdiTrackInfos[1];
};
static_assert(offsetof(NERO_CD_INFO, ncdiMediaType) == 152);
static_assert(offsetof(NERO_CD_INFO, ncdiNumTracks) == 296);
// The bytes of a description with count tracks.
constexpr std::size_t NeroCdInfoSize(std::size_t count)
{
    return offsetof(NERO_CD_INFO, ncdiTrackInfos) + (count ? count : 1) * sizeof(NERO_TRACK_INFO);
}

// Where NeroDAE puts the audio it extracts: a file, or the caller's
// callbacks (the raw 44.1 kHz 16-bit stereo samples).
enum NeroDataExchangeType : DWORD {
    NERO_ET_FILE = 1,
    NERO_ET_IO_CALLBACK = 2,
};
struct NERO_IO_CALLBACKS {
    void* nioUserData;
    // Answers the bytes taken; fewer than offered ends the extraction.
    DWORD (*nioWriteCallback)(void* userData, const BYTE* data, DWORD bytes);
    void (*nioEndCallback)(void* userData);
    void (*nioErrorCallback)(void* userData);
};
struct NERO_DATA_EXCHANGE {
    DWORD ndeType; // NeroDataExchangeType
    union {
        char ndeFileName[256]; // NERO_ET_FILE: the file to write
        NERO_IO_CALLBACKS ndeIO;
    } ndeData;
};
// A progress callback with its user data (NeroDAE's last argument): the
// percent done; a nonzero answer aborts the extraction.
struct NERO_CALLBACK {
    BOOL (*ncCallbackFunction)(void* userData, DWORD percent);
    void* ncUserData;
};
// NeroDAE's answer when its progress callback aborted it.
constexpr int kNeroDaeAborted = 6;

// The speed list NeroGetAvailableSpeeds answers (released with NeroFreeMem).
using NERO_SPEED_LIST = NERO_SPEED_INFOS;

// An interface object of NeroAPI: a table of operations and the object's data.
// Operation 0 destroys the object; the others take up to four arguments.
struct NeroInterface;
using NeroOperation = std::intptr_t (*)(NeroInterface* self, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                        std::intptr_t d);
struct NeroInterface {
    const NeroOperation* ops;
};
// Operations of the current table (0 to 27) and of the old one (0 to 19).
constexpr int kNeroCurrentOperations = 28;
constexpr int kNeroOldOperations = 20;

// Presents the old table over an object with the current one.
struct NeroInterfaceAdapter : NeroInterface {
    NeroInterface* wrapped;
    int owns; // destroying the adapter destroys the wrapped object
};

// Callbacks.
using NeroIdleCallback = BOOL (*)(void* userData);
using NeroUserDialogCallback = int (*)(void* userData, int type, void* data);
using NeroProgressCallback = BOOL (*)(void* userData, DWORD percent);
using NeroAbortedCallback = BOOL (*)(void* userData);
using NeroLogLineCallback = void (*)(void* userData, int type, const char* text);
using NeroPhaseCallback = void (*)(void* userData, const char* text);

struct NERO_SETTINGS {
    const char* nstNeroFilesPath;
    const char* nstVendor;
    const char* nstSoftware;
    const char* nstLanguageFile;
    NeroIdleCallback nstIdleCallback;
    void* nstIdleUserData;
    NeroUserDialogCallback nstUserDialogCallback;
    void* nstUserDialogUserData;
    DWORD nstReserved[8];
};

struct NERO_PROGRESS {
    NeroProgressCallback npProgressCallback;
    NeroAbortedCallback npAbortedCallback;
    NeroLogLineCallback npAddLogLineCallback;
    NeroPhaseCallback npSetPhaseCallback;
    void* npUserData;
    void* npFurther[3];
};

// Burn formats and their records (the fields this layer and the program use).
enum NeroBurnFormat : int {
    NERO_ISO_AUDIO_CD = 0,
    NERO_VIDEO_CD = 1,
    NERO_BURN_IMAGE = 2,
    NERO_FREESTYLE_CD = 3,
    NERO_FILE_SYSTEM_CONTAINER = 4,
    NERO_DVD_MEDIA = 1001,
};
struct NERO_WRITE_CD { // formats 0 and 1
    DWORD nwcdSize;
    DWORD nwcdFlags;
    NeroInterface* nwcdIsoTrack; // 32-bit: offset 8
    DWORD nwcdFields[3];
    DWORD nwcdMediaType; // 32-bit: offset 24
};
struct NERO_WRITE_FREESTYLE_CD { // format 3
    DWORD nwfcdSize;
    DWORD nwfcdFields[2];
    NeroInterface* nwfcdIsoTrack; // 32-bit: offset 12
    DWORD nwfcdMore[5];
    DWORD nwfcdMediaType; // 32-bit: offset 36
};
struct NERO_WRITE_FILE_SYSTEM_CONTENT { // format 4, 144 bytes on 32-bit
    DWORD nwfscSize;
    NeroInterface* nwfscFSContainer; // 32-bit: offset 4
    DWORD nwfscMediaType; // 32-bit: offset 8
    DWORD nwfscBurnOptions;
    BYTE nwfscReserved[128];
};
struct NERO_WRITE_DVD_MEDIA { // format 1001
    DWORD nwdmSize;
    DWORD nwdmFields[2];
    DWORD nwdmMediaType; // offset 12
};
struct NERO_WRITE_IMAGE { // format 2
    char nwiImageFileName[252];
};

// The media-type mask the program uses for every DVD kind.
constexpr DWORD kNeroMediaDvdAny = 0x4001C;


// The operations of the file-system container (NeroCreateFileSystemContainer)
// and of its folders that the program calls; operation 0 destroys an object.
enum NeroContainerOperation : int {
    kNeroContainerSetName = 1, // (const char* volume label)
    kNeroContainerGetRoot = 2, // () -> NeroInterface* root folder
};
enum NeroFolderOperation : int {
    kNeroFolderAddFolder = 1, // (const char* name, int priority) -> NeroInterface* folder
    kNeroFolderAddFile = 2,   // (const char* name, const char* source, int priority, int fourth) -> non-zero: added
};

// Answers of NeroBurn.
enum NeroBurnResult : int {
    NEROAPI_BURN_OK = 0,
    NEROAPI_BURN_UNKNOWN_CD_FORMAT = 1,
    NEROAPI_BURN_INVALID_DRIVE = 2,
    NEROAPI_BURN_FAILED = 3,
    NEROAPI_BURN_FUNCTION_NOT_ALLOWED = 4,
    NEROAPI_BURN_DRIVE_NOT_ALLOWED = 5,
    NEROAPI_BURN_USER_ABORT = 6,
    NEROAPI_BURN_BAD_MESSAGE_FILE = 7,
};

// The user-dialog callback's questions the program answers by content.
enum NeroDialogType : int {
    kNeroDialogTooMuchData = 13, // data: two DWORDs, blocks to write and free blocks
    kNeroDialogWaitForDisc = 15, // data: the wait reason
    kNeroDialogImageFileName = 20, // data: a buffer of kNeroPathChars for the image file
    kNeroDialogEraseDisc = 22, // data: the drive's device handle
};
// The image file name buffer NeroAPI hands over (MAX_PATH of its headers).
constexpr int kNeroPathChars = 260;
enum NeroWaitReason : int {
    kNeroWaitEmptyDisc = 9,
    kNeroWaitNoSpace = 24,
    kNeroWaitNoSpaceRewritable = 25,
};
