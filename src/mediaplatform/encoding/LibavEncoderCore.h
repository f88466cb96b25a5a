#pragma once
// What the encoders inside the program share (CMpeg2FrameEncoder,
// CSoundFrameEncoder): libavcodec's context, a frame and a packet, and the
// file the encoded packets go into as they come - a raw elementary stream,
// packets end to end. Included by their sources only.

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QFile>
#include <QString>

class CLibavEncoderCore {
public:
    CLibavEncoderCore();
    ~CLibavEncoderCore();
    CLibavEncoderCore(const CLibavEncoderCore&) = delete;
    CLibavEncoderCore& operator=(const CLibavEncoderCore&) = delete;

    // Opens codec (the context set up by the caller) and output. False with
    // error set when either fails.
    bool open(const AVCodec* codec, const QString& output, QString* error);
    bool isOpen() const { return m_open; }
    // Writes every packet the encoder has ready into the file.
    bool drain(QString* error);
    // Sends the end, drains, and closes the file.
    bool finish(QString* error);

    // what, with libav's text for code when it is not 0.
    static QString describe(const QString& what, int code);

    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

private:
    QFile m_out;
    bool m_open = false;
};
