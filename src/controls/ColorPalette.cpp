#include "controls/ColorPalette.h"

CColorPalette::CColorPalette()
    : m_colours{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
                0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF}
    , m_ranks{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}
{
}

void CColorPalette::Choose(int cell)
{
    if (cell < 0 || cell >= kCells)
        return;
    const std::uint8_t rank = m_ranks[std::size_t(cell)];
    for (std::uint8_t& r : m_ranks)
        if (r < rank)
            ++r;
    m_ranks[std::size_t(cell)] = 1;
}

int CColorPalette::ChooseOther(COLORREF colour)
{
    int cell = -1;
    for (int i = 0; i < kCells && cell < 0; ++i)
        if (m_colours[std::size_t(i)] == colour)
            cell = i;
    if (cell < 0) {
        for (int i = 0; i < kCells && cell < 0; ++i)
            if (m_ranks[std::size_t(i)] == kCells)
                cell = i;
        m_colours[std::size_t(cell)] = colour;
    }
    Choose(cell);
    return cell;
}

CColorPalette& SharedColorPalette()
{
    static CColorPalette palette;
    return palette;
}
