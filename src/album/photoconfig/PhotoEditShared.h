#pragma once
// What several pages of the photo editor share: the macros a caption or a
// text object may hold, offered on their "Add Macro Text" menus, and whether
// the project's pictures are wide (16:9), which shapes the editor's frame.

inline constexpr const char* kPhotoMacroTexts[] = {
    "$[F]  =>  File name with extension", "$[f]  =>  File name only", "$[e]  =>  Extension only",
    "$[t]  =>  File/photo date",          "$[T]  =>  Current date",   "$[P]  =>  Total number of slides",
    "$[p]  =>  Current slide number",     "$[o]  =>  Folder name",    "$[D]  =>  Full path",
};
// The language file's menu id of the first macro text (the others follow).
inline constexpr unsigned kPhotoMacroTextIdFirst = 32823;

class CDVDAlbumBase;
class CDVDImage;

// True when the pictures of the album's project (of the photo's album's
// project) are 16:9; false without one.
bool PhotoEditWideProject(const CDVDAlbumBase* album);
bool PhotoEditWideProject(const CDVDImage* photo);
