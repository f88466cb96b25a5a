// What the tools print, cut into lines as a run cuts them (in pieces of the
// size the first byte names) and handed to every line parser of the runs:
// ffmpeg's progress report, genisoimage's percentage and size, dvdauthor's
// and spumux's progress and errors, cdrdao's write and capacity lines.

#include "FuzzSupport.h"

#include "mediaplatform/encoding/ProgressParsers.h"
#include "platform/burn/CdrdaoWriter.h"
#include "platform/process/LineSplitter.h"

#include <algorithm>

namespace {

void parseLine(const QString& line)
{
    int frame = 0;
    dvdenc::ParseFfmpegProgressFrame(line, &frame);
    dvdenc::IsFfmpegProgressEnd(line);
    dvdenc::IsFfmpegProgressBlockEnd(line);
    long long number = 0;
    dvdenc::ParseFfmpegProgressNumber(line, "out_time_us", &number);
    dvdenc::ParseFfmpegProgressNumber(line, "total_size", &number);
    int percent = 0;
    if (dvdenc::ParseMkisoPercent(line, &percent) && (percent < 0 || percent > 100))
        __builtin_trap();
    int progress = 0;
    if (dvdenc::ParseDvdauthorProgress(line, 3'000'000'000LL, &progress) && (progress < 0 || progress > 10000))
        __builtin_trap();
    dvdenc::ParseDvdauthorProgress(line, 0, &progress);
    dvdenc::IsToolErrorLine(line);
    int done = 0;
    int total = 0;
    CCdrdaoWriter::ParseWroteLine(line, &done, &total);
    long sectors = 0;
    CCdrdaoWriter::ParseCapacityLine(line, &sectors);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = qsizetype(data[0] % 64) + 1;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    QString whole;
    qfu::LineSplitter splitter([&](const QString& line) {
        parseLine(line);
        whole += line + QLatin1Char('\n');
    }, 4096);
    for (qsizetype at = 0; at < length; at += piece)
        splitter.feed(text + at, std::min(piece, length - at));
    splitter.finish();
    dvdenc::ParseMkisoPrintSize(whole);
    return 0;
}
