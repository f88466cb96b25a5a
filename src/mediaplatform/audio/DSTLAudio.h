#pragma once
// CDSTLAudio: the album music decoder of the encode runs. StartDecode writes
// the album's music as 16-bit PCM into a pipe an encoder reads, on a thread
// of its own, and sets the done event when it ends (finished, cancelled or
// the reader gone).

#include "mediaplatform/audio/MusicMixer.h"

#include "platform/core/WinTypes.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

class CDVDAlbumImage;
namespace qfu {
class ManualResetEvent;
}

// What an encode run hands to StartDecode.
struct _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM {
    const CDVDAlbumImage* pAlbum = nullptr;
    QObject* hNotifyWnd = nullptr;               // kept for the run's bookkeeping; nothing is posted
    qfu::ManualResetEvent* hCancelEvent = nullptr; // set: stop at the next block
    qfu::ManualResetEvent* hDoneEvent = nullptr;   // set by the decoder when it ends
    int nReserved = 0;
    int hPipe = -1;        // write end; the decoder owns it from StartDecode on and closes it
    int nSampleRate = 48000;
    int nMusicLength = 0;  // seconds of sound to write
    int nChannels = 2;     // 0 means 2
    int nReserved2 = 0;
    int nReserved3 = 0;
};

class CDSTLAudio {
public:
    CDSTLAudio();
    // Stops a decode still running and waits for its thread.
    ~CDSTLAudio();
    CDSTLAudio(const CDSTLAudio&) = delete;
    CDSTLAudio& operator=(const CDSTLAudio&) = delete;

    // Starts writing the album's music. Returns at once; FALSE (done event set,
    // pipe closed) without an album or a pipe, or when a decode is running.
    BOOL StartDecode(const _DSTLAUDIO_DECODE_IMAGEALBUM_PARAM& param);
    // Waits until the decode thread has ended.
    void WaitDecode();
    BOOL IsDecoding() const { return m_running.load() ? TRUE : FALSE; }
    // How the last decode ended.
    audio::MixResult LastResult() const { return m_result.load(); }

    // The mix plan of an album: its clips with their trims and positions, its
    // loop setting (duration type 0 loops) and its fade switch.
    static audio::MixPlan PlanForAlbum(const CDVDAlbumImage& album, int lengthSeconds, int sampleRate,
                                       int channels);

private:
    class CancelRelay;
    void join();

    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<audio::MixResult> m_result{audio::MixResult::Done};
    std::unique_ptr<qfu::ManualResetEvent> m_stop;
    std::unique_ptr<CancelRelay> m_relay;
};
