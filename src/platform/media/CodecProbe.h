#pragma once
// What the linked media libraries can do: libavcodec's version and which
// decoders it has. Used by the start-up checks of the display and media back
// ends and of the music formats.

#include <QString>
#include <QStringList>

namespace qfu::media {

// The linked libavcodec's version packed as (major << 16) | (minor << 8) |
// micro, and as text ("59.37.100").
unsigned CodecLibraryVersion();
QString CodecLibraryVersionText();

// Of the named codecs (libavcodec's codec names: "mp3", "wmav2", "h264",
// ...), those it has no decoder for, in the given order. An unknown name
// counts as missing.
QStringList MissingDecoders(const QStringList& codecNames);

} // namespace qfu::media
