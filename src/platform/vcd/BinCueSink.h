#pragma once
// The bin/cue sink: writes an image as a .bin of 2352-byte (or 2336-byte)
// Mode 2 sectors with its .cue text, builds the raw MMC cue sheet for
// disc-at-once writing, and when burning passes every sector on to the CD
// writer through a bounded queue of chunks.
//
// The .bin and .cue are written under temporary names ("<path>.part") and
// renamed into place when the image is complete; a failed or cancelled image
// leaves neither file behind.

#include "platform/vcd/VcdData.h"
#include "platform/vcd/VcdSector.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Packed BCD of v in 0..99; any other value unchanged (low byte).
std::uint8_t ToBcd(int v);
// XORs bytes 12-2351 with the ECMA-130 scrambler sequence.
void ScrambleRawSector(std::uint8_t* sector);
// The scrambler sequence (2340 bytes; its first byte applies to byte 12).
const std::uint8_t* ScramblerTable();

// One chunk for the CD writer: up to 27 sectors.
struct CdWriteRecord {
    enum Kind : std::uint8_t { FullChunk = 1, LastChunk = 2, End = 3 };
    std::uint8_t kind = End;
    std::vector<std::uint8_t> data; // a whole number of 2352-byte sectors
};

constexpr std::size_t kCdChunkSectors = 27;
constexpr std::size_t kCdQueueLimit = 100;

// The queue between the image writer's thread and the CD writer's: Push waits
// while kCdQueueLimit records are waiting (unless told not to); Close (by the
// CD writer when it stops) makes every wait and later Push return false.
class CdWriteQueue {
public:
    bool Push(CdWriteRecord record, bool wait = true);
    // The next record; false once the queue is closed and empty.
    bool Pop(CdWriteRecord& record);
    void Close();
    std::size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CdWriteRecord> m_records;
    bool m_closed = false;
};

class BinCueSink final : public VcdImageSink {
public:
    BinCueSink(const QString& cuePath, const QString& binPath, VcdNotifyContext* job);
    ~BinCueSink() override;

    int set_cuesheet(const std::vector<VcdCueEntry>& cues, VcdNotifyContext* context) override;
    int write(std::uint8_t* sector, std::uint32_t lsn) override;
    int free(bool complete) override;
    int set_arg(const std::string& key, const std::string* value) override;
    QString errorText() const override { return m_error; }

    // The raw MMC cue sheet (8 bytes per entry), complete after set_cuesheet.
    const std::vector<std::uint8_t>& RawCueSheet() const { return m_rawCueSheet; }
    QString BinPath() const { return m_binPath; }
    QString CuePath() const { return m_cuePath; }

private:
    void Open();
    void AddRawEntry(std::uint8_t tno, std::uint8_t index, std::uint8_t form, std::uint32_t address);
    bool Burning() const;
    bool FlushChunk(CdWriteRecord::Kind kind, bool wait);
    void Discard();

    bool m_sector2336 = false;
    std::unique_ptr<VcdDataSink> m_bin;
    std::unique_ptr<VcdDataSink> m_cue;
    QString m_binPath;
    QString m_cuePath;
    bool m_opened = false;
    bool m_finished = false;
    VcdNotifyContext* m_job;
    std::vector<std::uint8_t> m_rawCueSheet;
    std::uint32_t m_address = 150;
    std::vector<std::uint8_t> m_chunk;
    QString m_error;
};

// The sink over a .cue and a .bin path, reporting to job (which must outlive it).
std::unique_ptr<BinCueSink> BinCueSinkCreate(const QString& cuePath, const QString& binPath, VcdNotifyContext* job);
