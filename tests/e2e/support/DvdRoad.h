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
    QStringList opened;        // what the run asked the desktop to open
    qint64 milliseconds = 0;   // from the Burn press to its end
};

// Opens project into the global project, selects outputType, asks for the
// disc image outDir/"dvd.iso", shows the burn view and presses its Burn
// button; returns when the run dialog has ended. The DVD folder is copied to
// outDir/"DVD_Folder". The window must have run OnInitDialog.
// Video files (output type 5) use the profile group with the folder name
// group and go to outDir/"videos"; the Blu-ray folder (3) is copied to
// outDir/"Bluray_Folder".
DriveResult DriveBurn(CMainFrameDlg& window, const QString& project, int outputType, const QString& outDir,
                      const QString& group = QStringLiteral("MP4"));
// The same Burn press again for the project already open.
DriveResult PressBurnAgain(CMainFrameDlg& window, const QString& outDir);
// Closes the window, answering No when it offers to save the project (the
// Burn press saved it quietly to the temporary project file).
void CloseWithoutSaving(CMainFrameDlg& window);

struct DvdTitle {
    int chapters = 0;
    double seconds = 0;
    int titleSet = 0;
};
// The titles of a DVD-Video folder or image, read with libdvdread; empty
// with why on failure.
QList<DvdTitle> ReadDvdTitles(const QString& path, QString* why);

} // namespace dvdroad
