#pragma once
// The binary files of a BDMV folder, built in memory: "index.bdmv",
// "MovieObject.bdmv", a playlist "xxxxx.mpls" and the clip information
// "xxxxx.clpi" of each stream. All numbers are big-endian; every file starts
// with its type and the version "0200". The layouts are described in
// docs/bluray-writer.md.
//
// The disc these make: one HDMV title, played at once on insertion (first
// play) and from the title list; its movie object plays playlist 00000,
// which plays the clips one after the other, with chapter marks.

#include "platform/bluray/M2tsScan.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace bdmv {

// Codes of the video format and frame rate (index, playlist and clip files).
int VideoFormatCode(int height, bool interlaced);   // 1 480i, 2 576i, 3 480p, 4 1080i, 5 720p, 6 1080p, 7 576p
int FrameRateCode(double fps);                      // 1 23.976, 2 24, 3 25, 4 29.97, 6 50, 7 59.94; 0 unknown
// Audio presentation type: 1 mono, 3 stereo, 6 multi-channel.
int AudioFormatCode(int channels);
// Audio sample rate: 1 48 kHz, 4 96 kHz, 5 192 kHz; 0 unknown.
int AudioRateCode(int sampleRate);

struct ClipAudio {
    TsStream stream;
    int formatCode = 3;
    int rateCode = 1;
    QByteArray language = "und"; // ISO 639-2, three letters
};

// One clip of the disc: its stream and what the files say of it.
struct ClipFacts {
    QString name;             // five digits: "00000"
    M2tsScan scan;
    int videoFormat = 6;
    int frameRate = 1;
    int aspect = 3;           // 2 4:3, 3 16:9
    QList<ClipAudio> audio;
    uint32_t tsRecordingRate = 6000000; // bytes per second (48 Mbit/s)
    uint64_t inTime = 0;      // 90 kHz, the first picture
    uint64_t outTime = 0;     // 90 kHz, the end of the last picture
};

// A chapter mark: which play item, and where in its clip (90 kHz).
struct PlayMark {
    int playItem = 0;
    uint64_t time = 0;
    bool operator==(const PlayMark& o) const { return playItem == o.playItem && time == o.time; }
};

QByteArray BuildIndexBdmv(int videoFormat, int frameRate);
QByteArray BuildMovieObjectBdmv();
QByteArray BuildPlaylist(const QList<ClipFacts>& clips, const QList<PlayMark>& marks);
QByteArray BuildClipInfo(const ClipFacts& clip);
// The CPI part of a clip information file: the EP map of the video stream
// (coarse and fine entries), or an empty CPI without entry points.
QByteArray BuildEpMap(uint16_t videoPid, const QList<EntryPoint>& entries);

// Chapter marks for clips played one after the other: one at the start of
// every clip, and one every intervalSeconds of the title's time (0: none).
// A mark inside a clip moves back to the entry point before it, so that a
// player starts the chapter on an I picture; marks that fall together are
// kept once.
QList<PlayMark> PlanChapterMarks(const QList<ClipFacts>& clips, int intervalSeconds);

} // namespace bdmv
