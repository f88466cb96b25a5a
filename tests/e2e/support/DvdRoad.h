#pragma once
// The DVD road driven through the real main window, shared by the end-to-end
// test and the e2e_drive program: a sample project made at run time, the
// Burn button pressed on the burn view, and readers the project did not
// write (libdvdread, ffprobe, genisoimage) to check what came out.

#include <QList>
#include <QString>
#include <QStringList>

class CMainFrameDlg;

namespace dvdroad {

// The sample project written into dir: two photo albums of three photos each
// (1 s transition, 1 s photo: 6 s) with music, the second with a subtitle on
// every photo; one video album of two generated clips (1.5 s and 1 s, one
// without sound). Returns the project file's path; empty with why on failure.
QString MakeSampleProject(const QString& dir, QString* why);

struct DriveResult {
    bool ok = false;           // the run finished and its output is there
    QString failure;           // what went wrong otherwise
    QStringList prompts;       // every message box text, in order
    QString dvdFolder;         // the run's DVD folder (copied to the output folder)
    QString image;             // the image file in the output folder
    QStringList videoFiles;    // video files: the files made, in the output folder
    QString blurayFolder;      // Blu-ray: the folder (copied to the output folder)
    QStringList webAlbums;     // web album: each album's folder (with its index.html)
    QStringList opened;        // what the run asked the desktop to open
    qint64 milliseconds = 0;   // from the Burn press to its end
};

// Opens project into the global project, selects outputType, asks for the
// disc image outDir/"dvd.iso", shows the burn view and presses its Burn
// button; returns when the run dialog has ended. The DVD folder is copied to
// outDir/"DVD_Folder". The window must have run OnInitDialog. Windows a
// person would answer are read into prompts and closed (the processing-error
// dialog, the run dialog once it offers Close); a run still going after
// limitMs is cancelled and counts as failed. Always returns.
// Video CD and Super Video CD (1, 2) ask for the image outDir/"vcd.cue".
// Video files (output type 5) use the profile group with the folder name
// group (empty: the group and profile the project file names) and go to
// outDir/"videos"; the Blu-ray folder (3) is copied to outDir/"Bluray_Folder".
constexpr int kDefaultRunLimitMs = 10 * 60 * 1000;
DriveResult DriveBurn(CMainFrameDlg& window, const QString& project, int outputType, const QString& outDir,
                      const QString& group = QStringLiteral("MP4"), int limitMs = kDefaultRunLimitMs);
// The same Burn press again for the project already open.
DriveResult PressBurnAgain(CMainFrameDlg& window, const QString& outDir, int limitMs = kDefaultRunLimitMs);
// Closes the window, answering No when it offers to save the project (the
// Burn press saved it quietly to the temporary project file).
void CloseWithoutSaving(CMainFrameDlg& window);
// Opens project for outputType with the image outDir/"dvd.iso", as DriveBurn
// does, without pressing Burn. Empty, or why it failed.
QString OpenForBurn(CMainFrameDlg& window, const QString& project, int outputType, const QString& outDir,
                    const QString& group = QStringLiteral("MP4"));

// What a user sets up in the menu view.
struct MenuChoices {
    QString templateFile; // the template's file name ("80Cinema.xml")
    QString title;        // the menu title's new text (empty: unchanged)
    QString music;        // a music file added on the music page (empty: none)
    int afterAlbum = 0;   // the navigator's choice after an album
};
// Does it in the menu view as a user would, with mouse and keyboard: the
// menu switched on in the navigator, the template clicked in the list, the
// title clicked on the canvas and its text typed, the music added through
// the music page's Add button. Empty, or what went wrong.
QString DriveMenu(CMainFrameDlg& window, const MenuChoices& choices);

struct DvdTitle {
    int chapters = 0;
    double seconds = 0;
    int titleSet = 0;
};
// The titles of a DVD-Video folder or image, read with libdvdread; empty
// with why on failure.
QList<DvdTitle> ReadDvdTitles(const QString& path, QString* why);

} // namespace dvdroad
