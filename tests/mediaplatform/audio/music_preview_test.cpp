// The timeline's music preview: its schedule as a pure function, the mixed
// sound of two tones, and a player that stops only after its worker ended.

#include "mediaplatform/audio/MusicMixer.h"
#include "mediaplatform/audio/MusicPreviewPlayer.h"
#include "mediaplatform/audio/PreviewSchedule.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include "mediaplatform/audio/ToneFile.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

using namespace audio;

using audiotest::tone;

namespace {

struct Piece {
    long long start, stop, mediaStart, mediaStop, fade;
    bool annotation;
};

std::vector<Piece> pieces(const QList<PreviewSegment>& s)
{
    std::vector<Piece> out;
    for (const PreviewSegment& p : s)
        out.push_back({p.showStartMs, p.showStopMs, p.mediaStartMs, p.mediaStopMs, p.fadeMs, p.annotation});
    return out;
}

bool operator==(const Piece& a, const Piece& b)
{
    return a.start == b.start && a.stop == b.stop && a.mediaStart == b.mediaStart && a.mediaStop == b.mediaStop
        && a.fade == b.fade && a.annotation == b.annotation;
}

void PrintTo(const Piece& p, std::ostream* os)
{
    *os << "{" << p.start << "-" << p.stop << " media " << p.mediaStart << "-" << p.mediaStop << " fade " << p.fade
        << (p.annotation ? " note" : "") << "}";
}

double rmsAt(const std::vector<int16_t>& s, double t0, double t1)
{
    const int rate = CMusicPreviewPlayer::kSampleRate;
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(t0 * rate); i < size_t(t1 * rate) && 2 * i < s.size(); ++i, ++n)
        sum += double(s[2 * i]) * s[2 * i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Collects the samples; optionally paces writes like a sound card.
// What a memory sink received, read by the test while the worker writes.
struct Received {
    std::mutex lock;
    std::vector<int16_t> samples;
    size_t size()
    {
        std::lock_guard<std::mutex> g(lock);
        return samples.size();
    }
};

class MemorySink : public IPcmSink {
public:
    Received* out;
    bool open = true;
    int paceMs = 0;
    explicit MemorySink(Received* out) : out(out) {}
    bool Open(int, int) override { return open; }
    bool Write(const int16_t* s, int frames, qfu::ManualResetEvent* cancel) override
    {
        if (paceMs)
            QThread::msleep(paceMs);
        if (cancel && cancel->isSet())
            return false;
        std::lock_guard<std::mutex> g(out->lock);
        out->samples.insert(out->samples.end(), s, s + size_t(frames) * 2);
        return true;
    }
    void Close(qfu::ManualResetEvent*) override {}
};

class EndCounter : public CMessageReceiver<QObject> {
public:
    int ended = 0;
    LRESULT OnMessage(UINT m, WPARAM, LPARAM, const QVariant&) override
    {
        if (m == WM_MUSIC_PREVIEW_ENDED)
            ++ended;
        return 0;
    }
};

void pump(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(PreviewSchedule, FadeLengthsNeverGoNegative)
{
    EXPECT_EQ(PreviewFadeLength(0, 20000), 3000);
    EXPECT_EQ(PreviewFadeLength(0, 4000), 1000);
    EXPECT_EQ(PreviewFadeLength(0, 8000), 3000);
    EXPECT_EQ(PreviewFadeLength(0, 1500), 0);
    EXPECT_EQ(PreviewFadeLength(0, 0), 0);
}

TEST(PreviewSchedule, Table)
{
    struct Case {
        const char* name;
        PreviewInput in;
        std::vector<Piece> out;
    };
    const QString a = QStringLiteral("a.mp3"), b = QStringLiteral("b.mp3"), n = QStringLiteral("note.wav");
    const Case cases[] = {
        {"one clip, no loop", {{{a, 0, 10000, 0}}, {}, 30000, false, true}, {{0, 10000, 0, 10000, 3000, false}}},
        {"loop repeats until the end",
         {{{a, 0, 10000, 0}}, {}, 30000, true, false},
         {{0, 10000, 0, 10000, 0, false}, {10000, 20000, 0, 10000, 0, false}, {20000, 30000, 0, 10000, 0, false}}},
        {"the last piece is cut at the end",
         {{{a, 0, 10000, 0}}, {}, 25000, true, false},
         {{0, 10000, 0, 10000, 0, false}, {10000, 20000, 0, 10000, 0, false}, {20000, 25000, 0, 5000, 0, false}}},
        {"with fade a short tail is left out",
         {{{a, 0, 10000, 0}}, {}, 25000, true, true},
         {{0, 10000, 0, 10000, 3000, false}, {10000, 20000, 0, 10000, 3000, false}}},
        {"zero-length clips end the loop", {{{a, 5000, 5000, 0}, {b, 0, 0, 0}}, {}, 30000, true, true}, {}},
        {"trimmed clip plays its range", {{{b, 2000, 6000, 1000}}, {}, 30000, false, true},
         {{1000, 5000, 2000, 6000, 1000, false}}},
        {"clip past the end is skipped", {{{a, 0, 1000, 40000}}, {}, 30000, false, false}, {}},
        {"annotations play until the time after their photo runs out",
         {{}, {{n, 500, 10000, 2000, 5000}, {n, 0, 10000, 25000, 5000}}, 30000, true, true},
         {{2000, 11500, 500, 10000, 0, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieces(BuildPreviewSchedule(c.in)), c.out) << c.name;
}

TEST(MusicPreview, MixesTwoTonesWithTheirFadesAndLevels)
{
    const QString dir = qfutest::freshDir("preview");
    PreviewInput in;
    in.clips = {{tone(dir, 440, 4, "wav"), 0, 4000, 0}, {tone(dir, 660, 4, "wav"), 0, 4000, 2000}};
    in.showMs = 6000;
    in.loop = false;
    in.fade = true;
    const QList<PreviewSegment> schedule = BuildPreviewSchedule(in);
    ASSERT_EQ(schedule.size(), 2);
    EXPECT_EQ(schedule[0].fadeMs, 1000);
    std::vector<int16_t> pcm;
    const MixResult r = mixSegments(
        schedule, 0, 6000, CMusicPreviewPlayer::kSampleRate, CMusicPreviewPlayer::kChannels,
        [&](const int16_t* s, int frames) {
            pcm.insert(pcm.end(), s, s + size_t(frames) * 2);
            return true;
        },
        nullptr);
    EXPECT_EQ(r, MixResult::Done);
    ASSERT_EQ(pcm.size(), size_t(6 * CMusicPreviewPlayer::kSampleRate * 2));
    const double full = rmsAt(pcm, 1.2, 1.8); // tone A alone at full volume
    EXPECT_GT(full, 2000.0);
    EXPECT_LT(rmsAt(pcm, 0.0, 0.05), full * 0.1);                  // the start of the fade in
    EXPECT_NEAR(rmsAt(pcm, 0.45, 0.55), full * 0.5, full * 0.12);  // the fade-in midpoint
    // A's fade-out midpoint (half) under B at full volume.
    EXPECT_NEAR(rmsAt(pcm, 3.45, 3.55), full * std::sqrt(1.25), full * 0.15);
    // Both tones at full volume mix to about sqrt(2) times one.
    const double both = rmsAt(pcm, 2.9, 3.0);
    EXPECT_NEAR(both, full * std::sqrt(2.0), full * 0.25);
    EXPECT_LT(rmsAt(pcm, 5.95, 6.0), full * 0.1); // B's fade out at the end
}

TEST(MusicPreview, StopReturnsAfterTheWorkerEndedAndTheOwnerHearsOnce)
{
    const QString dir = qfutest::freshDir("preview-stop");
    PreviewInput in;
    in.clips = {{tone(dir, 440, 2, "wav"), 0, 2000, 0}};
    in.showMs = 60000;
    const QList<PreviewSegment> schedule = BuildPreviewSchedule(in);
    Received pcm;
    EndCounter owner;
    CMusicPreviewPlayer player([&] {
        auto sink = std::make_unique<MemorySink>(&pcm);
        sink->paceMs = 20;
        return sink;
    });
    ASSERT_TRUE(player.Start(schedule, 0, 60000, CPostTarget(&owner)));
    EXPECT_FALSE(player.Start(schedule, 0, 60000, CPostTarget(&owner)));
    QElapsedTimer started;
    started.start();
    while (pcm.size() == 0 && started.elapsed() < 10000)
        QThread::msleep(5);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    const size_t frozen = pcm.size();
    EXPECT_GT(frozen, 0u);
    QThread::msleep(50);
    EXPECT_EQ(pcm.size(), frozen); // nothing writes after Stop returned
    pump(50);
    EXPECT_EQ(owner.ended, 1);

    // A run that cannot open its output still tells its owner, once.
    CMusicPreviewPlayer silent([&] {
        auto sink = std::make_unique<MemorySink>(&pcm);
        sink->open = false;
        return sink;
    });
    EndCounter other;
    ASSERT_TRUE(silent.Start(schedule, 0, 1000, CPostTarget(&other)));
    QElapsedTimer t;
    t.start();
    while (silent.IsPlaying() && t.elapsed() < 2000)
        QThread::msleep(5);
    silent.Stop();
    pump(50);
    EXPECT_EQ(other.ended, 1);
}
