#pragma once
// An album's music as a WAV file (48 kHz, 16-bit stereo), mixed exactly as
// the encoder mixes it (clips, trims, positions, loop, fades): what a preview
// of the album plays beside its pictures.

#include <QString>

class CDVDAlbumImage;

// Writes the first lengthSeconds of the album's music to path (replacing
// it). FALSE when the file cannot be written.
bool WriteAlbumMusicWav(const CDVDAlbumImage& album, int lengthSeconds, const QString& path);
