#pragma once
// Readers of what the tools print while they work, turned into the numbers
// the run dialogs show. Pure functions over single lines (or a whole output),
// so each is tested with the tools' real lines.

#include <QString>

namespace dvdenc {

// ffmpeg's -progress lines: "frame=123" gives 123. FALSE for every other line.
bool ParseFfmpegProgressFrame(const QString& line, int* frame);
// ffmpeg's -progress "progress=end" line (the last of a run).
bool IsFfmpegProgressEnd(const QString& line);
// Any "key=value" line of ffmpeg's -progress report with a whole number as
// value ("total_size=1024", "out_time_us=2000000"). FALSE for other keys,
// for "N/A" and for negative numbers.
bool ParseFfmpegProgressNumber(const QString& line, const char* key, long long* value);
// The line that closes one report block ("progress=continue" or "progress=end").
bool IsFfmpegProgressBlockEnd(const QString& line);

// genisoimage while it writes: " 45.67% done, estimate finish ..." gives 45
// (whole percent). FALSE for other lines.
bool ParseMkisoPercent(const QString& line, int* percent);
// genisoimage -print-size: the last line of its standard output that is a
// plain number, in 2048-byte sectors; -1 when there is none.
long long ParseMkisoPrintSize(const QString& output);

// dvdauthor's progress, as 0 to 10000 of the whole compile: while it reads
// the streams it prints "STAT: VOBU 123 at 45MB, 1 PGCs" (megabytes of
// input read so far), which fills 0 to 9000 against totalInputBytes; then
// "STAT: fixing VOBU at 12MB (345/678, 50%)", which fills 9000 to 10000 by
// its percentage. FALSE for other lines (and for VOBU lines without a total).
bool ParseDvdauthorProgress(const QString& line, long long totalInputBytes, int* progress);

// dvdauthor and spumux report errors as lines starting "ERR:" (spumux also
// with exit code 0, so callers must look).
bool IsToolErrorLine(const QString& line);

} // namespace dvdenc
