#pragma once
// What a run says to the user, without speaking any language itself: a
// string id of the language files and the values of the format's
// conversions ("%d", "%s"), which the run's dialog translates; or, with no
// string id, a text to show as it stands (a tool's own error line). A run
// never loads a translated text: it may run without any window or language.

#include "platform/core/WinTypes.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

// The string ids the runs speak in, by name; the English text follows each.
// The language files translate them by number, so the numbers never change.
// (A dialog's own texts, such as its cancel question, are in app/lang/StringIds.h.)
// --- encoding the albums and the menu
inline constexpr UINT IDS_ENCODE_MENU_PAGE = 124;        // "Encode disc menu page no. %d ..."
inline constexpr UINT IDS_ENCODE_ALBUM = 125;            // "Encoding album no. %d ..."
inline constexpr UINT IDS_ENCODE_MENU_MUSIC = 126;       // "Encode menu background music..."; the two after it follow
inline constexpr UINT IDS_ENCODE_MENU_MUSIC_DONE = 127;  // "Encode menu background music finished successfully"
inline constexpr UINT IDS_ENCODE_MENU_DONE = 128;        // "Encode disc menu finished successfully"
inline constexpr UINT IDS_VCD_MENU_DONE = 57387;         // "Encoding disc menu end."
inline constexpr UINT IDS_VCD_ENCODE_PHOTOS = 57388;     // "Encoding album photos..."
inline constexpr UINT IDS_VCD_ENCODE_IMAGES = 57407;     // "Encoding album images..."
inline constexpr UINT IDS_VCD_ENCODE_ALBUM = 57410;      // "Encoding album no. %d ..."
inline constexpr UINT IDS_VCD_ALBUM_DONE = 57411;        // "Encoding album no. %d finished successfully."
inline constexpr UINT IDS_VCD_ALBUMS_LEFT_OFF = 62010;  // "These albums cannot be on a Video CD and are left off its menu ...:\n\n%s"
inline constexpr UINT IDS_WEB_ALBUM_STATUS = 271;        // "Creating no.%d web album in all of %d album(s) ..."
// --- the DVD folder, the image and the Blu-ray folder
inline constexpr UINT IDS_GENERATE_DVD_FOLDER = 57422;   // "Generate DVD folder, please wait..."
inline constexpr UINT IDS_IMAGE_WRITE_BEGIN = 137;       // "Writing disc image in progress..."
inline constexpr UINT IDS_IMAGE_WRITE_DONE = 138;        // "Writing disc image finished successfully."
inline constexpr UINT IDS_IMAGE_WRITE_CANCELLED = 139;   // "Writing disc image process was cancelled."
inline constexpr UINT IDS_VCD_IMAGE_WRITING = 57400;     // "Writing data to disc image file..."
inline constexpr UINT IDS_VCD_WRITING = 57508;           // "Writing Video CD in progress..."
inline constexpr UINT IDS_VCD_IMAGE_DONE = 57401;        // "Disc image file was successfully written to:\n\n%s"
inline constexpr UINT IDS_BLURAY_FOLDER_BEGIN = 57600;   // "Creating the Blu-ray disc folder ..."
// --- writing the disc
inline constexpr UINT IDS_RECORDER_WRITING = 118;        // "Writing dvd in progress..."
inline constexpr UINT IDS_RECORDER_DONE = 119;           // "Burn dvd finished successfully "
inline constexpr UINT IDS_RECORDER_FLUSH = 120;          // "Flush cache..."
inline constexpr UINT IDS_RUN_CANCELLED = 121;           // "Process was cancelled"
inline constexpr UINT IDS_FORMAT_BEGIN = 122;            // "Formatting DVD+RW/-RW Disc..."
inline constexpr UINT IDS_FORMAT_DONE = 123;             // "Format finished successfully"
inline constexpr UINT IDS_LEADOUT_BEGIN = 57441;         // "Writing lead-out, please wait..."
inline constexpr UINT IDS_LEADOUT_DONE = 57442;          // "Writing lead-out finished successfully."
inline constexpr UINT IDS_WRITING_DVD_DATA = 57443;      // "Writing DVD data, please wait..."
inline constexpr UINT IDS_FINALIZE_BEGIN = 57445;        // "Finalizing the disc, please wait..."
inline constexpr UINT IDS_FINALIZE_DONE = 57446;         // "Finalizing the disc finished successfully."
inline constexpr UINT IDS_FLUSHING_CACHE = 57448;        // "Flushing cache,please wait..."
inline constexpr UINT IDS_WRITING_DISC = 57517;          // "Writting disc in progress..."
inline constexpr UINT IDS_VCD_WRITING_CD = 57391;        // "Writing CD..."
inline constexpr UINT IDS_VCD_PLEASE_WAIT = 57398;       // "Please waiting..."
inline constexpr UINT IDS_VCD_CD_DONE = 57395;           // "Congratulations! Your photo album CD has been made. ..."
inline constexpr UINT IDS_VCD_BURN_FAILED = 57397;       // "The burning process failed. Please change the ..."
inline constexpr UINT IDS_DISC_TOO_SMALL = 57479;        // "Disc capacity is smaller than the size required! ..."
inline constexpr UINT IDS_IMAGE_NO_ROOM = 62054;         // "The disc image file %s needs about %d MB, but its disk has only %d MB free. ..."
inline constexpr UINT IDS_DISC_CAPACITY_RETRY = 57480;   // "Error while reading disc capacity.\nDo you want to retry?"
inline constexpr UINT IDS_RUN_ERROR_CAPTION = 57481;     // "Error"
// --- failures
inline constexpr UINT IDS_RUN_ERROR = 57402;             // "An error occurred while processing."
inline constexpr UINT IDS_RUN_NO_DVD_WRITER = 57345;     // "No DVD writer was found" (also IDS_NO_DVD_WRITER)
inline constexpr UINT IDS_RUN_ERROR_INFO = 57497;        // "Error Information:\n%s" (also IDS_ERROR_INFO_FORMAT)
inline constexpr UINT IDS_RUN_TOOL_MISSING = 62036;    // "The program %s, which this output needs, was not found. ..."
inline constexpr UINT IDS_RUN_FILE_UNREADABLE = 57377;   // "Error while opening file %s for reading."
inline constexpr UINT IDS_COMPILE_FAILED = 57498;        // "Error while compiling DVD folder."
inline constexpr UINT IDS_ISO_FAILED = 57499;            // "Error while making iso file in mkiso.dll"
inline constexpr UINT IDS_MULTIPLEX_FAILED = 57500;      // "Error while multiplex audio and video."
inline constexpr UINT IDS_VIDEO_FILE_ALBUM_FAILED = 57601; // "The album \"%s\" could not be encoded."
inline constexpr UINT IDS_VIDEO_FILE_DISK_FULL = 62056;  // "The album \"%s\" could not be encoded: the disk of the folder %s is full. ..."
inline constexpr UINT IDS_VIDEO_FILE_PHOTO_GONE = 62055; // "The album \"%s\" could not be encoded: its photo %s could not be read ..."
inline constexpr UINT IDS_BLURAY_FOLDER_FAILED = 57602;  // "The Blu-ray disc folder could not be created."
inline constexpr UINT IDS_NO_OUTPUT_PROFILE = 57603;     // "No output profile is chosen for the video files."
inline constexpr UINT IDS_RUN_NO_OUTPUT_CHOSEN = 136;    // "Please choose an output option." (also IDS_CHOOSE_OUTPUT_OPTION)
inline constexpr UINT IDS_RUN_NO_IMAGE_FILE_NAME = 140;  // "Please input disc image file name." (also IDS_IMAGE_FILE_NAME_MISSING)
inline constexpr UINT IDS_VIDEO_FILE_RUN_BUSY = 57604;   // "Another video file run is still going. ..."

struct RunText {
    UINT stringId = 0;
    QVariantList args; // the conversions' values, in order
    QString literal;   // shown as it stands when stringId is 0
    // A question's window title: a string id, else a text as it stands;
    // neither: the product's title.
    UINT captionId = 0;
    QString captionText;

    static RunText id(UINT stringId, QVariantList args = {}) { return RunText{stringId, std::move(args), {}, 0, {}}; }
    static RunText text(const QString& literal) { return RunText{0, {}, literal, 0, {}}; }
    bool isEmpty() const { return stringId == 0 && literal.isEmpty(); }
};

// Why a run ended early. The message is what the user reads; detail is the
// cause in the log's words (a tool's exit, a file name), shown as well
// where the dialog has room for it. close: the run cannot go on at all and
// its window closes after the message; otherwise the window stays with a
// Close button.
struct RunFailure {
    RunText message;
    QString detail;
    bool close = false;
};

Q_DECLARE_METATYPE(RunText)
Q_DECLARE_METATYPE(RunFailure)
