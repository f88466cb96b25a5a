#pragma once
// Starting a program the user chose (a user tool) that lives on by itself: the
// program and its arguments as a vector, never through a shell, in the folder
// given (the current one when empty). The program is not waited for and its
// output is not read; it is not the program's child to stop.

#include <QString>
#include <QStringList>

namespace qfu {

// True when the program started. A program name without '/' is looked up in
// PATH.
bool StartProgramDetached(const QString& program, const QStringList& arguments, const QString& folder);

} // namespace qfu
