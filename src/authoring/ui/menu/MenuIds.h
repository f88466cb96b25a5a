#pragma once
// Dialog and control ids of the menu view and its pages, and the messages
// they exchange.

#include "platform/core/WinTypes.h"

// The view (dialog 147).
constexpr int IDD_MENU_VIEW = 147;
constexpr int IDC_MENU_CANVAS = 1132;
constexpr int IDC_MENU_TEMPLATE_LABEL = 1133;
constexpr int IDC_MENU_TEMPLATE_LIST = 1134;
constexpr int IDC_MENU_TV_AREA = 1137;
constexpr int IDC_MENU_TABS = 1140;
constexpr int IDC_MENU_PAGE_AREA = 1141;
constexpr int IDC_MENU_DVD_LABEL = 1170;
constexpr int IDC_MENU_MORE_TEMPLATES = 1463;

// Background music (172) and background images (173).
constexpr int IDD_MENU_MUSIC = 172;
constexpr int IDD_MENU_IMAGES = 173;
constexpr int IDC_MENU_ADD = 1143;
constexpr int IDC_MENU_DELETE = 1144;
constexpr int IDC_MENU_MUSIC_LIST = 1142;
constexpr int IDC_MENU_IMAGE_LIST = 1147;
constexpr int IDC_MENU_GRAY_IMAGES = 1238;
constexpr int IDC_MENU_IMPORT_CD = 1289;
constexpr int IDC_MENU_MUSIC_PLAY = 1303;
constexpr int IDC_MENU_FIXED_DURATION = 1400;
constexpr int IDC_MENU_MUSIC_DURATION = 1401;
constexpr int IDC_MENU_DURATION_EDIT = 1402;
constexpr int IDC_MENU_MUSIC_LABEL = 1392;
constexpr int IDC_MENU_DURATION_GROUP = 1393;
constexpr int IDC_MENU_IMAGES_LABEL = 1394;

// Preview page (174) and the preview window (145).
constexpr int IDD_MENU_PREVIEW_PAGE = 174;
constexpr int IDC_MENU_PREVIEW_CONTROL = 1145;
constexpr int IDD_MENU_PREVIEW_WINDOW = 145;
constexpr int IDD_MENU_VIDEO_PAGE = 381;

// Text page (5101).
constexpr int IDD_MENU_TEXT = 5101;
constexpr int IDC_MENU_TEXT_EDIT = 1172;
constexpr int IDC_MENU_FONT_COMBO = 1174;
constexpr int IDC_MENU_FONT_SIZE = 1176;
constexpr int IDC_MENU_SHADOW = 1179;
constexpr int IDC_MENU_SHADOW_SIZE = 1181;
constexpr int IDC_MENU_FONT_COLOR = 1184;
constexpr int IDC_MENU_SHADOW_COLOR = 1185;
constexpr int IDC_MENU_SHOW_THUMBNAIL = 1290;
constexpr int IDC_MENU_SHOW_PAGE_INDEX = 1291;
constexpr int IDC_MENU_SHOW_TITLE = 1293;
constexpr int IDC_MENU_SHOW_ALBUM_TITLE = 1294;
constexpr int IDC_MENU_SHOW_ALBUM_INDEX = 1295;
constexpr int IDC_MENU_TEXT_LABEL = 1410;
constexpr int IDC_MENU_FONT_LABEL = 1411;
constexpr int IDC_MENU_SIZE_LABEL = 1412;
constexpr int IDC_MENU_COLOR_LABEL = 1413;
constexpr int IDC_MENU_SHADOW_SIZE_LABEL = 1414;
constexpr int IDC_MENU_SHADOW_COLOR_LABEL = 1415;
constexpr int IDC_MENU_FONT_GROUP = 1416;
constexpr int IDC_MENU_VISIBILITY_GROUP = 1417;

// Navigator (5102).
constexpr int IDD_MENU_NAVIGATOR = 5102;
constexpr int IDC_MENU_USE_MENU = 1380;
constexpr int IDC_MENU_PLAY_AFTER_MENU = 1381;
constexpr int IDC_MENU_AFTER_ALBUM = 1243;
constexpr int IDC_MENU_NAVIGATION_GROUP = 1418;
constexpr int IDC_MENU_AFTER_ALBUM_GROUP = 1419;

// Messages of the view and its pages.
// Timer of the music page's play time.
constexpr int kMusicPreviewTimer = 3556;

// Texts the view and its pages build.
constexpr UINT IDS_INIT_MENU_DATA = 57534;
constexpr UINT IDS_PREVIEW_TIP_FIRST = 57540; // 57540..57546: the preview bar's tips
