#include "controls/video/VideoFrameStatic.h"

#include <cstdlib>

#include <QMetaObject>
#include <QPainter>

CVideoFrameStatic::CVideoFrameStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void CVideoFrameStatic::SetFrame(const QImage& frame)
{
    bool post = false;
    {
        std::lock_guard lock(m_mutex);
        m_frame = frame.copy();
        // One repaint request at a time: frames that arrive faster than the
        // display paints replace each other.
        post = !m_pending;
        m_pending = true;
    }
    ++m_received;
    if (post)
        QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

void CVideoFrameStatic::ClearFrame()
{
    {
        std::lock_guard lock(m_mutex);
        m_frame = QImage();
    }
    update();
}

QImage CVideoFrameStatic::GetFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_frame;
}

bool CVideoFrameStatic::HasFrame() const
{
    std::lock_guard lock(m_mutex);
    return !m_frame.isNull();
}

void CVideoFrameStatic::SetHint(const QString& hint)
{
    m_hint = hint;
    update();
}

void CVideoFrameStatic::SetNoHint(BOOL noHint)
{
    m_noHint = noHint != FALSE;
    update();
}

void CVideoFrameStatic::paintEvent(QPaintEvent*)
{
    QImage frame;
    {
        std::lock_guard lock(m_mutex);
        frame = m_frame;
        m_pending = false;
    }
    QPainter p(this);
    const QRect r = rect();
    if (frame.isNull()) {
        p.fillRect(r, Qt::black);
        if (!m_noHint && !m_hint.isEmpty()) {
            p.setPen(Qt::white);
            p.drawText(r.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_hint);
        }
        return;
    }
    QSize s = frame.size().scaled(r.size(), Qt::KeepAspectRatio);
    // Frames are rendered at sizes rounded to the encoder's block size: a
    // difference of a few pixels is stretched away, not shown as a black line.
    if (std::abs(s.width() - r.width()) <= 4 && std::abs(s.height() - r.height()) <= 4)
        s = r.size();
    const QRect target(QPoint((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s);
    if (target != r)
        p.fillRect(r, Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform, frame.size() != s);
    p.drawImage(target, frame);
    ++m_painted;
}
