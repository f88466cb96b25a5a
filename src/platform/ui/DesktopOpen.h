#pragma once
// Hands a web address or a local file or folder to the desktop, which opens
// it with the user's browser or file manager (the desktop's "open" verb).
// Tests install an opener of their own, so nothing is started while they run.
//
// When the desktop has no program for the target, the user is told so in a
// message box (through the prompt service) that names the address, file or
// folder; nothing else happens. The desktop's defaults (xdg-mime) are asked
// first, so a target nothing opens is told at once; the launcher (xdg-open)
// then runs without blocking the window, and a refusal of its own is told
// when it ends.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace qfu {

// An address ("https://...") or a local path. TRUE when the desktop took it
// (or its launcher started; a refusal it reports later is told then); FALSE,
// after the box, when nothing opens it.
BOOL OpenWithDesktop(const QString& target);

// Replaces the opener (null: the desktop's again); returns the previous one.
std::function<bool(const QUrl&)> SetDesktopOpener(std::function<bool(const QUrl&)> opener);

// The text of the box that tells that nothing opened target (address: a web
// address rather than a file or folder). The program installs one in its
// language; without one the text is English.
using DesktopFailureText = std::function<QString(const QString& target, bool address)>;
void SetDesktopFailureText(DesktopFailureText text);

} // namespace qfu
