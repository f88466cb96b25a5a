#pragma once
// Helpers of the burn layer's tests: a pipe fed by a thread (a stream the
// engine reads like the ISO stream), and a recorder of the posted messages.

#include "platform/burn/BurnEngine.h"
#include "platform/process/Fifo.h"
#include "platform/process/UniqueFd.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <chrono>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace burntest {

// Writes data into a pipe on a thread of its own (in pieces, with an
// optional pause between them); the read end goes to the engine.
class PipeFeeder {
public:
    PipeFeeder(QByteArray data, int pieceBytes = 64 * 1024, int pauseMs = 0, bool endless = false)
        : m_data(std::move(data))
        , m_piece(pieceBytes)
        , m_pause(pauseMs)
        , m_endless(endless)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            m_read = qfu::UniqueFd(fds[0]);
            m_write = qfu::UniqueFd(fds[1]);
            qfu::IgnoreSigPipe();
            qfu::SetNonBlocking(m_write.get(), true);
        }
        m_thread = std::thread([this] { feed(); });
    }
    ~PipeFeeder()
    {
        m_stop.set();
        m_thread.join();
    }
    qfu::UniqueFd takeReadEnd() { return std::move(m_read); }
    qint64 fed() const { return m_fed.load(); }

private:
    void feed()
    {
        qint64 pos = 0;
        while (!m_stop.isSet()) {
            if (pos >= m_data.size()) {
                if (!m_endless)
                    break;
                pos = 0;
            }
            const qint64 n = std::min<qint64>(m_piece, m_data.size() - pos);
            if (qfu::WriteAll(m_write.get(), m_data.constData() + pos, n, &m_stop) != qfu::IoResult::Done)
                break;
            pos += n;
            m_fed += n;
            if (m_pause > 0 && m_stop.wait(m_pause))
                break;
        }
        m_write.reset(); // end of data for the reader
    }

    QByteArray m_data;
    int m_piece;
    int m_pause;
    bool m_endless;
    qfu::UniqueFd m_read, m_write;
    qfu::ManualResetEvent m_stop;
    std::atomic<qint64> m_fed{0};
    std::thread m_thread;
};

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Collects what an engine or image writer posts (the callback runs on the
// job's thread).
class MessageLog {
public:
    CBurnEventCallback callback()
    {
        return [this](UINT m, WPARAM w, LPARAM l) {
            std::lock_guard lock(m_mutex);
            m_posted.push_back({m, w, l});
        };
    }
    std::vector<Posted> all() const
    {
        std::lock_guard lock(m_mutex);
        return m_posted;
    }
    std::vector<UINT> messages() const
    {
        std::vector<UINT> out;
        for (const Posted& p : all())
            out.push_back(p.message);
        return out;
    }
    bool has(UINT message) const
    {
        for (const Posted& p : all()) {
            if (p.message == message)
                return true;
        }
        return false;
    }
    // The last post of message; {0, 0, 0} when none.
    Posted last(UINT message) const
    {
        Posted found{0, 0, 0};
        for (const Posted& p : all()) {
            if (p.message == message)
                found = p;
        }
        return found;
    }
    int count(UINT message) const
    {
        int n = 0;
        for (const Posted& p : all())
            n += p.message == message;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Posted> m_posted;
};

// Runs cancel and tells whether done was set within two seconds of it.
inline bool stopsWithinTwoSeconds(const std::function<void()>& cancel, qfu::ManualResetEvent& done)
{
    const auto start = std::chrono::steady_clock::now();
    cancel();
    return done.wait(2000) && std::chrono::steady_clock::now() - start < std::chrono::seconds(2);
}

inline QByteArray patternBytes(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char((i * 131 + i / 2048) & 0xff);
    return data;
}

} // namespace burntest
