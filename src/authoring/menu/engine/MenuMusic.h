#pragma once
// What a menu page plays and for how long.
//
// Music: the project's menu music when it has some, else the template's own
// loop, else nothing (the encoder then writes silence and the preview plays
// the program's "silence.mp3").
//
// Length of a page: the fixed duration when the project asks for one; else
// as long as the music (all files one after the other); 30 seconds when there
// is no music to measure. Never under 1 second nor over 10 minutes.

#include <QString>
#include <QStringList>

class CDVDProject;

namespace discmenu {

struct MenuTemplate;

constexpr int kDefaultMenuSeconds = 30;
constexpr int kMaxMenuSeconds = 600;

// The music files of the menu (only files that exist).
QStringList MenuMusicFiles(const CDVDProject* project, const MenuTemplate* menuTemplate);
// The length of every page in milliseconds, from the music files' lengths.
qint64 MenuDurationMs(const CDVDProject* project, const QStringList& musicFiles);
// The program's silent music file, played by the preview of a menu without
// music.
QString SilenceMusicFile();

} // namespace discmenu
