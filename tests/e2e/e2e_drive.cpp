// e2e_drive [--menu TEMPLATE [--title TEXT] [--music FILE]] PROJECT OUTPUT-TYPE OUTDIR [PROFILE-GROUP] [SECONDS]
//
// Drives the real main window offscreen through one run: opens PROJECT,
// selects the output type (the project's output-type number: 0 DVD, 1 Video
// CD, 2 Super Video CD, 3 Blu-ray folder, 4 web album, 5 video files), presses the burn view's Burn button and
// waits for the run dialog to end; prints every message box and window the
// run showed and exits non-zero when the run failed or did not finish within
// SECONDS (default 600; the run is then cancelled).
//   0: asks for the disc image OUTDIR/dvd.iso and leaves the DVD folder
//      (OUTDIR/DVD_Folder) and the image in OUTDIR;
//   1, 2: asks for the disc image OUTDIR/vcd.cue (with OUTDIR/vcd.bin);
//   3: leaves the Blu-ray folder in OUTDIR/Bluray_Folder;
//   4: makes the web album in OUTDIR/web (a folder per album under
//      OUTDIR/web/WebAlbum, each with its index.html);
//   5: writes the video files of PROFILE-GROUP (a profile group's folder
//      name; "MP4" by default, with the profile the project file names for
//      it or the group's first) into OUTDIR/videos.
// A number after OUTDIR is SECONDS, any other word PROFILE-GROUP.
//
// Settings, logs and work files go to OUTDIR/.home, never to the user's
// home. With PROJECT "--sample" a sample project is made in OUTDIR first.
//
// --menu sets up a disc menu before the Burn press, in the menu view as a
// user would: the menu switched on, the template (its file name, such as
// "80Cinema.xml") clicked in the list, the title clicked on the canvas and
// TEXT typed, FILE added as the menu's music.

#include "DvdRoad.h"

#include "shell/mainframe/MainFrameDlg.h"
#include "app/settings/AppSettings.h"
#include "platform/log/Log.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    dvdroad::MenuChoices menu;
    QStringList positional;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (a == QLatin1String("--menu") && hasValue)
            menu.templateFile = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--title") && hasValue)
            menu.title = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--music") && hasValue)
            menu.music = QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
        else
            positional << a;
    }
    if (positional.size() < 3 || positional.size() > 5) {
        std::fprintf(stderr,
                     "usage: %s [--menu TEMPLATE [--title TEXT] [--music FILE]] PROJECT OUTPUT-TYPE OUTDIR "
                     "[PROFILE-GROUP] [SECONDS]\n",
                     argv[0]);
        return 2;
    }
    int limitMs = dvdroad::kDefaultRunLimitMs;
    QString group; // the project's own
    for (int i = 3; i < positional.size(); ++i) {
        bool number = false;
        const int seconds = positional[i].toInt(&number);
        if (!number) {
            group = positional[i];
        } else if (seconds > 0) {
            limitMs = seconds * 1000;
        } else {
            std::fprintf(stderr, "SECONDS must be a positive number\n");
            return 2;
        }
    }
    const QString outDir = QDir(positional[2]).absolutePath();
    // Video files without a group named: "MP4", as the README says (the
    // project's own group could be any, the sample's is none).
    if (group.isEmpty() && positional[1] == QLatin1String("5"))
        group = QStringLiteral("MP4");
    const QString home = outDir + "/.home";
    for (const char* d : {"/.config", "/.cache", "/.local/share", "/.local/state"})
        QDir().mkpath(home + d);
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home + "/.local/state").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(home + "/.runtime");
        QFile::setPermissions(home + "/.runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (home + "/.runtime").toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    LogOpen(home + "/qfu.log");
    QString project = positional[0];
    if (project == QLatin1String("--sample")) {
        QString why;
        project = dvdroad::MakeSampleProject(outDir + "/sample", &why);
        if (project.isEmpty()) {
            std::fprintf(stderr, "cannot make the sample project: %s\n", qUtf8Printable(why));
            return 1;
        }
    }
    bool typeOk = false;
    const int outputType = positional[1].toInt(&typeOk);
    // Other numbers are passed on: the program says what it cannot make.
    if (!typeOk) {
        std::fprintf(stderr, "OUTPUT-TYPE must be a number: 0 DVD, 1 VCD, 2 SVCD, 3 Blu-ray folder, 4 web album, 5 video files\n");
        return 2;
    }

    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1000;
    GetAppSettings()->m_window.m_nHeight = 700;
    int rc = 1;
    {
        CMainFrameDlg window;
        window.OnInitDialog();
        dvdroad::DriveResult r;
        if (menu.templateFile.isEmpty()) {
            r = dvdroad::DriveBurn(window, project, outputType, outDir, group, limitMs);
        } else {
            QString why = dvdroad::OpenForBurn(window, project, outputType, outDir, group);
            if (why.isEmpty())
                why = dvdroad::DriveMenu(window, menu);
            if (why.isEmpty())
                r = dvdroad::PressBurnAgain(window, outDir, limitMs);
            else
                r.failure = why;
        }
        for (const QString& text : r.prompts)
            std::printf("message: %s\n", qUtf8Printable(text.simplified()));
        std::printf("time %lld ms\n", (long long)r.milliseconds);
        if (r.ok) {
            if (!r.image.isEmpty() && !r.dvdFolder.isEmpty())
                std::printf("DVD folder: %s\nimage: %s\n", qUtf8Printable(r.dvdFolder), qUtf8Printable(r.image));
            else if (!r.image.isEmpty())
                std::printf("image: %s\n", qUtf8Printable(r.image));
            for (const QString& file : r.videoFiles)
                std::printf("video file: %s\n", qUtf8Printable(file));
            if (!r.blurayFolder.isEmpty())
                std::printf("Blu-ray folder: %s\n", qUtf8Printable(r.blurayFolder));
            for (const QString& album : r.webAlbums)
                std::printf("web album: %s\n", qUtf8Printable(album));
            rc = 0;
        } else {
            std::fprintf(stderr, "run failed: %s\n", qUtf8Printable(r.failure));
        std::fflush(stdout);
        }
        dvdroad::CloseWithoutSaving(window);
    }
    LogClose();
    return rc;
}
