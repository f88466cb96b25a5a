#pragma once
// Where the video-file run writes an album.
//
// Video files: the profile manager's output folder, then the active profile
// group's folder; the file is named after the project file and the album
// ("Holiday_Beach day.mp4"), or after the album alone for a project never
// saved. Characters a file name cannot hold (: / \ * ? " < > | and control
// characters) become "_". An existing file is never overwritten: the next
// free name gets a four-digit counter ("Holiday_Beach day_0001.mp4").
//
// Blu-ray: the album's encode name in the run's work folder with the
// profile's extension (the stream the Blu-ray folder is made from).

#include <QString>

class CAVOutputProfile;
class CDVDAlbumBase;
class CDVDProject;

// The folder the video files of the active profile group go to (made when
// missing): the manager's output path and the group's folder, with a
// trailing "/".
QString VideoOutputFolder();

// Empty without a profile.
QString MakeVideoOutputFileName(const CDVDProject& project, const CDVDAlbumBase& album,
                                const CAVOutputProfile* profile, bool bluray);
