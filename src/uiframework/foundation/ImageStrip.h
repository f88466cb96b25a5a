#pragma once
// A row of equally sized images in one bitmap (button faces, menu and toolbar
// images, the built-in glyphs), drawn cell by cell in the states a command can
// be in: normal, disabled, with a drop shadow, faded, checked (hilite). Images
// without an alpha channel carry a transparent colour; their standard greys
// (black, dark grey, light grey, white) are mapped to the current 3-D colours
// when loaded, and a colour change rebuilds the strip from its sources. The
// faded and shadow variants are derived on demand and dropped whenever the
// images change.
//
// Drawing runs in passes: BeginDraw, any number of Draw, EndDraw. Passes use
// the process's shared drawing buffers and do not nest. UI thread only.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// What one drawing pass holds (the caller keeps it between BeginDraw and
// EndDraw).
struct StripDrawContext {
    BOOL active = FALSE;
};

class CUIFImageStrip {
public:
    CUIFImageStrip();
    ~CUIFImageStrip() = default;
    CUIFImageStrip(const CUIFImageStrip&) = delete;
    CUIFImageStrip& operator=(const CUIFImageStrip&) = delete;

    // The images of a file or Qt resource (":/..."). add FALSE replaces the
    // strip's images, add TRUE appends them (once per source). The source is
    // remembered for the rebuild after a colour change.
    BOOL Load(const QString& source, BOOL add = FALSE);
    // A file-backed strip (its images can be changed and saved back).
    BOOL LoadFromFile(const QString& path);
    // Writes a changed file-backed strip (to path, or its own file), with the
    // standard greys restored; nothing to do for an unchanged one.
    BOOL Save(const QString& path = QString());

    // Appends the cells of image; the index of the last image, or -1.
    // takeDepth makes the image's colour depth the strip's.
    int AddImage(const QImage& image, BOOL takeDepth = FALSE);
    // Replaces cell index of a file-backed strip.
    BOOL UpdateImage(int index, const QImage& image);

    BOOL BeginDraw(StripDrawContext& ctx, int drawWidth = 0, int drawHeight = 0, BOOL fade = FALSE);
    BOOL Draw(QPainter* dc, int x, int y, int index, BOOL hilite = FALSE, BOOL disabled = FALSE,
              BOOL indeterminate = FALSE, BOOL shadow = FALSE, BOOL faded = FALSE);
    void EndDraw(StripDrawContext& ctx);

    // A copy with its own images; an alias that shares them (and may not
    // change them).
    BOOL CopyTo(CUIFImageStrip& dest) const;
    BOOL CopyAsShared(CUIFImageStrip& dest) const;
    void Clear();

    // Rebuilds the images from their sources in the current colours.
    void OnSysColorChange();
    // Builds the shadow (TRUE) or faded (FALSE) variant.
    BOOL BuildShadedImage(BOOL shadow);
    // Greys and lightens every image (percent 0 or less: 130).
    BOOL BrightenImages(int percent = 130);
    // Mirrors every cell (and the variants).
    BOOL Mirror();

    void SetImageSize(QSize size) { m_cell = size; }
    QSize GetImageSize(BOOL drawn = FALSE) const { return drawn && m_draw.isValid() ? m_draw : m_cell; }
    int GetCount() const { return m_count; }
    void SetTransparentColor(COLORREF c) { m_transparent = c; }
    COLORREF GetTransparentColor() const { return m_transparent; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    BOOL IsShared() const { return m_shared; }
    BOOL IsModified() const { return m_modified; }
    BOOL HasShadowImage() const { return !m_shadow.isNull(); }
    BOOL HasFadedImage() const { return !m_faded.isNull(); }
    const QImage& GetImage() const { return m_main; }
    QRect GetLastDrawnRect() const { return m_lastDrawn; }
    void SetMapTo3DColors(BOOL map) { m_map3D = map; }

    // The process-wide drawing buffers: released by the library clean-up and
    // made again by the next drawing pass.
    static void CleanUp();
    static BOOL HasDrawingBuffers();
    static void SetRightToLeft(BOOL rtl);
    static BOOL IsRightToLeft();
    // Black, dark grey, light grey and white to the button text, shadow,
    // face and highlight colours, and back; other colours unchanged.
    static COLORREF MapToSysColor(COLORREF color);
    static COLORREF MapFromSysColor(COLORREF color);
    // Every pixel through MapToSysColor, or each pixel of colour from to to.
    static BOOL MapBitmapColors(QImage& image, COLORREF from = COLORREF(-1), COLORREF to = COLORREF(-1));
    // Mirrors every cell of image in place.
    static BOOL MirrorCells(QImage& image, int cellWidth);

private:
    QImage Prepared(const QImage& loaded, int depth) const;
    void DropVariants();
    void Recount();
    // The key colour of the images (-1: none, as for images with alpha).
    COLORREF Key() const;
    // Cell index of src with the key colour made transparent.
    QImage Cell(const QImage& src, int index) const;
    // Pixels marked by the mask forms: not key (and not highlight).
    QImage Silhouette(const QImage& cell, COLORREF colour, BOOL keepHighlight) const;

    QSize m_cell{16, 15};
    QSize m_draw;
    QImage m_main, m_faded, m_shadow;
    BOOL m_fileBacked = FALSE;
    QString m_path;
    BOOL m_modified = FALSE;
    int m_count = 0;
    QList<QString> m_sources;
    QList<int> m_sourceOffsets;
    COLORREF m_transparent = COLORREF(-1);
    BOOL m_readOnly = FALSE;
    BOOL m_shared = FALSE;
    COLORREF m_shadowColor = 0;
    BOOL m_fadedInUse = FALSE;
    int m_bitsPerPixel = 0;
    BOOL m_brightened = FALSE;
    int m_brightenPercent = 0;
    int m_fadePercent = 130;
    BOOL m_map3D = TRUE;
    BOOL m_fadeDeepImages = FALSE;
    BOOL m_inPass = FALSE;
    QRect m_lastDrawn;
};
