#pragma once
// The pictures of the skin that are not button bars, and the resource
// library's bitmaps. Each function returns the finished image.

#include <QColor>
#include <QImage>
#include <QString>

// Shared palette of the skin.
namespace palette {
inline const QColor accent(0x2F, 0x7B, 0xBF);
inline const QColor accentDark(0x24, 0x64, 0x9E);
inline const QColor accentLight(0xE3, 0xEE, 0xF9);
inline const QColor ink(0x37, 0x41, 0x4E);
inline const QColor slate(0x4B, 0x57, 0x67);
inline const QColor muted(0xB7, 0xBF, 0xC9);
inline const QColor line(0xC9, 0xD3, 0xDF);
inline const QColor page(0xF5, 0xF7, 0xFA);
inline const QColor photoPage(0xEE, 0xF2, 0xF7);
inline const QColor tabPage(0xFB, 0xFC, 0xFD);
} // namespace palette

// The tab strip's pieces: "background", "left", "middle", "right", "separator".
QImage tabPiece(const QString& piece);
// Album list tiles (230 x 70): state "normal", "selected" or "grayed".
QImage albumTile(const QString& state, bool video);
// Dialog hint picture of an id (0 to 12).
QImage hintPicture(int id);
// Output-format picture of an index (0 to 15), 46 x 30.
QImage outputFormatPicture(int index);
// Miscellaneous bitmap of an id (0 to 18).
QImage miscBitmap(int id);
// Resource library bitmaps: 101 the start-up and about picture, 102 the TV frame,
// 234 to 236 the audio CD dialog's stop, eject and play icons.
QImage resourceBitmap(int id);
