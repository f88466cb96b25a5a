#pragma once
// A camera-like JPEG made at test time: an EXIF block (APP1) written by hand
// right after the start marker, with the orientation in the first IFD and a
// JPEG thumbnail in the second, as cameras store them. No EXIF tool is
// assumed on the machine. Shared by the media tests and the photo album
// benchmark.

#include <QByteArray>
#include <QtEndian>

namespace qfutest {

// jpeg with an APP1 "Exif" segment holding thumbnailJpeg and orientation
// (1..8); jpeg unchanged when it is no JPEG or the block would not fit a
// segment.
inline QByteArray WithExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnailJpeg, int orientation = 1)
{
    if (jpeg.size() < 2 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return jpeg;
    QByteArray tiff;
    auto u16 = [&tiff](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    auto u32 = [&tiff](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag);
        u16(type);
        u32(1);
        if (type == 3) { // SHORT: left-justified in the value field
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    };
    constexpr quint32 kIfd0 = 8;
    constexpr quint32 kIfd1 = kIfd0 + 2 + 12 + 4;
    constexpr quint32 kThumbnail = kIfd1 + 2 + 2 * 12 + 4;
    tiff.append("II", 2);
    u16(42);
    u32(kIfd0);
    u16(1);
    entry(0x0112, 3, quint32(orientation)); // Orientation
    u32(kIfd1);
    u16(2);
    entry(0x0201, 4, kThumbnail);                          // JPEGInterchangeFormat
    entry(0x0202, 4, quint32(thumbnailJpeg.size()));       // JPEGInterchangeFormatLength
    u32(0);
    tiff.append(thumbnailJpeg);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    if (payload.size() + 2 > 0xFFFF)
        return jpeg;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((payload.size() + 2) >> 8));
    segment.append(char((payload.size() + 2) & 0xFF));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace qfutest
