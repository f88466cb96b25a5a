#pragma once
// An environment whose answers a test sets: a clock that moves only when told,
// a cursor where the test puts it, a desktop picture to read pixels from, a
// colour depth, work areas, and a log of the sounds played. Install it with
// CUIFScopedEnvironment.

#include "uiframework/foundation/Environment.h"

#include <mutex>
#include <vector>

class CUIFFakeEnvironment : public CUIFEnvironment {
public:
    CUIFFakeEnvironment() : desktop(1024, 768, QImage::Format_RGB32)
    {
        desktop.fill(Qt::black);
        workAreas << QRect(0, 0, 1024, 768);
    }

    std::int64_t TickCountMs() const override
    {
        std::lock_guard lock(mutex);
        return nowMs;
    }
    void SetTickCountMs(std::int64_t ms)
    {
        std::lock_guard lock(mutex);
        nowMs = ms;
    }
    void Advance(std::int64_t ms)
    {
        std::lock_guard lock(mutex);
        nowMs += ms;
    }

    QPoint CursorPos() const override { return cursor; }
    QRgb PixelAt(QPoint global) const override
    {
        return desktop.rect().contains(global) ? desktop.pixel(global) : qRgb(0, 0, 0);
    }
    QImage GrabRect(const QRect& global) const override
    {
        if (global.isEmpty())
            return {};
        QImage out(global.size(), QImage::Format_RGB32);
        out.fill(Qt::black);
        const QRect part = desktop.rect().intersected(global);
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                out.setPixel(x - global.left(), y - global.top(), desktop.pixel(x, y));
        return out;
    }
    int ColorDepth() const override { return colorDepth; }
    QList<QRect> WorkAreas() const override { return workAreas; }
    void PlaySound(UIFSound sound) override
    {
        std::lock_guard lock(mutex);
        sounds.push_back(sound);
    }
    // The sounds played so far, oldest first.
    std::vector<UIFSound> Sounds() const
    {
        std::lock_guard lock(mutex);
        return sounds;
    }

    QPoint cursor{0, 0};
    QImage desktop;                // global (0,0) is its top-left pixel
    int colorDepth = 32;
    QList<QRect> workAreas;        // keep at least one

private:
    mutable std::mutex mutex;      // the clock and the sound log (the sound worker)
    std::int64_t nowMs = 0;
    std::vector<UIFSound> sounds;
};
