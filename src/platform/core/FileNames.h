#pragma once
// Cleaning names before they become files or paths: the characters no file
// system the program writes to takes in a name, and the control characters
// that a title typed or pasted by the user may carry.

#include <QChar>
#include <QString>

// Replaces each of : / \ * ? " < > | and each character with a code from 1 to
// 25 by repl, so the name is a valid file name on every file system the
// program writes to.
void SanitizeFileName(QString& name, QChar repl);

// Replaces each character with a code from 1 to 25 by repl.
void ReplaceControlChars(QString& text, QChar repl);
