#include "uiframework/foundation/MenuGlyphs.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/VisualManager.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

// Each glyph as 9 rows of 9 pixels ('#' ink, anything else the key).
struct Shape {
    const char* rows[9];
};

constexpr Shape kDown = {{".........", ".........", ".........", ".#######.", "..#####..", "...###...",
                          "....#....", ".........", "........."}};
constexpr Shape kUp = {{".........", ".........", "....#....", "...###...", "..#####..", ".#######.",
                        ".........", ".........", "........."}};
constexpr Shape kRight = {{".........", "...#.....", "...##....", "...###...", "...####..", "...###...",
                           "...##....", "...#.....", "........."}};
constexpr Shape kLeft = {{".........", ".....#...", "....##...", "...###...", "..####...", "...###...",
                          "....##...", ".....#...", "........."}};
constexpr Shape kCheckMark = {{".........", ".......#.", "......##.", ".#...###.", ".##.###..", ".#####...",
                               "..###....", "...#.....", "........."}};
constexpr Shape kDot = {{".........", ".........", "...###...", "..#####..", "..#####..", "..#####..",
                         "...###...", ".........", "........."}};
constexpr Shape kMin = {{".........", ".........", ".........", ".........", ".........", ".........",
                         ".######..", ".######..", "........."}};
constexpr Shape kMax = {{".........", "#########", "#########", "#.......#", "#.......#", "#.......#",
                         "#.......#", "#########", "........."}};
constexpr Shape kRestoreShape = {{"..######.", "..######.", "..#....#.", "######.#.", "######.#.",
                                  "#....####", "#....#...", "######...", "........."}};
constexpr Shape kCloseShape = {{".........", ".##...##.", "..##.##..", "...###...", "...###...", "..##.##..",
                                ".##...##.", ".........", "........."}};
constexpr Shape kShowAllShape = {{".........", "..#...#..", "...#.#...", "....#....", ".........", "..#...#..",
                                  "...#.#...", "....#....", "........."}};
constexpr Shape kChevronShape = {{".........", ".#...#...", "..#...#..", "...#...#.", "....#...#", "...#...#.",
                                  "..#...#..", ".#...#...", "........."}};
constexpr Shape kFirstShape = {{".........", ".#....#..", ".#...##..", ".#..###..", ".#.####..", ".#..###..",
                               ".#...##..", ".#....#..", "........."}};
constexpr Shape kLastShape = {{".........", "..#....#.", "..##...#.", "..###..#.", "..####.#.", "..###..#.",
                              "..##...#.", "..#....#.", "........."}};
constexpr Shape kListMoreShape = {{".........", ".#######.", ".........", ".#######.", "..#####..", "...###...",
                                   "....#....", ".........", "........."}};

void paint(QImage& strip, int cell, const Shape& shape, COLORREF colour)
{
    const QRgb ink = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (shape.rows[y][x] == '#')
                strip.setPixel(cell * CUIFMenuGlyphs::kCell + x, y, ink);
}

CUIFImageStrip& glyphStrip()
{
    static CUIFImageStrip strip;
    return strip;
}

} // namespace

CUIFImageStrip& CUIFMenuGlyphs::Strip()
{
    return glyphStrip();
}

BOOL CUIFMenuGlyphs::Initialize()
{
    CUIFImageStrip& strip = glyphStrip();
    if (strip.GetCount() > 0)
        return TRUE;
    // Making the look reloads the colours, which empties this strip: the
    // look must exist before the glyphs are drawn.
    CUIFVisualManager::GetActiveManager();
    QImage image(kCell * kCount, kCell, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    image.fill(qRgb(255, 0, 255));
    const COLORREF text = theGlobalState.buttonTextColor;
    const COLORREF grey = theGlobalState.grayTextColor;
    const COLORREF selected = theGlobalState.selectionTextColor;
    // Normal glyphs with their disabled forms in the next cell.
    const struct {
        int cell;
        const Shape* shape;
    } pairs[] = {{kArrowDown, &kDown},   {kArrowRight, &kRight},       {kCheck, &kCheckMark},
                 {kMinimize, &kMin},     {kRestore, &kRestoreShape},  {kClose, &kCloseShape},
                 {kMaximize, &kMax},     {kArrowUp, &kUp},            {kArrowLeft, &kLeft},
                 {kRadio, &kDot},        {kMenuButtonDown, &kDown},   {kMenuButtonRight, &kRight}};
    for (const auto& g : pairs) {
        paint(image, g.cell, *g.shape, text);
        paint(image, g.cell + 1, *g.shape, grey);
    }
    paint(image, kArrowRightSelected, kRight, selected);
    paint(image, kShowAll, kShowAllShape, text);
    paint(image, kChevron, kChevronShape, text);
    paint(image, kArrowDownSelected, kDown, selected);
    paint(image, 29, kMin, selected);
    paint(image, 30, kRestoreShape, selected);
    paint(image, 31, kCloseShape, selected);
    // The tab windows' buttons.
    paint(image, 32, kFirstShape, text);
    paint(image, 33, kLastShape, text);
    paint(image, 34, kLeft, text);
    paint(image, 39, kLeft, grey);
    paint(image, 42, kListMoreShape, text);
    // Caption buttons on a dark caption.
    paint(image, 43, kLeft, selected);
    paint(image, 44, kUp, selected);

    strip.Clear();
    strip.SetImageSize(QSize(kCell, kCell));
    // The glyphs are drawn in the current colours already.
    strip.SetMapTo3DColors(FALSE);
    if (strip.AddImage(image, TRUE) < 0)
        return FALSE;
    if (strip.GetTransparentColor() != kKey) {
        strip.SetTransparentColor(kKey);
        strip.BuildShadedImage(FALSE);
        strip.BuildShadedImage(TRUE);
    }
    return TRUE;
}

void CUIFMenuGlyphs::Draw(QPainter* dc, int glyph, const QPoint& pt, const QSize& size)
{
    if (!dc || glyph < 0 || glyph >= kCount || !Initialize())
        return;
    CUIFImageStrip& strip = glyphStrip();
    StripDrawContext ctx;
    if (!strip.BeginDraw(ctx, size.width(), size.height()))
        return;
    strip.Draw(dc, pt.x(), pt.y(), glyph);
    strip.EndDraw(ctx);
}

void CUIFMenuGlyphs::DrawCentered(QPainter* dc, int glyph, const QRect& rect, QSize size)
{
    if (size.width() == 0 && size.height() == 0)
        size = QSize(kCell, kCell);
    const int dx = rect.width() - size.width();
    const int dy = rect.height() - size.height();
    // The remainder keeps the sign of the difference.
    Draw(dc, glyph, QPoint(rect.left() + dx / 2 + dx % 2, rect.top() + dy / 2 + dy % 2), size);
}

void CUIFMenuGlyphs::CleanUp()
{
    if (glyphStrip().GetCount() > 0)
        glyphStrip().Clear();
}

BOOL CUIFMenuGlyphs::IsInitialized()
{
    return glyphStrip().GetCount() > 0 ? TRUE : FALSE;
}
