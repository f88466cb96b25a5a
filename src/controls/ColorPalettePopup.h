#pragma once
// The popup a colour picker opens under itself: the shared palette's 20 cells
// (4 columns, 5 rows) and "Other...", which asks the prompt service's colour
// dialog. A cell or a colour from the dialog is chosen (the palette's recency
// updated) and the popup closes; a click outside closes it without a choice.
// The popup deletes itself when it closes.

#include "platform/core/WinTypes.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

class QPushButton;

class CColorPalettePopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellId = 5101; // cells 5101 to 5120
    static constexpr int kOtherId = 5121;
    // The string id of the "Other..." label (IDS_COLOUR_OTHER).
    static constexpr UINT kOtherTextId = 57693;

    explicit CColorPalettePopup(QWidget* owner);

    // Shows the popup under the owner's bottom-left corner (above it, or
    // shifted left, where the screen ends).
    void Open();
    // Where Open puts a popup of size next to a button at buttonRect (screen
    // coordinates) on a screen of the given area.
    static QPoint PlaceFor(const QRect& buttonRect, const QSize& size, const QRect& screen);

    QAbstractButton* Cell(int i) const { return m_cells[std::size_t(i)]; }
    QPushButton* OtherButton() const { return m_other; }

signals:
    // A colour was chosen (its cell of the shared palette).
    void chosen(int cell);

private:
    void choose(int cell);
    void other();

    QWidget* m_owner;
    std::array<QAbstractButton*, 20> m_cells{};
    QPushButton* m_other = nullptr;
};
