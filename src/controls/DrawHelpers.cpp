#include "controls/DrawHelpers.h"

#include "platform/core/Paths.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

bool isPrinting(QPainter* p)
{
    QPaintDevice* dev = p->device();
    if (dev && dev->devType() == QInternal::Printer)
        return true;
    QPaintEngine* engine = p->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

} // namespace

CBufferedDC::CBufferedDC(QPainter* target, const QRect& area)
    : m_target(target)
{
    if (isPrinting(target)) {
        m_offScreen = FALSE;
        m_draw = target;
        m_area = area;
        return;
    }
    QPaintDevice* dev = target->device();
    if (!area.isEmpty()) {
        m_area = area;
    } else if (target->hasClipping()) {
        m_area = target->clipBoundingRect().toAlignedRect();
    } else {
        // No clip: the whole device, in logical coordinates.
        m_area = target->worldTransform().inverted().mapRect(QRect(0, 0, dev->width(), dev->height()));
    }
    const QTransform xf = target->worldTransform();
    m_deviceArea = xf.mapRect(m_area);
    const qreal dpr = dev->devicePixelRatioF();
    m_bitmap = QImage((QSizeF(m_deviceArea.size()) * dpr).toSize().expandedTo(QSize(1, 1)),
                      QImage::Format_ARGB32_Premultiplied);
    m_bitmap.setDevicePixelRatio(dpr);
    m_bitmap.fill(target->background().color());
    m_memory = std::make_unique<QPainter>(&m_bitmap);
    m_memory->setFont(target->font());
    m_memory->setPen(target->pen());
    m_memory->setBrush(target->brush());
    m_memory->setBackground(target->background());
    m_memory->setBackgroundMode(target->backgroundMode());
    // Same logical coordinates as on the target, with the area's corner at (0, 0).
    m_memory->setWorldTransform(xf * QTransform::fromTranslate(-m_deviceArea.left(), -m_deviceArea.top()));
    m_draw = m_memory.get();
}

CBufferedDC::~CBufferedDC()
{
    if (!m_offScreen)
        return;
    m_memory->end();
    m_target->save();
    m_target->resetTransform();
    m_target->drawImage(m_deviceArea.topLeft(), m_bitmap);
    m_target->restore();
}

void FormatMillisecondsClock(int ms, QString* out)
{
    const int s = ms / 1000;
    const int m = s / 60;
    const int h = m / 60;
    if (h <= 0)
        *out = QString::asprintf("%02d:%02d", m, s % 60);
    else
        *out = QString::asprintf("%02d:%02d:%02d", h, m % 60, s % 60);
}

BOOL LoadBitmapFromExeFolder(const char* name, QImage* bitmap)
{
    if (!name || !bitmap)
        return FALSE;
    QString rel = QString::fromUtf8(name);
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QImage img(qfu::joinPath(qfu::contentDir(), rel));
    if (img.isNull())
        return FALSE;
    *bitmap = img;
    return TRUE;
}

QImage CutBitmapFromStrip(const QImage& strip, int cx, int n)
{
    if (cx <= 0 || strip.isNull())
        return QImage();
    const int count = strip.width() / cx;
    if (count == 0 || n < 0 || n >= count)
        return QImage();
    return strip.copy(cx * n, 0, cx, strip.height());
}

BOOL ImageListImageToBitmap(const QList<QImage>& list, int n, QImage* out)
{
    if (!out || n < 0 || n >= list.size() || list[n].isNull())
        return FALSE;
    *out = list[n].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return TRUE;
}
