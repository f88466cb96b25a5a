#pragma once
// A file descriptor with one owner: closed when the owner goes away, moved,
// never copied. Every descriptor this layer opens is close-on-exec, so no
// descriptor leaks into a tool started by another thread.

#include <utility>

namespace qfu {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    explicit operator bool() const { return isValid(); }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }
    // Closes the current descriptor and takes fd.
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// Switches O_NONBLOCK on or off. False when fcntl failed.
bool SetNonBlocking(int fd, bool nonBlocking);

// Makes writes to a pipe or FIFO whose reader went away fail with EPIPE
// instead of ending the program with SIGPIPE. Process-wide, done once; the
// tools this program starts get the default SIGPIPE back.
void IgnoreSigPipe();

} // namespace qfu
