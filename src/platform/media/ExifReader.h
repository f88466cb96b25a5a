#pragma once
// The EXIF fields the program uses (orientation, date, the embedded thumbnail), read by a small bounds-checked parser
// (Qt reads the orientation but exposes no EXIF tags). Photo files come from
// anywhere, so every offset is checked against the data before use.

#include <QByteArray>
#include <QString>

#include <cstddef>

struct ExifSummary {
    int orientation = 1;          // EXIF Orientation 1..8 (1: as stored)
    QString dateTimeOriginal;     // "YYYY:MM:DD HH:MM:SS" as stored, or empty
    // The camera's own small JPEG of the picture (the second IFD's
    // JPEGInterchangeFormat), as stored: not turned by the orientation.
    // Empty when there is none or it does not start like a JPEG.
    QByteArray thumbnailJpeg;
};

// Reads the EXIF block of a JPEG held in memory (APP1 "Exif"). False when the
// data is not a JPEG or holds no EXIF block; fields not found keep defaults.
bool ReadExifFromJpeg(const unsigned char* data, size_t size, ExifSummary* out);

// Reads a TIFF structure (an EXIF block after its "Exif\0\0" header, or a
// whole TIFF file). False when it is not one.
bool ReadExifFromTiff(const unsigned char* data, size_t size, ExifSummary* out);

// Reads the EXIF of a JPEG or TIFF file; only the JPEG header segments (or
// the TIFF file) are read. False when there is none.
bool ReadExifFromFile(const QString& path, ExifSummary* out);
