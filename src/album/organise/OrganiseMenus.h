#pragma once
// Menu 194, the organise view's owner-drawn context menus, and toolbar 276,
// their pictures. The twelve popups are reached by position (the organise
// view's accessors name them); texts are the English defaults, translated by
// command id from the language file. The command ids are in
// app/core/CommandIds.h.

#include "app/core/CommandIds.h"
#include "platform/core/WinTypes.h"

constexpr UINT IDR_EDITOR_MENU = 194;
constexpr UINT IDR_EDITOR_TOOLBAR = 276;

// Popup positions.
constexpr int kPopupPhotoList = 0;     // "_editor_"
constexpr int kPopupFileList = 1;      // "_editor_file_"
constexpr int kPopupAlbumList = 2;     // "_editor_album"
constexpr int kPopupTransition = 3;    // "_editor_transition"
constexpr int kPopupMusic = 4;         // "_editor_music"
constexpr int kPopupPhotoMore = 5;     // "_editor_more"
constexpr int kPopupBlankImage = 6;    // "_editor_blank_image"
constexpr int kPopupTransition700 = 7; // "_editor_transition_700"
constexpr int kPopupTimeline700 = 8;   // "_editor_timeline_700"
constexpr int kPopupMusicList700 = 9;  // "_editor_music_list_700"
constexpr int kPopupOptionsMore = 10;  // "_editor_tm_more"
constexpr int kPopupVideoClips = 11;   // "_editor_video_clips_dlg"

// Registers menu 194 and toolbar 276 (once per process).
void RegisterOrganiseMenuResources();
