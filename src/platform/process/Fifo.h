#pragma once
// FIFOs (named pipes in the file system) between the program's threads and
// the tools it runs: raw frames and PCM into ffmpeg, the ISO stream out of
// genisoimage. A FIFO is created in the run's temporary folder under the name
// the run gives it, and removed when the run ends.
//
// Opening a FIFO blocks until the other side opens it, which would hang a run
// whose tool never started. So both sides connect through a bounded,
// cancellable wait instead:
// - the writer retries a non-blocking open until a reader has the FIFO open
//   (checked every 10 ms);
// - the reader opens at once and then waits until the writer has written
//   something or has come and gone (a FIFO gives the reader no sign of a
//   writer that opened but wrote nothing yet).
// A connected descriptor is non-blocking and close-on-exec; read and write it
// with ReadSome and WriteAll, which wait cancellably.

#include "platform/process/CancelWaker.h"
#include "platform/process/UniqueFd.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

namespace qfu {

enum class FifoConnect {
    Connected,
    NotConnected, // the other side did not come within the time-out
    Cancelled,    // the cancel event was set
    Failed,       // no FIFO at the path, or the system refused; see error
};

// Makes a FIFO (mode 0600) at path. An old FIFO at the path (left by a run
// that crashed) is replaced; any other file there is an error.
bool CreateFifo(const QString& path, QString* error = nullptr);

// Removes the FIFO at path; true when nothing is there afterwards. Refuses to
// remove anything that is not a FIFO.
bool RemoveFifo(const QString& path);

// Connects the writing side. timeoutMs kWaitInfinite waits until connected or
// cancelled. cancel may be null.
FifoConnect ConnectFifoWriter(const QString& path, UniqueFd& fd, ManualResetEvent* cancel, int timeoutMs,
                              QString* error = nullptr);

// Connects the reading side (see above for what "connected" means here).
FifoConnect ConnectFifoReader(const QString& path, UniqueFd& fd, ManualResetEvent* cancel, int timeoutMs,
                              QString* error = nullptr);

// The same, cancelled through a waker the caller already has (the tool
// runner's, which its cancel() reaches too).
FifoConnect ConnectFifoWriter(const QString& path, UniqueFd& fd, CancelWaker& waker, int timeoutMs,
                              QString* error = nullptr);
FifoConnect ConnectFifoReader(const QString& path, UniqueFd& fd, CancelWaker& waker, int timeoutMs,
                              QString* error = nullptr);

// Opens the reading side at once and never reads from it, so that a writer
// connects at once (ConnectFifoWriter) and may fill the pipe's buffer before
// the reader that takes the data has connected (ConnectFifoReader, which
// still waits for that data). While this descriptor is open the writer never
// meets a broken pipe: whoever holds it stops the writer when the real reader
// fails, and closes it only after the writer has ended.
bool HoldFifoOpen(const QString& path, UniqueFd& fd, QString* error = nullptr);

// Asks for a pipe buffer of bytes for a connected FIFO descriptor, so that a
// fast reader takes large blocks per wake-up; the system may refuse (the
// pipe then keeps its size, which only costs speed).
void EnlargePipeBuffer(int fd, int bytes);

// "connected", "not connected", "cancelled", "failed".
const char* FifoConnectName(FifoConnect result);

enum class IoResult {
    Done,
    Closed,    // the other side went away (EPIPE when writing, end of data when reading)
    Cancelled,
    Failed,
};

// Writes all of data, waiting while the pipe is full. cancel may be null.
IoResult WriteAll(int fd, const void* data, qint64 size, ManualResetEvent* cancel);

// Reads what is there (at least one byte, at most capacity), waiting while the
// pipe is empty. *got is the number of bytes read (0 unless Done).
IoResult ReadSome(int fd, void* buffer, qint64 capacity, qint64* got, ManualResetEvent* cancel);

} // namespace qfu
