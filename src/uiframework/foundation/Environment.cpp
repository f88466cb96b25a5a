#include "uiframework/foundation/Environment.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <climits>
#include <mutex>

namespace {

std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<CUIFEnvironment*> installed{nullptr};

// Squared distance from a point to a rectangle (0 inside).
std::int64_t DistanceSq(const QRect& r, QPoint p)
{
    const std::int64_t dx = p.x() < r.left() ? r.left() - p.x() : (p.x() > r.right() ? p.x() - r.right() : 0);
    const std::int64_t dy = p.y() < r.top() ? r.top() - p.y() : (p.y() > r.bottom() ? p.y() - r.bottom() : 0);
    return dx * dx + dy * dy;
}

QRect NearestArea(const QList<QRect>& areas, QPoint p)
{
    QRect best = areas.front();
    std::int64_t bestDist = LLONG_MAX;
    for (const QRect& a : areas) {
        const std::int64_t d = DistanceSq(a, p);
        if (d < bestDist) {
            bestDist = d;
            best = a;
        }
    }
    return best;
}

} // namespace

QRect CUIFEnvironment::WorkAreaAt(QPoint global) const
{
    return NearestArea(WorkAreas(), global);
}

QRect CUIFEnvironment::WorkAreaFor(const QRect& global) const
{
    const QList<QRect> areas = WorkAreas();
    QRect best;
    std::int64_t bestArea = 0;
    for (const QRect& a : areas) {
        const QRect common = a.intersected(global);
        const std::int64_t size = std::int64_t(common.width()) * common.height();
        if (size > bestArea) {
            bestArea = size;
            best = a;
        }
    }
    return bestArea > 0 ? best : NearestArea(areas, global.center());
}

CUIFQtEnvironment::CUIFQtEnvironment() : startNs(SteadyNs()) {}

std::int64_t CUIFQtEnvironment::TickCountMs() const
{
    return (SteadyNs() - startNs) / 1000000;
}

QPoint CUIFQtEnvironment::CursorPos() const
{
    return QCursor::pos();
}

QRgb CUIFQtEnvironment::PixelAt(QPoint global) const
{
    const QImage one = GrabRect(QRect(global, QSize(1, 1)));
    return one.isNull() ? qRgb(0, 0, 0) : one.pixel(0, 0);
}

QImage CUIFQtEnvironment::GrabRect(const QRect& global) const
{
    if (global.isEmpty())
        return {};
    QImage out(global.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->geometry().intersected(global);
        if (part.isEmpty())
            continue;
        // grabWindow(0) takes screen-local coordinates in device-independent pixels.
        const QRect local = part.translated(-screen->geometry().topLeft());
        QImage shot = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
        if (shot.isNull())
            continue;
        if (shot.size() != part.size())
            shot = shot.scaled(part.size());
        QPainter painter(&out);
        painter.drawImage(part.topLeft() - global.topLeft(), shot);
    }
    return out;
}

int CUIFQtEnvironment::ColorDepth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

QList<QRect> CUIFQtEnvironment::WorkAreas() const
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    if (areas.isEmpty())
        areas << QRect(0, 0, 1024, 768);
    return areas;
}

void CUIFQtEnvironment::PlaySound(UIFSound sound)
{
    if (sound == UIFSound::Beep && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

CUIFEnvironment& GetUIFEnvironment()
{
    if (CUIFEnvironment* env = installed.load())
        return *env;
    static CUIFQtEnvironment qt;
    return qt;
}

namespace {
// Held while a worker plays into the installed environment and while one is
// swapped, so that an environment is never left while a worker still uses it.
std::mutex g_swapMutex;
} // namespace

CUIFEnvironment* SetUIFEnvironment(CUIFEnvironment* env)
{
    std::lock_guard lock(g_swapMutex);
    return installed.exchange(env);
}

void PlayUIFSoundFromWorker(UIFSound sound)
{
    std::lock_guard lock(g_swapMutex);
    GetUIFEnvironment().PlaySound(sound);
}
