#include "platform/bluray/M2tsScan.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace bdmv {

namespace {

// How much of a picture's elementary stream is kept to find its type: enough
// for the access unit delimiter, parameter sets and the SEI messages an
// encoder puts before the first slice (x264's first picture carries about a
// kilobyte of them).
constexpr int kPictureHeadBytes = 16384;

uint64_t readPts(const uint8_t* p)
{
    return (uint64_t(p[0] >> 1) & 7) << 30 | uint64_t(p[1]) << 22 | uint64_t(p[2] >> 1) << 15 |
           uint64_t(p[3]) << 7 | uint64_t(p[4] >> 1);
}

// Exp-Golomb reading over an RBSP that still holds emulation prevention bytes.
class BitReader {
public:
    BitReader(const uint8_t* data, int size)
    {
        // Only the first bytes of a slice header are read: unescape those.
        for (int i = 0; i < size && m_bytes.size() < 32; ++i) {
            if (i >= 2 && data[i] == 3 && data[i - 1] == 0 && data[i - 2] == 0)
                continue;
            m_bytes.push_back(data[i]);
        }
    }
    bool ue(uint32_t* value)
    {
        int zeros = 0;
        int bit = 0;
        while ((bit = read()) == 0)
            if (++zeros > 31)
                return false;
        if (bit < 0)
            return false;
        uint32_t v = 1;
        for (int i = 0; i < zeros; ++i) {
            const int b = read();
            if (b < 0)
                return false;
            v = v << 1 | uint32_t(b);
        }
        *value = v - 1;
        return true;
    }

private:
    int read()
    {
        if (m_pos >= int(m_bytes.size()) * 8)
            return -1;
        const int b = (m_bytes[m_pos / 8] >> (7 - m_pos % 8)) & 1;
        ++m_pos;
        return b;
    }
    std::vector<uint8_t> m_bytes;
    int m_pos = 0;
};

class Scanner {
public:
    explicit Scanner(M2tsScan& out)
        : m_out(out)
    {
    }

    void packet(const uint8_t* sp, uint32_t spn)
    {
        const uint8_t* ts = sp + 4;
        if (ts[0] != 0x47) {
            fail(QStringLiteral("no sync byte in source packet %1").arg(spn));
            return;
        }
        const uint16_t pid = uint16_t((ts[1] & 0x1f) << 8 | ts[2]);
        const bool unitStart = ts[1] & 0x40;
        const int adaptation = (ts[3] >> 4) & 3;
        int offset = 4;
        if (adaptation & 2)
            offset += 1 + ts[4];
        if (!(adaptation & 1) || offset >= kTsPacketSize)
            return;
        const uint8_t* payload = ts + offset;
        const int size = kTsPacketSize - offset;
        if (pid == 0 && unitStart)
            pat(payload, size);
        else if (m_out.pmtPid && pid == m_out.pmtPid && unitStart)
            pmt(payload, size);
        else if (m_out.video.pid && pid == m_out.video.pid)
            video(payload, size, unitStart, spn);
    }

    void finish()
    {
        endPicture();
        if (!m_failed && !m_out.video.pid)
            fail(QStringLiteral("the stream has no video"));
    }

    bool failed() const { return m_failed; }

private:
    void fail(const QString& why)
    {
        if (!m_failed)
            m_out.error = why;
        m_failed = true;
    }

    // A section that starts in this payload (after its pointer field).
    static const uint8_t* section(const uint8_t* payload, int size, int* length)
    {
        const int pointer = payload[0];
        if (1 + pointer + 3 > size)
            return nullptr;
        const uint8_t* s = payload + 1 + pointer;
        *length = std::min(3 + ((s[1] & 0x0f) << 8 | s[2]), size - 1 - pointer);
        return s;
    }

    void pat(const uint8_t* payload, int size)
    {
        int length = 0;
        const uint8_t* s = section(payload, size, &length);
        if (!s || s[0] != 0x00 || m_out.pmtPid)
            return;
        // Programs from byte 8 to the CRC.
        for (int i = 8; i + 4 <= length - 4; i += 4) {
            const int program = s[i] << 8 | s[i + 1];
            if (program != 0) {
                m_out.pmtPid = uint16_t((s[i + 2] & 0x1f) << 8 | s[i + 3]);
                return;
            }
        }
    }

    void pmt(const uint8_t* payload, int size)
    {
        int length = 0;
        const uint8_t* s = section(payload, size, &length);
        if (!s || s[0] != 0x02 || m_out.video.pid || length < 16)
            return;
        m_out.pcrPid = uint16_t((s[8] & 0x1f) << 8 | s[9]);
        int i = 12 + ((s[10] & 0x0f) << 8 | s[11]);
        while (i + 5 <= length - 4) {
            TsStream st;
            st.streamType = s[i];
            st.pid = uint16_t((s[i + 1] & 0x1f) << 8 | s[i + 2]);
            const int infoLength = (s[i + 3] & 0x0f) << 8 | s[i + 4];
            if (st.streamType == StreamTypeH264 || st.streamType == StreamTypeMpeg2Video) {
                if (!m_out.video.pid)
                    m_out.video = st;
            } else if (st.streamType == StreamTypeLpcm || st.streamType == StreamTypeAc3 ||
                       st.streamType == StreamTypeDts || st.streamType == StreamTypeEac3) {
                m_out.audio << st;
            }
            i += 5 + infoLength;
        }
    }

    void video(const uint8_t* payload, int size, bool unitStart, uint32_t spn)
    {
        if (unitStart) {
            endPicture();
            startPicture(payload, size, spn);
        } else if (m_inPicture) {
            appendHead(payload, size);
        }
        if (m_inPicture)
            m_lastVideoSpn = spn;
    }

    void startPicture(const uint8_t* p, int size, uint32_t spn)
    {
        if (size < 9 || p[0] != 0 || p[1] != 0 || p[2] != 1)
            return;
        const int headerLength = p[8];
        if (9 + headerLength > size || !(p[7] & 0x80) || headerLength < 5)
            return;
        m_inPicture = true;
        m_pictureSpn = spn;
        m_picturePts = readPts(p + 9);
        m_head.clear();
        appendHead(p + 9 + headerLength, size - 9 - headerLength);
    }

    void appendHead(const uint8_t* p, int size)
    {
        if (int(m_head.size()) >= kPictureHeadBytes)
            return;
        m_head.insert(m_head.end(), p, p + std::min(size, kPictureHeadBytes - int(m_head.size())));
    }

    void endPicture()
    {
        if (!m_inPicture)
            return;
        m_inPicture = false;
        if (m_out.pictures == 0 || m_picturePts < m_out.firstVideoPts)
            m_out.firstVideoPts = m_picturePts;
        m_out.lastVideoPts = std::max(m_out.lastVideoPts, m_picturePts);
        ++m_out.pictures;
        if (IsIntraPicture(m_out.video.streamType, m_head.data(), int(m_head.size()))) {
            EntryPoint e;
            e.pts = m_picturePts;
            e.spn = m_pictureSpn;
            e.endSpn = m_lastVideoSpn;
            m_out.entryPoints << e;
        }
    }

    M2tsScan& m_out;
    bool m_failed = false;
    bool m_inPicture = false;
    uint32_t m_pictureSpn = 0;
    uint32_t m_lastVideoSpn = 0;
    uint64_t m_picturePts = 0;
    std::vector<uint8_t> m_head;
};

} // namespace

bool IsIntraPicture(uint8_t streamType, const uint8_t* es, int size)
{
    for (int i = 0; i + 3 < size; ++i) {
        if (es[i] != 0 || es[i + 1] != 0 || es[i + 2] != 1)
            continue;
        const uint8_t* unit = es + i + 3;
        const int left = size - i - 3;
        if (streamType == StreamTypeMpeg2Video) {
            // Picture start code 0x00, then 10 bits temporal reference and
            // 3 bits coding type (1: I).
            if (unit[0] == 0x00 && left >= 3)
                return ((unit[2] >> 3) & 7) == 1;
            continue;
        }
        const int type = unit[0] & 0x1f;
        if (type == 5)
            return true; // IDR slice
        if (type == 1) {
            BitReader bits(unit + 1, left - 1);
            uint32_t firstMb = 0, sliceType = 0;
            if (!bits.ue(&firstMb) || !bits.ue(&sliceType))
                return false;
            return sliceType % 5 == 2 || sliceType % 5 == 4; // I or SI
        }
    }
    return false;
}

M2tsScan ScanM2tsBytes(const QByteArray& data)
{
    M2tsScan out;
    if (data.size() % kSourcePacketSize != 0) {
        out.error = QStringLiteral("the size is not a multiple of 192 bytes");
        return out;
    }
    Scanner scanner(out);
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    const uint32_t packets = uint32_t(data.size() / kSourcePacketSize);
    for (uint32_t i = 0; i < packets && !scanner.failed(); ++i)
        scanner.packet(p + size_t(i) * kSourcePacketSize, i);
    scanner.finish();
    out.sourcePackets = packets;
    out.ok = !scanner.failed();
    return out;
}

M2tsScan ScanM2ts(const QString& path, qfu::ManualResetEvent* cancel,
                  const std::function<void(qint64, qint64)>& progress)
{
    M2tsScan out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return out;
    }
    const qint64 total = file.size();
    if (total % kSourcePacketSize != 0 || total / kSourcePacketSize > 0xFFFFFFFFLL) {
        out.error = QStringLiteral("%1 is not an M2TS stream (its size is not a multiple of 192 bytes)").arg(path);
        return out;
    }
    Scanner scanner(out);
    constexpr qint64 chunk = qint64(kSourcePacketSize) * 5461; // about 1 MB
    QByteArray buffer(int(chunk), Qt::Uninitialized);
    uint32_t spn = 0;
    qint64 done = 0;
    while (done < total && !scanner.failed()) {
        if (cancel && cancel->isSet()) {
            out.error = QStringLiteral("cancelled");
            return out;
        }
        const qint64 got = file.read(buffer.data(), std::min(chunk, total - done));
        if (got <= 0 || got % kSourcePacketSize != 0) {
            out.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return out;
        }
        const auto* p = reinterpret_cast<const uint8_t*>(buffer.constData());
        for (qint64 k = 0; k < got / kSourcePacketSize && !scanner.failed(); ++k)
            scanner.packet(p + k * kSourcePacketSize, spn++);
        done += got;
        if (progress)
            progress(done, total);
    }
    scanner.finish();
    out.sourcePackets = spn;
    out.ok = !scanner.failed();
    return out;
}

} // namespace bdmv
