#pragma once
// JPEG decoding through libjpeg-turbo's TurboJPEG interface with DCT scaling:
// a 24 MP photo decoded at 1/8 scale costs its entropy decoding and little
// else, and no full-size buffer is ever touched.

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>

// The stored (not EXIF-oriented) size of the JPEG in memory; false when the
// data is not a JPEG TurboJPEG can read.
bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored);

// The output size of the smallest libjpeg scale (n/8, never above 1) whose
// output still covers minSize in both dimensions; the stored size for an
// empty minSize.
QSize JpegDecodeSize(QSize stored, QSize minSize);

// Decodes the JPEG into target, an RGB32 image whose size is one of the
// scaled sizes (JpegDecodeSize). False on failure, with the reason in *error;
// decoder warnings about slightly damaged data still give the picture.
bool DecodeJpegInto(const unsigned char* data, size_t size, QImage& target, QString* error = nullptr);
