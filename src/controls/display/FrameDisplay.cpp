#include "controls/display/FrameDisplay.h"

#include <QMetaObject>
#include <QPainter>

CFrameDisplay::CFrameDisplay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CFrameDisplay::SetFrame(const QImage& frame)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frame = frame;
        ++m_count;
    }
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

QImage CFrameDisplay::CurrentFrame() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frame;
}

void CFrameDisplay::Clear()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frame = QImage();
    }
    update();
}

long long CFrameDisplay::FrameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

void CFrameDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage frame = CurrentFrame();
    if (frame.isNull()) {
        p.fillRect(rect(), Qt::black);
    } else {
        const QRect target = FrameRect(frame.size());
        if (target != rect())
            p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame);
    }
    PaintOverlay(p);
}

QRect CFrameDisplay::FrameRect(const QSize&) const
{
    return rect();
}

void CFrameDisplay::PaintOverlay(QPainter&) {}
