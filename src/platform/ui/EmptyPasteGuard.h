#pragma once
// Qt's multi-line text fields (QPlainTextEdit, QTextEdit) crash on a paste
// key when the clipboard holds data of no format at all, as it does on an X
// display whose clipboard has no owner: Qt 6.4's text control reads past that
// empty data. The guard, installed on the application, swallows the paste
// key (Ctrl+V, Shift+Insert) in such a field while the clipboard is in that
// state; there is nothing to paste, so the field stays as it is. Any paste
// with data goes through untouched.

class QCoreApplication;

namespace qfu {

// Installs the guard on app (owned by it); a second call does nothing.
void InstallEmptyPasteGuard(QCoreApplication* app);

} // namespace qfu
