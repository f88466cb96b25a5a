// The NeroAPI loading layer against the fake NeroAPI libraries: finding the
// library through the settings store, the fixed answers without a library or
// an entry, the version fall-backs, and the conversions for older versions.

#include "NeroTestLibrary.h"

#include "platform/burn/NeroApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <array>
#include <cstring>
#include <utility>

using namespace qfu::test;

namespace {

class NeroApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnloadNeroApi();
        forgetNeroFolders();
        full = holdFakeNero("full");
        bare = holdFakeNero("bare");
        ASSERT_TRUE(full && bare);
    }
    void TearDown() override { UnloadNeroApi(); }

    void load(const char* variant)
    {
        setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder(variant));
        ASSERT_TRUE(LoadNeroApi());
    }
    // A running version as NeroAPI reports it in both forms.
    void runAs(FakeNero* f, WORD a, WORD b, WORD c, WORD d)
    {
        f->version[0] = a, f->version[1] = b, f->version[2] = c, f->version[3] = d;
        f->singleVersion = 1000u * a + 100u * b + 10u * c + d;
    }

    FakeNero* full = nullptr;
    FakeNero* bare = nullptr;
};

TEST_F(NeroApiTest, WithoutALibraryEveryWrapperGivesItsFixedAnswer)
{
    EXPECT_FALSE(LoadNeroApi());
    EXPECT_FALSE(NeroApiLoaded());
    WORD a = 9, b = 9, c = 9, d = 9;
    EXPECT_EQ(NeroGetAPIVersion(), 0u);
    EXPECT_EQ(NeroGetAPIVersionEx(&a, &b, &c, &d, nullptr), 0);
    EXPECT_EQ(NeroInit(nullptr, nullptr), 1);
    EXPECT_EQ(NeroDone(), 1);
    EXPECT_EQ(NeroGetAvailableDrives(), nullptr);
    EXPECT_EQ(NeroGetAvailableDrivesEx(1, nullptr), nullptr);
    EXPECT_EQ(NeroOpenDevice(nullptr), nullptr);
    EXPECT_EQ(NeroGetCDInfo(nullptr, 0), nullptr);
    EXPECT_EQ(NeroBurn(nullptr, 4, nullptr, 0, 0, nullptr), 1);
    EXPECT_EQ(NeroIsDeviceReady(nullptr), 1);
    EXPECT_EQ(NeroEjectLoadCD(nullptr, 1), -1);
    EXPECT_EQ(NeroGetCDRWErasingTime(nullptr, 1), -1);
    EXPECT_EQ(NeroEraseDisc(nullptr, 1, 0, nullptr), -1);
    EXPECT_EQ(NeroSetExpectedAPIVersionEx(6, 6, 0, 1, nullptr), 0);
    EXPECT_EQ(NeroCreateFileSystemContainer(nullptr), nullptr);
    EXPECT_EQ(NeroGetLocalizedWaitCDTexts(9), nullptr);
    EXPECT_EQ(NeroGetErrorLog(), nullptr);
}

TEST_F(NeroApiTest, LoadsFromTheSharedFolderAndAsksForVersion6601)
{
    load("full");
    EXPECT_TRUE(NeroApiLoaded());
    EXPECT_EQ(full->expectedExCalls, 1);
    EXPECT_EQ(full->expectedEx[0], 6);
    EXPECT_EQ(full->expectedEx[1], 6);
    EXPECT_EQ(full->expectedEx[2], 0);
    EXPECT_EQ(full->expectedEx[3], 1);
    NeroVersion v;
    ASSERT_TRUE(NeroRunningVersion(&v));
    EXPECT_EQ(v, (NeroVersion{6, 6, 0, 1}));
}

TEST_F(NeroApiTest, AFolderEndingInASeparatorIsWrittenBackWithoutIt)
{
    setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full") + "/");
    ASSERT_TRUE(LoadNeroApi());
    EXPECT_EQ(registryString(kNeroSharedKey, "NeroAPI"), fakeNeroFolder("full"));
}

TEST_F(NeroApiTest, OnlyTheAppPathsKeyGivesTheFolderAndIsCopiedToTheSharedKey)
{
    setRegistryString(kNeroAppPathsKey, "Path", fakeNeroFolder("full"));
    ASSERT_TRUE(LoadNeroApi());
    EXPECT_EQ(registryString(kNeroSharedKey, "NeroAPI"), fakeNeroFolder("full"));
}

TEST_F(NeroApiTest, AFolderOf243CharactersOrMoreIsNotLoaded)
{
    setRegistryString(kNeroSharedKey, "NeroAPI", QString(243, QChar('a')));
    EXPECT_FALSE(LoadNeroApi());
    EXPECT_FALSE(NeroApiLoaded());
}

TEST_F(NeroApiTest, ARefusedVersionUnloadsTheLibrary)
{
    full->expectAnswer = 0;
    setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full"));
    EXPECT_FALSE(LoadNeroApi());
    EXPECT_FALSE(NeroApiLoaded());
}

TEST_F(NeroApiTest, AnOldLibraryIsAskedForTheSingleNumberAndReadsItsVersionFromIt)
{
    runAs(bare, 5, 5, 6, 4);
    load("bare");
    EXPECT_EQ(bare->expectedSingle, 6601u);
    WORD a = 0, b = 0, c = 0, d = 0;
    ASSERT_EQ(NeroGetAPIVersionEx(&a, &b, &c, &d, nullptr), 1);
    EXPECT_EQ((NeroVersion{a, b, c, d}), (NeroVersion{5, 5, 6, 4}));
    // The entries it lacks: NeroDone answers 1, NeroEraseDisc erases through
    // NeroEraseCDRW, the Ex drive list with mask 1 is the plain list.
    EXPECT_EQ(NeroDone(), 1);
    EXPECT_EQ(NeroEraseDisc(nullptr, 1, 0, nullptr), 0);
    EXPECT_EQ(bare->eraseCdrwCalls, 1);
    NERO_SCSI_DEVICE_INFOS* list = NeroGetAvailableDrivesEx(1, nullptr);
    ASSERT_NE(list, nullptr);
    NeroFreeMem(list);
    EXPECT_EQ(NeroGetAvailableDrivesEx(0x4001C, nullptr), nullptr);
}

TEST_F(NeroApiTest, TheExpectedVersionCapsEachPartAt9)
{
    load("bare");
    EXPECT_TRUE(NeroSetExpectedAPIVersionEx(12, 3, 10, 4, nullptr));
    EXPECT_EQ(bare->expectedSingle, 9394u);
}

TEST_F(NeroApiTest, NeroDoneIsSkippedFor5564To5566Only)
{
    load("full");
    for (DWORD v : {5563u, 5564u, 5566u, 5567u}) {
        full->singleVersion = v;
        full->doneCalls = 0;
        EXPECT_EQ(NeroDone(), v == 5563 || v == 5567 ? 0 : 1) << v;
        EXPECT_EQ(full->doneCalls, v == 5563 || v == 5567 ? 1 : 0) << v;
    }
}

struct MaskCase {
    WORD version[4];
    DWORD asked, sent;
    DWORD answered, seen;
};

TEST_F(NeroApiTest, MediaTypeMasksFollowTheRunningVersion)
{
    load("full");
    const MaskCase cases[] = {
        {{6, 3, 0, 5}, 0x4001C, 0x4001C, 0x1C, 0x1C},
        {{6, 0, 0, 12}, 0x4001C, 0x1C, 0x1C, 0x4001C},
        {{6, 0, 0, 12}, 0x101, 0x101, 0x0C, 0x0C},
        {{5, 5, 10, 0}, 0x4001C, 0x0C, 0x0C, 0x4001C},
    };
    for (const MaskCase& c : cases) {
        runAs(full, c.version[0], c.version[1], c.version[2], c.version[3]);
        NeroFreeMem(NeroGetAvailableDrivesEx(c.asked, nullptr));
        EXPECT_EQ(full->listMask, c.sent) << c.version[1];
        full->cdMediaType = c.answered;
        NERO_CD_INFO* info = NeroGetCDInfo(&full, 0);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ncdiMediaType, c.seen) << c.version[1];
        NeroFreeMem(info);
    }
}

TEST_F(NeroApiTest, Version5564ListsDrivesWhileItsDvdPluginCarriesAnotherName)
{
    const QString plugin = fakeNeroFolder("full") + "/DVDR.DLL";
    QFile f(plugin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    load("full");
    runAs(full, 5, 5, 6, 4);
    NeroFreeMem(NeroGetAvailableDrivesEx(0x4001C, nullptr));
    EXPECT_TRUE(full->pluginHiddenDuringList);
    EXPECT_TRUE(QFile::exists(plugin));
    runAs(full, 6, 6, 0, 1);
    NeroFreeMem(NeroGetAvailableDrivesEx(0x4001C, nullptr));
    EXPECT_FALSE(full->pluginHiddenDuringList);
    QFile::remove(plugin);
}

TEST_F(NeroApiTest, AnOldDriveListIsConvertedToTheCurrentLayout)
{
    load("full");
    runAs(full, 5, 5, 5, 4);
    full->driveCount = 2;
    NERO_SCSI_DEVICE_INFOS* list = NeroGetAvailableDrives();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->nsdisNumDevInfos, 2u);
    const NERO_SCSI_DEVICE_INFO& d = list->nsdisDevInfos[1];
    EXPECT_STREQ(d.nsdiDeviceName, "OLD WRITER WITH A NAME OF 32 CHA");
    EXPECT_STREQ(d.nsdiHostAdapterName, "atapi");
    EXPECT_EQ(d.nsdiDeviceID, 1u);
    EXPECT_EQ(d.nsdiDriveLetter, 'F');
    EXPECT_EQ(d.nsdiValue1456, 1456u);
    EXPECT_EQ(d.nsdiWriteSpeeds.nSpeedCount, 3u);
    EXPECT_EQ(d.nsdiWriteSpeeds.nBaseSpeedKBs, 150u);
    EXPECT_EQ(d.nsdiWriteSpeeds.nSupportedSpeeds[2], 16u);
    EXPECT_EQ(d.nsdiWriteSpeeds.nSupportedSpeedsKBs[2], 2400u);
    const int freedBefore = full->freed;
    NeroFreeMem(list);
    EXPECT_EQ(full->freed, freedBefore + 1);
}

TEST_F(NeroApiTest, ADeviceWith25SpeedsKeeps20ForAnOldLibraryTheLastTheFastest)
{
    load("full");
    runAs(full, 5, 5, 5, 4);
    NERO_SCSI_DEVICE_INFO device{};
    std::strcpy(device.nsdiDeviceName, "A WRITER");
    device.nsdiDriveLetter = 'E';
    device.nsdiWriteSpeeds.nSpeedCount = 25;
    for (DWORD i = 0; i < 25; ++i)
        device.nsdiWriteSpeeds.nSupportedSpeeds[i] = i + 1;
    ASSERT_NE(NeroOpenDevice(&device), nullptr);
    ASSERT_TRUE(full->openedOld);
    const NERO_SCSI_DEVICE_INFO_OLD& old = full->openedOldRecord;
    EXPECT_STREQ(old.nsdiDeviceName, "A WRITER");
    EXPECT_EQ(old.nsdiDriveLetter, 'E');
    EXPECT_EQ(old.nsdiWriteSpeedCount, 20u);
    EXPECT_EQ(old.nsdiWriteSpeeds[18], 19u);
    EXPECT_EQ(old.nsdiWriteSpeeds[19], 25u);

    runAs(full, 5, 5, 5, 5);
    ASSERT_NE(NeroOpenDevice(&device), nullptr);
    EXPECT_FALSE(full->openedOld);
    EXPECT_EQ(full->openedNew.nsdiWriteSpeeds.nSpeedCount, 25u);
}

// An interface object with the current table that records its calls.
struct RecordingObject : NeroInterface {
    int lastOperation = -1;
    std::intptr_t lastArgument = 0;
    bool destroyed = false;
};

template <int K>
std::intptr_t recordOp(NeroInterface* self, std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t)
{
    auto* o = static_cast<RecordingObject*>(self);
    o->lastOperation = K;
    o->lastArgument = a;
    if (K == 0)
        o->destroyed = true;
    return 100 + K;
}

template <std::size_t... K>
constexpr std::array<NeroOperation, sizeof...(K)> recordingTable(std::index_sequence<K...>)
{
    return {recordOp<int(K)>...};
}
const auto kRecordingTable = recordingTable(std::make_index_sequence<kNeroCurrentOperations>());

TEST_F(NeroApiTest, AnOldLibraryGetsTheInterfaceThroughTheAdapterAndTheCallersPointerBack)
{
    load("full");
    runAs(full, 5, 5, 9, 15);
    struct Case {
        int oldOperation;
        int forwardedTo; // -1: answered by the adapter
        std::intptr_t answer;
    };
    const Case cases[] = {{1, 1, 101}, {4, 4, 104}, {5, -1, 0}, {7, -1, 0}, {10, 10, 110},
                          {11, 11, 111}, {12, -1, 0}, {13, 21, 121}, {19, 27, 127}};
    for (const Case& c : cases) {
        RecordingObject object;
        object.ops = kRecordingTable.data();
        NERO_WRITE_CD record{};
        record.nwcdIsoTrack = &object;
        full->burnCallsOperation = c.oldOperation;
        EXPECT_EQ(NeroBurn(&full, NERO_VIDEO_CD, &record, 0, 0, nullptr), 0);
        EXPECT_NE(full->burnInterfaceSeen, &object) << c.oldOperation;
        EXPECT_EQ(record.nwcdIsoTrack, &object);
        EXPECT_EQ(full->burnOperationAnswer, c.answer) << c.oldOperation;
        EXPECT_EQ(object.lastOperation, c.forwardedTo) << c.oldOperation;
        EXPECT_FALSE(object.destroyed);
    }
    // Operation 9 zeroes its two outputs without calling the object.
    RecordingObject object;
    object.ops = kRecordingTable.data();
    NERO_WRITE_CD record{};
    record.nwcdIsoTrack = &object;
    full->burnCallsOperation = 9;
    NeroBurn(&full, NERO_VIDEO_CD, &record, 0, 0, nullptr);
    EXPECT_EQ(full->burnOutputs[0], 0);
    EXPECT_EQ(full->burnOutputs[1], 0);
    EXPECT_EQ(object.lastOperation, -1);

    // 5.5.9.16 and newer see the object itself.
    runAs(full, 5, 5, 9, 16);
    full->burnCallsOperation = 13;
    NeroBurn(&full, NERO_VIDEO_CD, &record, 0, 0, nullptr);
    EXPECT_EQ(full->burnInterfaceSeen, &object);
    EXPECT_EQ(object.lastOperation, 13);
}

TEST_F(NeroApiTest, AnOwningAdapterDestroysTheObjectItWraps)
{
    RecordingObject object;
    object.ops = kRecordingTable.data();
    NeroDestroyInterfaceAdapter(NeroCreateInterfaceAdapter(&object, 0));
    EXPECT_FALSE(object.destroyed);
    NeroDestroyInterfaceAdapter(NeroCreateInterfaceAdapter(&object, 1));
    EXPECT_TRUE(object.destroyed);
}

TEST_F(NeroApiTest, BurnRecordMasksAreConvertedForAnOldLibrary)
{
    load("full");
    runAs(full, 6, 0, 0, 12);
    NERO_WRITE_FILE_SYSTEM_CONTENT record{};
    record.nwfscSize = sizeof record;
    record.nwfscMediaType = 0x4001C;
    full->burnResult = 3;
    EXPECT_EQ(NeroBurn(&full, NERO_FILE_SYSTEM_CONTAINER, &record, 0x590C, 1385, nullptr), 3);
    EXPECT_EQ(full->burnMask, 0x1Cu);
    EXPECT_EQ(full->burnFlags, 0x590Cu);
    EXPECT_EQ(full->burnSpeed, 1385u);

    runAs(full, 6, 6, 0, 1);
    record.nwfscMediaType = 0x4001C;
    NeroBurn(&full, NERO_FILE_SYSTEM_CONTAINER, &record, 0, 0, nullptr);
    EXPECT_EQ(full->burnMask, 0x4001Cu);
}

} // namespace
