#include "app/skin/SkinImageList.h"

#include <QPainter>

void CSkinImageList::Create(QSize imageSize, bool masked, COLORREF maskColour)
{
    m_images.clear();
    m_size = imageSize;
    m_masked = masked;
    m_maskColour = maskColour;
    m_created = true;
}

void CSkinImageList::Clear()
{
    m_images.clear();
    m_size = QSize();
    m_created = false;
}

int CSkinImageList::Add(const QImage& bitmap)
{
    if (!m_created || bitmap.isNull() || m_size.width() <= 0 || m_size.height() <= 0)
        return 0;
    QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (m_masked) {
        const QRgb mask = qRgb(GetRValue(m_maskColour), GetGValue(m_maskColour), GetBValue(m_maskColour));
        for (int y = 0; y < source.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF))
                    line[x] = 0;
            }
        }
    }
    const int cells = std::max(1, source.width() / m_size.width());
    for (int i = 0; i < cells; ++i) {
        // Each cell becomes one image of the list's size; a smaller bitmap
        // fills the top-left corner of its image.
        QImage cell(m_size, QImage::Format_ARGB32);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), source, QRect(QPoint(i * m_size.width(), 0), m_size));
        p.end();
        m_images.append(cell);
    }
    return cells;
}

QImage CSkinImageList::GetImage(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QImage();
}
