#pragma once
// Names and texts as a published web album needs them. Photo names, album
// names and captions may hold anything a file system or a person allows
// ("<", ">", '"', "&", "#", "%", "?", letters of any script): in a page they
// are escaped for HTML, in a link they are percent-encoded (UTF-8), and on
// disk every picture gets a name of its own.

#include <QList>
#include <QString>
#include <QStringList>

namespace webalbum {

// text with &, <, >, " and ' written as character references: safe in HTML
// text and in quoted attribute values.
QString HtmlEscaped(const QString& text);

// A file name as one URL path segment: UTF-8, every byte outside the
// unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX. "50%" gives "50%25",
// "a b#?" gives "a%20b%23%3F". The result needs no HTML escaping.
QString UrlSegment(const QString& name);

// The label as an index page shows it under a thumbnail: the whole label up
// to 10 characters, else its first 8 characters followed by "..".
// Characters, not bytes: a letter is never cut in half.
QString ShortLabel(const QString& label);

// The names of an album's pictures on disk (without extension), one per
// photo path, in order: the photo's file name without folder and extension,
// kept as it is except that control characters and separators become "_",
// an empty name becomes "photo" and a name longer than 120 characters is
// cut. A name already taken (compared without regard to case, so the album
// also survives a web server that ignores case) gets "-2", "-3", ...
QStringList UniquePictureNames(const QStringList& photoPaths);

// The folder name of an album: the name with : / \ * ? " < > | and control
// characters replaced by "_" (so "a:b" gives "a_b"), a leading "." too (no
// hidden folder, no "." or ".."), cut at 120 characters; "Album" for an
// empty name.
QString AlbumFolderName(const QString& albumName);

} // namespace webalbum
