#pragma once
// A list of equally sized images, as the skin's image lists hand them to the
// lists and controls that draw from them. Adding a bitmap wider than one
// image adds one image per cell, left to right (a strip); a masked list makes
// the pixels of its mask colour transparent.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QSize>

class CSkinImageList {
public:
    // Empties the list and gives it its image size; masked lists turn
    // maskColour transparent in every image added.
    void Create(QSize imageSize, bool masked = false, COLORREF maskColour = 0);
    void Clear();
    bool IsCreated() const { return m_created; }

    // Adds every cell of bitmap (bitmap width / image width cells, at least
    // one when the bitmap is narrower); nothing for a null bitmap. Returns the
    // number of images added.
    int Add(const QImage& bitmap);

    QSize GetImageSize() const { return m_size; }
    int GetImageCount() const { return int(m_images.size()); }
    // A null image for an index out of range.
    QImage GetImage(int index) const;
    const QList<QImage>& Images() const { return m_images; }

private:
    QList<QImage> m_images;
    QSize m_size;
    bool m_masked = false;
    COLORREF m_maskColour = 0;
    bool m_created = false;
};
