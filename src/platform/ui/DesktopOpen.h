#pragma once
// Hands a web address or a local file or folder to the desktop, which opens
// it with the user's browser or file manager (the desktop's "open" verb).
// Tests install an opener of their own, so nothing is started while they run.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace qfu {

// An address ("https://...") or a local path. TRUE when the desktop took it.
BOOL OpenWithDesktop(const QString& target);

// Replaces the opener (null: the desktop's again); returns the previous one.
std::function<bool(const QUrl&)> SetDesktopOpener(std::function<bool(const QUrl&)> opener);

} // namespace qfu
