#pragma once
// The one decoding road under the photo loader and the image class: reads a
// picture file once, at about the size asked for, with its EXIF orientation
// applied. JPEGs go through libjpeg with DCT scaling, band by band; other
// formats (and JPEGs it refuses, such as CMYK) through QImageReader.

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

#include <functional>

struct DecodedPhoto {
    QImage image;          // 32-bit (RGB32, or ARGB32 with alpha); null on failure
    QSize orientedSize;    // the full picture size after EXIF orientation
    QByteArray format;     // "jpeg", "png", ... as Qt names it
    QString error;         // why it failed
};

// Decodes the picture at path fitted inside box (oriented pixels, keeping
// proportions, never enlarged); an invalid or empty box decodes full size.
// formatHint ("tga", ...) is tried when the content does not decide.
DecodedPhoto DecodePhoto(const QString& path, QSize box, const QByteArray& formatHint = {});

// Called with the path before each photo file is read, on the reading
// thread; none by default. Tests hold a run at one photo with it, in the
// middle of an album, for as long as they need.
using PhotoReadObserver = std::function<void(const QString& path)>;
void SetPhotoReadObserver(PhotoReadObserver observer);

// The same for a picture held in memory.
DecodedPhoto DecodePhotoData(const QByteArray& data, QSize box, const QByteArray& formatHint = {});

// Applies an orientation as Qt describes it (mirror/flip first, then a
// quarter turn clockwise; Rotate270 alone is a quarter turn counterclockwise).
QImage ApplyTransformation(const QImage& image, QImageIOHandler::Transformations t);

// The Qt transformation of an EXIF orientation value 1..8.
QImageIOHandler::Transformations TransformationOfExifOrientation(int orientation);

// Lets QImageReader decode pictures above Qt's 128 MB default (once per
// process; the limit is global to Qt).
void AllowLargeImageAllocations();
