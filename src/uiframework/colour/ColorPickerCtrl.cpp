#include "uiframework/colour/ColorPickerCtrl.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr double kKeyStep = 0.05;
} // namespace

CUIFColorPickerCtrl::CUIFColorPickerCtrl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    theGlobalState.EnsureInitialised();
    // Black's values, then a middle luminance.
    RgbToHls(m_newColor, &m_hue, &m_saturation, &m_luminance);
    m_luminance = 0.5;
}

CUIFColorPickerCtrl::~CUIFColorPickerCtrl() = default;

void CUIFColorPickerCtrl::SetPalette(const QList<COLORREF>& palette)
{
    m_palette = palette;
    m_fieldPicture = QImage();
    m_cellsDepth = -1; // the fill colours follow the new palette
    update();
}

void CUIFColorPickerCtrl::SetColor(COLORREF color)
{
    m_newColor = color;
    RgbToHls(color, &m_hue, &m_saturation, &m_luminance);
    update();
}

void CUIFColorPickerCtrl::SelectColor(COLORREF color)
{
    SetColor(color);
    repaint();
}

void CUIFColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL redraw)
{
    if (hue != -1)
        m_hue = hue;
    if (luminance != -1)
        m_luminance = luminance;
    if (saturation != -1)
        m_saturation = saturation;
    m_newColor = HlsToRgb(m_hue, m_luminance, m_saturation);
    if (redraw)
        repaint();
}

void CUIFColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const
{
    *hue = m_hue;
    *luminance = m_luminance;
    *saturation = m_saturation;
}

void CUIFColorPickerCtrl::SetLuminanceBarWidth(int width)
{
    m_barWidth = std::min(width, this->width() * 3 / 4);
    update();
}

const QList<CUIFColorHexCell>& CUIFColorPickerCtrl::Cells()
{
    if (m_cells.isEmpty() && (m_type == ColorHexagon || m_type == GreyHexagons))
        m_cells = m_type == ColorHexagon ? UIFBuildColorHexagon(size()) : UIFBuildGreyHexagons(size());
    const int depth = GetUIFEnvironment().ColorDepth();
    if (m_cellsDepth != depth) {
        for (CUIFColorHexCell& cell : m_cells)
            cell.fillColor = UIFPaletteColor(m_palette, depth, cell.color);
        m_cellsDepth = depth;
    }
    return m_cells;
}

int CUIFColorPickerCtrl::SelectedCell()
{
    const QList<CUIFColorHexCell>& cells = Cells();
    for (int i = int(cells.size()) - 1; i >= 0; --i)
        if (cells[i].color == m_newColor)
            return i;
    return -1;
}

QRect CUIFColorPickerCtrl::CursorRect() const
{
    if (m_type == LuminanceBar)
        return UIFLuminanceCursorRect(size(), m_barWidth, m_luminance);
    if (m_type == HueSaturation)
        return UIFFieldCursorRect(size(), m_hue, m_saturation);
    return rect();
}

BOOL CUIFColorPickerCtrl::TrackPoint(QPoint point, Qt::KeyboardModifiers modifiers)
{
    // With no extent to measure in, no value can be read from the point.
    if (width() <= 0 || height() <= 0)
        return FALSE;
    point.setX(std::clamp(point.x(), 0, width() - 1));
    point.setY(std::clamp(point.y(), 0, height() - 1));
    switch (m_type) {
    case LuminanceBar: {
        const CUIFLuminanceRange range = UIFLuminanceRange(size());
        if (!range.IsValid())
            return FALSE;
        m_luminance = range.LuminanceAt(point.y());
        m_newColor = HlsToRgb(m_hue, m_luminance, m_saturation);
        return TRUE;
    }
    case HueSaturation: {
        // Ctrl keeps the hue (the cursor's x), Shift the saturation (its y).
        const QRect cursor = CursorRect();
        if (modifiers & Qt::ControlModifier)
            point.setX(cursor.center().x());
        if (modifiers & Qt::ShiftModifier)
            point.setY(cursor.center().y());
        m_hue = double(point.x()) / width();
        m_saturation = 1.0 - double(point.y()) / height();
        m_newColor = HlsToRgb(m_hue, m_luminance, m_saturation);
        return TRUE;
    }
    case ColorHexagon:
    case GreyHexagons: {
        const int hit = UIFHexCellAt(Cells(), point);
        if (hit < 0)
            return FALSE;
        m_newColor = m_cells[hit].color;
        RgbToHls(m_newColor, &m_hue, &m_saturation, &m_luminance);
        return TRUE;
    }
    default:
        return TRUE; // the swatch only tells that it was clicked
    }
}

void CUIFColorPickerCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    mouseMoveEvent(event);
}

void CUIFColorPickerCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Counts only while the left button holds the control (Qt's implicit grab).
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QRect before = CursorRect();
    if (!TrackPoint(event->position().toPoint(), event->modifiers()))
        return;
    if (m_type == ColorHexagon || m_type == GreyHexagons) {
        update();
    } else {
        update(before.adjusted(-1, -1, 1, 1));
        update(CursorRect().adjusted(-1, -1, 1, 1));
    }
    emit clicked();
}

void CUIFColorPickerCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_type >= HueSaturation)
        emit doubleClicked();
}

void CUIFColorPickerCtrl::keyPressEvent(QKeyEvent* event)
{
    double* value = nullptr;
    double step = 0;
    if (m_type == LuminanceBar && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        value = &m_luminance;
        step = event->key() == Qt::Key_Up ? kKeyStep : -kKeyStep;
    } else if (m_type == HueSaturation) {
        switch (event->key()) {
        case Qt::Key_Left: value = &m_hue; step = -kKeyStep; break;
        case Qt::Key_Right: value = &m_hue; step = kKeyStep; break;
        case Qt::Key_Up: value = &m_saturation; step = kKeyStep; break;
        case Qt::Key_Down: value = &m_saturation; step = -kKeyStep; break;
        default: break;
        }
    }
    if (value) {
        const double next = std::clamp(*value + step, 0.0, 1.0);
        if (next != *value) {
            const QRect before = CursorRect();
            *value = next;
            m_newColor = HlsToRgb(m_hue, m_luminance, m_saturation);
            update(before.adjusted(-1, -1, 1, 1));
            update(CursorRect().adjusted(-1, -1, 1, 1));
            emit clicked();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CUIFColorPickerCtrl::resizeEvent(QResizeEvent* event)
{
    // The field picture follows the size; the hexagon cells keep their first geometry.
    m_fieldPicture = QImage();
    QWidget::resizeEvent(event);
}

void CUIFColorPickerCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CUIFColorPickerCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// --- painting -----------------------------------------------------------------

void CUIFColorPickerCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const CUIFGlobalState& g = theGlobalState;
    const QRect r = rect();
    switch (m_type) {
    case Swatch: {
        const int half = r.height() / 2;
        dc.fillRect(QRect(0, 0, r.width(), half), UIFColor(m_newColor));
        dc.fillRect(QRect(0, half, r.width(), half), UIFColor(m_initialColor));
        FrameRect(dc, r, g.darkShadowColor);
        break;
    }
    case LuminanceBar:
        theGlobalState.PaintParentBackground(this, &dc);
        DrawLuminanceBar(&dc);
        DrawCursor(&dc, CursorRect());
        break;
    case HueSaturation:
        DrawField(&dc);
        DrawCursor(&dc, CursorRect());
        Draw3dRect(dc, r, g.darkShadowColor, g.highlightColor);
        break;
    default:
        theGlobalState.PaintParentBackground(this, &dc);
        DrawCells(&dc);
        break;
    }
}

void CUIFColorPickerCtrl::DrawLuminanceBar(QPainter* dc)
{
    const CUIFLuminanceRange range = UIFLuminanceRange(size());
    for (int y = range.top; y <= range.bottom; ++y) {
        const COLORREF c = HlsToRgb(m_hue, range.IsValid() ? range.LuminanceAt(y) : m_luminance, m_saturation);
        dc->fillRect(QRect(0, y, m_barWidth, 1),
                     UIFColor(UIFPaletteColor(m_palette, GetUIFEnvironment().ColorDepth(), c)));
    }
}

void CUIFColorPickerCtrl::DrawField(QPainter* dc)
{
    if (m_fieldPicture.size() != size() && width() > 0 && height() > 0) {
        const int depth = GetUIFEnvironment().ColorDepth();
        const int a = depth <= 8 ? 4 : 1;
        QImage picture(size(), QImage::Format_RGB32);
        QPainter p(&picture);
        const int w = width(), h = height();
        for (int k = 0; (k * a) < h; ++k) {
            const double saturation = double(k * a) / h;
            const int top = h - (k + 1) * a;
            for (int x = 0; x < w; x += a) {
                const COLORREF c = UIFPaletteColor(m_palette, depth, HlsToRgb(double(x) / w, 0.5, saturation));
                if (a == 1)
                    picture.setPixel(x, top, UIFColor(c).rgb());
                else
                    p.fillRect(QRect(x, top, a, a), UIFColor(c));
            }
        }
        p.end();
        m_fieldPicture = picture;
    }
    dc->drawImage(0, 0, m_fieldPicture);
}

void CUIFColorPickerCtrl::DrawCursor(QPainter* dc, const QRect& r)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->save();
    if (m_type == LuminanceBar) {
        const QPoint tip(r.left(), r.top() + 4);
        const int right = r.left() + r.width() - 1, bottom = r.top() + r.height() - 1;
        QPolygon triangle;
        triangle << tip << QPoint(right, r.top()) << QPoint(right, bottom);
        dc->setPen(UIFColor(g.buttonTextColor));
        dc->setBrush(UIFColor(hasFocus() ? g.buttonTextColor : g.shadowColor));
        dc->drawPolygon(triangle);
    } else if (m_type == HueSaturation) {
        const QColor tick = hasFocus() ? Qt::black : Qt::white;
        const int right = r.left() + r.width(), bottom = r.top() + r.height();
        dc->fillRect(QRect(r.left() + 8, r.top(), 3, 5), tick);
        dc->fillRect(QRect(r.left() + 8, bottom - 5, 3, 5), tick);
        dc->fillRect(QRect(r.left(), r.top() + 8, 5, 3), tick);
        dc->fillRect(QRect(right - 5, r.top() + 8, 5, 3), tick);
    }
    dc->restore();
}

void CUIFColorPickerCtrl::DrawCells(QPainter* dc)
{
    dc->save();
    for (const CUIFColorHexCell& cell : Cells()) {
        dc->setPen(UIFColor(cell.fillColor));
        dc->setBrush(UIFColor(cell.fillColor));
        dc->drawPolygon(cell.outline);
    }
    const int selected = SelectedCell();
    if (selected >= 0) {
        const CUIFColorHexCell& cell = m_cells[selected];
        dc->setBrush(Qt::NoBrush);
        dc->setPen(QPen(Qt::white, 2));
        dc->drawPolygon(UIFHexOutline(cell.x, cell.y - 1, cell.size + 2));
        dc->setPen(QPen(Qt::black, 1));
        dc->drawPolygon(UIFHexOutline(cell.x, cell.y, cell.size + 2));
        dc->drawPolygon(UIFHexOutline(cell.x, cell.y, cell.size - 1));
    }
    dc->restore();
}
