#pragma once
// One tile of the photo list in thumbnail view (112 x 102): frame, picture
// (104 x 78 at 4, 4), badges and the number band. The list paints its rows
// with it and the drag picture of a slide is one of these.

#include <QImage>
#include <QPoint>
#include <QString>

class CDVDImage;
class QPainter;

inline constexpr int kPhotoTileWidth = 112;
inline constexpr int kPhotoTileHeight = 102;
inline constexpr int kPhotoTilePictureHeight = 86;

struct PhotoTileImages {
    QImage frames[3];   // normal, selected with focus or drop target, selected
    QImage placeholder; // drawn when there is no picture
    QImage badges[4];   // 0 auto exposure, 2 objects, 3 caption
    static PhotoTileImages FromSkin();
};

void DrawPhotoTile(QPainter& p, const QPoint& topLeft, CDVDImage* slide, const QString& text, int frame,
                   const PhotoTileImages& images);
