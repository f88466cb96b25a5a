#include "platform/vcd/BinCueSink.h"

#include "platform/messages/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>

namespace {

struct Scrambler {
    std::array<std::uint8_t, 2340> table{};
    Scrambler()
    {
        std::uint32_t reg = 1; // 15-bit register, x^15 + x + 1, least significant bit first
        for (std::uint8_t& byte : table) {
            std::uint8_t v = 0;
            for (int bit = 0; bit < 8; ++bit) {
                v = std::uint8_t(v | (reg & 1) << bit);
                const std::uint32_t feedback = (reg ^ (reg >> 1)) & 1;
                reg = (reg >> 1) | (feedback << 14);
            }
            byte = v;
        }
    }
};
const Scrambler kScrambler;

QString PartName(const QString& path)
{
    return path + QStringLiteral(".part");
}

} // namespace

std::uint8_t ToBcd(int v)
{
    if (v < 0 || v > 99)
        return std::uint8_t(v);
    return std::uint8_t((v / 10) * 16 + v % 10);
}

const std::uint8_t* ScramblerTable()
{
    return kScrambler.table.data();
}

void ScrambleRawSector(std::uint8_t* sector)
{
    const std::uint8_t* t = kScrambler.table.data();
    for (std::size_t i = 0; i < 2340; ++i)
        sector[12 + i] ^= t[i];
}

// --- queue ---

bool CdWriteQueue::Push(CdWriteRecord record, bool wait)
{
    std::unique_lock lock(m_mutex);
    if (wait)
        m_changed.wait(lock, [&] { return m_closed || m_records.size() < kCdQueueLimit; });
    if (m_closed)
        return false;
    m_records.push_back(std::move(record));
    m_changed.notify_all();
    return true;
}

bool CdWriteQueue::Pop(CdWriteRecord& record)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_closed || !m_records.empty(); });
    if (m_records.empty())
        return false;
    record = std::move(m_records.front());
    m_records.pop_front();
    m_changed.notify_all();
    return true;
}

void CdWriteQueue::Close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_changed.notify_all();
}

std::size_t CdWriteQueue::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_records.size();
}

// --- sink ---

BinCueSink::BinCueSink(const QString& cuePath, const QString& binPath, VcdNotifyContext* job)
    : m_binPath(binPath), m_cuePath(cuePath), m_job(job)
{
}

BinCueSink::~BinCueSink()
{
    if (!m_finished)
        free(false);
}

std::unique_ptr<BinCueSink> BinCueSinkCreate(const QString& cuePath, const QString& binPath, VcdNotifyContext* job)
{
    if (!job)
        return nullptr;
    return std::make_unique<BinCueSink>(cuePath, binPath, job);
}

bool BinCueSink::Burning() const
{
    return (m_job->outputFlags & VcdOutputBurn) && m_job->cdWriteQueue;
}

void BinCueSink::Open()
{
    if (m_opened)
        return;
    m_opened = true;
    m_address = 150;
    m_bin = FileSinkOpen(PartName(m_binPath), m_job->outputFlags);
    m_cue = FileSinkOpen(PartName(m_cuePath), m_job->outputFlags);
}

int BinCueSink::set_arg(const std::string& key, const std::string* value)
{
    if (key == "bin" || key == "cue") {
        QString& path = key == "bin" ? m_binPath : m_cuePath;
        if (!value) {
            path.clear();
            return -2;
        }
        path = QString::fromStdString(*value);
        return 0;
    }
    if (key == "sector") {
        if (value && *value == "2336")
            m_sector2336 = true;
        else if (value && *value == "2352")
            m_sector2336 = false;
        else
            return -2;
        return 0;
    }
    return -1;
}

void BinCueSink::AddRawEntry(std::uint8_t tno, std::uint8_t index, std::uint8_t form, std::uint32_t address)
{
    const std::uint8_t e[8] = {0x41, tno, index, form, 0, std::uint8_t(address / 4500),
                               std::uint8_t(address / 75 % 60), std::uint8_t(address % 75)};
    m_rawCueSheet.insert(m_rawCueSheet.end(), e, e + 8);
}

int BinCueSink::set_cuesheet(const std::vector<VcdCueEntry>& cues, VcdNotifyContext* context)
{
    (void)context; // the sink reports to the job it was made with
    if (m_job->outputFlags & VcdOutputImageFiles)
        m_job->window.Post(WM_CUESHEET_WRITTEN);
    m_rawCueSheet.clear();
    m_rawCueSheet.reserve(2400);
    AddRawEntry(0, 0, 0x24, 0);
    Open();
    auto index = [&](int n, std::uint32_t lsn) {
        m_cue->Printf("    INDEX %2.2d %2.2x:%2.2x:%2.2x\r\n", n, ToBcd(int(lsn / 4500)), ToBcd(int(lsn / 75 % 60)),
                      ToBcd(int(lsn % 75)));
    };
    // The bin is named relative to the cue, so the pair can be moved together.
    const QString binName = QFileInfo(m_cuePath).absoluteDir().relativeFilePath(QFileInfo(m_binPath).absoluteFilePath());
    m_cue->Printf("FILE \"%s\" BINARY\r\n", QFile::encodeName(binName).constData());
    int track = 0;
    int n = 0;
    const VcdCueEntry* prev = nullptr;
    for (const VcdCueEntry& e : cues) {
        switch (e.type) {
        case CueTrackStart:
            ++track;
            m_cue->Printf("  TRACK %2.2d MODE2/%d\r\n    FLAGS DCP\r\n", track, m_sector2336 ? 2336 : 2352);
            if (prev && prev->type == CuePregapStart) {
                index(0, prev->lsn);
                AddRawEntry(std::uint8_t(track), 0, 0x21, prev->lsn + 150);
            }
            n = 1;
            index(1, e.lsn);
            if (track == 1)
                AddRawEntry(1, 0, 0x21, 0);
            AddRawEntry(std::uint8_t(track), 1, 0x21, e.lsn + 150);
            break;
        case CueIndex:
            ++n;
            index(n, e.lsn);
            AddRawEntry(std::uint8_t(track), std::uint8_t(n), 0x21, e.lsn + 150);
            break;
        case CueLeadout: {
            if (m_cue->Close() != 0) {
                m_error = m_cue->ErrorText();
                return -1;
            }
            AddRawEntry(0xAA, 1, 0x24, e.lsn + 150);
            if (Burning() && m_job->startCdWriter)
                m_job->startCdWriter(m_rawCueSheet);
            return 0;
        }
        default:
            break;
        }
        prev = &e;
    }
    m_error = QStringLiteral("cue list without lead-out");
    return -1;
}

bool BinCueSink::FlushChunk(CdWriteRecord::Kind kind, bool wait)
{
    CdWriteRecord r;
    r.kind = kind;
    r.data.swap(m_chunk);
    m_chunk.clear();
    if (!m_job->cdWriteQueue->Push(std::move(r), wait)) {
        m_error = QStringLiteral("the CD writer stopped");
        return false;
    }
    return true;
}

int BinCueSink::write(std::uint8_t* sector, std::uint32_t lsn)
{
    Open();
    if (m_job->outputFlags & VcdOutputImageFiles) {
        const std::size_t size = m_sector2336 ? kMode2RawSize : kCdSectorSize;
        m_bin->Seek(std::uint64_t(lsn) * size);
        if (m_bin->Write(sector + (m_sector2336 ? 16 : 0), 1, size) != size) {
            m_error = m_bin->ErrorText();
            return -1;
        }
    }
    if (!Burning()) {
        m_job->window.Post(WM_IMAGE_PROGRESS, 0, 0);
        return 0;
    }
    if (m_job->rawCdWriting) {
        std::uint8_t msf[3];
        VcdMsf(m_address, msf); // BCD minute, second, frame of the running address
        std::memcpy(sector + 12, msf, 3);
        ScrambleRawSector(sector);
        ++m_address;
    }
    m_chunk.insert(m_chunk.end(), sector, sector + kCdSectorSize);
    if (m_chunk.size() == kCdChunkSectors * kCdSectorSize && !FlushChunk(CdWriteRecord::FullChunk, true))
        return -1;
    return 0;
}

void BinCueSink::Discard()
{
    m_bin.reset();
    m_cue.reset();
    if (m_opened) {
        QFile::remove(PartName(m_binPath));
        QFile::remove(PartName(m_cuePath));
    }
}

int BinCueSink::free(bool complete)
{
    if (m_finished)
        return 0;
    m_finished = true;
    int result = 0;
    if (Burning()) {
        if (complete)
            complete = FlushChunk(CdWriteRecord::LastChunk, true);
        if (complete) {
            CdWriteRecord end;
            end.kind = CdWriteRecord::End;
            m_job->cdWriteQueue->Push(std::move(end), false);
        } else {
            // An image that stopped half-way must not be closed as a disc:
            // the writer sees the queue end without its end record.
            m_job->cdWriteQueue->Close();
        }
    }
    if (!complete || !m_opened) {
        Discard();
        return complete ? 0 : -1;
    }
    if (m_bin->Close() != 0 || m_cue->Close() != 0) {
        m_error = m_bin->Failed() ? m_bin->ErrorText() : m_cue->ErrorText();
        Discard();
        return -1;
    }
    const bool files = m_job->outputFlags & VcdOutputImageFiles;
    m_bin.reset();
    m_cue.reset();
    if (files) {
        for (const QString& path : {m_binPath, m_cuePath}) {
            QFile::remove(path);
            if (!QFile::rename(PartName(path), path)) {
                m_error = QStringLiteral("%1: cannot rename into place").arg(path);
                result = -1;
            }
        }
        if (result != 0) {
            QFile::remove(m_binPath);
            QFile::remove(m_cuePath);
            Discard();
        }
    }
    return result;
}
