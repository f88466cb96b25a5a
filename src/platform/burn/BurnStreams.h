#pragma once
// The plumbing the engine and the image writer share: opening the stream a
// job reads, the image file written beside (or instead of) a disc, and the
// track source that libburn (or the fake recorder) pulls the data from.

#include "platform/burn/BurnEngine.h"
#include "platform/burn/Recorder.h"

#include <QSaveFile>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace qfu::burn {

enum class OpenStream { Opened, Cancelled, Failed };

// Opens what stream names: a handed-over descriptor is switched to
// non-blocking (reads wait cancellably); a FIFO path is connected as its
// reader within the stream's connect time-out; a regular file is opened.
OpenStream OpenBurnStream(CBurnStream& stream, UniqueFd& fd, ManualResetEvent* cancel, QString* reason);

// An image file written under a temporary name in its folder and renamed into
// place by commit(); discard() (or destruction without commit) leaves
// nothing behind and an older file of that name untouched.
class ImageFileSink {
public:
    // False (with reason) when the file cannot be created, or when the file
    // system holds less than expectedBytes (0: not checked).
    bool open(const QString& path, qint64 expectedBytes, QString* reason);
    // The room open() found (needed 0 when it did not look).
    CDiskRoom room() const { return m_room; }
    bool isOpen() const { return m_file && m_file->isOpen(); }
    bool write(const char* data, qint64 size);
    bool commit(QString* reason);
    void discard();
    QString error() const { return m_error; }
    QString path() const { return m_path; }

private:
    void startWriteback();

    std::unique_ptr<QSaveFile> m_file;
    qint64 m_written = 0;
    qint64 m_writebackFrom = 0; // written bytes not yet handed to the disk
    QString m_path;
    QString m_error;
    CDiskRoom m_room;
};

// Free bytes of the file system that holds path's folder; -1 when unknown.
qint64 FreeBytesFor(const QString& path);

// The data track as the recorder reads it: the stream, cut at its announced
// size, held to the disc's capacity, optionally padded with zeros to a whole
// 32 KiB DVD ECC block, and copied into an image file on the way.
//
// A stream that ends before its announced size fails the read (libburn would
// otherwise pad the track with zeros and report success).
class StreamTrackSource : public TrackSource {
public:
    // announcedBytes 0: until the end of the stream. capacityBytes <= 0: no limit.
    StreamTrackSource(int fd, qint64 announcedBytes, qint64 capacityBytes, bool padToEccBlock,
                      ManualResetEvent* cancel);

    void setImageSink(ImageFileSink* sink) { m_sink = sink; }
    // Called once, on the reading thread, when padding starts.
    void setPaddingCallback(std::function<void()> callback) { m_onPadding = std::move(callback); }

    int read(unsigned char* buffer, int size) override;
    qint64 size() const override { return m_trackBytes; }
    QString failure() const override;

    // Bytes taken from the stream (no padding).
    qint64 streamBytes() const { return m_streamBytes.load(); }
    // After the write: whether the stream still delivers data past the
    // announced size (waits up to waitMs for it).
    bool streamHasMore(int waitMs);
    // Why the image copy stopped; empty when it is fine.
    QString imageError() const;

private:
    int fail(const QString& reason);

    int m_fd;
    qint64 m_announced;
    qint64 m_capacity;
    bool m_pad;
    qint64 m_trackBytes;
    ManualResetEvent* m_cancel;
    ImageFileSink* m_sink = nullptr;
    std::function<void()> m_onPadding;
    std::atomic<qint64> m_streamBytes{0};
    qint64 m_padded = 0;
    bool m_ended = false;
    bool m_paddingAnnounced = false;
    mutable std::mutex m_mutex;
    QString m_failure;
    QString m_imageError;
};

// Throttles progress posts: true when a post is due (the value changed and
// enough time passed, or force).
class ProgressGate {
public:
    bool due(qint64 value, bool force = false);

private:
    qint64 m_last = -1;
    qint64 m_lastMs = 0;
};

} // namespace qfu::burn
