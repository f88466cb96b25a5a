#pragma once
// The size a project's web albums will take, for the status bar's estimate
// while the output is a web album: every photo's slide and thumbnail as
// JPEG (about a quarter of a byte per pixel at the quality used, photos
// filling about nine tenths of their box) and its page, plus the index
// pages and the template's files of each album.

#include "authoring/webalbum/WebAlbumSettings.h"

class CDVDProject;

// Bytes; 0 for a project without photos.
qint64 EstimateWebAlbumBytes(const CDVDProject& project, const WEBALBUMSETTINGS& settings);
