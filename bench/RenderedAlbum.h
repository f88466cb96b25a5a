#pragma once
// The input of the benchmarks' "ffmpeg alone" figures: an album's frames
// (yuv4mpeg) and mixed sound (raw PCM) rendered into files beforehand,
// untimed, by the same renderer and music mixer the runs feed ffmpeg with.

#include "datamodel/DVDAlbumImage.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "platform/sync/ManualResetEvent.h"
#include "render/slideshow/SlideEncoder.h"

#include <QString>

#include <fcntl.h>

namespace workload {

struct RenderFormat {
    int frameWidth = 720;
    int frameHeight = 576;
    int photoWidth = 768;
    int photoHeight = 576;
    int sampleRate = 48000;
    int channels = 2;
    int mode = 0; // the output type the renderer draws for (0 DVD, 5 video files)
};

// False when the renderer did not complete. The renderer and the mixer
// close the files they were given.
inline bool RenderAlbumToFiles(CDVDAlbumImage* album, const RenderFormat& format, const QString& y4m,
                               const QString& pcm)
{
    const int vfd = ::open(y4m.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int afd = ::open(pcm.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    qfu::ManualResetEvent videoDone, audioDone;
    CDSTLAudio mixer;
    _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM ap;
    ap.pAlbum = album;
    ap.hDoneEvent = &audioDone;
    ap.hPipe = afd;
    ap.nSampleRate = format.sampleRate;
    ap.nChannels = format.channels;
    ap.nMusicLength = album->GetEncodeMusicLength();
    mixer.StartDecode(ap);
    CSlideEncoder renderer(1);
    renderer.SetFrameFormat(format.frameWidth, format.frameHeight, 1);
    renderer.SetPhotoSize(format.photoWidth, format.photoHeight);
    renderer.SetStartDelay(0);
    SlideEncodeParams vp;
    vp.album = album;
    vp.doneEvent = &videoDone;
    vp.output = vfd;
    vp.mode = format.mode;
    renderer.Start(vp);
    videoDone.wait();
    audioDone.wait();
    renderer.Wait();
    mixer.WaitDecode();
    return renderer.WasCompleted() != FALSE;
}

} // namespace workload
