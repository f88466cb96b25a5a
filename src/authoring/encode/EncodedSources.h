#pragma once
// What an album's encoded stream was made from: every file the album refers
// to (photos, music, clips, picture objects) with its size and modification
// time, stored beside the stream as base ".sources" when the album has been
// encoded. A photo changed on disk (edited in another program, replaced by
// a file of the same name) then shows, and its album is encoded again
// instead of reusing a stream that no longer matches.

class CDVDAlbumBase;
class CDVDProject;

// Writes base ".sources" for the album's current files. TRUE when written.
bool RecordAlbumSources(const CDVDAlbumBase& album);

// TRUE when the record is missing or any recorded file changed, appeared
// or went missing, or the album refers to other files now.
bool AlbumSourcesChanged(const CDVDAlbumBase& album);

// The run's test whether an album must be encoded: it is marked for it,
// its stream base ".mpg" is missing or empty, or its sources changed.
bool AlbumNeedsEncoding(const CDVDAlbumBase& album);

// Marks every album whose sources changed for encoding (and the project as
// changed). Returns the number of albums marked.
int MarkChangedAlbumsEncodeDirty(CDVDProject& project);
