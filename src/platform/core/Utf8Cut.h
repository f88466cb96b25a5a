#pragma once
// Texts whose room is counted in bytes of UTF-8 (the volume texts of a disc
// image, which genisoimage and the Video CD image take as bytes): a cut that
// never leaves half a character.

#include <QString>

namespace qfu {

// The UTF-8 bytes text takes.
int Utf8Bytes(const QString& text);

// The longest start of text that takes at most maxBytes bytes of UTF-8,
// ending between two characters (a surrogate pair stays whole).
QString CutToUtf8Bytes(const QString& text, int maxBytes);

} // namespace qfu
