#include "platform/vcd/IsoFs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

TEST(IsoBitmap, AllocatesFixedAndFirstFreeRuns)
{
    IsoBitmap bm;
    for (std::int64_t s : {0, 1, 2, 3, 4, 6})
        EXPECT_EQ(bm.Allocate(s, 1), s);
    EXPECT_EQ(bm.Allocate(-1, 3), 7);
    EXPECT_EQ(bm.Allocate(-1, 1), 5);
    EXPECT_EQ(bm.Allocate(10, 0), 10); // 0 counts as 1
    EXPECT_TRUE(bm.IsUsed(10));
    EXPECT_FALSE(bm.IsUsed(11));
    EXPECT_EQ(bm.Allocate(10, 2), -1); // 10 is taken
    EXPECT_FALSE(bm.IsUsed(11));
    EXPECT_EQ(bm.HighestUsed(), 10);
    EXPECT_EQ(bm.Bytes(), 16u); // grows in 16-byte steps
    bm.Allocate(200, 1);
    EXPECT_EQ(bm.Bytes(), 32u);
    bm.Clear(200, 1);
    EXPECT_EQ(bm.HighestUsed(), 10);
}

TEST(IsoDirectory, FortyFilesOfTwelveCharactersFillTwoSectors)
{
    IsoDirectory dir;
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "FILE%04d.DAT", i);
        ASSERT_EQ(dir.Mkfile(std::string("D/") + name, 1000 + i, 10, false, 0), 0);
    }
    EXPECT_EQ(IsoDirectory::RecordLength(14), 62u);
    EXPECT_EQ(dir.DirectorySectors(), 3u); // the root and two for D
    std::vector<std::uint8_t> buf(3 * 2048);
    dir.WriteDirectories(buf.data(), 18);
    const IsoNode* d = dir.Find("D");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size, 4096u);
    EXPECT_EQ(d->extent, 19u);
    const std::uint8_t* s = buf.data() + 2048;
    // ".", "..", then 31 records of 62 bytes end at byte 2018.
    std::size_t pos = 96;
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(s[pos], 62);
        pos += s[pos];
    }
    EXPECT_EQ(pos, 2018u);
    EXPECT_EQ(s[2018], 0);
    EXPECT_EQ(s[2048], 62); // the 32nd record opens the second sector
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s + 2048 + 33), 14), "FILE0031.DAT;1");
    // Records of the root: "." with its extent and the XA directory attributes.
    EXPECT_EQ(buf[0], 48);
    EXPECT_EQ(buf[2], 18);
    EXPECT_EQ(buf[25], 2);
    EXPECT_EQ(buf[33], 0);
    EXPECT_EQ(buf[34 + 4], 0x8D);
    EXPECT_EQ(buf[34 + 5], 0x55);
    EXPECT_EQ(buf[34 + 6], 'X');
    EXPECT_EQ(buf[18], 78); // 1978
    EXPECT_EQ(buf[19], 7);
    EXPECT_EQ(buf[20], 14);
}

TEST(IsoDirectory, FilesAndDirectoriesSortAndCollide)
{
    IsoDirectory dir;
    EXPECT_EQ(dir.Mkdir("VCD"), 0);
    EXPECT_EQ(dir.Mkdir("EXT"), 0);
    EXPECT_EQ(dir.Mkdir("A/B"), -1); // the parent must exist
    EXPECT_EQ(dir.Mkfile("VCD/INFO.VCD", 150, 2048, false, 0), 0);
    EXPECT_EQ(dir.Mkfile("VCD/INFO.VCD", 150, 2048, false, 0), -1);
    EXPECT_EQ(dir.Mkfile("VCD/INFO.VCD/X", 150, 2048, false, 0), -1);
    EXPECT_EQ(dir.Mkfile("NEW/DEEP/F.DAT", 400, 10, true, 3), 0);
    const IsoNode& root = dir.Root();
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0]->name, "EXT");
    EXPECT_EQ(root.children[1]->name, "NEW");
    EXPECT_EQ(root.children[2]->name, "VCD");
    const IsoNode* f = dir.Find("NEW/DEEP/F.DAT");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->xa_attributes, 0x1555);
    EXPECT_EQ(f->xa_file_number, 3);
    EXPECT_EQ(dir.Find("VCD/INFO.VCD")->xa_attributes, 0x0D55);
}

TEST(IsoDirectory, PathTablesBreadthFirst)
{
    IsoDirectory dir;
    dir.Mkdir("VCD");
    dir.Mkdir("EXT");
    dir.Mkfile("EXT/SUB/X", 300, 1, false, 0);
    std::vector<std::uint8_t> d(dir.DirectorySectors() * 2048);
    dir.WriteDirectories(d.data(), 18);
    std::uint8_t l[2048] = {}, m[2048] = {};
    const std::uint32_t size = dir.WritePathTables(l, m);
    EXPECT_EQ(size, 10u + 12 + 12 + 12);
    EXPECT_EQ(size, dir.PathTableSize());
    const std::uint8_t rootL[10] = {1, 0, 18, 0, 0, 0, 1, 0, 0, 0};
    const std::uint8_t rootM[10] = {1, 0, 0, 0, 0, 18, 0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(l, rootL, 10), 0);
    EXPECT_EQ(std::memcmp(m, rootM, 10), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(l + 18), 3), "EXT");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(l + 30), 3), "VCD");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(l + 42), 3), "SUB");
    EXPECT_EQ(l[40], 2); // SUB's parent is EXT, number 2
    // Depth first: root 18, EXT 19, SUB 20, VCD 21.
    EXPECT_EQ(dir.Find("EXT/SUB")->extent, 20u);
    EXPECT_EQ(dir.Find("VCD")->extent, 21u);
}

TEST(IsoVolumeDescriptors, PrimaryAndTerminator)
{
    IsoDirectory dir;
    std::vector<std::uint8_t> d(2048);
    dir.DirectorySectors();
    dir.WriteDirectories(d.data(), 18);
    std::uint8_t b[2048];
    IsoWritePvd(b, "", "PUB", "APP", 300, dir.Root(), 19, 20, 10);
    auto text = [&](int at, int n) { return std::string(reinterpret_cast<char*>(b + at), n); };
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(text(1, 5), "CD001");
    EXPECT_EQ(text(8, 32), "CD-RTOS CD-BRIDGE               ");
    EXPECT_EQ(text(40, 32), std::string(32, ' '));
    EXPECT_EQ(b[80], 0x2C);
    EXPECT_EQ(b[81], 0x01);
    EXPECT_EQ(b[87], 0x2C); // both-endian 300
    EXPECT_EQ(b[128], 0x00);
    EXPECT_EQ(b[129], 0x08);
    EXPECT_EQ(b[140], 19);
    EXPECT_EQ(b[151], 20);
    EXPECT_EQ(b[156], 34);
    EXPECT_EQ(b[158], 18);
    EXPECT_EQ(text(318, 4), "PUB ");
    EXPECT_EQ(text(446, 18), "KQ_VCD VERSION 1.0");
    EXPECT_EQ(text(574, 4), "APP ");
    EXPECT_EQ(text(702, 37), std::string(37, ' '));
    EXPECT_EQ(text(813, 16), "1978071400000000");
    EXPECT_EQ(b[829], 0);
    EXPECT_EQ(text(830, 16), "1978071400000000");
    EXPECT_EQ(text(847, 16), std::string(16, '0'));
    EXPECT_EQ(text(864, 16), std::string(16, '0'));
    EXPECT_EQ(b[881], 1);
    EXPECT_EQ(text(1024, 8), "CD-XA001");
    IsoWriteTerminator(b);
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(text(1, 5), "CD001");
    EXPECT_EQ(b[6], 1);
    EXPECT_EQ(b[7], 0);
}
