#include "mediaplatform/audio/DSTLAudio.h"

#include "datamodel/DVDAlbumImage.h"
#include "platform/log/Log.h"
#include "platform/sync/ManualResetEvent.h"

#include <unistd.h>

// Passes the run's cancel event on to the decoder's own stop event, which the
// destructor can set too.
class CDSTLAudio::CancelRelay : public qfu::ManualResetEvent::Listener {
public:
    CancelRelay(qfu::ManualResetEvent* source, qfu::ManualResetEvent* target) : m_source(source), m_target(target)
    {
        if (m_source) {
            m_source->addListener(this);
            if (m_source->isSet())
                m_target->set();
        }
    }
    ~CancelRelay()
    {
        if (m_source)
            m_source->removeListener(this);
    }
    void onEventSet() override { m_target->set(); }

private:
    qfu::ManualResetEvent* m_source;
    qfu::ManualResetEvent* m_target;
};

CDSTLAudio::CDSTLAudio() : m_stop(std::make_unique<qfu::ManualResetEvent>()) {}

CDSTLAudio::~CDSTLAudio()
{
    m_stop->set();
    join();
}

void CDSTLAudio::join()
{
    if (m_thread.joinable())
        m_thread.join();
    m_relay.reset();
}

void CDSTLAudio::WaitDecode()
{
    join();
}

audio::MixPlan CDSTLAudio::PlanForAlbum(const CDVDAlbumImage& album, int lengthSeconds, int sampleRate, int channels)
{
    audio::MixPlan plan;
    plan.lengthSeconds = lengthSeconds;
    plan.sampleRate = sampleRate > 0 ? sampleRate : 48000;
    plan.channels = channels > 0 ? channels : 2;
    plan.loop = album.Get_dwTransDurationType() == 0;
    plan.fade = album.Get_bMusicFadeInOut() != FALSE;
    for (int i = 0; i < album.GetBackgroundMusicCount(); ++i) {
        const _AUDIO_SOURCE* s = album.GetBackgroundMusic(i);
        if (!s)
            continue;
        plan.clips.append({s->strPathName, s->nStart, s->nEnd, s->nTimeInTrack});
    }
    return plan;
}

BOOL CDSTLAudio::StartDecode(const _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM& param)
{
    if (m_running.load()) {
        LogError("Audio: a decode is already running");
        return FALSE;
    }
    join();
    if (!param.pAlbum || param.hPipe < 0) {
        if (param.hPipe >= 0)
            ::close(param.hPipe);
        if (param.hDoneEvent)
            param.hDoneEvent->set();
        return FALSE;
    }
    const audio::MixPlan plan = PlanForAlbum(*param.pAlbum, param.nMusicLength, param.nSampleRate, param.nChannels);
    m_stop->reset();
    m_relay = std::make_unique<CancelRelay>(param.hCancelEvent, m_stop.get());
    m_running = true;
    const int fd = param.hPipe;
    qfu::ManualResetEvent* done = param.hDoneEvent;
    m_thread = std::thread([this, plan, fd, done] {
        LogPrintf("Audio: decoding %d clip(s) into %d s of PCM, %d Hz, %d channel(s)%s", int(plan.clips.size()),
                  plan.lengthSeconds, plan.sampleRate, plan.channels, plan.loop ? ", looped" : "");
        const audio::MixResult r = audio::mixToFd(plan, fd, m_stop.get());
        ::close(fd);
        m_result = r;
        LogPrintf("Audio: decoding %s", r == audio::MixResult::Done        ? "finished"
                                        : r == audio::MixResult::Cancelled ? "cancelled"
                                                                           : "stopped: the reader is gone");
        m_running = false;
        if (done)
            done->set();
    });
    return TRUE;
}
