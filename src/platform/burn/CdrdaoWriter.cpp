#include "platform/burn/CdrdaoWriter.h"

#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/ToolRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

constexpr qint64 kRawSectorBytes = 2352;

} // namespace

CCdrdaoWriter::CCdrdaoWriter(const QString& device, int speed, bool simulate, const QString& workFolder)
    : m_device(device)
    , m_speed(speed)
    , m_simulate(simulate)
    , m_binPath(QDir(workFolder).filePath(QStringLiteral("cdwrite.bin")))
    , m_cuePath(QDir(workFolder).filePath(QStringLiteral("cdwrite.cue")))
{
}

CCdrdaoWriter::~CCdrdaoWriter()
{
    removeWorkFiles();
}

void CCdrdaoWriter::removeWorkFiles()
{
    m_bin.reset();
    QFile::remove(m_binPath);
    QFile::remove(m_cuePath);
}

void CCdrdaoWriter::SetCueSheet(const std::vector<std::uint8_t>& sheet)
{
    m_sheet = sheet;
}

QString CCdrdaoWriter::CueTextFromSheet(const std::vector<std::uint8_t>& sheet, const QString& binName)
{
    QString text = QStringLiteral("FILE \"%1\" BINARY\n").arg(binName);
    int track = 0;
    for (std::size_t i = 0; i + 8 <= sheet.size(); i += 8) {
        const std::uint8_t* e = &sheet[i];
        const int tno = e[1];
        if (tno < 1 || tno > 99)
            continue; // the lead-in and lead-out entries
        // The sheet's addresses count from the start of the lead-in's end
        // (150 sectors before the image's first); the cue's from the file.
        const long address = long(e[5]) * 4500 + long(e[6]) * 75 + long(e[7]) - 150;
        if (address < 0)
            continue; // track 1's pre-gap lies before the image
        if (tno != track) {
            track = tno;
            text += QStringLiteral("  TRACK %1 MODE2/2352\n").arg(tno, 2, 10, QLatin1Char('0'));
        }
        text += QStringLiteral("    INDEX %1 %2:%3:%4\n")
                    .arg(int(e[2]), 2, 10, QLatin1Char('0'))
                    .arg(address / 4500, 2, 10, QLatin1Char('0'))
                    .arg(address / 75 % 60, 2, 10, QLatin1Char('0'))
                    .arg(address % 75, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QStringList CCdrdaoWriter::WriteArguments(const QString& cueFile) const
{
    QStringList a{QStringLiteral("write"), QStringLiteral("--device"), m_device, QStringLiteral("--driver"),
                  m_mode == 2 ? QStringLiteral("generic-mmc-raw") : QStringLiteral("generic-mmc"), QStringLiteral("-n")};
    if (m_speed > 0)
        a << QStringLiteral("--speed") << QString::number(m_speed);
    if (m_simulate)
        a << QStringLiteral("--simulate");
    a << cueFile;
    return a;
}

bool CCdrdaoWriter::ParseWroteLine(const QString& line, int* done, int* total)
{
    static const QRegularExpression re(QStringLiteral("Wrote\\s+(\\d+)\\s+of\\s+(\\d+)\\s+MB"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    *done = m.captured(1).toInt();
    *total = m.captured(2).toInt();
    return true;
}

bool CCdrdaoWriter::ParseCapacityLine(const QString& line, long* sectors)
{
    // A disc holds at most a few hundred minutes: longer numbers are not a
    // capacity (and would overflow the sector count).
    static const QRegularExpression re(QStringLiteral("^\\s*Total Capacity\\s*:\\s*(\\d{1,4}):(\\d{1,2}):(\\d{1,2})\\b"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    *sectors = m.captured(1).toLong() * 4500 + m.captured(2).toLong() * 75 + m.captured(3).toLong();
    return true;
}

bool CCdrdaoWriter::InitDAO(qfu::ManualResetEvent* stop)
{
    (void)stop;
    if (qfu::FindProgram(QStringLiteral("cdrdao")).isEmpty()) {
        m_error = QStringLiteral("cdrdao is not installed");
        return false;
    }
    if (!QFileInfo::exists(m_device)) {
        m_error = QStringLiteral("no recorder %1").arg(m_device);
        return false;
    }
    return !m_sheet.empty();
}

bool CCdrdaoWriter::StartDAO(const CPostTarget& window, qfu::ManualResetEvent* stop)
{
    (void)window;
    (void)stop;
    removeWorkFiles();
    m_bin = std::make_unique<QFile>(m_binPath);
    if (!m_bin->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("%1: %2").arg(m_binPath, m_bin->errorString());
        m_bin.reset();
        return false;
    }
    return true;
}

bool CCdrdaoWriter::WriteData(long startSector, const std::uint8_t* data, int bytes, qfu::ManualResetEvent* stop)
{
    if ((stop && stop->isSet()) || !m_bin)
        return false;
    if (m_bin->pos() != qint64(startSector) * kRawSectorBytes && !m_bin->seek(qint64(startSector) * kRawSectorBytes)) {
        m_error = m_bin->errorString();
        return false;
    }
    if (m_bin->write(reinterpret_cast<const char*>(data), bytes) != bytes) {
        m_error = QStringLiteral("%1: %2").arg(m_binPath, m_bin->errorString());
        return false;
    }
    return true;
}

bool CCdrdaoWriter::FinishDAO(const CPostTarget& window, qfu::ManualResetEvent* stop)
{
    if (!m_bin)
        return false;
    const bool flushed = m_bin->flush();
    m_bin->close();
    m_bin.reset();
    QSaveFile cue(m_cuePath);
    if (!flushed || !cue.open(QIODevice::WriteOnly) ||
        cue.write(CueTextFromSheet(m_sheet, QFileInfo(m_binPath).fileName()).toUtf8()) < 0 || !cue.commit()) {
        m_error = QStringLiteral("cannot write the work files in %1").arg(QFileInfo(m_cuePath).path());
        removeWorkFiles();
        return false;
    }
    qfu::ToolCommand cmd;
    cmd.program = QStringLiteral("cdrdao");
    cmd.arguments = WriteArguments(m_cuePath);
    cmd.workingDirectory = QFileInfo(m_cuePath).path();
    cmd.cancelEvent = stop;
    QStringList last;
    auto onLine = [&](const QString& line) {
        int done = 0, total = 0;
        if (ParseWroteLine(line, &done, &total) && total > 0) {
            window.Post(WM_CDWRITE_PROGRESS, WPARAM(qint64(m_leadout) * done / total), LPARAM(m_leadout));
            return;
        }
        last << line.trimmed();
        if (last.size() > 10)
            last.removeFirst();
    };
    // cdrdao writes its progress to stderr.
    cmd.output = qfu::ToolOutput::toLines(onLine);
    cmd.error = qfu::ToolOutput::toLines(onLine);
    LogPrintf("CD write: %s", qUtf8Printable(cmd.toDisplayString()));
    const qfu::ToolResult r = qfu::RunTool(cmd);
    removeWorkFiles();
    if (!r.succeeded()) {
        m_error = QStringLiteral("cdrdao %1: %2").arg(r.describe(), last.join(QLatin1Char(' ')));
        return false;
    }
    return true;
}

bool CCdrdaoWriter::ReadDiscCapacity(long* sectors, qfu::ManualResetEvent* stop)
{
    qfu::ToolCommand cmd;
    cmd.program = QStringLiteral("cdrdao");
    cmd.arguments = {QStringLiteral("disk-info"), QStringLiteral("--device"), m_device};
    cmd.cancelEvent = stop;
    cmd.timeoutMs = 60000;
    bool found = false;
    auto onLine = [&](const QString& line) {
        long s = 0;
        if (ParseCapacityLine(line, &s)) {
            *sectors = s;
            found = true;
        }
    };
    cmd.output = qfu::ToolOutput::toLines(onLine);
    cmd.error = qfu::ToolOutput::toLines(onLine);
    const qfu::ToolResult r = qfu::RunTool(cmd);
    if (!r.succeeded() || !found) {
        m_error = QStringLiteral("cdrdao disk-info %1").arg(r.describe());
        return false;
    }
    return true;
}
