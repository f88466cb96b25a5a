#include "controls/SlideBar.h"

#include "controls/DrawHelpers.h"
#include "controls/GdiHelpers.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CSlideBar::CSlideBar(QWidget* parent)
    : QWidget(parent)
{
}

void CSlideBar::SetPos(int percent)
{
    position = percent;
    update();
}

void CSlideBar::SetBitmaps(const QImage& track, const QImage& range, const QImage& thumb)
{
    m_track = track;
    m_range = range;
    m_thumb = thumb;
    update();
}

int CSlideBar::PositionAt(int x, int width)
{
    return width > 0 ? x * 100 / width : 0;
}

void CSlideBar::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    CBufferedDC buffered(&screen, rect());
    QPainter& p = buffered.dc();
    FillSolidRect(p, rect(), background);
    if (m_track.isNull() || m_range.isNull() || m_thumb.isNull())
        return;
    const int w = width();
    const int h = height();
    const auto centred = [h](const QImage& image) { return (h - image.height()) / 2; };
    p.drawImage(QRect(0, centred(m_track), w, m_track.height()), m_track);
    // The range needs a length to be placed on (a file of no length has none).
    if (total > 0 && rangeEnd > rangeStart) {
        const int rangeX = int(quint64(w) * rangeStart / total);
        const int rangeW = int(quint64(rangeEnd - rangeStart) * unsigned(w) / total);
        if (rangeW > 0)
            p.drawImage(QRect(rangeX, centred(m_range), rangeW, m_range.height()), m_range);
    }
    // At 100 per cent the thumb stands flush with the right end, not beyond.
    const int thumbX = std::min(position * w / 100, w - m_thumb.width());
    p.drawImage(QPoint(thumbX, centred(m_thumb)), m_thumb);
}

void CSlideBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    SetPos(PositionAt(event->position().toPoint().x(), width()));
    if (parentWidget())
        PostMessage(parentWidget(), WM_SLIDEBAR_CLICK, WPARAM(position), 0);
}

void CSlideBar::mouseReleaseEvent(QMouseEvent*)
{
}

void CSlideBar::mouseMoveEvent(QMouseEvent*)
{
}
