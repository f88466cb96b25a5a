#include "mediaplatform/audio/AlbumMusicFile.h"

#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/audio/MusicMixer.h"
#include "platform/log/Log.h"

#include <QFile>
#include <QtEndian>

namespace {

QByteArray wavHeader(qint64 dataBytes, int rate, int channels)
{
    QByteArray h(44, '\0');
    auto put32 = [&h](int at, quint32 v) { qToLittleEndian<quint32>(v, h.data() + at); };
    auto put16 = [&h](int at, quint16 v) { qToLittleEndian<quint16>(v, h.data() + at); };
    h.replace(0, 4, "RIFF");
    put32(4, quint32(36 + dataBytes));
    h.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1);
    put16(22, quint16(channels));
    put32(24, quint32(rate));
    put32(28, quint32(rate * channels * 2));
    put16(32, quint16(channels * 2));
    put16(34, 16);
    h.replace(36, 4, "data");
    put32(40, quint32(dataBytes));
    return h;
}

} // namespace

bool WriteAlbumMusicWav(const CDVDAlbumImage& album, int lengthSeconds, const QString& path)
{
    const audio::MixPlan plan = CDSTLAudio::PlanForAlbum(album, qMax(1, lengthSeconds), 48000, 2);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogError("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(f.errorString()));
        return false;
    }
    const qint64 bytes = audio::streamBytes(plan);
    if (f.write(wavHeader(bytes, plan.sampleRate, plan.channels)) != 44 || !f.flush())
        return false;
    return audio::mixToFd(plan, f.handle(), nullptr) == audio::MixResult::Done;
}
