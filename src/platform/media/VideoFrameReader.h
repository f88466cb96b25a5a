#pragma once
// Reads a video's pictures in order, for pictures in motion on screen (a
// menu's moving background in its preview): each picture, turned as a player
// shows it (a phone clip filmed upright stands upright), scaled and cut to
// cover the size asked, from the start again after the last one. Decoding
// goes through libavformat/libavcodec, on the calling thread; one reader
// serves one thread.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class VideoFrameReader {
public:
    VideoFrameReader();
    ~VideoFrameReader();
    VideoFrameReader(const VideoFrameReader&) = delete;
    VideoFrameReader& operator=(const VideoFrameReader&) = delete;

    // FALSE (with the reason in why) when path has no decodable video.
    bool Open(const QString& path, QSize size, QString* why = nullptr);
    bool IsOpen() const;
    // Pictures per second of the video (25 when it does not say).
    double FrameRate() const;
    // The picture at time seconds of the looping video, reading forward
    // from the last one (a time before it starts the video again). Null
    // when nothing can be decoded.
    QImage PictureAt(double seconds);

private:
    struct State;
    std::unique_ptr<State> d;
};
