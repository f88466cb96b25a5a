#pragma once
// Holds whatever reads one photo file at the start of its reading until the
// test lets it go: a run is then surely in the middle of its album. Only the
// gated path waits; other photos are read as usual.

#include "platform/media/PhotoDecode.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <atomic>

namespace qfutest {

class PhotoGate {
public:
    explicit PhotoGate(QString path)
        : m_path(std::move(path))
    {
        SetPhotoReadObserver([this](const QString& read) {
            if (read != m_path)
                return;
            m_reached.set();
            m_open.wait();
        });
    }
    ~PhotoGate()
    {
        release();
        SetPhotoReadObserver(nullptr);
    }
    PhotoGate(const PhotoGate&) = delete;
    PhotoGate& operator=(const PhotoGate&) = delete;

    // True once the gated photo's reading has begun (and waits).
    bool reached() const { return m_reached.isSet(); }
    // Lets the reading go on (and every later one of that path).
    void release() { m_open.set(); }

private:
    QString m_path;
    mutable qfu::ManualResetEvent m_reached{false};
    qfu::ManualResetEvent m_open{false};
};

} // namespace qfutest
