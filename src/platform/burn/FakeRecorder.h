#pragma once
// A recorder whose drive and disc are scripted, for tests of everything above
// the device: media checks (profiles, blank state, not ready), the engine's
// progress, cancel and failure paths, blanking. Deterministic: it keeps what
// a write put on its "disc" in memory and changes its medium the way a drive
// would (a written DVD-R is full, a blanked CD-RW blank). Thread-safe.

#include "platform/burn/Recorder.h"

#include <QByteArray>

#include <mutex>

namespace qfu::burn {

// The medium a fake drive holds: a disc of that profile in that state
// (erasable and capacity follow from the profile), or no disc at all.
MediaInfo FakeMedia(int profile, DiscStatus status);
MediaInfo FakeNoDisc();

class FakeRecorder : public Recorder {
public:
    explicit FakeRecorder(QString name, MediaInfo media = FakeNoDisc());

    QString name() const override;
    QString address() const override;
    bool isImageFile() const override { return false; }
    MediaInfo media() override;
    QList<int> writeSpeeds() override;
    bool loadUnload(bool load) override;
    bool preventRemoval(bool lock) override;
    OpResult writeTrack(TrackSource& source, const WriteOptions& options,
                        const std::function<void(const WriteProgress&)>& progress,
                        const ManualResetEvent& cancel) override;
    OpResult blank(bool full, const std::function<void(int percent)>& progress, int timeoutMs) override;

    // --- script -------------------------------------------------------------
    void setMedia(const MediaInfo& media);
    void setWriteSpeeds(const QList<int>& speeds);
    // Each written piece (64 KiB) takes this long; lets tests cancel mid-write.
    void setWriteDelayPerChunkMs(int ms);
    // The write fails with reason after this many bytes (-1: never).
    void setWriteFailure(qint64 afterBytes, const QString& reason);
    // A blank takes this long in total (ten progress steps), and fails with
    // reason when it is not empty.
    void setBlankBehaviour(int durationMs, const QString& failure = {});

    // --- what happened ------------------------------------------------------
    // What the last real (not simulated) write put on the disc.
    QByteArray written() const;
    // Bytes the last write read from its source (also when simulated).
    qint64 lastBytesRead() const;
    WriteOptions lastWriteOptions() const;
    int writeCount() const;
    int loadCount() const;
    int ejectCount() const;
    bool locked() const;
    int blankCount() const;
    bool lastBlankFull() const;

private:
    mutable std::mutex m_mutex;
    QString m_name;
    MediaInfo m_media;
    QList<int> m_speeds{4234, 2117, 1412};
    int m_delayMs = 0;
    qint64 m_failAfter = -1;
    QString m_failReason;
    int m_blankMs = 100;
    QString m_blankFailure;
    QByteArray m_written;
    qint64 m_bytesRead = 0;
    WriteOptions m_lastOptions;
    int m_writes = 0, m_loads = 0, m_ejects = 0, m_blanks = 0;
    bool m_locked = false;
    bool m_lastBlankFull = false;
    bool m_trayOpen = false;
    MediaInfo m_mediaBeforeEject;
};

// A backend with a fixed list of fake recorders.
class FakeRecorderBackend : public RecorderBackend {
public:
    explicit FakeRecorderBackend(QList<std::shared_ptr<Recorder>> recorders = {}, bool startOk = true);
    bool start(QString* error = nullptr) override;
    QList<std::shared_ptr<Recorder>> recorders() override;
    void setRecorders(QList<std::shared_ptr<Recorder>> recorders);

private:
    mutable std::mutex m_mutex;
    QList<std::shared_ptr<Recorder>> m_recorders;
    bool m_startOk;
};

} // namespace qfu::burn
