#pragma once
// JPEG decoding through libjpeg(-turbo) with DCT scaling, band by band: the
// decoder's rows go straight into the target picture, shrunk on their way
// by area averaging where the DCT scales do not give the size asked for. A
// 24 MP photo shown in a 720 x 576 frame is decoded at 1/4 scale and never
// held at that size, let alone at full size.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>

// The stored (not EXIF-oriented) size of the JPEG in memory; false when the
// data is not a JPEG the decoder can read.
bool ReadJpegSize(const unsigned char* data, size_t size, QSize* stored);

// Decodes the JPEG into area of target, an RGB32 picture, scaled to area's
// size (the proportions are the caller's choice): at the smallest DCT scale
// of 1/8, 2/8, 4/8 and 8/8 that still covers it, then shrunk by area
// averaging. area lies inside target and is no larger than the stored
// picture. The rest of target is left as it is. False on failure, with the
// reason in *error (CMYK and YCCK JPEGs are refused: the caller's other road
// converts them); damaged data that still decodes gives what is there, as
// viewers show it.
// A decode stops between bands once the thread's ScopedDecodeStop is set
// (DecodeStop.h): false, with the rows decoded so far in the area.
bool DecodeJpegInto(const unsigned char* data, size_t size, QImage& target, QRect area, QString* error = nullptr);
