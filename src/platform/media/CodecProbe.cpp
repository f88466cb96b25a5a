#include "platform/media/CodecProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/codec_desc.h>
}

namespace qfu::media {

unsigned CodecLibraryVersion()
{
    return avcodec_version();
}

QString CodecLibraryVersionText()
{
    const unsigned v = avcodec_version();
    return QStringLiteral("%1.%2.%3").arg(v >> 16).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

QStringList MissingDecoders(const QStringList& codecNames)
{
    QStringList missing;
    for (const QString& name : codecNames) {
        // By the codec's descriptor, so that "mp3" finds the "mp3float" decoder.
        const AVCodecDescriptor* desc = avcodec_descriptor_get_by_name(name.toLatin1().constData());
        if (!desc || !avcodec_find_decoder(desc->id))
            missing << name;
    }
    return missing;
}

} // namespace qfu::media
