#pragma once
// Recorders (optical drives, and pseudo-drives that write an image file) as
// the burn engine sees them: a name, the medium in the drive, the speeds it
// offers, its tray, and two long operations - write one data track, blank a
// rewritable disc - that block the calling thread and report progress.
//
// Two backends implement it: libburn (real drives found by a scan, plus
// "stdio:<path>" pseudo-drives) and a scripted fake that tests set up with
// exact media states. Only this folder talks to libburn.

#include "platform/sync/ManualResetEvent.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qfu::burn {

// One 2048-byte data sector (Mode 1 / DVD / BD user data).
constexpr qint64 kSectorBytes = 2048;

// MMC "current profile" numbers the program tells apart.
enum Profile : int {
    kProfileNone = 0x00,
    kProfileCdRom = 0x08,
    kProfileCdR = 0x09,
    kProfileCdRw = 0x0a,
    kProfileDvdRom = 0x10,
    kProfileDvdRSeq = 0x11,
    kProfileDvdRam = 0x12,
    kProfileDvdRwRestricted = 0x13,
    kProfileDvdRwSeq = 0x14,
    kProfileDvdRDl = 0x15,
    kProfileDvdPlusRw = 0x1a,
    kProfileDvdPlusR = 0x1b,
    kProfileDvdPlusRDl = 0x2b,
    kProfileBdRom = 0x40,
    kProfileBdR = 0x41,
    kProfileBdRe = 0x43,
    // libburn's own number for a pseudo-drive; never reported by Recorder.
    kProfileStdioFile = 0xffff,
};

// MMC's name of a profile ("DVD-R sequential recording"); empty when unknown.
QString ProfileName(int profile);
bool IsCdProfile(int profile);
// Discs that can be blanked (CD-RW, DVD-RW, DVD+RW, BD-RE, DVD-RAM).
bool IsErasableProfile(int profile);
// Discs written in place without blanking first (DVD-RW restricted
// overwrite, DVD+RW, DVD-RAM, BD-RE): a non-blank one may be written again.
bool IsOverwritableProfile(int profile);
// Discs on which a drive can make a test write (CD-R/RW, DVD-R, sequential
// DVD-RW); on DVD+R/RW, overwritable DVD-RW, DVD-RAM and BD drives would
// write for real.
bool CanSimulateProfile(int profile);

enum class DiscStatus {
    NoDisc,     // nothing in the drive (or the tray is open)
    Blank,
    Appendable, // written, session left open
    Full,       // written and closed
    Unusable,   // a disc the drive cannot write or read the state of
};

struct MediaInfo {
    // A disc is in and the unit answers.
    bool ready = false;
    // MMC current profile (see Profile); 0 without a disc.
    int profile = kProfileNone;
    QString profileName;
    DiscStatus status = DiscStatus::NoDisc;
    // The disc can be blanked (CD-RW, DVD-RW, ...).
    bool erasable = false;
    // 2048-byte sectors a write may still use; -1 when not known.
    qint64 freeSectors = -1;
    // When not ready: SCSI sense key, ASC, ASCQ of the reason (2/0x3A/0 is
    // "medium not present").
    int senseKey = 0, asc = 0, ascq = 0;
};

// What a track is read from while it is written. Implemented by the engine
// over the input stream; read on the recorder's own threads.
class TrackSource {
public:
    virtual ~TrackSource() = default;
    // Fills buffer with exactly size bytes unless the data ends: returns the
    // byte count (less than size only for the last piece), 0 at the end,
    // -1 on failure or cancel (see failure()).
    virtual int read(unsigned char* buffer, int size) = 0;
    // Total bytes the track will have; 0 when not known in advance.
    virtual qint64 size() const = 0;
    // Why read() returned -1; empty otherwise.
    virtual QString failure() const = 0;
};

enum class WritePhase { Starting, Writing, Closing };

struct WriteProgress {
    WritePhase phase = WritePhase::Starting;
    // Bytes the drive has written (in a test write: pretended to write).
    qint64 bytesWritten = 0;
};

struct WriteOptions {
    bool simulate = false; // a test write: the laser stays off
    int speedKBs = 0;      // kB/s (1000 bytes); 0: the fastest
};

struct OpResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Failed;
    QString reason; // why it failed; empty when done
    bool ok() const { return status == Status::Done; }
};

class Recorder {
public:
    virtual ~Recorder() = default;

    // Display name ("VENDOR PRODUCT REV", or "Image file: /path" for a pseudo-drive).
    virtual QString name() const = 0;
    // How the backend addresses it ("/dev/sr0", "stdio:/tmp/x.iso").
    virtual QString address() const = 0;
    // True for a pseudo-drive that writes an image file.
    virtual bool isImageFile() const = 0;

    // The medium as of now (asks the drive again).
    virtual MediaInfo media() = 0;
    // Write speeds the drive offers for the current medium, kB/s, fastest first.
    virtual QList<int> writeSpeeds() = 0;

    // Closes the tray (load) or ejects. False when the drive refused.
    virtual bool loadUnload(bool load) = 0;
    // Locks or unlocks the tray.
    virtual bool preventRemoval(bool lock) = 0;

    // Writes one data track from source. Blocks until the write ended;
    // progress is called on this thread. Setting cancel stops the write within
    // about a second.
    virtual OpResult writeTrack(TrackSource& source, const WriteOptions& options,
                                const std::function<void(const WriteProgress&)>& progress,
                                const ManualResetEvent& cancel) = 0;

    // Blanks the disc, quickly (table of contents only) or fully. Blocks until
    // done; progress gets the percent done. Drives cannot stop a blank, so
    // there is no cancel; timeoutMs bounds the wait (the result is then Failed
    // with a time-out reason while the drive may still be busy).
    virtual OpResult blank(bool full, const std::function<void(int percent)>& progress, int timeoutMs) = 0;
};

// A source of recorders: the drives a scan found.
class RecorderBackend {
public:
    virtual ~RecorderBackend() = default;
    // Starts the backend (idempotent). False when it cannot run at all.
    virtual bool start(QString* error = nullptr) = 0;
    // The recorders, in a stable order. Rescans where the backend can.
    virtual QList<std::shared_ptr<Recorder>> recorders() = 0;
};

// The medium a pseudo-drive stands for: its profile, and the capacity the
// program holds a write to (libburn itself reports only the free space of
// the file system).
struct PseudoMedium {
    int profile = kProfileDvdRSeq;
    qint64 capacitySectors = 0; // 0: the profile's nominal capacity
};

// The backend a CBurnEngine made without one uses. Starts as the libburn
// backend (real drives, plus the pseudo-drives registered below); tests set a
// fake here. Thread-safe.
std::shared_ptr<RecorderBackend> DefaultRecorderBackend();
void SetDefaultRecorderBackend(std::shared_ptr<RecorderBackend> backend);

} // namespace qfu::burn
