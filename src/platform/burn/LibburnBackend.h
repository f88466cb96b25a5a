#pragma once
// Recorders through libburn: the optical drives a scan finds, and
// "stdio:<path>" pseudo-drives that write an image file exactly as a drive
// would receive the data (what the tests burn to, and what a user may pick
// as an image file target).
//
// libburn reports a pseudo-drive as profile 0xffff with the free space of the
// file system as its capacity; here a pseudo-drive stands for a medium of the
// caller's choice (a DVD-R by default): it reports that medium's profile and
// holds writes to its capacity. libburn never gets a Mode 2 track: this layer
// writes Mode 1 data tracks only (libburn would silently turn Mode 2 into
// Mode 1 and report success).
//
// libburn is started once per process and stays started; drives are grabbed
// only for the length of one operation, so other programs can use them in
// between.

#include "platform/burn/Recorder.h"

#include <QStringList>

#include <mutex>

namespace qfu::burn {

class LibburnBackend : public RecorderBackend {
public:
    // scanRealDrives false lists the pseudo-drives only (tests: no scan of
    // the machine's devices).
    explicit LibburnBackend(bool scanRealDrives = true);

    // Adds a pseudo-drive writing to path (a regular file, created when
    // written; or a FIFO / character device written sequentially). Listed
    // after the real drives, named "Image file: <path>".
    void addPseudoDrive(const QString& path, PseudoMedium medium = {});

    bool start(QString* error = nullptr) override;
    QList<std::shared_ptr<Recorder>> recorders() override;

private:
    std::mutex m_mutex;
    bool m_scanReal;
    QList<std::shared_ptr<Recorder>> m_real;
    QList<std::shared_ptr<Recorder>> m_pseudo;
};

// Starts libburn for this process (idempotent, thread-safe). False when it
// cannot start.
bool StartLibburn(QString* error = nullptr);

// The libburn messages of severity SORRY or worse queued since the last call,
// oldest first ("SORRY: text"); each is also written to the log.
// codes, when given, gets each message's libburn code in the same order.
QStringList TakeLibburnMessages(QList<int>* codes = nullptr);

} // namespace qfu::burn
