// The media back-end probe: packing, text, the small text buffer, and a real
// probe of this machine's Qt Multimedia.

#include "platform/video/BackendProbe.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace video;

TEST(BackendProbe, PacksVersionsAndLetters)
{
    struct Case {
        int major, minor;
        char letter;
        DWORD packed;
        const char* text;
    } cases[] = {
        {9, 0, 'C', (9u << 16) | 3u, "9.0c"},
        {9, 0, ' ', 0x00090000u, "9.0"},
        {7, 0, 'a', (7u << 16) | 1u, "7.0a"},
        {6, 4, ' ', 0x00060400u, "6.4"},
    };
    for (const Case& c : cases) {
        BackendFacts f;
        f.probed = true;
        f.major = c.major;
        f.minor = c.minor;
        f.letter = c.letter;
        DWORD v = 1;
        char text[10];
        EXPECT_EQ(ProbeMediaBackendVersion(f, &v, text, 10), S_OK);
        EXPECT_EQ(v, c.packed);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(BackendProbe, SmallBuffersNullOutputsAndFailure)
{
    BackendFacts f;
    f.probed = true;
    f.major = 10;
    f.minor = 12;
    f.letter = 'b';
    char four[4];
    DWORD v = 0;
    EXPECT_EQ(ProbeMediaBackendVersion(f, &v, four, 4), S_OK);
    EXPECT_STREQ(four, "10.");
    EXPECT_EQ(v, (10u << 16) | (12u << 8) | 2u);
    EXPECT_EQ(ProbeMediaBackendVersion(f, nullptr, nullptr, 0), S_OK);
    char untouched[4] = "xyz";
    EXPECT_EQ(ProbeMediaBackendVersion(f, &v, untouched, 0), S_OK);
    EXPECT_STREQ(untouched, "xyz");
    BackendFacts none; // the probe could not run
    v = 5;
    char text[10] = "old";
    EXPECT_EQ(ProbeMediaBackendVersion(none, &v, text, 10), E_FAIL);
    EXPECT_EQ(v, 0u);
    EXPECT_STREQ(text, "");
}

TEST(BackendProbe, ThisMachineHasAVideoBackEnd)
{
    const BackendFacts f = ProbeBackends();
    ASSERT_TRUE(f.probed);
    EXPECT_TRUE(f.decodesVideo);
    DWORD v = 0;
    char text[10];
    ASSERT_EQ(ProbeMediaBackendVersion(f, &v, text, 10), S_OK);
    EXPECT_GE(v, kMinimumBackendVersion) << text;
}
