#pragma once
// An audio CD read through libcdio (and libcdio-paranoia for real drives):
// the drives there are, a disc's table of contents, and its audio sectors
// (2352 bytes each: 588 stereo 16-bit samples at 44.1 kHz). A BIN/CUE or
// TOC image file opens like a drive, which is how tests read a disc.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cdaudio {

constexpr int kSectorBytes = 2352;
constexpr int kSectorsPerSecond = 75;

struct Track {
    int number = 0;     // as on the disc, from 1
    int startLsn = 0;   // first sector
    int sectors = 0;    // up to the next track's start (the lead-out for the last)
    bool audio = true;
};

// The optical drives the system has, then any added with AddDrives.
QStringList ListDrives();
// Extra "drives" (image files) listed after the real ones; tests use it.
void SetExtraDrives(const QStringList& drives);

class CCdAudioDisc {
public:
    CCdAudioDisc();
    virtual ~CCdAudioDisc();
    CCdAudioDisc(const CCdAudioDisc&) = delete;
    CCdAudioDisc& operator=(const CCdAudioDisc&) = delete;

    // Opens drive (a device or an image file) and reads its table of
    // contents; false when there is no disc or no audio track.
    virtual bool Open(const QString& drive);
    void Close();
    bool IsOpen() const;
    const QList<Track>& Tracks() const { return m_tracks; }
    // A number that differs between discs of different tables.
    quint32 DiscId() const { return m_discId; }
    // Reads count sectors from lsn into buffer (count x kSectorBytes bytes).
    virtual bool ReadSectors(int lsn, int count, char* buffer);
    // Opens or closes the drive's tray; false for an image or a failure.
    bool Eject();
    QString ErrorText() const { return m_error; }

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QList<Track> m_tracks;
    quint32 m_discId = 0;
    QString m_drive;
    QString m_error;
};

using CdAudioDiscFactory = std::function<std::unique_ptr<CCdAudioDisc>()>;
// A disc reader of the installed kind (libcdio's unless a test set another,
// for instance one that holds a read until the test lets it go).
std::unique_ptr<CCdAudioDisc> CreateCdAudioDisc();
// Installs the factory CreateCdAudioDisc uses (empty: libcdio's); returns the
// previous one.
CdAudioDiscFactory SetCdAudioDiscFactory(CdAudioDiscFactory factory);

} // namespace cdaudio
