#pragma once
// The numbers of the messages that travel between subsystems, and of the
// messages workers and engines post to their windows, so that code names
// them instead of repeating numbers. A window's purely private messages are
// declared beside the window. Some numbers mean different things to different
// receivers (0x6c6, 0x8001, 0x8002); the name says which.

#include "platform/core/WinTypes.h"

// Standard message numbers the program's own messages are relative to.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Application core: start-up, project and view changes, language, status bar.
constexpr UINT WM_PAGE_VISIBLE = 0x589;            // wParam show flag, lParam the view
constexpr UINT WM_VIEW_BUTTON_CLICK = 0x783;       // wParam the view button index
constexpr UINT WM_UPDATE_STATUS = 0x7c1;
constexpr UINT WM_APP_ACTIVATED = 0x7d3;           // wParam active flag, lParam thread id
constexpr UINT WM_VIEW_RESIZE = 0x7fd;             // wParam left|top<<16, lParam width|height<<16
constexpr UINT WM_COMMIT_EDITS = 0x7fe;            // wParam commit flag
constexpr UINT WM_PROJECT_CHANGED = 0x7ff;         // wParam 0 new, 1 opened
constexpr UINT WM_BEFORE_PROJECT_OPEN = 0x800;
constexpr UINT WM_DISPLAY_OPTIONS_CHANGED = 0x8d4; // wParam 0 TV aspect, 1 photo scale
constexpr UINT WM_LANGUAGE_CHANGED = 0x12d8;
constexpr UINT WM_BURN_ENGINE_CHANGED = 0x13a8;
constexpr UINT WM_SHOW_BURN_OPTION_TAB = 0x73e;    // wParam the burn page option tab
constexpr UINT WM_SET_STATUS_TEXT = 0x13a9;
constexpr UINT WM_CHECK_DIRECTX = 0x2a80;
constexpr UINT WM_CHECK_SERVICE_PACK = 0x2a81;
constexpr UINT WM_OPEN_STARTUP_PROJECT = 0x2a82;
constexpr UINT WM_NEW_VERSION_FOUND = 0x786;
constexpr UINT WM_NO_NEW_VERSION = 0x787;
constexpr UINT WM_VERSION_CHECK_FAILED = 0x788;
constexpr UINT WM_ERASE_ELAPSED = 0x850;
constexpr UINT WM_ERASE_DONE = 0x851;
constexpr UINT WM_NO_BURNER_FOUND = 0xfbe;

// Album editing, previews and media import.
constexpr UINT WM_ALBUM_TAB_SELECTED = 0x610;
constexpr UINT WM_PREVIEW_SELECT_ALBUM = 0x611;
constexpr UINT WM_VIDEO_TAB_SELECTED = 0x612;
constexpr UINT WM_LIST_KEYDOWN = 0x6c6;
constexpr UINT WM_ALBUMLIST_LBUTTONDOWN = 0x709;
constexpr UINT WM_PREVIEW_PLAY_STATE = 0x752;
constexpr UINT WM_PHOTO_EDIT_BAR = 0x781;
constexpr UINT WM_ALBUM_BUTTON_CLICK = 0x782;
constexpr UINT WM_PREVIEW_STOPPED = 0x789;
constexpr UINT WM_AUDIO_TRACK_RIPPED = 0x7a2;
constexpr UINT WM_STOP_PLAYBACK = 0x7d2;
constexpr UINT WM_PREVIEW_PROGRESS = 0x8d3;
constexpr UINT WM_PREVIEW_PLAY_MOVIE_ALBUM = 0x8d5;
constexpr UINT WM_AUDIO_PLAY_ENDED = 0xa30;
constexpr UINT WM_PREVIEW_NAVIGATE = 0xb6d;
constexpr UINT WM_VIDEO_PREVIEW_ENDED = 0x2468;
constexpr UINT WM_VIDEO_PREVIEW_STOPPED = 0x2469;
constexpr UINT WM_VIDEO_PREVIEW_STATE = 0x246a;
// Thread messages of the photo cache worker.
constexpr UINT WM_PHOTOCACHE_NEXT = 0x8001;
constexpr UINT WM_PHOTOCACHE_QUIT = 0x8002;
// Window messages that share those numbers.
constexpr UINT WM_TRIM_GRAPH_EVENT = 0x8001;
constexpr UINT WM_SLIDEBAR_CLICK = 0x8002;

// Timeline of the album options page.
constexpr UINT WM_TIMELINE_REBUILD = 0xd00;
constexpr UINT WM_TIMELINE_MUSIC_CHANGED = 0xd01;
constexpr UINT WM_MUSIC_PREVIEW_ENDED = 0xd02;
constexpr UINT WM_TIMELINE_SELECT_MUSIC = 0xd03;
constexpr UINT WM_TIMELINE_EDIT_MUSIC = 0xd04;
constexpr UINT WM_TIMELINE_LOOP_MUSIC = 0xd05;
constexpr UINT WM_TIMELINE_SCROLL_TO_CURRENT = 0xd06;

// Disc menus, output options and runs.
constexpr UINT WM_MENU_PAGE_COMMAND = 0x740;
constexpr UINT WM_ENCODE_ALBUM_STARTED = 0x748;
constexpr UINT WM_RUN_FINISHED = 0x77f;
constexpr UINT WM_COMPILE_STARTED = 0x78a;
constexpr UINT WM_COMPILE_DONE = 0x7a4;
constexpr UINT WM_ENCODE_FRAMES_DONE = 0xa40;
constexpr UINT WM_ENCODE_PERCENT = 0xb6c;
constexpr UINT WM_MKISO_PROGRESS = 0xc34;
constexpr UINT WM_MKISO_SIZE = 0xc38;
constexpr UINT WM_OPEN_OUTPUT_FOLDER = 0x11ad;
constexpr UINT WM_VIDEO_ENCODE_PROGRESS = 0x11ae;
constexpr UINT WM_COMPILE_PROGRESS = 0x11b6;
constexpr UINT WM_WEBALBUM_ALBUM_ENDED = 0x18b1;
constexpr UINT WM_WEBALBUM_ALBUM_DONE = 0x18b2;
constexpr UINT WM_WEBALBUM_PROGRESS = 0x18b3;
constexpr UINT WM_COMMIT_WEB_ALBUM_FOLDER = 0x1f05;
constexpr UINT WM_WEBALBUM_RUN_DONE = 0x2542;
constexpr UINT WM_OPEN_WEB_ALBUM = 0x2911;
constexpr UINT WM_VIDEO_ENCODE_DONE = 0x8509;
constexpr UINT WM_OUTPUT_PROFILES_CHANGED = 0x8bcb;
constexpr UINT WM_SAVE_OUTPUT_OPTIONS = 0x8bcc;

// The VCD/SVCD run's dialog.
constexpr UINT WM_BURN_PLEASE_WAIT = 0x5f4;
constexpr UINT WM_BURN_FLUSH_CACHE = 0x5f5;
constexpr UINT WM_MENU_ENCODE_BEGIN = 0x84c;
constexpr UINT WM_MENU_ENCODE_END = 0x84d;
constexpr UINT WM_RUN_ERROR = 0x84e;
constexpr UINT WM_MENU_PHOTO_PROGRESS = 0x84f;
constexpr UINT WM_RUN_STATUS = 0x8b1;
constexpr UINT WM_RUN_ABORT = 0xfbb;

// The burning library's recorder and image writer.
constexpr UINT WM_RECORDER_FORMAT_BEGIN = 0xaa4;
constexpr UINT WM_RECORDER_FORMAT_DONE = 0xaa5;
constexpr UINT WM_RECORDER_PERCENT = 0xaa6;
constexpr UINT WM_RECORDER_WRITING = 0xaa7;
constexpr UINT WM_RECORDER_DONE = 0xaa8;
constexpr UINT WM_RECORDER_PROGRESS = 0xaa9;
constexpr UINT WM_RECORDER_FLUSH_CACHE = 0xaaa;
constexpr UINT WM_RECORDER_CANCELLED = 0xaab;
constexpr UINT WM_RECORDER_CLOSE_PHASE = 0xaac;
constexpr UINT WM_RECORDER_PADDING = 0xaad;
constexpr UINT WM_IMAGE_WRITE_BEGIN = 0xad9;
constexpr UINT WM_IMAGE_WRITE_DONE = 0xada;
constexpr UINT WM_IMAGE_WRITE_PROGRESS = 0xadb;
constexpr UINT WM_IMAGE_WRITE_CANCELLED = 0xadc;

// The CD writer, the bin/cue sink and the VCD/SVCD image builder.
constexpr UINT WM_CDWRITE_INIT = 0xbd0;
constexpr UINT WM_CDWRITE_LEADIN = 0xbd1;
constexpr UINT WM_CDWRITE_PROGRESS = 0xbd2;
constexpr UINT WM_CDWRITE_LEADOUT = 0xbd3;
constexpr UINT WM_CDWRITE_DONE = 0xbd4;
constexpr UINT WM_CDWRITE_FAILED = 0xbd5;
constexpr UINT WM_CUESHEET_WRITTEN = 0xfb8;
constexpr UINT WM_IMAGE_PROGRESS = 0xfb9;
constexpr UINT WM_IMAGE_WRITTEN = 0xfba;

// The burning engines' progress.
constexpr UINT WM_BURN_CACHE_WAIT_BEGIN = 0x1788;
constexpr UINT WM_BURN_CACHE_WAIT_END = 0x1789;
constexpr UINT WM_BURN_SYNC_CACHE_BEGIN = 0x178a;
constexpr UINT WM_BURN_SYNC_CACHE_END = 0x178b;
constexpr UINT WM_BURN_FORMAT_PLUS_BEGIN = 0x178c;
constexpr UINT WM_BURN_FORMAT_PLUS_END = 0x178d;
constexpr UINT WM_BURN_FORMAT_MINUS_BEGIN = 0x178e;
constexpr UINT WM_BURN_FORMAT_MINUS_END = 0x178f;
constexpr UINT WM_BURN_WRITE_PROGRESS = 0x1790;
constexpr UINT WM_BURN_IMAGE_PROGRESS = 0x1791;

// Burn view buttons.
constexpr UINT WM_BURN_BUTTON = 0x13aa;
constexpr UINT WM_IMAGE_FILE_BUTTON = 0x230b;
constexpr UINT WM_TRAY_BUTTON = 0x230c;

// Photo editing: the configuration dialog, its canvas, pan and zoom, viewer.
constexpr UINT WM_TEXT_FONT_CHANGED = 0x6b4;
constexpr UINT WM_PHOTOCFG_SHOW_PAGE = 0x901;
constexpr UINT WM_CANVAS_OBJECT_SELECTED = 0x902;
constexpr UINT WM_CANVAS_SET_INTENSITY = 0x903;
constexpr UINT WM_CANVAS_ROTATE = 0x904;
constexpr UINT WM_PHOTOCFG_REDRAW_ITEMS = 0x905;
constexpr UINT WM_PHOTOCFG_NAVIGATOR = 0xa01;
constexpr UINT WM_PHOTOCFG_PREVIEW = 0xa02;
constexpr UINT WM_PHOTOCFG_STOP = 0xa03;
constexpr UINT WM_CLIPART_PRESS = 0xa3d;
constexpr UINT WM_VIEWER_COMMAND = 0xa76;
constexpr UINT WM_PHOTOCFG_FILL_LIST = 0x1020;
constexpr UINT WM_PANZOOM_RESET_START = 0x166a;
constexpr UINT WM_PANZOOM_RESET_END = 0x166b;
constexpr UINT WM_PANZOOM_POSITION_DRAGGED = 0x18a7;

// Custom controls.
constexpr UINT WM_DROPDOWN_SELECTED = 0x466;     // wParam index (to the button) or control id
constexpr UINT WM_DROPDOWN_SHOWN = 0x467;        // wParam TRUE shown, FALSE hidden
constexpr UINT WM_COLOR_PICKED = 0x7ab;

// Names of registered messages (numbers from RegisterWindowMessage).
inline constexpr const char* kLayoutManagerMessageName = "WM_LAYOUTMGR";
inline constexpr const char* kPropertyChangedMessageName = "UIFM_PROPERTYCHANGED";
inline constexpr const char* kAfterShellCommandMessageName = "UIFM_ON_AFTER_SHELL_COMMAND";
