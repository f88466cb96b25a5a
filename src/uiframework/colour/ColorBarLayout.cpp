// The colour bar's grid maths: columns and rows, the heights of the text
// entries, the bar's size, the places of its cells, and fitting the cells to
// a given size.
#include "uiframework/colour/ColorBar.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {
int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}
// A rectangle from its edges, right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

QSize CUIFColorBar::GetGridSize(BOOL vertDock) const
{
    const int count = int(m_colors.size());
    const BOOL docked = m_tornOff && !m_floating;
    int columns;
    if (docked && !vertDock && m_rowsDockedHorizontally > 0) {
        // At least one column, also without colours (no division by zero below).
        columns = std::max(1, CeilDiv(count, m_rowsDockedHorizontally));
    } else if (docked && m_columnsDockedVertically > 0) {
        columns = m_columnsDockedVertically;
    } else {
        columns = m_columns > 0 ? m_columns : int(std::sqrt(double(count))) + 1;
    }
    return QSize(columns, CeilDiv(count, columns));
}

int CUIFColorBar::GetExtraHeight(int columns) const
{
    columns = std::max(1, columns);
    int extra = !m_automaticText.isEmpty() ? m_textRowHeight : !m_otherText.isEmpty() ? m_vertMargin : 0;
    if (!m_otherText.isEmpty())
        extra += m_textRowHeight;
    if (!m_documentCaption.isEmpty() && !m_documentColors.isEmpty() && (documentColorsWhenDocked || m_floating))
        extra += CeilDiv(int(m_documentColors.size()), columns) * m_cellSize.height() + m_vertMargin
                 + m_textRowHeight + 4;
    return extra;
}

int CUIFColorBar::GetTextEntriesWidth() const
{
    const QFontMetrics fm(BarFont());
    auto plain = [](const QString& text) { return CUIFToolbarButton::StripMnemonics(text); };
    int width = 0;
    if (!m_automaticText.isEmpty())
        width = std::max(width, fm.horizontalAdvance(plain(m_automaticText)) + m_textRowHeight + 8);
    if (!m_otherText.isEmpty())
        width = std::max(width, fm.horizontalAdvance(plain(m_otherText)) + m_cellSize.width() + m_horzMargin + 8);
    if (!m_documentCaption.isEmpty() && !m_documentColors.isEmpty() && (documentColorsWhenDocked || m_floating))
        width = std::max(width, fm.horizontalAdvance(plain(m_documentCaption)) + 8);
    return width;
}

QSize CUIFColorBar::CalcSize(BOOL vertDock)
{
    const QSize grid = GetGridSize(vertDock);
    // The text entries are never cut: the bar is at least as wide as the longest.
    const int width = std::max(grid.width() * m_cellSize.width(), GetTextEntriesWidth());
    return QSize(width + 2 * m_horzMargin,
                 GetExtraHeight(grid.width()) + grid.height() * m_cellSize.height() + 2 * m_vertMargin);
}

void CUIFColorBar::ArrangeButtons()
{
    const int left = m_horzMargin + m_horzOffset;
    const int right = width() - m_horzMargin - m_horzOffset;
    const int top = m_vertMargin + m_vertOffset;
    const int cw = m_cellSize.width(), ch = m_cellSize.height();
    // The grid's columns, centred when the text entries make the bar wider.
    const int columns = GetGridSize(!IsHorizontal()).width();
    const int gridLeft = left + std::max(0, (right - left - columns * cw) / 2);
    const int gridRight = std::min(right, gridLeft + columns * cw);
    int x = left, y = top;
    BOOL previousSeparator = FALSE;
    BOOL showSwatch = m_automaticText.isEmpty() || m_selectedColor != COLORREF(-1);
    const BOOL showDocuments = documentColorsWhenDocked || m_floating;

    for (CUIFToolbarButton* b : m_buttons) {
        QRect r;
        if (b->IsSeparator()) {
            if (!previousSeparator) {
                if (x > left) {
                    x = left;
                    y += ch + m_vertMargin;
                }
                r = Edges(x, y, right, y + 2);
                x = left;
                y += 4;
                previousSeparator = TRUE;
            }
        } else if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(b); !cell) {
            continue; // not a colour entry: left where it is
        } else if (cell->documentEntry && !showDocuments) {
            // hidden: an empty rectangle
        } else if (cell->IsTextEntry()) {
            if (x > left) {
                x = left;
                y += ch;
            }
            const int rowBottom = y + m_textRowHeight - m_vertMargin / 2;
            if (cell->otherEntry && showSwatch) {
                // The swatch that follows sits at the right end of this row.
                r = Edges(x, y, right - cw, rowBottom);
                y += (m_textRowHeight - m_vertMargin / 2 - ch) / 2;
                x = r.left() + r.width();
            } else {
                r = Edges(x, y, right, rowBottom);
                y = rowBottom;
                x = left;
            }
            if (cell->otherEntry)
                r.adjust(m_horzMargin / 2, m_vertMargin / 2, -(m_horzMargin / 2), -(m_vertMargin / 2));
            previousSeparator = FALSE;
        } else {
            // The swatch stays at the end of the other-colours row.
            if (!cell->currentColorEntry) {
                if (x + cw > gridRight && x > gridLeft) {
                    x = left;
                    y += ch;
                }
                x = std::max(x, gridLeft);
            }
            if (!cell->currentColorEntry || showSwatch) {
                r = Edges(x, y, x + cw, y + ch);
                x += cw;
                previousSeparator = FALSE;
                if (!cell->currentColorEntry && cell->color == m_selectedColor)
                    showSwatch = FALSE;
            }
        }
        if (r != b->rect) {
            b->rect = r;
            b->hidden = r.isEmpty();
        }
    }
    RebuildMnemonicMap();
}

void CUIFColorBar::ContextToSize(BOOL squareCells, BOOL centre)
{
    const QSize client = size();
    auto fit = [this, client](int& cell, auto measure, int target) {
        int now = measure(CalcSize(TRUE));
        const int step = now >= target ? -1 : 1;
        for (int guard = 0; guard < 100000; ++guard) {
            if (now == target || (step < 0 && now < target))
                break;
            if (step > 0 && now > target) {
                cell -= step;
                break;
            }
            // Cells never shrink below one pixel, however small the area.
            if (step < 0 && cell <= 1)
                break;
            cell += step;
            m_textRowHeight = m_cellSize.height() * 3 / 2;
            now = measure(CalcSize(TRUE));
        }
        m_textRowHeight = m_cellSize.height() * 3 / 2;
        Q_UNUSED(client);
    };
    fit(m_cellSize.rheight(), [](QSize s) { return s.height(); }, client.height());
    fit(m_cellSize.rwidth(), [](QSize s) { return s.width(); }, client.width());
    m_cellSize = QSize(std::max(1, m_cellSize.width() - 1), std::max(1, m_cellSize.height() - 1));
    if (squareCells) {
        const int side = std::min(m_cellSize.width(), m_cellSize.height());
        m_cellSize = QSize(side, side);
    }
    m_textRowHeight = m_cellSize.height() * 3 / 2;
    const QSize fitted = CalcSize(TRUE);
    m_horzOffset = centre ? (client.width() - fitted.width()) / 2 : 0;
    m_vertOffset = centre ? (client.height() - fitted.height()) / 2 : 0;
    RebuildButtons();
    Relayout();
}
