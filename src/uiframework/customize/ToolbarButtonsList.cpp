#include "uiframework/customize/ToolbarButtonsList.h"

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

CUIFToolbarButtonsList::CUIFToolbarButtonsList(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CUIFToolbarButtonsList::SetImages(CUIFImageStrip* images)
{
    m_images = images;
    m_buttonSize = images ? images->GetImageSize() + QSize(6, 7) : QSize();
    RemoveAll();
}

void CUIFToolbarButtonsList::AddButton(CUIFToolbarButton* button)
{
    if (!button)
        return;
    m_buttons << button;
    button->OnChangeParentWnd(nullptr);
    button->EnableWindow(FALSE);
    Layout();
    update();
}

void CUIFToolbarButtonsList::RemoveAll()
{
    m_selected = nullptr;
    for (CUIFToolbarButton* b : m_buttons)
        b->OnChangeParentWnd(nullptr);
    m_buttons.clear();
    m_offset = m_maxOffset = 0;
    if (m_scroll) {
        m_scroll->setRange(0, 0);
        m_scroll->setEnabled(false);
    }
    update();
}

QRect CUIFToolbarButtonsList::ItemArea() const
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
    return rect().adjusted(4, 5, -(4 + bar), -5);
}

void CUIFToolbarButtonsList::Layout()
{
    if (m_buttons.isEmpty() || m_buttonSize.isEmpty())
        return;
    // Rectangles are kept unscrolled; drawing and hit tests shift them.
    const QRect area = ItemArea();
    const QFontMetrics fm(font());
    int x = area.left(), top = area.top();
    bool rowStart = true;
    for (CUIFToolbarButton* b : m_buttons) {
        QSize size = b->OnCalculateSize(fm, m_buttonSize, TRUE);
        if (!rowStart && x + size.width() > area.right() + 1) {
            top += size.height() + 5;
            x = area.left();
            rowStart = true;
        }
        if (rowStart && size.width() > area.width())
            size.setWidth(area.width());
        const QRect r(x, top, size.width(), m_buttonSize.height());
        if (r != b->rect) {
            b->rect = r;
            b->OnMove();
        }
        x += size.width() + 4;
        rowStart = false;
    }
    m_rowsPerPage = std::max(1, area.height() / RowHeight());
    const int extraRows = (m_buttons.last()->rect.bottom() + 1) / RowHeight() - m_rowsPerPage;
    m_maxOffset = std::max(0, extraRows) * RowHeight();
    if (extraRows > 0) {
        if (!m_scroll) {
            m_scroll = new QScrollBar(Qt::Vertical, this);
            // The thumb scrolls when released, snapped to a row.
            m_scroll->setTracking(false);
            connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
                const int row = RowHeight();
                ScrollTo(row * ((v + row / 2) / row));
            });
            m_scroll->show();
        }
        const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_scroll->setGeometry(width() - 1 - w, 1, w, height() - 2);
        m_scroll->setEnabled(true);
        m_scroll->setSingleStep(RowHeight());
        m_scroll->setPageStep(RowHeight() * m_rowsPerPage);
    }
    if (m_scroll)
        m_scroll->setRange(0, m_maxOffset);
    ScrollTo(m_offset);
}

void CUIFToolbarButtonsList::ScrollTo(int offset)
{
    offset = std::clamp(offset, 0, m_maxOffset);
    if (m_scroll && m_scroll->value() != offset) {
        const QSignalBlocker block(m_scroll);
        m_scroll->setValue(offset);
    }
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

QRect CUIFToolbarButtonsList::ShownRect(const CUIFToolbarButton* button) const
{
    return button ? button->rect.translated(0, -m_offset) : QRect();
}

void CUIFToolbarButtonsList::SelectButton(CUIFToolbarButton* button)
{
    if (button == m_selected) {
        update();
        return;
    }
    m_selected = button;
    if (button) {
        const QRect shown = ShownRect(button);
        const QRect client = rect();
        if (!client.intersects(shown) || shown.bottom() > client.bottom() || shown.top() < client.top())
            ScrollTo(m_offset + shown.bottom() - client.bottom() + 5);
    }
    update();
    emit selectionChanged();
}

BOOL CUIFToolbarButtonsList::SelectButtonByImage(int image)
{
    if (image == -1) {
        SelectButton(nullptr);
        return TRUE;
    }
    for (CUIFToolbarButton* b : m_buttons)
        if (b->GetImage() == image) {
            SelectButton(b);
            return TRUE;
        }
    return FALSE;
}

void CUIFToolbarButtonsList::resizeEvent(QResizeEvent*)
{
    Layout();
}

void CUIFToolbarButtonsList::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

void CUIFToolbarButtonsList::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    for (CUIFToolbarButton* b : m_buttons)
        if (ShownRect(b).contains(e->position().toPoint())) {
            SelectButton(b);
            return;
        }
}

void CUIFToolbarButtonsList::keyPressEvent(QKeyEvent* e)
{
    if (m_buttons.isEmpty()) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int at = m_buttons.indexOf(m_selected);
    int to = -2;
    switch (e->key()) {
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = int(m_buttons.size()) - 1; break;
    case Qt::Key_Left:
    case Qt::Key_Up: to = at < 0 ? 0 : std::max(0, at - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: to = at < 0 ? 0 : std::min(int(m_buttons.size()) - 1, at + 1); break;
    default: QWidget::keyPressEvent(e); return;
    }
    SelectButton(m_buttons[to]);
}

void CUIFToolbarButtonsList::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const CUIFGlobalState& g = theGlobalState;
    dc.fillRect(rect(), UIFColor(isEnabled() ? g.windowColor : g.faceColor));
    if (m_images) {
        StripDrawContext ctx;
        if (!m_images->BeginDraw(ctx))
            return;
        const QRect area = rect();
        for (CUIFToolbarButton* b : m_buttons) {
            const QRect shown = ShownRect(b);
            if (!shown.intersects(area))
                continue;
            const BOOL wasLocked = b->locked;
            const UINT wasStyle = b->nStyle;
            b->locked = TRUE;
            if (!isEnabled())
                b->nStyle |= TBBS_DISABLED;
            b->OnDraw(&dc, shown, m_images, TRUE, FALSE, isEnabled() && b == m_selected, TRUE, TRUE);
            b->locked = wasLocked;
            b->nStyle = wasStyle;
        }
        m_images->EndDraw(ctx);
    }
    dc.setPen(UIFColor(g.shadowColor));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
}
