#include "mediaplatform/cdaudio/CdMediaWatch.h"

#include <cdio/cdio.h>

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace cdaudio {

struct CCdMediaWatch::Device {
    CdIo_t* cdio = nullptr;
    ~Device()
    {
        if (cdio)
            cdio_destroy(cdio);
    }
};

CCdMediaWatch::CCdMediaWatch(const QString& drive)
    : m_drive(drive)
    , m_image(!drive.isEmpty() && !drive.startsWith(QLatin1String("/dev/")))
{
    if (m_image) {
        m_stamp = stampOf(drive);
        return;
    }
    if (drive.isEmpty())
        return;
    m_device = std::make_unique<Device>();
    m_device->cdio = cdio_open(QFile::encodeName(drive).constData(), DRIVER_DEVICE);
    if (m_device->cdio)
        cdio_get_media_changed(m_device->cdio); // from now on
}

CCdMediaWatch::~CCdMediaWatch() = default;

CCdMediaWatch::Stamp CCdMediaWatch::stampOf(const QString& path)
{
    Stamp s;
    const QFileInfo info(path);
    s.exists = info.exists();
    if (!s.exists)
        return s;
    s.size = info.size();
    s.modified = info.lastModified();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        s.inode = quint64(st.st_ino);
    return s;
}

bool CCdMediaWatch::Changed()
{
    if (m_image) {
        const Stamp now = stampOf(m_drive);
        if (now == m_stamp)
            return false;
        m_stamp = now;
        return true;
    }
    if (!m_device)
        return false;
    if (!m_device->cdio) {
        // The drive could not be opened (no medium, or busy): try again.
        m_device->cdio = cdio_open(QFile::encodeName(m_drive).constData(), DRIVER_DEVICE);
        return m_device->cdio != nullptr;
    }
    return cdio_get_media_changed(m_device->cdio) == 1;
}

} // namespace cdaudio
