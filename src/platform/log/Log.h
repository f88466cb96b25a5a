#pragma once
// The program's log: one text file ("qfu.log" in the temporary base folder),
// one line per call, each line stamped with the local time. Every subsystem
// writes milestones ("###Burn DVD Video disc."), start-up steps and errors here.
// Thread-safe: workers log from their own threads.

#include <QString>

// Opens (creates or appends to) the log at path. A second open switches files.
// Returns false when the file cannot be opened; logging then goes nowhere.
bool LogOpen(const QString& path);

// Closes the log; later lines are dropped until the next LogOpen.
void LogClose();

// The path given to the last successful LogOpen, or empty.
QString LogPath();

// Writes one printf-style line. Arguments follow printf rules; strings are
// const char* in UTF-8 (use qUtf8Printable for a QString).
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one error line: the text behind "ERROR: ".
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes a line of text as it is.
void LogLine(const QString& text);

// Deletes the log file at path when it is larger than maxBytes (1 MiB by
// default), as start-up does before opening it. Returns true when deleted.
bool LogDeleteIfLarger(const QString& path, qint64 maxBytes = 0x100000);
