// The large image strip that bars draw with in large-icon mode. A program
// may fill it with large images of its own; when it leaves it empty, the
// strip is made from the shared images, each pixel doubled (the large image
// size is the standard one scaled, as SetSizes sets it), and made again
// whenever the shared images change (an image added or edited), so a large
// button shows the same picture as a small one.
#include "uiframework/bars/ToolBar.h"

#include <QImage>

namespace {
// The large strip was made here, from the shared images of this cache key.
bool g_derived = false;
qint64 g_derivedFrom = 0;
} // namespace

CUIFImageStrip& CUIFToolBar::GetDrawingLargeImages()
{
    const CUIFImageStrip& small = GetImages();
    CUIFImageStrip& large = GetLargeImages();
    if (!g_derived && large.GetCount() > 0)
        return large; // the program's own large images
    const QImage& source = small.GetImage();
    if (g_derived && source.cacheKey() == g_derivedFrom && large.GetCount() == small.GetCount())
        return large;
    const QSize cell = small.GetImageSize();
    QSize largeCell = large.GetImageSize();
    if (largeCell.isEmpty())
        largeCell = cell * 2;
    large.Clear();
    large.SetImageSize(largeCell);
    large.SetTransparentColor(small.GetTransparentColor());
    g_derived = true;
    g_derivedFrom = source.cacheKey();
    if (source.isNull() || cell.isEmpty())
        return large;
    QImage doubled = source.scaled(source.width() * largeCell.width() / cell.width(),
                                   source.height() * largeCell.height() / cell.height(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
    // The shared cells are mirrored already in right-to-left mode, and the
    // strip mirrors what it is given: mirrored once more here, they end up
    // the right way round.
    if (CUIFImageStrip::IsRightToLeft())
        CUIFImageStrip::MirrorCells(doubled, largeCell.width());
    large.AddImage(doubled);
    return large;
}

void CUIFToolBar::ForgetDerivedLargeImages()
{
    if (g_derived)
        GetLargeImages().Clear();
    g_derived = false;
    g_derivedFrom = 0;
}
