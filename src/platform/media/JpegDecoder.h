#pragma once
// JPEG decoding through libjpeg-turbo's TurboJPEG interface with DCT scaling:
// a 24 MP photo decoded at 1/8 scale costs its entropy decoding and little
// else, and no full-size buffer is ever touched. Faster than Qt's JPEG plugin
// for the same work (whose scaled path also goes through a QIODevice).

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>

// The stored (not EXIF-oriented) size of the JPEG in memory; false when the
// data is not a JPEG TurboJPEG can read.
bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored);

// Decodes the JPEG at the smallest libjpeg scale (n/8) whose output still
// covers minSize in both dimensions (stored orientation); an empty minSize
// decodes at full size. The result is RGB32 at the scaled size (the caller
// scales to the exact size). Null on failure, with the reason in *error;
// decoder warnings about slightly damaged data still give the picture.
QImage DecodeJpegScaled(const unsigned char* data, size_t size, QSize minSize,
                        QString* error = nullptr);
