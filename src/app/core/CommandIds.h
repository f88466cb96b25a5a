#pragma once
// The program's command ids by name: the main window's menu bar (menu 191),
// the organise view's context menus (menu 194) and the commands that windows
// send one another. Menus, accelerators, relay tables and command handlers
// all use these names, so a command can be followed through the code by
// grepping for it. The numbers are what the language files translate menu
// items by ([MENU] <command id>=<text>), so they never change.
//
// Where the main menu and a page both have a command for the same thing the
// two ids differ: the main window shows the view first and then hands the
// page its own id (ID_REMOVE_PHOTOS goes on as ID_PHOTO_REMOVE).

#include "platform/core/WinTypes.h"

// --- main menu: File ---------------------------------------------------------
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_MRU_FIRST = 57616; // sixteen recent files from here
inline constexpr UINT ID_FILE_MRU_COUNT = 16;
inline constexpr UINT ID_RESET_RECENT_FILES = 33988;
inline constexpr UINT ID_APP_EXIT_MAIN = 32791;

// --- main menu: Organize (photos and media) -----------------------------------
inline constexpr UINT ID_ADD_PHOTOS = 32789;
inline constexpr UINT ID_ADD_VIDEO_CLIPS = 33996;
inline constexpr UINT ID_ADD_BACKGROUND_MUSIC = 32807;
inline constexpr UINT ID_REMOVE_PHOTOS = 32853;
inline constexpr UINT ID_REMOVE_ALL_PHOTOS = 32854;
inline constexpr UINT ID_SELECT_ALL_PHOTOS = 32879;
inline constexpr UINT ID_ADD_TEXT_OR_ARTCLIP = 32858;
inline constexpr UINT ID_CUSTOM_TRANSITION = 33926; // the photo page's command has the same id
inline constexpr UINT ID_AUTO_ADJUST_EXPOSURE = 32857;
inline constexpr UINT ID_ROTATE_CW = 32855;
inline constexpr UINT ID_ROTATE_CCW = 32856;
inline constexpr UINT ID_SET_ALBUM_THUMBNAIL = 32860;
inline constexpr UINT ID_RANDOMIZE_SLIDE_ORDER = 32859;
// The "Add Blank Image" sub-menu: sixteen colours, then two more items. The
// photo page takes these ids as they are.
inline constexpr UINT ID_BLANK_COLOR_FIRST = 32861;
inline constexpr UINT ID_BLANK_COLOR_LAST = 32876;
inline constexpr UINT ID_BLANK_MORE_COLORS = 32877;
inline constexpr UINT ID_BLANK_CUSTOM = 32878;
// Sent by other windows: a black slide, a new album.
inline constexpr UINT ID_INSERT_BLACK_SLIDE = 32833;
inline constexpr UINT ID_NEW_ALBUM_REQUEST = 33995;

// --- main menu: Album ------------------------------------------------------------
inline constexpr UINT ID_NEW_ALBUM = 32790;
inline constexpr UINT ID_DELETE_ALBUM = 32802;
inline constexpr UINT ID_ALBUM_PROPERTY = 32851;
inline constexpr UINT ID_BATCH_COLLECT = 32821;
inline constexpr UINT ID_ALBUM_PREVIEW = 32852;
inline constexpr UINT ID_DISPLAY_FULL_SCREEN = 32822;

// --- main menu: Create -------------------------------------------------------------
inline constexpr UINT ID_CREATE_DVD = 33948;
inline constexpr UINT ID_CREATE_VCD = 33947;
inline constexpr UINT ID_CREATE_SVCD = 33949;
inline constexpr UINT ID_CREATE_BLURAY = 34001;
inline constexpr UINT ID_CREATE_WEBALBUM = 33980;
// One item per output profile group.
inline constexpr UINT ID_PROFILE_GROUP_FIRST = 33951;
inline constexpr UINT ID_PROFILE_GROUP_LAST = 33978;

// --- main menu: Menu ---------------------------------------------------------------
inline constexpr UINT ID_MENU_ADD_BACKGROUND_MUSIC = 32844;
inline constexpr UINT ID_MENU_ADD_BACKGROUND_IMAGES = 32845;
inline constexpr UINT ID_MENU_EDIT_LAYOUT = 32846;
inline constexpr UINT ID_MENU_NAVIGATOR = 33930;
inline constexpr UINT ID_MENU_PREVIEW_ALL = 32847;
inline constexpr UINT ID_MORE_MENU_TEMPLATES = 33979;

// --- main menu: View -----------------------------------------------------------------
inline constexpr UINT ID_VIEW_ORGANIZE = 32785;
inline constexpr UINT ID_VIEW_MENUS = 32786;
inline constexpr UINT ID_VIEW_BURN = 32787;
inline constexpr UINT ID_TOGGLE_FOLDER_PANEL = 32803;
inline constexpr UINT ID_TV_ASPECT_4X3 = 33984;
inline constexpr UINT ID_TV_ASPECT_16X9 = 33985;
inline constexpr UINT ID_TV_ASPECT_NONE = 33986;
inline constexpr UINT ID_PHOTO_SCALE_FIT = 33997;
inline constexpr UINT ID_PHOTO_SCALE_FILL = 33998;
// The Language sub-menu: "Auto Selected", then one item per language file.
inline constexpr UINT ID_LANGUAGE_AUTO = 33990;
inline constexpr UINT ID_LANGUAGE_FIRST = 48000;
inline constexpr UINT ID_LANGUAGE_LAST = 48120;

// --- main menu: Burn -------------------------------------------------------------------
inline constexpr UINT ID_FILE_SYSTEM_OPTIONS = 32848;
inline constexpr UINT ID_TV_SYSTEM_OPTIONS = 32849;
inline constexpr UINT ID_RECORDER_OPTIONS = 32850;
inline constexpr UINT ID_ENCODE_OPTIONS = 33946;

// --- main menu: Tools ----------------------------------------------------------------
inline constexpr UINT ID_TOOLS_OPTIONS = 32788;
inline constexpr UINT ID_AUDIO_CD_RIPPER = 33933;
inline constexpr UINT ID_SOUND_RECORDER = 33934;
inline constexpr UINT ID_EXPLORE_TEMP_FOLDER = 33922;

// --- main menu: Help -------------------------------------------------------------------
inline constexpr UINT ID_HELP_CONTENTS = 32795;
inline constexpr UINT ID_HELP_CONTENTS_KEY = 32796; // F1
inline constexpr UINT ID_HELP_WEBSITE = 32799;
inline constexpr UINT ID_CHECK_UPGRADES = 32801;
inline constexpr UINT ID_APP_ABOUT = 32792;
// Pages of the product's web site that other windows link to.
inline constexpr UINT ID_PRODUCT_LIST = 33928;
inline constexpr UINT ID_RECOMMEND = 33929;
inline constexpr UINT ID_FEATURE_COMPARISON = 57327;

// --- organise view, popup "_editor_": the photo list page ----------------------------------
inline constexpr UINT ID_PHOTO_REMOVE = 32918;
inline constexpr UINT ID_PHOTO_REMOVE_ALL = 32922;
inline constexpr UINT ID_PHOTO_SELECT_ALL = 32934; // the explorer's file list has it too
inline constexpr UINT ID_PHOTO_ROTATE_CW = 32919;
inline constexpr UINT ID_PHOTO_ROTATE_CCW = 32920;
inline constexpr UINT ID_PHOTO_AUTO_EXPOSURE = 32808;
inline constexpr UINT ID_PHOTO_ADD_TEXT = 32834;
inline constexpr UINT ID_PHOTO_CUSTOM_TRANSITION = ID_CUSTOM_TRANSITION;
inline constexpr UINT ID_PHOTO_SET_THUMBNAIL = 32783;
inline constexpr UINT ID_PHOTO_RANDOMIZE = 32926;
inline constexpr UINT ID_PHOTO_VIEWING_ORDER = 33925;
inline constexpr UINT ID_PHOTO_BLACK_SLIDE = 32836;
inline constexpr UINT ID_PHOTO_BACKGROUND_COLOUR = 32832;
inline constexpr UINT ID_PHOTO_DETAILS = 33923;
inline constexpr UINT ID_PHOTO_THUMBNAILS = 33924;

// --- organise view, popup "_editor_album": the album editor ----------------------------------
inline constexpr UINT ID_ALBUM_NEW = 32925;
inline constexpr UINT ID_ALBUM_DELETE = 32804;
inline constexpr UINT ID_ALBUM_PROPERTIES = 32805;
inline constexpr UINT ID_ALBUM_BATCH_COLLECT = 32820;
inline constexpr UINT ID_ALBUM_FULL_SCREEN = 32809; // the photo list's popup has it too
// What the main window's ID_NEW_ALBUM_REQUEST becomes at the album editor.
inline constexpr UINT ID_ALBUM_NEW_FROM_MAIN = 33994;

// --- organise view, popup "_editor_file_": the explorer's file list -----------------------------
inline constexpr UINT ID_FILES_LARGE_ICONS = 32927;
inline constexpr UINT ID_FILES_SMALL_ICONS = 32928;
inline constexpr UINT ID_FILES_LIST = 32817;
inline constexpr UINT ID_FILES_DETAILS = 32818;
inline constexpr UINT ID_FILES_THUMBNAILS = 32819;
inline constexpr UINT ID_FILES_BY_NAME = 32930;
inline constexpr UINT ID_FILES_BY_TYPE = 32931;
inline constexpr UINT ID_FILES_BY_SIZE = 32932;
inline constexpr UINT ID_FILES_BY_DATE = 32933;
inline constexpr UINT ID_FILES_BY_PHOTO_DATE = 33920;
inline constexpr UINT ID_FILES_BY_PHOTO_SIZE = 33921;
inline constexpr UINT ID_FILES_ADD_TO_ALBUM = 32923;
inline constexpr UINT ID_FILES_ADD_ALL = 32924;

// --- organise view: transitions and background music of the album options page ---------------
inline constexpr UINT ID_TRANSITION_APPLY_SELECTED = 33931;
inline constexpr UINT ID_TRANSITION_APPLY_ALL = 33932;
inline constexpr UINT ID_TRANSITION_RANDOM_SUBSET = 33935;
inline constexpr UINT ID_TRANSITION_RANDOM_ALL = 33944;
inline constexpr UINT ID_TRANSITION_NONE = 33945;
inline constexpr UINT ID_SHOW_LIST_TOOLTIPS = 33943;
inline constexpr UINT ID_MUSIC_ADD = 33936;
inline constexpr UINT ID_MUSIC_REMOVE = 33937;
inline constexpr UINT ID_MUSIC_MOVE_UP = 33938;
inline constexpr UINT ID_MUSIC_MOVE_DOWN = 33939;
inline constexpr UINT ID_MUSIC_TRIM = 33940;
