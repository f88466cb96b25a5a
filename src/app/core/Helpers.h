#pragma once
// Helpers that several subsystems share: digits and size texts, disk space,
// cleaning of path and file names, the product title, and removal of stale
// session folders from the temporary folder.

#include "platform/core/WinTypes.h"

#include <QString>

// TRUE when every character is '0' to '9'; an empty text counts as all digits.
BOOL IsAllDigits(const QString& text);

// Removes every folder whose name is exactly twelve digits (a stale session
// folder) directly under folder + "/Temp" and directly under folder, except
// the work folders a running copy of the program uses (platform/core/
// WorkFolderLock.h). Folders that cannot be removed are skipped; nothing is
// reported. An empty folder argument does nothing. keep, when given, is a
// session folder that stays (the one the open project works in).
void CleanTempSessionFolders(const QString& folder, const QString& keep = {});

// Total size and bytes free to the caller of the file system holding path.
// Either output may be null. FALSE (outputs untouched) for an empty path or a
// failed query.
BOOL GetDiskTotalAndFree(const QString& path, ULONGLONG* total, ULONGLONG* freeToCaller);

// Thousands separated by ",": 1000 gives "1,000"; 0 gives the empty text.
QString FormatThousands(unsigned n);

// Bytes as whole kilobytes rounded up with thousands separated by ",":
// 0 gives "0 KB", 1025 gives "2 KB", 1048576 gives "1,024 KB".
QString FormatKilobytes(int bytes);

// Rounds *v to hundredths (half away from zero); returns the hundredths.
int RoundToHundredths(double* v);

// The product title, used for captions, the settings key and the log.
QString GetProductTitle();

// Cleans a path in place and returns its new length. Steps, in order:
// 1. each of * ? " < > | becomes repl;
// 2. each ':' becomes repl (there are no drive letters here, so no ':' is
//    kept for one);
// 3. of two separators in a row ('/' or '\'), the first becomes repl unless
//    it is the first character (a leading "//" survives);
// 4. with makeAbsolute, a path that does not begin with a separator is put
//    under the user's home folder (the place a relative path lands on this
//    system, in place of the system drive's root); a leading "~" alone or
//    before a separator is the home folder itself;
// 5. each '\' becomes '/': a backslash is no separator here, and paths that
//    reach this function were built with either;
// 6. each character with a code from 1 to 25 becomes repl.
int SanitizePath(QString& path, QChar repl, BOOL makeAbsolute);

// The installation content folder.
QString GetExeFolder();

// printf-style formatting of a (translated) format text: "%d", "%s" and the
// like, as the language files write them. Strings go in as UTF-8
// (qUtf8Printable).
template <typename... Args>
QString FormatText(const QString& format, Args... args)
{
    return QString::asprintf(format.toUtf8().constData(), args...);
}
