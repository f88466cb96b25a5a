// The EXIF reader over arbitrary bytes: as a JPEG's header segments, as a
// TIFF structure, and as a file (the road photos take when they are added).

#include "FuzzSupport.h"

#include "platform/media/ExifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ExifSummary jpeg;
    ReadExifFromJpeg(data, size, &jpeg);
    ExifSummary tiff;
    ReadExifFromTiff(data, size, &tiff);
    ExifSummary file;
    ReadExifFromFile(fuzz::writeInput(QStringLiteral("photo.jpg"), data, size), &file);
    // Whatever was read is in range: the loaders turn the picture by it.
    if (jpeg.orientation < 1 || jpeg.orientation > 8 || tiff.orientation < 1 || tiff.orientation > 8
        || file.orientation < 1 || file.orientation > 8)
        __builtin_trap();
    return 0;
}
