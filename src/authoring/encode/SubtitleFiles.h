#pragma once
// The subtitle files of a photo album: a SubRip script with one cue per
// slide that has a subtitle (base "_.srt"), and the control file of the
// subpicture multiplexer that renders it (base "_.xml"), both UTF-8, both
// beside the album's other encode files (base = the album's encode name).
//
// Script cues: "%d\r\n%02d:%02d:%02d,%d --> %02d:%02d:%02d,%d\r\n%s\r\n\r\n"
// with the slide's 1-based position, whole-second start and end (the slide's
// time in the show plus the title) each followed by the millisecond field
// 100, and the subtitle text.

#include <QByteArray>
#include <QString>

class CDVDAlbumImage;

// Each byte copied, except the five XML specials: " & ' < > become
// &quot; &amp; &apos; &lt; &gt;. Multi-byte characters pass unchanged.
QString XmlEscape(const QString& text);

// Any slide of the album has a non-empty subtitle.
bool AlbumHasSubtitles(const CDVDAlbumImage& album);

// The script's bytes.
QByteArray SubtitleScriptText(const CDVDAlbumImage& album);

// The character set the control file declares for the script: the script
// is always written in UTF-8, whatever character set the album's subtitle
// font names (a font's character set says which glyphs it has, not how the
// script's bytes read).
inline constexpr const char* kSubtitleScriptCharset = "UTF-8";

// The control file's bytes: the script's full path and its character set
// (kSubtitleScriptCharset), the font size and the font file (its name only:
// spumux finds fonts by name), PAL (25 fps, 576 lines) or NTSC (29.97 fps,
// 480 lines); the movie is 720 pixels wide for every disc format, its shape
// 16:9 (wide) or 4:3.
QByteArray SubpictureControlText(const QString& scriptPath, int fontSize, const QString& fontFile, bool pal,
                                 bool wide);

// Writes base "_.srt"; 1 when written and closed, 0 otherwise.
int WriteSubtitleScript(CDVDAlbumImage* album);
// Writes base "_.xml" from the album's subtitle font and the project's TV
// system and picture shape; 1 (a failed write shows up as the subpicture multiplexer's failure).
int WriteSubpictureControlFile(CDVDAlbumImage* album);
