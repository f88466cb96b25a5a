#pragma once
// --memory-trace FILE: a thread samples the process every 0.1 s while the
// bench runs and writes one line a sample: seconds since the start, resident
// MB, the C library's bytes in use, free but kept, and mapped on their own
// (MB), and the process's threads. Shows whether a peak is live data or
// freed memory the allocator kept.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>

namespace workload {

class MemoryTrace
{
public:
    explicit MemoryTrace(const QString& file)
    {
        if (file.isEmpty())
            return;
        m_out = std::fopen(qPrintable(file), "w");
        if (!m_out)
            return;
        m_thread = std::thread([this] { run(); });
    }
    ~MemoryTrace()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_out)
            std::fclose(m_out);
    }

private:
    static QByteArray statusField(const QByteArray& status, const char* name)
    {
        for (const QByteArray& line : status.split('\n'))
            if (line.startsWith(name))
                return line.mid(qstrlen(name)).trimmed().split(' ').first();
        return {};
    }
    void run()
    {
        const auto start = std::chrono::steady_clock::now();
        std::fprintf(m_out, "seconds rss_mb in_use_mb free_kept_mb mapped_mb threads\n");
        while (!m_stop) {
            sample(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    void sample(double seconds)
    {
        QFile f("/proc/self/status");
        QByteArray status;
        if (f.open(QIODevice::ReadOnly))
            status = f.readAll();
        const struct mallinfo2 m = mallinfo2();
        std::fprintf(m_out, "%.2f %.0f %.0f %.0f %.0f %s\n", seconds,
                     statusField(status, "VmRSS:").toDouble() / 1024.0, m.uordblks / 1048576.0,
                     m.fordblks / 1048576.0, m.hblkhd / 1048576.0, statusField(status, "Threads:").constData());
        std::fflush(m_out);
    }

    std::FILE* m_out = nullptr;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace workload
