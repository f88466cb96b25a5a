#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/MenuSounds.h"
#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/UserTools.h"

#include "../foundation/TempStore.h"


#include <condition_variable>
#include <thread>
#include <chrono>
#include <atomic>

#include <gtest/gtest.h>

namespace {

// The share of one use among many decides; exactly 5 % is not frequent.
TEST(UIFUsageCounter, FrequentAboveFivePercent)
{
    struct Row {
        int others;
        bool frequent;
    };
    for (const Row row : {Row{19, false}, Row{18, false}, Row{15, true}, Row{0, true}}) {
        CUIFCommandUsageCounter counter;
        counter.AddCommand(100);
        for (int i = 0; i < row.others; ++i)
            counter.AddCommand(200);
        EXPECT_EQ(bool(counter.IsFrequentlyUsed(100)), row.frequent) << row.others;
    }
    CUIFCommandUsageCounter empty;
    EXPECT_FALSE(empty.IsFrequentlyUsed(100));
}

TEST(UIFUsageCounter, SpecialCommandsAreNotCounted)
{
    CUIFCommandUsageCounter counter;
    CUIFUserToolsManager tools(0x9000, 0x9001, 0x8FFF);
    GetToolbarOptions().basicCommands = {50};
    for (UINT c : {0u, UINT(-1), 0xE110u, 0xF000u, 0xF1EFu, 0xE215u, 0xFF00u, 0x8FFFu, 50u})
        counter.AddCommand(c);
    GetToolbarOptions().basicCommands.clear();
    GetToolbarOptions().customizeMode = TRUE;
    counter.AddCommand(60);
    GetToolbarOptions().customizeMode = FALSE;
    EXPECT_EQ(counter.GetTotal(), 0u);
    counter.AddCommand(0xE10F);
    EXPECT_EQ(counter.GetCount(0xE10F), 1u);
}

TEST(UIFUsageCounter, StoredImageAndSaturation)
{
    CUIFCommandUsageCounter counter;
    for (int i = 0; i < 3; ++i)
        counter.AddCommand(32771);
    CUIFArchive out;
    counter.Serialize(out);
    EXPECT_EQ(out.Bytes(), QByteArray::fromHex("03000000" "0100" "03800000" "03000000"));

    // A stored counter near the 32-bit limit: counting saturates, shares stay right.
    CUIFArchive big;
    big.WriteDword(0xFFFFFFFE);
    big.WriteCount(2);
    big.WriteDword(1);
    big.WriteDword(0xFFFFFFF0);
    big.WriteDword(2);
    big.WriteDword(0x0E);
    CUIFCommandUsageCounter loaded;
    ASSERT_TRUE(UIFSerializeFromBytes(loaded, big.Bytes()));
    EXPECT_TRUE(loaded.IsFrequentlyUsed(1));
    EXPECT_FALSE(loaded.IsFrequentlyUsed(2));
    for (int i = 0; i < 20; ++i)
        loaded.AddCommand(1);
    EXPECT_EQ(loaded.GetTotal(), 0xFFFFFFFFu);
    EXPECT_EQ(loaded.GetCount(1), 0xFFFFFFFFu);

    CUIFCommandUsageCounter bad;
    EXPECT_FALSE(UIFSerializeFromBytes(bad, QByteArray::fromHex("01000000ffffffffff7f")));
}

class UIFToolbarParametersTest : public UIFTempStoreTest {};

TEST_F(UIFToolbarParametersTest, OptionsRoundTripAndMissingValuesChangeNothing)
{
    CUIFToolbarOptions& o = GetToolbarOptions();
    const CUIFToolbarOptions saved = o;
    o.tooltips = FALSE;
    o.menuAnimation = 3;
    o.look2000 = TRUE;
    o.showAllMenusAfterDelay = FALSE;
    GetCommandUsageCounter().Reset();
    GetCommandUsageCounter().AddCommand(700);
    const QString base = "SOFTWARE\\Maker\\Prog\\WS\\";
    ASSERT_TRUE(SaveToolbarParameters(base));
    o = saved;
    GetCommandUsageCounter().Reset();
    EXPECT_TRUE(LoadToolbarParameters(base));
    EXPECT_FALSE(o.tooltips);
    EXPECT_EQ(o.menuAnimation, 3);
    EXPECT_TRUE(o.look2000);
    EXPECT_FALSE(o.showAllMenusAfterDelay);
    EXPECT_EQ(GetCommandUsageCounter().GetCount(700), 1u);

    // Without "Tooltips" nothing is read, and animation and look stay.
    CUIFRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.Open(base + "VOVToolbarParameters"));
    ASSERT_TRUE(reg.DeleteValue("Tooltips"));
    o.tooltips = TRUE;
    EXPECT_FALSE(LoadToolbarParameters(base));
    EXPECT_TRUE(o.tooltips);
    EXPECT_EQ(o.menuAnimation, 3);
    EXPECT_TRUE(o.look2000);
    EXPECT_FALSE(LoadToolbarParameters("SOFTWARE\\Missing\\"));
    o = saved;
    GetCommandUsageCounter().Reset();
}

TEST(UIFMenuStateCache, KeepsOneFilePerMenuAndTheOldEntryUntilTheNewIsWritten)
{
    CUIFMenuStateCache cache;
    CUIFMenu menu, first, second;
    first.AddCommand(1, "One");
    second.AddCommand(2, "Two");
    EXPECT_FALSE(cache.SaveMenuBar(&menu, CUIFMenu())); // an empty bar makes no file
    EXPECT_FALSE(cache.HasMenu(&menu));
    ASSERT_TRUE(cache.SaveMenuBar(&menu, first));
    EXPECT_FALSE(cache.SaveMenuBar(&menu, CUIFMenu())); // the earlier entry stays
    ASSERT_TRUE(cache.SaveMenuBar(&menu, second));
    EXPECT_EQ(cache.Size(), 1u);
    CUIFMenu shown;
    ASSERT_TRUE(cache.LoadMenuBar(&menu, shown));
    EXPECT_TRUE(shown == second);
    ASSERT_TRUE(cache.LoadMenuBar(&menu, shown)); // read again from the start
    EXPECT_TRUE(shown == second);

    cache.CleanUp();
    EXPECT_FALSE(cache.LoadMenuBar(&menu, shown));
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.RemoveMenu(&menu));
}

// The worker plays through the environment's sound sink; the test waits for
// the sounds by a condition, not by time.
class CSoundWaiter : public CUIFFakeEnvironment {
public:
    void PlaySound(UIFSound sound) override
    {
        CUIFFakeEnvironment::PlaySound(sound);
        std::lock_guard lock(m);
        cv.notify_all();
    }
    void WaitFor(size_t n)
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return Sounds().size() >= n; });
    }
    std::mutex m;
    std::condition_variable cv;
};

TEST(UIFMenuSounds, WorkerPlaysAndStopsForGood)
{
    CSoundWaiter env;
    CUIFScopedEnvironment scope(env);
    {
        CUIFMenuSounds off;
        off.enabled = false;
        off.Play(CUIFMenuSounds::kPopup);
        EXPECT_FALSE(off.HasWorker());
        CUIFMenuSounds early;
        early.Stop();
        EXPECT_FALSE(early.HasWorker());
        early.Play(CUIFMenuSounds::kPopup); // after a stop nothing starts
        EXPECT_FALSE(early.HasWorker());
    }
    CUIFMenuSounds sounds;
    sounds.Play(CUIFMenuSounds::kPopup);
    EXPECT_TRUE(sounds.HasWorker());
    env.WaitFor(1);
    sounds.Play(CUIFMenuSounds::kCommand);
    env.WaitFor(2);
    sounds.Stop();
    EXPECT_FALSE(sounds.HasWorker());
    sounds.Play(CUIFMenuSounds::kPopup);
    EXPECT_FALSE(sounds.HasWorker());
    EXPECT_EQ(env.Sounds(), (std::vector<UIFSound>{UIFSound::MenuPopup, UIFSound::MenuCommand}));
}

// An environment whose sound takes a while: it tells when the worker is in
// it and whether the worker is still in it.
class CSlowSound : public CUIFFakeEnvironment {
public:
    void PlaySound(UIFSound sound) override
    {
        inside = true;
        entered.Set();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        CUIFFakeEnvironment::PlaySound(sound);
        inside = false;
    }
    std::atomic<bool> inside{false};
    struct Flag {
        void Set()
        {
            std::lock_guard lock(m);
            set = true;
            cv.notify_all();
        }
        void Wait()
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return set; });
        }
        std::mutex m;
        std::condition_variable cv;
        bool set = false;
    } entered;
};

// A test's environment goes while the process-wide worker may be playing a
// menu sound: putting the earlier environment back waits for the sound, so
// the worker never plays into an environment that is gone.
TEST(UIFMenuSounds, AnEnvironmentIsLeftOnlyWhenNoSoundPlaysIntoIt)
{
    CSlowSound env;
    CUIFMenuSounds sounds;
    {
        CUIFScopedEnvironment scope(env);
        sounds.Play(CUIFMenuSounds::kPopup);
        env.entered.Wait();
    }
    EXPECT_FALSE(env.inside.load());
    EXPECT_EQ(env.Sounds(), std::vector<UIFSound>{UIFSound::MenuPopup});
    sounds.Stop();
}

} // namespace
