#pragma once
// The scalable font files installed for the user, as fontconfig knows them:
// the system's font folders and the user's own (~/.local/share/fonts and
// whatever the fontconfig configuration adds). The subtitle encoder takes a
// font file, so this lists files, not families.

#include <QStringList>

// Every TrueType and OpenType file (".ttf", ".otf", ".ttc"), each once,
// sorted by path. The configuration is read on each call, so a font
// installed meanwhile is listed.
QStringList InstalledFontFiles();
