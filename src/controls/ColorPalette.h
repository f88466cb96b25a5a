#pragma once
// The 20 colours every colour picker of the program offers (CColorPickerButton),
// one table shared by all pickers for the whole run (not saved), ordered by
// recency: each cell has a rank, 1 the most recently chosen, 20 the least; the
// ranks always hold each of 1 to 20 once.

#include "platform/core/WinTypes.h"

#include <array>
#include <cstdint>

class CColorPalette {
public:
    static constexpr int kCells = 20;

    CColorPalette();

    COLORREF Colour(int cell) const { return m_colours[std::size_t(cell)]; }
    int Rank(int cell) const { return m_ranks[std::size_t(cell)]; }
    // A cell was chosen: every cell more recent than it moves one rank down
    // and it becomes the most recent.
    void Choose(int cell);
    // The cell a colour from the colour dialog goes to: the first cell that
    // holds it, else the least recent cell, which takes it. Chooses the cell.
    int ChooseOther(COLORREF colour);

private:
    std::array<COLORREF, kCells> m_colours;
    std::array<std::uint8_t, kCells> m_ranks;
};

// The table every picker shares.
CColorPalette& SharedColorPalette();
