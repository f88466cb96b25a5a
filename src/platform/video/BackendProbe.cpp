#include "platform/video/BackendProbe.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaFormat>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace video {

BackendFacts ProbeBackends()
{
    BackendFacts f;
    if (!QCoreApplication::instance())
        return f; // Qt Multimedia needs the application object
    f.probed = true;
    QMediaFormat format;
    f.decodesVideo = !format.supportedVideoCodecs(QMediaFormat::Decode).isEmpty();
    f.backend = qEnvironmentVariable("QT_MEDIA_BACKEND", QStringLiteral("gstreamer"));
    f.hasAudioOutput = !QMediaDevices::defaultAudioOutput().isNull();
    if (f.decodesVideo) {
        f.major = QT_VERSION_MAJOR;
        f.minor = QT_VERSION_MINOR;
    }
    return f;
}

DWORD PackBackendVersion(int major, int minor, char letter)
{
    DWORD v = (DWORD(major) << 16) | (DWORD(minor) << 8);
    const char l = char(std::tolower(uchar(letter)));
    if (l >= 'a' && l <= 'z')
        v += DWORD(l - 'a' + 1);
    return v;
}

QString BackendVersionText(int major, int minor, char letter)
{
    const char l = char(std::tolower(uchar(letter)));
    if (l >= 'a' && l <= 'z')
        return QString::asprintf("%d.%d%c", major, minor, l);
    return QString::asprintf("%d.%d", major, minor);
}

HRESULT ProbeMediaBackendVersion(const BackendFacts& facts, DWORD* version, char* text, int textSize)
{
    if (version)
        *version = 0;
    if (text && textSize > 0)
        text[0] = 0;
    if (!facts.probed)
        return E_FAIL;
    if (version)
        *version = PackBackendVersion(facts.major, facts.minor, facts.letter);
    if (text && textSize > 0) {
        const QByteArray t = BackendVersionText(facts.major, facts.minor, facts.letter).toLatin1();
        const size_t n = std::min<size_t>(size_t(t.size()), size_t(textSize - 1));
        std::memcpy(text, t.constData(), n);
        text[n] = 0;
    }
    return S_OK;
}

HRESULT ProbeMediaBackendVersion(DWORD* version, char* text, int textSize)
{
    return ProbeMediaBackendVersion(ProbeBackends(), version, text, textSize);
}

} // namespace video
