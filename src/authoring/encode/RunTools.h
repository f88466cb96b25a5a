#pragma once
// The programs each run starts, in one place, so that a run checks them all
// before it encodes anything (CRun::requiredTools) and fails at once naming
// the one that is missing, instead of after every album is encoded. A run
// that starts a program not listed here finds it missing only when it gets
// there: add it here with its road.

#include <QStringList>

// The DVD run: the album encoder and its multiplexer for the retry, spumux
// (captions, menu buttons), dvdauthor; genisoimage when the run makes the
// image itself (not when another burner takes the DVD folder).
QStringList DvdRunTools(bool makesImage);
// The Video CD run: the still encoder and multiplexer (photos and menu
// pages); a Super Video CD also encodes streams (ffmpeg) and captions
// (spumux). A burn adds its CD writer's programs (ICdDaoWriter::Programs).
QStringList VcdRunTools(bool svcd);
// The video-file and Blu-ray run: ffmpeg.
QStringList VideoFileRunTools();
