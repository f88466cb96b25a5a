#pragma once
// Photo loading at the size it is needed. A slideshow never needs a 24 MP
// photo at full size: decoding it scaled (libjpeg's DCT scaling for JPEGs)
// costs a fraction of the time and memory. All functions honour the EXIF
// orientation and are safe to call from any thread.

#include "platform/core/WinTypes.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// The photo at path, decoded once at about the size needed and scaled to fit
// inside maxSize keeping its proportions; never enlarged. An invalid or empty
// maxSize gives the full size (decoded without Qt's 128 MB allocation cap).
// origW/origH receive the full size after EXIF orientation. 32-bit result
// (RGB32, or ARGB32 for pictures with alpha); null when unreadable.
QImage LoadPhotoScaled(const QString& path, QSize maxSize, int* origW = nullptr,
                       int* origH = nullptr);

// The photo rotated clockwise by rotationDegrees (any angle; multiples of 90
// are exact) and then fitted inside frame keeping its proportions, centred on
// the background colour (0x00BBGGRR): bars left and right or top and bottom.
// Small photos are enlarged to fit. The result is frame-sized RGB32; null when
// the photo is unreadable or the frame is empty.
QImage LoadPhotoFitted(const QString& path, QSize frame, COLORREF background,
                       int rotationDegrees);
// The same with adjust run on the photo once it is rotated and scaled to its
// place in the frame, before it is drawn there: what adjust changes (colours,
// exposure) stays off the bars.
QImage LoadPhotoFitted(const QString& path, QSize frame, COLORREF background,
                       int rotationDegrees, const std::function<void(QImage&)>& adjust);

// Width and height after EXIF orientation, read from the header without
// decoding. Invalid size when unreadable.
QSize ReadPhotoSize(const QString& path);

// TRUE for a JPEG that ends before its picture does (a copy broken off, a
// card pulled out): its header reads, but the decoder fills the missing rest
// with grey: the end of the picture (the EOI marker, which the coded data
// never holds) is not in the file after the picture's data.
bool PhotoFileEndsEarly(const QString& path);

// The EXIF DateTimeOriginal of a JPEG or TIFF photo, as local time; an invalid
// QDateTime when the file has none (or no EXIF, or is not a photo).
QDateTime ReadExifDate(const QString& path);
// The same from the field's text as stored ("YYYY:MM:DD HH:MM:SS").
QDateTime ParseExifDate(const QString& stored);

// The camera's thumbnail (thumbnailJpeg of the photo's EXIF, not yet turned
// by orientation, a value 1..8) turned upright and fitted inside box, when it
// serves: it has the photo's proportions (photoSize, upright) and is at
// least as large as the photo fitted inside box would be. Null otherwise.
QImage FitExifThumbnail(const QByteArray& thumbnailJpeg, int orientation, QSize photoSize, QSize box);

// Writes a w x h JPEG of one colour (0x00BBGGRR) to path, atomically.
// False for an empty size or when the file cannot be written.
bool CreateBlankImage(const QString& path, COLORREF colour, int w, int h);

// A thumbnail of the photo: the picture fitted inside box keeping its
// proportions (never enlarged), without bars. Null when unreadable.
QImage MakeThumbnail(const QString& path, QSize box);

// The fitted size of a w x h picture inside box keeping proportions (at least
// 1 x 1); enlarge allows growing past w x h.
QSize FitSizeInside(QSize picture, QSize box, bool enlarge);
