#include "authoring/encode/AlbumStreamStages.h"

#include "mediaplatform/audio/DSTLAudio.h"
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
