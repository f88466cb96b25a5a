#include "uiframework/foundation/MemDC.h"

CUIFMemDC::CUIFMemDC(QPainter& target, const QRect& rect)
    : m_target(&target)
    , m_rect(rect)
    , m_image(rect.size(), QImage::Format_ARGB32_Premultiplied)
{
    if (!m_image.isNull()) {
        m_image.fill(Qt::transparent);
        m_inUse = m_painter.begin(&m_image);
        if (m_inUse) {
            m_painter.setFont(target.font());
            m_painter.translate(-rect.topLeft());
        }
    }
    // Without a buffer GetDC draws straight on the target.
}

CUIFMemDC::~CUIFMemDC()
{
    if (!m_inUse)
        return;
    m_painter.end();
    m_target->drawImage(m_rect.topLeft(), m_image);
}
