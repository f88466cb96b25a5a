#include "uiframework/foundation/ImageStrip.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/foundation/VisualManager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace {

// The shared drawing buffers of all strips: a cell buffer and a mask. They
// exist from the first drawing pass until the library clean-up; a pass after
// the clean-up makes them again (the clean-up may run before the last strip
// is drawn, for example when a window outlives it).
struct SharedBuffers {
    QImage cell;
    QImage mask;
    bool made = false;
};
SharedBuffers g_buffers;
BOOL g_rightToLeft = FALSE;

bool ensureBuffers()
{
    if (!g_buffers.made) {
        g_buffers.cell = QImage(64, 64, QImage::Format_ARGB32);
        g_buffers.mask = QImage(64, 64, QImage::Format_Mono);
        g_buffers.made = !g_buffers.cell.isNull() && !g_buffers.mask.isNull();
    }
    return g_buffers.made;
}

constexpr COLORREF kStandard[4] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255)};
constexpr int kSystem[4] = {COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT};

COLORREF pixelColour(QRgb p)
{
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

QRgb toRgb(COLORREF c, int alpha = 255)
{
    return qRgba(GetRValue(c), GetGValue(c), GetBValue(c), alpha);
}

int depthOf(const QImage& image)
{
    if (image.hasAlphaChannel())
        return 32;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return image.colorCount() <= 16 ? 4 : 8;
    default: return 24;
    }
}

bool highContrast()
{
    return theGlobalState.isDarkHighContrast || theGlobalState.isLightHighContrast;
}

} // namespace

CUIFImageStrip::CUIFImageStrip()
{
    OnSysColorChange();
}

COLORREF CUIFImageStrip::Key() const
{
    return m_bitsPerPixel == 32 ? COLORREF(-1) : m_transparent;
}

void CUIFImageStrip::Recount()
{
    m_count = (m_main.isNull() || m_cell.width() <= 0) ? 0 : m_main.width() / m_cell.width();
}

void CUIFImageStrip::DropVariants()
{
    m_faded = QImage();
    m_shadow = QImage();
}

QImage CUIFImageStrip::Prepared(const QImage& loaded, int depth) const
{
    QImage image = loaded.convertToFormat(QImage::Format_ARGB32);
    // Images without alpha show the current 3-D colours in place of the
    // standard greys they were drawn with.
    if (depth != 32 && (m_map3D || highContrast()))
        MapBitmapColors(image);
    return image;
}

BOOL CUIFImageStrip::Load(const QString& source, BOOL add)
{
    if (m_shared)
        return FALSE;
    if (add && m_sources.contains(source))
        return TRUE;
    QImageReader reader(source);
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return FALSE;
    const int depth = depthOf(loaded);
    m_bitsPerPixel = qMax(m_bitsPerPixel, depth);
    const QImage image = Prepared(loaded, depth);
    if (add) {
        m_sourceOffsets << m_count;
        m_sources << source;
        if (AddImage(image) < 0)
            return FALSE;
    } else {
        m_sources = {source};
        m_sourceOffsets = {0};
        m_main = image;
    }
    m_fileBacked = FALSE;
    Recount();
    DropVariants();
    return TRUE;
}

BOOL CUIFImageStrip::LoadFromFile(const QString& path)
{
    if (m_shared)
        return FALSE;
    m_main = QImage();
    QImageReader reader(path);
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return FALSE;
    m_fileBacked = TRUE;
    m_path = path;
    m_readOnly = QFileInfo(path).isWritable() ? FALSE : TRUE;
    m_bitsPerPixel = depthOf(loaded);
    m_main = Prepared(loaded, m_bitsPerPixel);
    m_sources.clear();
    m_sourceOffsets.clear();
    Recount();
    DropVariants();
    return TRUE;
}

BOOL CUIFImageStrip::Save(const QString& path)
{
    if (!m_fileBacked || m_main.isNull() || m_readOnly)
        return FALSE;
    const QString target = path.isEmpty() ? m_path : path;
    if (!m_modified && target == m_path)
        return TRUE;
    QImage out = m_main;
    if (m_bitsPerPixel != 32) {
        // The file keeps the standard greys, so it maps again when loaded.
        out = out.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = toRgb(MapFromSysColor(pixelColour(row[x])));
        }
    }
    // Written to a temporary name and renamed into place.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !out.save(&file, "BMP") || !file.commit())
        return FALSE;
    m_modified = FALSE;
    return TRUE;
}

int CUIFImageStrip::AddImage(const QImage& source, BOOL takeDepth)
{
    if (m_shared || source.isNull())
        return -1;
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (g_rightToLeft)
        MirrorCells(image, m_cell.width());
    if (takeDepth)
        m_bitsPerPixel = depthOf(source);
    const int oldWidth = m_main.isNull() ? 0 : m_main.width();
    const int height = m_main.isNull() ? image.height() : m_main.height();
    QImage joined(oldWidth + image.width(), height, QImage::Format_ARGB32);
    if (joined.isNull())
        return -1;
    joined.fill(0);
    QPainter p(&joined);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (oldWidth)
        p.drawImage(QPoint(0, 0), m_main);
    p.drawImage(QPoint(oldWidth, 0), image);
    p.end();
    m_main = joined;
    m_modified = TRUE;
    Recount();
    DropVariants();
    return m_count - 1;
}

BOOL CUIFImageStrip::UpdateImage(int index, const QImage& image)
{
    if (!m_fileBacked || m_shared || index < 0 || index >= m_count)
        return FALSE;
    QPainter p(&m_main);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(QPoint(index * m_cell.width(), 0), m_cell), image.convertToFormat(QImage::Format_ARGB32),
                QRect(QPoint(0, 0), m_cell));
    p.end();
    m_modified = TRUE;
    DropVariants();
    return TRUE;
}

COLORREF CUIFImageStrip::MapToSysColor(COLORREF color)
{
    for (int i = 0; i < 4; ++i)
        if (kStandard[i] == color)
            return theGlobalState.GetColor(kSystem[i]);
    return color;
}

COLORREF CUIFImageStrip::MapFromSysColor(COLORREF color)
{
    for (int i = 0; i < 4; ++i)
        if (theGlobalState.GetColor(kSystem[i]) == color)
            return kStandard[i];
    return color;
}

BOOL CUIFImageStrip::MapBitmapColors(QImage& image, COLORREF from, COLORREF to)
{
    if (image.isNull() || (from != COLORREF(-1) && to == COLORREF(-1)))
        return FALSE;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF c = pixelColour(row[x]);
            const COLORREF mapped = from == COLORREF(-1) ? MapToSysColor(c) : (c == from ? to : c);
            if (mapped != c)
                row[x] = toRgb(mapped, qAlpha(row[x]));
        }
    }
    return TRUE;
}

BOOL CUIFImageStrip::MirrorCells(QImage& image, int cellWidth)
{
    if (image.isNull() || cellWidth <= 0)
        return FALSE;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int cell = 0; cell + cellWidth <= image.width(); cell += cellWidth)
            for (int k = 0; k < cellWidth / 2; ++k)
                std::swap(row[cell + k], row[cell + cellWidth - 1 - k]);
    }
    return TRUE;
}

BOOL CUIFImageStrip::Mirror()
{
    if (m_main.isNull() || m_shared)
        return FALSE;
    MirrorCells(m_main, m_cell.width());
    if (!m_faded.isNull())
        MirrorCells(m_faded, m_cell.width());
    if (!m_shadow.isNull())
        MirrorCells(m_shadow, m_cell.width());
    return TRUE;
}

void CUIFImageStrip::SetRightToLeft(BOOL rtl)
{
    g_rightToLeft = rtl ? TRUE : FALSE;
}

BOOL CUIFImageStrip::IsRightToLeft()
{
    return g_rightToLeft;
}

BOOL CUIFImageStrip::BuildShadedImage(BOOL shadow)
{
    if (!shadow && !((m_bitsPerPixel >= 1 && m_bitsPerPixel <= 4) || m_fadeDeepImages))
        return FALSE;
    (shadow ? m_shadow : m_faded) = QImage();
    if (m_main.isNull() || theGlobalState.bitsPerPixel <= 8)
        return TRUE;
    const COLORREF key = m_transparent == COLORREF(-1) || m_bitsPerPixel == 32 ? theGlobalState.faceColor : m_transparent;
    QImage variant = m_main.copy();
    if (!shadow) {
        QPainter p(&variant);
        CUIFPainter(p).HighlightRect(variant.rect(), m_fadePercent, key, 0);
        p.end();
        m_faded = variant;
        return TRUE;
    }
    const COLORREF silhouette =
        ScaleColorByPercent(CUIFVisualManager::GetActiveManager()->GetToolbarHighlightColor(), 67);
    for (int y = 0; y < variant.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(variant.scanLine(y));
        for (int x = 0; x < variant.width(); ++x)
            if (pixelColour(row[x]) != key && qAlpha(row[x]) != 0)
                row[x] = toRgb(silhouette, qAlpha(row[x]));
    }
    m_shadow = variant;
    return TRUE;
}

BOOL CUIFImageStrip::BrightenImages(int percent)
{
    m_brightened = TRUE;
    m_brightenPercent = percent;
    if (m_main.isNull() || theGlobalState.bitsPerPixel <= 8 || m_shared)
        return TRUE;
    if (percent <= 0)
        percent = 130;
    const double f = percent * 0.01;
    if (m_bitsPerPixel == 32) {
        for (int y = 0; y < m_main.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_main.scanLine(y));
            for (int x = 0; x < m_main.width(); ++x) {
                double h, s, l;
                RgbToHls(pixelColour(row[x]), &h, &s, &l);
                const COLORREF c = ScaleColorByFactors(HlsToRgb(h, l, 0.0), f, f, f);
                row[x] = toRgb(c, qAlpha(row[x]));
            }
        }
    } else {
        QPainter p(&m_main);
        CUIFPainter(p).DesaturateRect(m_main.rect(), percent,
                                      m_transparent == COLORREF(-1) ? theGlobalState.faceColor : m_transparent);
    }
    DropVariants();
    return TRUE;
}

void CUIFImageStrip::OnSysColorChange()
{
    if (m_shared)
        return;
    if (!m_main.isNull()) {
        if (m_fileBacked) {
            LoadFromFile(m_path);
            // A file holds its images unmirrored; mirror once more so the
            // strip keeps the orientation it had.
            if (g_rightToLeft)
                MirrorCells(m_main, m_cell.width());
        } else if (!m_sources.isEmpty()) {
            // Rebuilt in order; AddImage mirrors each appended image.
            const QList<QString> sources = m_sources;
            m_main = QImage();
            m_sources.clear();
            m_sourceOffsets.clear();
            m_count = 0;
            for (const QString& s : sources)
                Load(s, TRUE);
        } else {
            return;
        }
        Recount();
        DropVariants();
        if (m_brightened)
            BrightenImages(m_brightenPercent);
    }
    m_shadowColor = theGlobalState.shadowColor;
}

BOOL CUIFImageStrip::CopyTo(CUIFImageStrip& dest) const
{
    if (dest.m_shared)
        return FALSE;
    dest.Clear();
    dest.m_cell = m_cell;
    dest.m_draw = m_draw;
    dest.m_fileBacked = m_fileBacked;
    dest.m_path = m_path;
    dest.m_modified = m_modified;
    dest.m_count = m_count;
    dest.m_transparent = m_transparent;
    dest.m_readOnly = m_readOnly;
    dest.m_shadowColor = m_shadowColor;
    dest.m_bitsPerPixel = m_bitsPerPixel;
    dest.m_main = m_main.copy();
    dest.m_faded = m_faded.copy();
    dest.m_shadow = m_shadow.copy();
    dest.m_sources = m_sources;
    dest.m_sourceOffsets = m_sourceOffsets;
    return TRUE;
}

BOOL CUIFImageStrip::CopyAsShared(CUIFImageStrip& dest) const
{
    dest.m_shared = FALSE;
    dest.Clear();
    dest.m_shared = TRUE;
    dest.m_readOnly = TRUE;
    dest.m_cell = m_cell;
    dest.m_draw = m_draw;
    dest.m_main = m_main; // implicitly shared: the alias never changes it
    dest.m_fileBacked = m_fileBacked;
    dest.m_count = m_count;
    dest.m_bitsPerPixel = m_bitsPerPixel;
    dest.m_transparent = m_transparent;
    return TRUE;
}

void CUIFImageStrip::Clear()
{
    if (m_shared)
        return;
    m_main = QImage();
    DropVariants();
    m_sources.clear();
    m_sourceOffsets.clear();
    m_path.clear();
    m_fileBacked = FALSE;
    m_count = 0;
    m_modified = FALSE;
    m_brightened = FALSE;
    m_brightenPercent = 0;
    m_bitsPerPixel = 0;
}

void CUIFImageStrip::CleanUp()
{
    g_buffers = SharedBuffers();
}

BOOL CUIFImageStrip::HasDrawingBuffers()
{
    return g_buffers.made ? TRUE : FALSE;
}

BOOL CUIFImageStrip::BeginDraw(StripDrawContext& ctx, int drawWidth, int drawHeight, BOOL fade)
{
    if (m_main.isNull())
        return FALSE;
    if (fade && m_bitsPerPixel < 32 && m_faded.isNull())
        BuildShadedImage(FALSE);
    if (m_bitsPerPixel < 32 && m_shadow.isNull() && CUIFVisualManager::GetActiveManager()->prepareShadowImages &&
        !highContrast())
        BuildShadedImage(TRUE);
    m_fadedInUse = fade && !m_faded.isNull() && ((m_bitsPerPixel >= 1 && m_bitsPerPixel <= 4) || m_fadeDeepImages);
    if (!ensureBuffers())
        return FALSE;
    m_draw = (drawWidth > 0 && drawHeight > 0) ? QSize(drawWidth, drawHeight) : m_cell;
    m_inPass = TRUE;
    ctx.active = TRUE;
    return TRUE;
}

void CUIFImageStrip::EndDraw(StripDrawContext& ctx)
{
    ctx.active = FALSE;
    m_inPass = FALSE;
    m_lastDrawn = QRect();
    m_draw = QSize();
    m_fadedInUse = FALSE;
}

QImage CUIFImageStrip::Cell(const QImage& src, int index) const
{
    QImage cell = src.copy(QRect(QPoint(index * m_cell.width(), 0), m_cell));
    const COLORREF key = Key();
    if (key == COLORREF(-1))
        return cell;
    for (int y = 0; y < cell.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (pixelColour(row[x]) == key)
                row[x] = 0;
    }
    return cell;
}

QImage CUIFImageStrip::Silhouette(const QImage& cell, COLORREF colour, BOOL keepHighlight) const
{
    // The mask forms mark the pixels that are neither the key colour nor
    // (with keepHighlight) the highlight colour: the image's dark lines.
    QImage out(cell.size(), QImage::Format_ARGB32);
    out.fill(0);
    const COLORREF light = theGlobalState.highlightColor;
    for (int y = 0; y < cell.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if (qAlpha(in[x]) != 0 && !(keepHighlight && pixelColour(in[x]) == light))
                row[x] = toRgb(colour);
    }
    return out;
}

BOOL CUIFImageStrip::Draw(QPainter* dc, int x, int y, int index, BOOL hilite, BOOL disabled, BOOL indeterminate,
                          BOOL shadow, BOOL faded)
{
    if (!dc || index < 0 || index >= m_count)
        return FALSE;
    if (shadow && theGlobalState.bitsPerPixel <= 8)
        return TRUE;
    const QSize drawSize = m_inPass && m_draw.isValid() ? m_draw : m_cell;
    const bool scaled = drawSize != m_cell;
    m_lastDrawn = QRect(QPoint(x, y), drawSize);
    if (scaled)
        hilite = indeterminate = FALSE;
    const bool alpha = m_bitsPerPixel == 32;
    const QImage& source = (m_fadedInUse && faded && !alpha) ? m_faded : m_main;
    const bool desaturated = disabled && m_bitsPerPixel >= 24;
    if (shadow && alpha)
        shadow = FALSE;

    QImage cell(m_cell, QImage::Format_ARGB32);
    cell.fill(0);
    QPainter p(&cell);
    qreal opacity = 1.0;
    if (!hilite && !(disabled && !desaturated) && !shadow) {
        p.drawImage(QPoint(0, 0), Cell(source, index));
        if (alpha) {
            if (desaturated)
                opacity = 127 / 255.0;
            if (faded && m_fadedInUse)
                opacity = 150 / 255.0;
        } else if (desaturated) {
            CUIFPainter(p).DesaturateRect(cell.rect(), -1, COLORREF(-1),
                                          CUIFVisualManager::GetActiveManager()->GetGrayImageBlendColor());
            // Keyed-out pixels stay transparent after the greying.
            const QImage keyed = Cell(source, index);
            for (int yy = 0; yy < cell.height(); ++yy) {
                auto* row = reinterpret_cast<QRgb*>(cell.scanLine(yy));
                const auto* k = reinterpret_cast<const QRgb*>(keyed.constScanLine(yy));
                for (int xx = 0; xx < cell.width(); ++xx)
                    if (qAlpha(k[xx]) == 0)
                        row[xx] = 0;
            }
        }
    } else if (shadow && !m_shadow.isNull()) {
        p.drawImage(QPoint(0, 0), Cell(m_shadow, index));
    } else if (disabled || shadow || indeterminate) {
        const QImage keyed = Cell(source, index);
        if (disabled && !shadow && CUIFVisualManager::GetActiveManager()->embossDisabledImages)
            p.drawImage(QPoint(1, 1), Silhouette(keyed, theGlobalState.highlightColor, TRUE));
        p.drawImage(QPoint(0, 0), Silhouette(keyed, theGlobalState.shadowColor, TRUE));
    }
    if (hilite || indeterminate) {
        if (!hilite && !(disabled && !desaturated) && !shadow) {
            // indeterminate alone: the plain image, drawn above.
        } else {
            // The halftone pattern over the key-coloured (and, with hilite,
            // highlight-coloured) pixels.
            const QImage keyed = Cell(source, index);
            const COLORREF light = theGlobalState.highlightColor;
            QImage pattern(m_cell, QImage::Format_ARGB32);
            pattern.fill(0);
            QPainter pp(&pattern);
            pp.fillRect(pattern.rect(), theGlobalState.halftoneBrush);
            pp.end();
            for (int yy = 0; yy < cell.height(); ++yy) {
                auto* row = reinterpret_cast<QRgb*>(cell.scanLine(yy));
                const auto* k = reinterpret_cast<const QRgb*>(keyed.constScanLine(yy));
                const auto* pat = reinterpret_cast<const QRgb*>(pattern.constScanLine(yy));
                for (int xx = 0; xx < cell.width(); ++xx)
                    if (qAlpha(k[xx]) == 0 || (hilite && !indeterminate && pixelColour(k[xx]) == light))
                        row[xx] = pat[xx];
            }
        }
    }
    p.end();
    dc->save();
    dc->setOpacity(dc->opacity() * opacity);
    dc->drawImage(QRect(QPoint(x, y), drawSize), cell);
    dc->restore();
    return TRUE;
}
