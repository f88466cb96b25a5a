#pragma once
// WAV files made at test time: a file of an exact size in bytes (8-bit mono,
// 8000 Hz, a quiet tone) for the music size rule, and 16-bit stereo tones of
// a given length for lengths and levels.

#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>

namespace wavfixture {

inline QByteArray header(quint32 dataBytes, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray h;
    auto u32 = [&h](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        h.append(b, 4);
    };
    auto u16 = [&h](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        h.append(b, 2);
    };
    h.append("RIFF");
    u32(36 + dataBytes);
    h.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(quint16(channels * bits / 8));
    u16(bits);
    h.append("data");
    u32(dataBytes);
    return h;
}

// A WAV file of exactly totalBytes bytes (at least 44).
inline bool writeSized(const QString& path, qint64 totalBytes)
{
    const quint32 data = quint32(totalBytes - 44);
    QByteArray bytes = header(data, 1, 8000, 8);
    bytes.reserve(int(totalBytes));
    for (quint32 i = 0; i < data; ++i)
        bytes.append(char(128 + int(20 * std::sin(i * 0.3))));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 16-bit stereo 44100 Hz sine of ms milliseconds at amplitude (0..1).
inline bool writeTone(const QString& path, int ms, double amplitude = 0.5, double hz = 440)
{
    const quint32 frames = quint32(qint64(ms) * 44100 / 1000);
    QByteArray bytes = header(frames * 4, 2, 44100, 16);
    for (quint32 i = 0; i < frames; ++i) {
        const qint16 v = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / 44100.0)));
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
        bytes.append(b, 2);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace wavfixture
