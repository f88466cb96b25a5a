#include "authoring/webalbum/WebAlbumEstimate.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"

#include <algorithm>

qint64 EstimateWebAlbumBytes(const CDVDProject& project, const WEBALBUMSETTINGS& s)
{
    // Measured on photos: JPEG at quality 88 takes about 2 bits a pixel.
    constexpr double kBytesPerPixel = 0.25;
    constexpr double kBoxFilled = 0.9;
    constexpr qint64 kPagePerPhoto = 3000;
    constexpr qint64 kPerAlbum = 40000; // index pages, style sheets, scripts
    const double slide = double(std::max(1, s.slideWidth)) * std::max(1, s.slideHeight);
    const double thumb = double(std::max(1, s.thumbWidth)) * std::max(1, s.thumbHeight);
    const qint64 perPhoto = qint64((slide + thumb) * kBoxFilled * kBytesPerPixel) + kPagePerPhoto;
    qint64 total = 0;
    for (int i = 0; i < project.GetAlbumCount(); ++i) {
        const auto* album = dynamic_cast<const CDVDAlbumImage*>(project.GetAlbum(i));
        if (!album || album->GetDVDImageCount() == 0)
            continue;
        total += kPerAlbum + perPhoto * album->GetDVDImageCount();
    }
    return total;
}
