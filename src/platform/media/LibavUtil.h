#pragma once
// Small owners of libav objects and the helpers the media layer's readers
// share (opening a local file, finding its video stream). Internal to
// platform/media.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QImage>
#include <QRect>
#include <QString>

namespace libav {

// Owners of the libav objects, so every return path frees them.
struct FormatContext {
    AVFormatContext* p = nullptr;
    ~FormatContext() { avformat_close_input(&p); }
};
struct CodecContext {
    AVCodecContext* p = nullptr;
    ~CodecContext() { avcodec_free_context(&p); }
};
struct Packet {
    AVPacket* p = av_packet_alloc();
    ~Packet() { av_packet_free(&p); }
};
struct Frame {
    AVFrame* p = av_frame_alloc();
    ~Frame() { av_frame_free(&p); }
};
struct ScaleContext {
    SwsContext* p = nullptr;
    ~ScaleContext() { sws_freeContext(p); }
};

QString avError(int code);
// Lowers libav's log level once: probing files that are not media prints
// warnings, and the callers report failures themselves.
void quietLibav();
// Opens a local file and reads its stream information. Only the file
// protocol is allowed: a name with a colon is still a file name, and a
// playlist inside a file cannot make libav open network or other files.
bool openMedia(const QString& path, FormatContext& fmt, QString* error);
// Scales frame with sws (made for frame's size and format, to out's size in
// AV_PIX_FMT_BGRA) and returns the part keep of the result; null on failure.
// libswscale writes whole blocks of pixels, past the end of a row whose width
// is not a multiple of its block (32 bytes past a 1080-pixel row), so it draws
// into wider rows with a spare row rather than into an image of out's size.
QImage scaleToImage(SwsContext* sws, const AVFrame* frame, QSize out, QRect keep);
// The first video stream that is a moving picture (not cover art) with a
// decoder and a picture size; -1 when there is none.
int findVideoStream(AVFormatContext* fmt);
// The clockwise quarter turn (0, 90, 180 or 270 degrees) a player gives the
// stream's pictures: a phone filming upright stores its pictures lying on
// their side and says so in the stream's display matrix. ffmpeg's command
// line turns the pictures the same way before any filter sees them.
int clockwiseTurn(const AVStream* st);

} // namespace libav
