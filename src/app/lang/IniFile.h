#pragma once
// Reads values from initialisation files (language files and the language
// lookup file) by the rules of the classic profile-file reader, so that the
// language files translators write for that reader read the same here:
// - "[section]" lines open a section; "key=value" lines inside it hold values;
//   lines starting with ';' are comments.
// - Section and key names match without regard to case; the white space
//   around names and values is ignored, and a value enclosed in one pair of
//   matching quotes (" or ') loses them.
// - The first matching key wins; sections of the same name that appear more
//   than once are searched in file order.
// - A value is cut to maxChars - 1 characters, as a read into a buffer of
//   maxChars characters would cut it.
// The file is UTF-8 (a byte order mark is skipped; UTF-16 with a byte order
// mark is read too). A file is read once and kept while it stays the same
// version (inode, change and modification times, size, as a stat tells
// them): a file replaced or edited while the program runs is read again at
// the next call. (Only an edit in place that keeps the size within one tick
// of the file system's clock could go unseen.)

#include <QString>
#include <QStringList>

// The buffer size of every language-file read: values hold at most 8191 characters.
inline constexpr int kIniValueBufferChars = 8192;

// The value of key in section of the file at path; defaultValue when the file,
// the section or the key is missing. A key present with an empty value yields
// an empty string (callers treat that as absent).
QString ReadIniString(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue = QString(), int maxChars = kIniValueBufferChars);

// The keys of a section in file order (empty when the file or section is missing).
QStringList ReadIniKeys(const QString& path, const QString& section);
