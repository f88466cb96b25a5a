#pragma once
// The integrated burning engine's SDK as this program uses it: find the
// drives, open one, ask its identity, speeds, readiness and disc, erase it,
// build a file tree (a DVD-Video file system from a VIDEO_TS folder, or an
// ISO 9660 tree built item by item), write a tree to the disc, close the
// disc, load and eject. The burn page's device list and the DVD run's
// integrated-engine front end (burning/engines/StarBurn*) call only this.
//
// On Linux the SDK is the program's own, over the recorders of
// DefaultRecorderBackend() (libburn: real drives and stdio: pseudo-drives;
// tests set a scripted FakeRecorderBackend there) and genisoimage, which
// makes a tree's image (-dvd-video: ISO 9660 with the UDF bridge that players
// and libdvdread need). Device calls answer 0 on success and an error number
// otherwise; the device keeps the last call's error text and status.

#include "platform/burn/Recorder.h"
#include "platform/sync/ManualResetEvent.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qfu::burn {

// The status a call leaves when nothing ran.
constexpr int kStarBurnStatusNothingRan = 31;

// Error numbers of the calls (0 is success).
enum StarBurnError : int {
    kStarBurnOk = 0,
    kStarBurnNoDevice = 1,     // no such drive
    kStarBurnNotReady = 2,     // no disc, or the drive does not answer
    kStarBurnRefused = 3,      // the drive refused the command
    kStarBurnWriteFailed = 4,  // the write failed
    kStarBurnCancelled = 5,    // the write was cancelled
    kStarBurnTreeFailed = 6,   // a tree could not be built or read
    kStarBurnBadArgument = 7,
};

// The disc types the SDK answers (GetDiscType).
enum StarBurnDiscType : int {
    kStarBurnDiscUnknown = 0,
    kStarBurnDiscCdRom = 1,
    kStarBurnDiscCdR = 2,
    kStarBurnDiscCdRw = 3,
    kStarBurnDiscDvdRom = 4,
    kStarBurnDiscDvdR = 5,
    kStarBurnDiscDvdRam = 6,
    kStarBurnDiscDvdRwSequential = 7,
    kStarBurnDiscDvdRwOverwrite = 8,
    kStarBurnDiscDvdPlusRw = 9,
    kStarBurnDiscDvdRDualLayer = 10,
    kStarBurnDiscDvdPlusRDualLayer = 11,
    kStarBurnDiscBd = 12,
    kStarBurnDiscDvdPlusR = 13,
};
StarBurnDiscType StarBurnDiscTypeOfProfile(int profile);

// Events of a device's callback (total and done are bytes of the write).
enum StarBurnEvent : int {
    kStarBurnEventCacheWaitBegin = 6,
    kStarBurnEventCacheWaitEnd = 7,
    kStarBurnEventSyncCacheBegin = 8,
    kStarBurnEventSyncCacheEnd = 9,
    kStarBurnEventWriteProgress = 12,
    kStarBurnEventFormatPlusBegin = 21,
    kStarBurnEventFormatMinusBegin = 30,
    kStarBurnEventFormatMinusEnd = 31,
};
// Called on the calling thread of the device's long calls (write, erase).
using StarBurnCallback = std::function<void(int event, qint64 total, qint64 done)>;

// Where a drive is: on Linux the target is the drive's place in the
// backend's list (port, bus and LUN stay 0) and the path its address
// ("/dev/sr0", "stdio:/path/image.iso").
struct StarBurnAddress {
    int port = 0, bus = 0, target = 0, lun = 0;
};
struct StarBurnFoundDevice {
    StarBurnAddress address;
    QString path;
};

struct StarBurnIdentity {
    QString vendor, product, revision;
};

// KB/s (1000 bytes): the current read speed, the highest read speed, the
// current write speed, the highest write speed.
struct StarBurnSpeeds {
    int read = 0, maxRead = 0, write = 0, maxWrite = 0;
};

struct StarBurnDiscInfo {
    DiscStatus status = DiscStatus::NoDisc;
    bool erasable = false;
    // A written disc that must be erased before it is written again (a used
    // sequential DVD-RW or CD-RW; overwritable discs are written in place).
    bool eraseBeforeWrite = false;
    qint64 freeSectors = -1;
};

// The texts an ISO 9660 / UDF volume carries (its dates are those of the
// read-out that makes the image).
struct StarBurnVolume {
    QString label, publisher, copyright;
};

// A built file tree: its image is made again on each read-out, so it can
// feed any number of writes and image files.
class StarBurnTree {
public:
    enum class Kind { DvdVideo, Iso };
    virtual ~StarBurnTree() = default;
    virtual Kind kind() const = 0;
    // The image's size in bytes (whole 2048-byte sectors).
    virtual qint64 size() const = 0;

    // One read-out of the image. Read it to the end, or drop it.
    class Reader {
    public:
        virtual ~Reader() = default;
        // Up to size bytes; 0 at the end; -1 on failure or cancel (error()).
        virtual qint64 read(char* buffer, qint64 size) = 0;
        virtual QString error() const = 0;
        // The descriptor the image arrives on (for a recorder's track source).
        virtual int fd() const = 0;
    };
    // Starts a read-out; null (with error) when it cannot start. cancel (may
    // be null) ends it within a second.
    virtual std::unique_ptr<Reader> open(ManualResetEvent* cancel, QString* error) = 0;
};

// Builds an ISO 9660 tree item by item. Identifiers are the caller's (1 for
// the root); a parent of 0 means the root.
class StarBurnIsoTreeBuilder {
public:
    StarBurnIsoTreeBuilder();
    ~StarBurnIsoTreeBuilder();
    // The root is the folder with parent -1 (added first, name empty).
    int AddFolderNode(int id, const QString& name, int parentId);
    // 0 when added; an error number when the source is not a readable file,
    // the parent is not a folder or the name is taken.
    int AddFileNode(int id, const QString& name, const QString& sourcePath, int parentId);
    int FileCount() const;
    // The tree (null with error on failure: genisoimage refused it, or the
    // VIDEO_TS folder does not hold a DVD-Video).
    std::shared_ptr<StarBurnTree> BuildIsoTree(const StarBurnVolume& volume, QString* error);

private:
    struct Node;
    QList<Node> m_nodes;
};

// The DVD-Video file system of videoTsFolder (and an empty AUDIO_TS).
std::shared_ptr<StarBurnTree> StarBurnBuildDvdVideoTree(const QString& videoTsFolder, const StarBurnVolume& volume,
                                                        QString* error);

// One opened drive. Released when destroyed.
class StarBurnDevice {
public:
    virtual ~StarBurnDevice() = default;

    virtual StarBurnIdentity GetIdentity() = 0;
    // writer: the drive can write discs.
    virtual int QueryUnitFlags(bool* writer) = 0;
    virtual int TestUnitReady() = 0;
    virtual int GetSpeeds(StarBurnSpeeds* speeds) = 0;
    // KB/s; 0xFFFF asks for the fastest. Kept for the next write.
    virtual int SetSpeeds(int readKBs, int writeKBs) = 0;
    virtual int GetDiscInformation(StarBurnDiscInfo* info) = 0;
    virtual StarBurnDiscType GetDiscType() = 0;
    // Blanks the disc (quick); blocks; posts the format events.
    virtual int EraseDisc() = 0;
    // Writes the tree's image as one track; blocks. testWrite: the laser
    // stays off. padding: zeros up to the next 32 KiB ECC block on DVD.
    virtual int WriteTrackFromTree(StarBurnTree& tree, bool testWrite, bool padding, ManualResetEvent* cancel) = 0;
    // The session is closed with the track (libburn); answers 0.
    virtual int CloseDisc() = 0;
    virtual int Eject() = 0;
    virtual int Load() = 0;

    // The last call's error text and status (kStarBurnStatusNothingRan before
    // any call, 0 after a call that succeeded).
    virtual QString ErrorText() const = 0;
    virtual int Status() const = 0;
    // The recorder behind it (tests, logs).
    virtual std::shared_ptr<Recorder> recorder() const = 0;
};

// The SDK's start and end: Initialise answers 0 when the recorder backend
// starts.
int StarBurnInitialise(QString* error = nullptr);
void StarBurnShutdown();
// The drives, in the backend's order.
QList<StarBurnFoundDevice> StarBurnEnumerateDevices();
// Opens a drive (null with error when there is none at that place). The
// callback gets the device's events.
std::unique_ptr<StarBurnDevice> StarBurnOpenByAddress(const StarBurnAddress& address, StarBurnCallback callback,
                                                      QString* error = nullptr);
std::unique_ptr<StarBurnDevice> StarBurnOpenByPath(const QString& path, StarBurnCallback callback,
                                                   QString* error = nullptr);

} // namespace qfu::burn
