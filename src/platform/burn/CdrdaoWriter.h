#pragma once
// The CD writer over cdrdao: Mode 2 tracks need a disc-at-once write that
// libburn cannot make, cdrdao can. cdrdao takes a whole image, so the writer
// collects the sectors it is handed into a work file next to the cue text it
// makes from the raw cue sheet, and FinishDAO runs "cdrdao write" on them,
// posting WM_CDWRITE_PROGRESS from the tool's "Wrote N of M MB" lines. Both
// work files are removed at the end, whatever happened.
//
// Writing mode 1 asks cdrdao for its generic MMC driver, mode 2 for the raw
// one (the retry for recorders that refuse the first).

#include "platform/burn/CdDaoWriter.h"

#include <QFile>
#include <QString>

#include <memory>

namespace qfu {
class ToolRunner;
}

class CCdrdaoWriter final : public ICdDaoWriter {
public:
    // device: the recorder's device path (/dev/sr0); speed in multiples of
    // 150 KB/s, 0 the fastest; simulate: a test write with the laser off.
    CCdrdaoWriter(const QString& device, int speed, bool simulate, const QString& workFolder);
    ~CCdrdaoWriter() override;

    void SetCueSheet(const std::vector<std::uint8_t>& sheet) override;
    void SetCDWritingMode(int mode) override { m_mode = mode; }
    bool InitDAO(qfu::ManualResetEvent* stop) override;
    bool StartDAO(const CPostTarget& window, qfu::ManualResetEvent* stop) override;
    bool WriteData(long startSector, const std::uint8_t* data, int bytes, qfu::ManualResetEvent* stop) override;
    void SetLeadoutStart(long sectors) override { m_leadout = sectors; }
    bool FinishDAO(const CPostTarget& window, qfu::ManualResetEvent* stop) override;
    bool IsCDWritingRawMode() const override { return false; }
    bool ReadDiscCapacity(long* sectors, qfu::ManualResetEvent* stop) override;
    QString LastError() const override { return m_error; }
    QStringList Programs() const override { return {QStringLiteral("cdrdao")}; }

    // The cue text for a raw cue sheet and the image file name (for tests).
    static QString CueTextFromSheet(const std::vector<std::uint8_t>& sheet, const QString& binName);
    // The cdrdao arguments of the write.
    QStringList WriteArguments(const QString& cueFile) const;
    // "Wrote 12 of 345 MB" -> 12 and 345; false for any other line.
    static bool ParseWroteLine(const QString& line, int* done, int* total);
    // A capacity line of "cdrdao disk-info" ("Total Capacity : 79:59:74 ...")
    // -> its sectors; false for any other line.
    static bool ParseCapacityLine(const QString& line, long* sectors);

private:
    void removeWorkFiles();

    QString m_device;
    int m_speed;
    bool m_simulate;
    QString m_binPath;
    QString m_cuePath;
    std::vector<std::uint8_t> m_sheet;
    int m_mode = 1;
    long m_leadout = 0;
    std::unique_ptr<QFile> m_bin;
    QString m_error;
};
