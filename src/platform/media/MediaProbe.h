#pragma once
// What a music or video file holds, read through libavformat/libavcodec: the
// length of a song, the picture and sound of a clip, and a still picture from
// a clip. Safe to call from any thread.

#include <QImage>
#include <QSize>
#include <QString>

// The playing length of an audio file in milliseconds (encoder padding
// removed where the file says so); 0 for anything that is not decodable audio
// (missing file, a text file, a picture, a video without sound).
qint64 GetMusicDurationMs(const QString& path);

// Whether the file holds sound: a stream of it that can be decoded and at
// least one packet of that stream. The check before a disc is made asks only
// this; GetMusicDurationMs walks every packet (on a 60 s MP3 the walk was
// 10-13 ms of the 18-24 ms from the Burn press to the run's start).
bool MusicHasSound(const QString& path);

struct VideoInfo {
    bool ok = false;         // a decodable video stream was found
    QString error;           // why not, when ok is false
    int width = 0;           // picture size as shown (coded size, turned by rotation)
    int height = 0;
    int fpsNum = 0;          // frame rate as a fraction (25/1, 30000/1001)
    int fpsDen = 1;
    qint64 durationMs = 0;   // length of the clip
    QString codec;           // video codec name ("mpeg2video", "h264", ...)
    bool hasAudio = false;
    int audioRate = 0;       // samples per second of the first audio stream
    int audioChannels = 0;
    double aspect = 0.0;     // display aspect ratio of the picture as shown
    int rotation = 0;        // clockwise degrees (0, 90, 180, 270) the stream asks a player to turn its pictures
};

// Probes a video clip. Files that are not video (a text file renamed ".avi",
// a song) come back with ok false and an error text.
VideoInfo ProbeVideo(const QString& path);

// The clip's picture at atMs (clamped into the clip), turned upright as the
// stream's rotation asks, scaled down to fit inside box keeping its display
// aspect (never enlarged); an empty box gives the display size. RGB32; null when the clip cannot be decoded.
QImage GrabVideoFrame(const QString& path, qint64 atMs, QSize box);
