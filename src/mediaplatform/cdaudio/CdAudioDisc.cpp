#include "mediaplatform/cdaudio/CdAudioDisc.h"

#include "platform/log/Log.h"

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cstring>

namespace cdaudio {

namespace {

QMutex g_extraLock;
QStringList g_extra;

CdAudioDiscFactory& factory()
{
    static CdAudioDiscFactory f;
    return f;
}

} // namespace

struct CCdAudioDisc::Handle {
    CdIo_t* cdio = nullptr;
    // Real drives read through paranoia, which corrects jitter and retries;
    // image files need no correction and are read directly.
    cdrom_drive_t* drive = nullptr;
    cdrom_paranoia_t* paranoia = nullptr;
    lsn_t paranoiaAt = -1;

    ~Handle()
    {
        if (paranoia)
            cdio_paranoia_free(paranoia);
        if (drive)
            cdio_cddap_close_no_free_cdio(drive);
        if (cdio)
            cdio_destroy(cdio);
    }
};

QStringList ListDrives()
{
    QStringList drives;
    if (char** list = cdio_get_devices(DRIVER_DEVICE)) {
        for (char** d = list; *d; ++d)
            drives << QString::fromLocal8Bit(*d);
        cdio_free_device_list(list);
    }
    QMutexLocker lock(&g_extraLock);
    for (const QString& d : g_extra)
        if (!drives.contains(d))
            drives << d;
    return drives;
}

void SetExtraDrives(const QStringList& drives)
{
    QMutexLocker lock(&g_extraLock);
    g_extra = drives;
}

std::unique_ptr<CCdAudioDisc> CreateCdAudioDisc()
{
    if (factory())
        return factory()();
    return std::make_unique<CCdAudioDisc>();
}

CdAudioDiscFactory SetCdAudioDiscFactory(CdAudioDiscFactory f)
{
    CdAudioDiscFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

CCdAudioDisc::CCdAudioDisc() = default;

CCdAudioDisc::~CCdAudioDisc() = default;

bool CCdAudioDisc::IsOpen() const
{
    return m_handle && m_handle->cdio;
}

void CCdAudioDisc::Close()
{
    m_handle.reset();
    m_tracks.clear();
    m_discId = 0;
}

bool CCdAudioDisc::Open(const QString& drive)
{
    Close();
    m_error.clear();
    m_drive = drive;
    auto h = std::make_unique<Handle>();
    h->cdio = cdio_open(QFile::encodeName(drive).constData(), DRIVER_UNKNOWN);
    if (!h->cdio) {
        m_error = QStringLiteral("no disc in %1").arg(drive);
        return false;
    }
    const track_t first = cdio_get_first_track_num(h->cdio);
    const track_t count = cdio_get_num_tracks(h->cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        m_error = QStringLiteral("no table of contents");
        return false;
    }
    quint32 sum = 0;
    bool anyAudio = false;
    for (track_t t = first; t < first + count; ++t) {
        Track track;
        track.number = t;
        track.startLsn = cdio_get_track_lsn(h->cdio, t);
        const lsn_t next = t + 1 < first + count ? cdio_get_track_lsn(h->cdio, track_t(t + 1))
                                                  : cdio_get_track_lsn(h->cdio, CDIO_CDROM_LEADOUT_TRACK);
        track.sectors = int(next - track.startLsn);
        track.audio = cdio_get_track_format(h->cdio, t) == TRACK_FORMAT_AUDIO;
        anyAudio = anyAudio || track.audio;
        sum += quint32(track.startLsn + CDIO_PREGAP_SECTORS);
        m_tracks << track;
    }
    if (!anyAudio) {
        m_error = QStringLiteral("no audio track");
        m_tracks.clear();
        return false;
    }
    m_discId = sum ^ (quint32(cdio_get_track_lsn(h->cdio, CDIO_CDROM_LEADOUT_TRACK)) << 8) ^ quint32(count);
    // Paranoia for devices; an image file is read as it is.
    if (!QFileInfo(drive).isFile()) {
        h->drive = cdio_cddap_identify_cdio(h->cdio, CDDA_MESSAGE_FORGETIT, nullptr);
        if (h->drive && cdio_cddap_open(h->drive) == 0) {
            h->paranoia = cdio_paranoia_init(h->drive);
            if (h->paranoia)
                cdio_paranoia_modeset(h->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        } else if (h->drive) {
            cdio_cddap_close_no_free_cdio(h->drive);
            h->drive = nullptr;
        }
    }
    m_handle = std::move(h);
    return true;
}

bool CCdAudioDisc::ReadSectors(int lsn, int count, char* buffer)
{
    if (!IsOpen() || count <= 0)
        return false;
    Handle& h = *m_handle;
    if (h.paranoia) {
        if (h.paranoiaAt != lsn) {
            cdio_paranoia_seek(h.paranoia, lsn, SEEK_SET);
            h.paranoiaAt = lsn;
        }
        for (int i = 0; i < count; ++i) {
            const int16_t* data = cdio_paranoia_read_limited(h.paranoia, nullptr, 10);
            if (!data) {
                m_error = QStringLiteral("read error at sector %1").arg(lsn + i);
                h.paranoiaAt = -1;
                return false;
            }
            std::memcpy(buffer + qsizetype(i) * kSectorBytes, data, kSectorBytes);
            ++h.paranoiaAt;
        }
        return true;
    }
    if (cdio_read_audio_sectors(h.cdio, buffer, lsn, uint32_t(count)) != DRIVER_OP_SUCCESS) {
        m_error = QStringLiteral("read error at sector %1").arg(lsn);
        return false;
    }
    return true;
}

bool CCdAudioDisc::Eject()
{
    if (QFileInfo(m_drive).isFile())
        return false;
    Close();
    return cdio_eject_media_drive(QFile::encodeName(m_drive).constData()) == DRIVER_OP_SUCCESS;
}

} // namespace cdaudio
