#include "album/photos/PhotoTile.h"

#include "app/skin/SkinMinor.h"
#include "datamodel/DVDImage.h"

#include <QPainter>

PhotoTileImages PhotoTileImages::FromSkin()
{
    PhotoTileImages images;
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    for (int i = 0; i < 3; ++i)
        images.frames[i] = misc.m_list1.GetImage(i);
    images.placeholder = misc.m_list2.GetImage(0);
    for (int i = 0; i < 4; ++i)
        images.badges[i] = misc.m_list3.GetImage(i);
    return images;
}

void DrawPhotoTile(QPainter& p, const QPoint& topLeft, CDVDImage* slide, const QString& text, int frame,
                   const PhotoTileImages& images)
{
    const int x = topLeft.x();
    const int y = topLeft.y();
    const QImage& frameImage = images.frames[std::clamp(frame, 0, 2)];
    if (!frameImage.isNull())
        p.drawImage(x, y, frameImage);
    else if (frame != 0)
        p.fillRect(QRect(x, y, kPhotoTileWidth, kPhotoTilePictureHeight), QColor(0x33, 0x99, 0xff));
    const bool drawn = slide && slide->DrawThumbnail(p, QRect(x, y, kPhotoTileWidth, kPhotoTilePictureHeight), QPoint(4, 4),
                                                     QSize(104, 78), 0, 1);
    if (!drawn && !images.placeholder.isNull())
        p.drawImage(x + 45, y + 27, images.placeholder);
    if (slide) {
        int bx = x + 1;
        const int by = y + kPhotoTileHeight - 32;
        if (slide->HasSprites()) {
            p.drawImage(bx, by, images.badges[2]);
            bx += 12;
        }
        if (!slide->Get_strOrgSubtilte().isEmpty()) {
            p.drawImage(bx, by, images.badges[3]);
            bx += 11;
        }
        if (slide->Get_bAutoAdjustExposure())
            p.drawImage(bx, by, images.badges[0]);
    }
    const QRect band(x, y + kPhotoTilePictureHeight, kPhotoTileWidth, kPhotoTileHeight - kPhotoTilePictureHeight);
    p.fillRect(band, Qt::white);
    p.setPen(Qt::black);
    p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, p.fontMetrics().elidedText(text, Qt::ElideRight, kPhotoTileWidth));
}
