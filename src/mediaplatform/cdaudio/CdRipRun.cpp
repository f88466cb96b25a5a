#include "mediaplatform/cdaudio/CdRipRun.h"

#include "mediaplatform/audio/WavWriter.h"
#include "mediaplatform/cdaudio/CdAudioDisc.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <vector>

namespace cdaudio {

namespace {

constexpr int kSectorsPerRead = 10;

} // namespace

CCdRipRun::CCdRipRun(QString drive, QString folder, QList<RipTrack> tracks, CPostTarget owner)
    : m_drive(std::move(drive))
    , m_folder(std::move(folder))
    , m_tracks(std::move(tracks))
    , m_owner(std::move(owner))
{
}

CCdRipRun::~CCdRipRun()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

QString CCdRipRun::FileNameFor(const QString& title)
{
    QString name = title;
    for (QChar& c : name)
        if (QStringLiteral("*:?\"|/\\<>").contains(c))
            c = QLatin1Char('_');
    return name;
}

void CCdRipRun::Start()
{
    if (m_thread.joinable())
        return;
    m_cancel = false;
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

bool CCdRipRun::Wait(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_running && clock.elapsed() < timeoutMs)
        QThread::msleep(5);
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

void CCdRipRun::Run()
{
    int result = RipSucceeded;
    const std::unique_ptr<CCdAudioDisc> reader = CreateCdAudioDisc();
    CCdAudioDisc& disc = *reader;
    if (!disc.Open(m_drive)) {
        LogError("Audio CD: %s", qUtf8Printable(disc.ErrorText()));
        result = RipFailed;
    }
    for (const RipTrack& track : m_tracks) {
        if (result != RipSucceeded)
            break;
        PostMessage(m_owner, WM_RIP_TRACK_STARTED, WPARAM(track.row));
        const int r = RipOne(disc, track);
        if (r == 1) {
            PostMessage(m_owner, WM_RIP_TRACK_ERROR, WPARAM(track.row));
            result = RipFailed;
        } else if (r == 2) {
            PostMessage(m_owner, WM_RIP_TRACK_CANCELLED, WPARAM(track.row));
            result = RipCancelled;
        }
    }
    if (result == RipSucceeded && m_cancel)
        result = RipCancelled;
    m_running = false;
    PostMessage(m_owner, WM_RIP_FINISHED, WPARAM(result));
}

int CCdRipRun::RipOne(CCdAudioDisc& disc, const RipTrack& track)
{
    std::vector<char> buffer(size_t(kSectorsPerRead) * kSectorBytes);
    // A read just before the track settles the drive; its data is dropped.
    const int warmUp = track.startLsn > kSectorsPerRead ? track.startLsn - kSectorsPerRead : 0;
    if (!disc.ReadSectors(warmUp, std::min(kSectorsPerRead, std::max(1, track.startLsn - warmUp)), buffer.data())) {
        LogError("Audio CD: %s", qUtf8Printable(disc.ErrorText()));
        return 1;
    }
    QDir().mkpath(m_folder);
    const QString path = QDir(m_folder).filePath(FileNameFor(track.title) + QStringLiteral(".wav"));
    CWavWriter writer;
    if (!writer.Open(path, 44100, 2)) {
        LogError("Audio CD: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(writer.ErrorText()));
        return 1;
    }
    int done = 0;
    while (done < track.sectors) {
        if (m_cancel) {
            writer.Abandon();
            return 2;
        }
        const int count = std::min(kSectorsPerRead, track.sectors - done);
        if (!disc.ReadSectors(track.startLsn + done, count, buffer.data())) {
            LogError("Audio CD: %s", qUtf8Printable(disc.ErrorText()));
            writer.Abandon();
            return 1;
        }
        if (!writer.Write(buffer.data(), qint64(count) * kSectorBytes)) {
            LogError("Audio CD: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(writer.ErrorText()));
            writer.Abandon();
            return 1;
        }
        const int before = done;
        done += count;
        if (done / kSectorsPerSecond != before / kSectorsPerSecond || done == track.sectors)
            PostMessage(m_owner, WM_RIP_PROGRESS, WPARAM(track.row), LPARAM(qint64(done) * 1000 / track.sectors));
    }
    if (!writer.Close()) {
        LogError("Audio CD: cannot finish %s: %s", qUtf8Printable(path), qUtf8Printable(writer.ErrorText()));
        return 1;
    }
    PostMessage(m_owner, WM_RIP_TRACK_DONE, WPARAM(track.row), 0, path);
    return 0;
}

} // namespace cdaudio
