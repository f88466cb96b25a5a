#include "mediaplatform/audio/AlbumMusicPlayer.h"

#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/audio/MusicMixer.h"
#include "platform/log/Log.h"
#include "platform/sync/ManualResetEvent.h"

#include "datamodel/DVDAlbumImage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPumpMs = 20;
constexpr qint64 kChunk = 64 * 1024;
// Dropping the music before the start position runs far faster than real time.
constexpr qint64 kSkipPerPump = 4 * 1024 * 1024;

} // namespace

CAlbumMusicPlayer::CAlbumMusicPlayer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(kPumpMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { pump(); });
}

CAlbumMusicPlayer::~CAlbumMusicPlayer()
{
    Stop();
}

BOOL CAlbumMusicPlayer::Start(const CDVDAlbumImage& album, int startMs, int lengthSeconds,
                              std::unique_ptr<audio::PcmOutput> output)
{
    Stop();
    if (!output || album.GetBackgroundMusicCount() <= 0 || lengthSeconds <= 0 || startMs >= lengthSeconds * 1000)
        return FALSE;
    const audio::MixPlan plan = CDSTLAudio::PlanForAlbum(album, lengthSeconds, kSampleRate, kChannels);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        LogError("Audio: no pipe for the preview music (%s)", strerror(errno));
        return FALSE;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    if (!output->open(kSampleRate, kChannels)) {
        ::close(fds[0]);
        ::close(fds[1]);
        return FALSE;
    }
    m_output = std::move(output);
    m_readFd = fds[0];
    m_startMs = std::max(0, startMs);
    m_skip = m_startMs * kSampleRate / 1000 * kChannels * 2;
    m_paused = false;
    m_eof = false;
    m_cancel = std::make_unique<qfu::ManualResetEvent>();
    const int writeFd = fds[1];
    qfu::ManualResetEvent* cancel = m_cancel.get();
    m_mixer = std::thread([plan, writeFd, cancel] {
        audio::mixToFd(plan, writeFd, cancel);
        ::close(writeFd);
    });
    LogPrintf("Audio: preview music from %lld ms", m_startMs);
    m_timer.start();
    return TRUE;
}

void CAlbumMusicPlayer::Stop()
{
    m_timer.stop();
    if (m_cancel)
        m_cancel->set();
    // Closing the read end also frees a mixer blocked on a full pipe.
    if (m_readFd >= 0) {
        ::close(m_readFd);
        m_readFd = -1;
    }
    if (m_mixer.joinable())
        m_mixer.join();
    m_cancel.reset();
    if (m_output)
        m_output->close();
    m_output.reset();
}

void CAlbumMusicPlayer::SetPaused(bool paused)
{
    m_paused = paused;
    if (m_output)
        m_output->setPaused(paused);
}

qint64 CAlbumMusicPlayer::PlayedMs() const
{
    if (!m_output)
        return 0;
    return m_output->bytesTaken() * 1000 / (qint64(kSampleRate) * kChannels * 2);
}

void CAlbumMusicPlayer::pump()
{
    if (!m_output || m_readFd < 0)
        return;
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    // The music before the start position is read and dropped.
    qint64 dropped = 0;
    while (m_skip > 0 && dropped < kSkipPerPump) {
        const ssize_t n = ::read(m_readFd, buffer.data(), size_t(std::min(m_skip, kChunk)));
        if (n > 0) {
            m_skip -= n;
            dropped += n;
            continue;
        }
        if (n == 0)
            m_eof = true;
        break;
    }
    if (m_skip > 0 && !m_eof)
        return;
    while (!m_paused && !m_eof) {
        const qint64 room = std::min(m_output->bytesFree(), kChunk) & ~qint64(3);
        if (room <= 0)
            break;
        const ssize_t n = ::read(m_readFd, buffer.data(), size_t(room));
        if (n == 0) {
            m_eof = true;
            break;
        }
        if (n < 0)
            break; // EAGAIN: the mixer has not caught up yet
        m_output->write(buffer.data(), n);
    }
    if (m_eof)
        finish(true);
}

void CAlbumMusicPlayer::finish(bool ended)
{
    Stop();
    if (ended && m_onEnded)
        m_onEnded();
}
