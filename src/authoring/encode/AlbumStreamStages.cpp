#include "authoring/encode/AlbumStreamStages.h"

#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/audio/MusicMixer.h"
#include "mediaplatform/encoding/SoundFrameEncoder.h"
#include "platform/log/Log.h"
#include "platform/process/UniqueFd.h"
#include "render/slideshow/SlideEncoder.h"

void SetUpAlbumRenderer(CSlideEncoder& renderer, const AlbumStreamWork& work, int renderThreads)
{
    renderer.SetFrameFormat(work.format.width, work.format.height, work.format.pal ? 1 : 0, work.cropRatio);
    renderer.SetPhotoSize(work.photoSize.width(), work.photoSize.height());
    renderer.SetStartDelay(0);
    renderer.SetRandomSeed(work.seed);
    renderer.SetRenderThreads(renderThreads);
}

SlideEncodeParams AlbumRendererParams(const AlbumStreamWork& work, qfu::ManualResetEvent& stop,
                                      qfu::ManualResetEvent& done, std::function<int()> openOutput)
{
    SlideEncodeParams p;
    p.album = work.album;
    p.cancelEvent = &stop;
    p.doneEvent = &done;
    p.openOutput = std::move(openOutput);
    p.mode = work.discFormat == 2 ? 2 : 0;
    p.outputIsPipe = TRUE;
    return p;
}

bool StartAlbumMixer(CDSTLAudio& mixer, const AlbumStreamWork& work, const QString& pcmFifo,
                     qfu::ManualResetEvent& abort, qfu::ManualResetEvent& stop, qfu::ManualResetEvent& mixed,
                     QString& error)
{
    qfu::UniqueFd fd;
    if (stop.isSet() || !ConnectEncoderInput(pcmFifo, abort, "sound", fd, error, kEncoderConnectTimeoutMs))
        return false;
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM p;
    p.pAlbum = work.album;
    p.hCancelEvent = &stop;
    p.hDoneEvent = &mixed;
    p.hPipe = fd.release();
    p.nSampleRate = work.sampleRate;
    p.nMusicLength = work.musicLength;
    p.nChannels = 2;
    return mixer.StartDecode(p) != FALSE;
}

bool AlbumMixerSucceeded(bool started, const CDSTLAudio& mixer)
{
    return started && mixer.LastResult() == audio::MixResult::Done;
}

void AlbumSound::Start(const AlbumStreamWork& work, qfu::ManualResetEvent& stop, qfu::ManualResetEvent* startGate)
{
    const audio::MixPlan plan = CDSTLAudio::PlanForAlbum(*work.album, work.musicLength, work.sampleRate, 2);
    const bool ac3 = work.discFormat != 2;
    m_thread = std::thread([this, plan, ac3, samples = work.samples, file = work.audioFile, &stop, startGate] {
        if (startGate)
            startGate->wait();
        LogPrintf("Audio: mixing %d clip(s) into %d s of %s, %d Hz, %d channel(s)%s", int(plan.clips.size()),
                  plan.lengthSeconds, ac3 ? "AC-3" : "MPEG audio", plan.sampleRate, plan.channels,
                  plan.loop ? ", looped" : "");
        CSoundFrameEncoder encoder;
        QString error;
        bool ok = encoder.Open(plan.sampleRate, plan.channels, ac3, samples, file, &error);
        if (ok) {
            const audio::MixResult r = audio::mixTo(
                plan, [&encoder](const int16_t* pcm, int frames) { return encoder.Write(pcm, frames); }, &stop);
            ok = r == audio::MixResult::Done && encoder.Finish();
            if (!ok && r != audio::MixResult::Cancelled)
                error = encoder.LastError();
        }
        if (!ok)
            m_error = QStringLiteral("the album's sound could not be made%1").arg(error.isEmpty() ? QString()
                                                                                                : QStringLiteral(": ") + error);
        LogPrintf("Audio: %s", ok ? "encoded" : stop.isSet() ? "stopped" : qUtf8Printable(m_error));
        m_ok = ok;
        m_done.set();
    });
}

StageTask AlbumSound::Task()
{
    return {&m_done, [this] { return m_ok.load(); }};
}

void AlbumSound::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
