#include "ExifReader.h"
#include "platform/core/RegularFile.h"

#include <QFile>

#include <cstring>

namespace {

// Random access to the bytes of a TIFF structure: memory or a file. Reads
// outside the data fail instead of reading past it.
class TiffSource {
public:
    virtual ~TiffSource() = default;
    virtual bool read(quint64 offset, void* dst, size_t n) const = 0;
};

class MemorySource : public TiffSource {
public:
    MemorySource(const unsigned char* d, size_t n) : m_data(d), m_size(n) {}
    bool read(quint64 offset, void* dst, size_t n) const override
    {
        if (offset > m_size || n > m_size - offset)
            return false;
        std::memcpy(dst, m_data + offset, n);
        return true;
    }

private:
    const unsigned char* m_data;
    size_t m_size;
};

class FileSource : public TiffSource {
public:
    explicit FileSource(QFile* f) : m_file(f) {}
    bool read(quint64 offset, void* dst, size_t n) const override
    {
        if (offset + n > quint64(m_file->size()) || !m_file->seek(qint64(offset)))
            return false;
        return m_file->read(static_cast<char*>(dst), qint64(n)) == qint64(n);
    }

private:
    QFile* m_file;
};

constexpr quint16 kTagOrientation = 0x0112;
constexpr quint16 kTagExifIfd = 0x8769;
constexpr quint16 kTagDateTimeOriginal = 0x9003;
constexpr quint16 kTagThumbnailOffset = 0x0201; // JPEGInterchangeFormat
constexpr quint16 kTagThumbnailLength = 0x0202; // JPEGInterchangeFormatLength
// An APP1 segment holds at most 64 KiB, so a longer thumbnail is broken.
constexpr quint32 kMaxThumbnailBytes = 65535;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
constexpr quint16 kTypeAscii = 2;
// A real IFD has a few dozen entries; a huge count is a broken or hostile file.
constexpr quint16 kMaxIfdEntries = 1000;

class TiffParser {
public:
    explicit TiffParser(const TiffSource& src) : m_src(src) {}

    bool parse(ExifSummary* out)
    {
        unsigned char head[8];
        if (!m_src.read(0, head, 8))
            return false;
        if (head[0] == 'I' && head[1] == 'I')
            m_little = true;
        else if (head[0] == 'M' && head[1] == 'M')
            m_little = false;
        else
            return false;
        if (u16(head + 2) != 42)
            return false;
        quint32 exifIfd = 0;
        const quint32 nextIfd = walkIfd(u32(head + 4), [&](quint16 tag, quint16 type, quint32 count, const unsigned char* value) {
            if (tag == kTagOrientation && type == kTypeShort && count >= 1) {
                const int o = u16(value);
                if (o >= 1 && o <= 8)
                    out->orientation = o;
            } else if (tag == kTagExifIfd && (type == kTypeLong || type == 13) && count == 1) {
                exifIfd = u32(value);
            }
        });
        if (exifIfd) {
            walkIfd(exifIfd, [&](quint16 tag, quint16 type, quint32 count, const unsigned char* value) {
                if (tag == kTagDateTimeOriginal && type == kTypeAscii && count >= 19 && count <= 64) {
                    // 20 bytes with the terminator: always behind an offset.
                    QByteArray text(int(count), '\0');
                    if (m_src.read(u32(value), text.data(), count))
                        out->dateTimeOriginal = QString::fromLatin1(text.left(19));
                }
            });
        }
        if (nextIfd)
            readThumbnail(nextIfd, out);
        return true;
    }

private:
    // The second IFD describes the thumbnail; a JPEG one is named by its
    // offset and length.
    void readThumbnail(quint32 ifd, ExifSummary* out)
    {
        quint32 offset = 0;
        quint32 length = 0;
        walkIfd(ifd, [&](quint16 tag, quint16 type, quint32 count, const unsigned char* value) {
            if (count != 1 || (type != kTypeLong && type != kTypeShort))
                return;
            const quint32 v = type == kTypeLong ? u32(value) : u16(value);
            if (tag == kTagThumbnailOffset)
                offset = v;
            else if (tag == kTagThumbnailLength)
                length = v;
        });
        if (offset == 0 || length < 4 || length > kMaxThumbnailBytes)
            return;
        QByteArray jpeg(int(length), '\0');
        if (!m_src.read(offset, jpeg.data(), length))
            return;
        if (uchar(jpeg[0]) == 0xFF && uchar(jpeg[1]) == 0xD8)
            out->thumbnailJpeg = jpeg;
    }

    // Hands every entry of the IFD at offset to onEntry; the offset of the
    // next IFD (0: none or unreadable).
    template <typename F>
    quint32 walkIfd(quint32 offset, F&& onEntry)
    {
        unsigned char countBytes[2];
        if (!m_src.read(offset, countBytes, 2))
            return 0;
        const quint16 n = u16(countBytes);
        if (n > kMaxIfdEntries)
            return 0;
        for (quint16 i = 0; i < n; ++i) {
            unsigned char e[12];
            if (!m_src.read(quint64(offset) + 2 + quint64(i) * 12, e, 12))
                return 0;
            onEntry(u16(e), u16(e + 2), u32(e + 4), e + 8);
        }
        unsigned char next[4];
        if (!m_src.read(quint64(offset) + 2 + quint64(n) * 12, next, 4))
            return 0;
        const quint32 nextOffset = u32(next);
        // A loop back to the first IFD or to this one reads nothing new.
        return nextOffset == offset || nextOffset <= 8 ? 0 : nextOffset;
    }

    quint16 u16(const unsigned char* p) const
    {
        return m_little ? quint16(p[0] | (p[1] << 8)) : quint16((p[0] << 8) | p[1]);
    }
    quint32 u32(const unsigned char* p) const
    {
        return m_little ? (quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24))
                        : ((quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]));
    }

    const TiffSource& m_src;
    bool m_little = true;
};

bool isExifHeader(const unsigned char* p, size_t n)
{
    return n >= 6 && std::memcmp(p, "Exif\0\0", 6) == 0;
}

// Walks the JPEG header segments (up to the image data) and hands the payload
// of the first APP1 "Exif" segment to onExif. next(n, buf) reads n bytes in
// order; skip(n) passes n bytes.
template <typename Read, typename Skip>
bool findJpegExif(Read&& next, Skip&& skip, QByteArray* payload)
{
    unsigned char soi[2];
    if (!next(2, soi) || soi[0] != 0xFF || soi[1] != 0xD8)
        return false;
    // A JPEG has a handful of header segments; stop on anything absurd.
    for (int segments = 0; segments < 256; ++segments) {
        unsigned char m[2];
        if (!next(2, m) || m[0] != 0xFF)
            return false;
        unsigned char marker = m[1];
        while (marker == 0xFF) {  // fill bytes
            if (!next(1, &marker))
                return false;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;  // segments without a length
        if (marker == 0xDA || marker == 0xD9)
            return false;  // image data or end: no EXIF before it
        unsigned char lenBytes[2];
        if (!next(2, lenBytes))
            return false;
        const int len = (lenBytes[0] << 8) | lenBytes[1];
        if (len < 2)
            return false;
        if (marker == 0xE1 && len >= 8) {
            QByteArray seg(len - 2, '\0');
            if (!next(size_t(len - 2), reinterpret_cast<unsigned char*>(seg.data())))
                return false;
            if (isExifHeader(reinterpret_cast<const unsigned char*>(seg.constData()), size_t(seg.size()))) {
                *payload = seg.mid(6);
                return true;
            }
            continue;
        }
        if (!skip(size_t(len - 2)))
            return false;
    }
    return false;
}

} // namespace

bool ReadExifFromTiff(const unsigned char* data, size_t size, ExifSummary* out)
{
    if (isExifHeader(data, size)) {
        data += 6;
        size -= 6;
    }
    MemorySource src(data, size);
    return TiffParser(src).parse(out);
}

bool ReadExifFromJpeg(const unsigned char* data, size_t size, ExifSummary* out)
{
    size_t pos = 0;
    auto next = [&](size_t n, unsigned char* dst) {
        if (n > size - pos)
            return false;
        std::memcpy(dst, data + pos, n);
        pos += n;
        return true;
    };
    auto skip = [&](size_t n) {
        if (n > size - pos)
            return false;
        pos += n;
        return true;
    };
    QByteArray payload;
    if (!findJpegExif(next, skip, &payload))
        return false;
    return ReadExifFromTiff(reinterpret_cast<const unsigned char*>(payload.constData()),
                            size_t(payload.size()), out);
}

bool ReadExifFromFile(const QString& path, ExifSummary* out)
{
    if (!qfu::IsRegularFile(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    unsigned char magic[2];
    if (f.peek(reinterpret_cast<char*>(magic), 2) != 2)
        return false;
    if (magic[0] == 0xFF && magic[1] == 0xD8) {
        auto next = [&](size_t n, unsigned char* dst) {
            return f.read(reinterpret_cast<char*>(dst), qint64(n)) == qint64(n);
        };
        auto skip = [&](size_t n) {
            const qint64 to = f.pos() + qint64(n);
            return to <= f.size() && f.seek(to);
        };
        QByteArray payload;
        if (!findJpegExif(next, skip, &payload))
            return false;
        return ReadExifFromTiff(reinterpret_cast<const unsigned char*>(payload.constData()),
                                size_t(payload.size()), out);
    }
    if ((magic[0] == 'I' && magic[1] == 'I') || (magic[0] == 'M' && magic[1] == 'M')) {
        FileSource src(&f);
        return TiffParser(src).parse(out);
    }
    return false;
}
