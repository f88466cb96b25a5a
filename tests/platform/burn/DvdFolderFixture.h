#pragma once
// A DVD-Video folder made at test time (one title of one second: ffmpeg and
// dvdauthor) for the trees of the integrated engine, and libdvdread's view
// of a written image.

#include "platform/process/ToolRunner.h"
#include "support/TestEnv.h"

#include <QFile>

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

namespace burntest {

inline bool run(const QString& program, const QStringList& args, const QString& cwd = {}, QByteArray* out = nullptr)
{
    qfu::ToolCommand cmd;
    cmd.program = program;
    cmd.arguments = args;
    cmd.workingDirectory = cwd;
    QByteArray collected;
    cmd.output = qfu::ToolOutput::toData([&](const char* d, qsizetype n) { collected.append(d, n); });
    if (program == QStringLiteral("dvdauthor"))
        cmd.environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    const bool ok = qfu::RunTool(cmd).succeeded();
    if (out)
        *out = collected;
    return ok;
}

// A DVD-Video folder of one title of one second, made once per process.
inline QString dvdFolder()
{
    static const QString folder = [] {
        const QString dir = qfutest::freshDir(QStringLiteral("sbdvd"));
        const QString mpg = dir + QStringLiteral("/t.mpg");
        const bool encoded = run(QStringLiteral("ffmpeg"),
                                 {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=720x576:rate=25",
                                  "-f", "lavfi", "-i", "sine=r=48000", "-t", "1", "-target", "pal-dvd", "-aspect",
                                  "4:3", "-c:a", "ac3", "-b:a", "192k", "-ac", "2", mpg});
        QFile xml(dir + QStringLiteral("/d.xml"));
        xml.open(QIODevice::WriteOnly);
        xml.write("<dvdauthor dest=\"DVD\"><vmgm/><titleset><titles><pgc><vob file=\"t.mpg\"/></pgc>"
                  "</titles></titleset></dvdauthor>");
        xml.close();
        const bool authored = encoded && run(QStringLiteral("dvdauthor"), {"-x", "d.xml"}, dir);
        return authored ? dir + QStringLiteral("/DVD") : QString();
    }();
    return folder;
}

// The titles libdvdread finds in an image (-1 when it cannot open it).
inline int dvdTitles(const QString& image)
{
    // DVDOpen2 with a logger: DVDOpen prints a banner on stdout.
    dvd_logger_cb quiet = {[](void*, dvd_logger_level_t, const char*, va_list) {}};
    dvd_reader_t* dvd = DVDOpen2(nullptr, &quiet, QFile::encodeName(image).constData());
    if (!dvd)
        return -1;
    ifo_handle_t* vmg = ifoOpen(dvd, 0);
    int titles = -1;
    if (vmg && vmg->tt_srpt)
        titles = vmg->tt_srpt->nr_of_srpts;
    if (vmg)
        ifoClose(vmg);
    DVDClose(dvd);
    return titles;
}

} // namespace burntest
