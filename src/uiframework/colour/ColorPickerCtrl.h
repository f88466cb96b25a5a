#pragma once
// The colour picker control of the colour dialog, in one of five looks: a
// swatch of the new colour over the initial one (0), a luminance bar (1), a
// hue and saturation field (2), a hexagon of standard colours (3) and a row
// of grey hexagons (4). It keeps the current colour as RGB and as hue,
// luminance and saturation, changes it with the mouse (a press, then moves
// while the button is held) and the arrow keys, and reports every change as
// clicked() (a double click in looks 2 to 4 as doubleClicked()).
//
// The layout maths is in ColorPickerGeometry.h; this class holds the state
// and paints. A control with no extent to measure in (zero width or height,
// a luminance bar 10 pixels high or less) takes no value from the mouse.

#include "platform/core/WinTypes.h"
#include "uiframework/colour/ColorPickerGeometry.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QPainter;

class CUIFColorPickerCtrl : public QWidget {
    Q_OBJECT
public:
    enum Type { Swatch = 0, LuminanceBar = 1, HueSaturation = 2, ColorHexagon = 3, GreyHexagons = 4 };

    explicit CUIFColorPickerCtrl(QWidget* parent = nullptr);
    ~CUIFColorPickerCtrl() override;

    // The look; no repaint.
    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }
    // The host's palette (used on 8-bit displays); discards the field picture.
    void SetPalette(const QList<COLORREF>& palette);
    // The colour and its hue, luminance and saturation; repaints later.
    void SetColor(COLORREF color);
    // The same, repainted at once.
    void SelectColor(COLORREF color);
    void SelectColor(int red, int green, int blue) { SelectColor(RGB(red, green, blue)); }
    void SetInitialColor(COLORREF color) { m_initialColor = color; }
    COLORREF GetInitialColor() const { return m_initialColor; }
    // Each value other than -1 replaces its field; the colour follows.
    void SetHLS(double hue, double luminance, double saturation, BOOL redraw = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    // The luminance bar's width, at most three quarters of the control's.
    void SetLuminanceBarWidth(int width);
    int GetLuminanceBarWidth() const { return m_barWidth; }
    COLORREF GetColor() const { return m_newColor; }
    // The cells of the hexagon looks (built on first use).
    const QList<CUIFColorHexCell>& Cells();
    // The cell drawn with the selection frame: the last of the colour; -1.
    int SelectedCell();

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Draws the cursor of looks 1 and 2 in its rectangle.
    virtual void DrawCursor(QPainter* dc, const QRect& rect);

private:
    // Takes the value at a client point; FALSE when nothing changed.
    BOOL TrackPoint(QPoint point, Qt::KeyboardModifiers modifiers);
    QRect CursorRect() const;
    void DrawLuminanceBar(QPainter* dc);
    void DrawField(QPainter* dc);
    void DrawCells(QPainter* dc);

    int m_type = HueSaturation;
    double m_luminance = 0.5;
    double m_saturation = 0.0;
    double m_hue = 0.0;
    COLORREF m_newColor = 0;
    COLORREF m_initialColor = 0;
    int m_barWidth = 20;
    QList<COLORREF> m_palette;
    QImage m_fieldPicture;
    QList<CUIFColorHexCell> m_cells;
    int m_cellsDepth = -1; // the colour depth the cells' fill colours are for
};
