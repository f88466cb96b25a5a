#pragma once
// An audio CD as a BIN file with a CUE sheet, which libcdio opens like a
// drive: three tracks of sine tones made with sox (60 s, 2 s and 1 s), and
// each track's samples as they lie on the disc.

#include "support/TestEnv.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace cdimage {

// Seconds of each track: 60 s is 4500 sectors.
inline constexpr int kTrackSeconds[] = {60, 2, 1};

struct DiscImage {
    QString cue;
    QList<QByteArray> tracks; // each track's samples as on the disc
    QString why;
};

inline DiscImage makeDisc(const QString& dir)
{
    DiscImage d;
    QByteArray bin;
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    const double tones[] = {440, 660, 880};
    for (int i = 0; i < 3; ++i) {
        const QString raw = dir + QStringLiteral("/t%1.raw").arg(i + 1);
        QString out;
        if (qfutest::runTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", "-e", "signed", "-L", "-t", "raw", raw,
                                     "synth", QString::number(kTrackSeconds[i]), "sine", QString::number(tones[i]),
                                     "vol", "0.5"},
                             &out)
            != 0) {
            d.why = out;
            return d;
        }
        QFile f(raw);
        f.open(QIODevice::ReadOnly);
        const QByteArray samples = f.readAll();
        const int sectors = int(bin.size() / 2352);
        cue += QString::asprintf("  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:%02d\n", i + 1, sectors / 4500,
                                 sectors / 75 % 60, sectors % 75);
        d.tracks << samples;
        bin += samples;
    }
    QFile b(dir + "/disc.bin");
    b.open(QIODevice::WriteOnly);
    b.write(bin);
    QFile c(dir + "/disc.cue");
    c.open(QIODevice::WriteOnly);
    c.write(cue.toUtf8());
    d.cue = c.fileName();
    return d;
}

} // namespace cdimage
