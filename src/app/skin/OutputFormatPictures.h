#pragma once
// Which of the skin's output-format pictures a video-file group shows.

#include <QString>

// The picture of the video-file group that writes to folder (its kind:
// "MP4", "AVI", "DVD", "VCD", "SVCD", any letter case); a group of another
// kind gets the plain video picture. The skin's pictures after the five
// outputs: 5 MP4, 6 AVI, 7 DVD (MPEG-2 file), 8 VCD (MPEG-1 file), 9 SVCD
// (MPEG-2 file), 10 a plain video.
int PictureOfProfileGroup(const QString& folder);
