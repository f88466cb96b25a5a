#include "platform/media/VideoFrameHandOff.h"

#include <QMetaObject>
#include <QVideoSink>

#include <utility>

CVideoFrameHandOff::CVideoFrameHandOff(QVideoSink& sink, std::function<void(const QVideoFrame&)> deliver)
    : m_deliver(std::move(deliver))
{
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &m_context,
                     [this](const QVideoFrame& frame) { take(frame); });
}

void CVideoFrameHandOff::Drop()
{
    m_waiting = QVideoFrame();
}

void CVideoFrameHandOff::take(const QVideoFrame& frame)
{
    // Only a reference to the decoded picture is kept here; it is not
    // converted or copied while the pipeline waits.
    m_waiting = frame;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(&m_context, [this] { handOn(); }, Qt::QueuedConnection);
}

void CVideoFrameHandOff::handOn()
{
    m_queued = false;
    const QVideoFrame frame = std::exchange(m_waiting, QVideoFrame());
    if (frame.isValid() && m_deliver)
        m_deliver(frame);
}
