#pragma once
// Notices that the medium in a drive changed, so a window showing a disc's
// tracks can read them again: a drive is asked through libcdio's
// media-changed query; an image file (BIN/CUE, TOC), which libcdio cannot
// ask, counts as changed when it is written again, replaced or removed.
// Meant to be asked on a timer; UI thread only.

#include <QDateTime>
#include <QString>

#include <memory>

namespace cdaudio {

class CCdMediaWatch {
public:
    explicit CCdMediaWatch(const QString& drive);
    ~CCdMediaWatch();
    CCdMediaWatch(const CCdMediaWatch&) = delete;
    CCdMediaWatch& operator=(const CCdMediaWatch&) = delete;

    const QString& Drive() const { return m_drive; }
    // True when the medium changed since the watch began or the last call
    // that answered true.
    bool Changed();

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);

    QString m_drive;
    bool m_image = false;
    Stamp m_stamp;
    struct Device;
    std::unique_ptr<Device> m_device;
};

} // namespace cdaudio
