#pragma once
// The disc-at-once CD writer a Video CD run burns with: the raw MMC cue
// sheet first, then the write opened in writing mode 1 (or 2 when the
// recorder refuses mode 1), the image's 2352-byte sectors in order, the
// lead-out start, and the close. CCdrdaoWriter writes with cdrdao; tests
// script a fake. The CD writer thread (platform/vcd/CdWriterThread.h) drives
// it; every call comes from that one thread.
//
// stop: set when the run ends or is cancelled; a call that waits (for the
// recorder, for the tool) returns false soon after it is set.

#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class ICdDaoWriter {
public:
    virtual ~ICdDaoWriter() = default;

    // The raw cue sheet: 8 bytes per entry (control/ADR, track, index, data
    // form, serial copy, minute, second, frame).
    virtual void SetCueSheet(const std::vector<std::uint8_t>& sheet) = 0;
    virtual void SetCDWritingMode(int mode) = 0;
    // The recorder is ready for a disc-at-once write.
    virtual bool InitDAO(qfu::ManualResetEvent* stop) = 0;
    // The write has started (the lead-in is written).
    virtual bool StartDAO(const CPostTarget& window, qfu::ManualResetEvent* stop) = 0;
    // Whole sectors from startSector (0: the image's first).
    virtual bool WriteData(long startSector, const std::uint8_t* data, int bytes, qfu::ManualResetEvent* stop) = 0;
    virtual void SetLeadoutStart(long sectors) = 0;
    // Writes the lead-out and closes the disc; may post WM_CDWRITE_PROGRESS
    // to window while the recorder writes.
    virtual bool FinishDAO(const CPostTarget& window, qfu::ManualResetEvent* stop) = 0;
    // The writer takes scrambled raw sectors (the sink then prepares them so).
    virtual bool IsCDWritingRawMode() const = 0;
    // The sectors a blank disc in the recorder can hold (its last possible
    // lead-out start); false when no disc information can be read.
    virtual bool ReadDiscCapacity(long* sectors, qfu::ManualResetEvent* stop) = 0;
    // Why the last call failed, for the log.
    virtual QString LastError() const = 0;
    // The programs the writer starts: a run checks them before it encodes.
    virtual QStringList Programs() const { return {}; }
};
