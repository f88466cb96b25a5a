#include "platform/vcd/VcdData.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString WriteFile(const QString& path, int size)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
    return path;
}

// Counts the seeks that reach the operations.
class CountingOps final : public VcdDataSourceOps {
public:
    explicit CountingOps(int* seeks) : m_seeks(seeks) {}
    int open() override { return 0; }
    int seek(std::uint32_t) override { ++*m_seeks; return 0; }
    std::uint32_t stat() override { return 100; }
    std::size_t read(void*, std::size_t) override { return 0; }
    void close() override {}
    int remove() override { return 0; }

private:
    int* m_seeks;
};

} // namespace

TEST(VcdDataSource, ReadsInPackSizedPiecesAndAgainAfterSeekingBack)
{
    const QString path = WriteFile(qfutest::freshDir() + "/a.dat", 5000);
    auto src = FileSourceOpen(path);
    ASSERT_TRUE(src);
    EXPECT_EQ(src->Stat(), 5000u);
    char buf[2324];
    EXPECT_EQ(src->Read(buf, 1, 2324), 2324u);
    EXPECT_EQ(src->Read(buf, 1, 2324), 2324u);
    EXPECT_EQ(src->Read(buf, 1, 2324), 352u);
    EXPECT_EQ(src->Read(buf, 1, 2324), 0u);
    EXPECT_EQ(src->Position(), 5000u);
    EXPECT_EQ(src->Seek(0), 0);
    EXPECT_EQ(src->Read(buf, 1, 2324), 2324u);
    EXPECT_EQ(buf[0], 'x');
}

TEST(VcdDataSource, MissingFileGivesNoSourceAndDeleteRemovesTheFile)
{
    EXPECT_FALSE(FileSourceOpen(qfutest::freshDir() + "/missing.dat"));
    const QString path = WriteFile(qfutest::freshDir() + "/b.dat", 10);
    auto src = FileSourceOpen(path);
    char c;
    src->Read(&c, 1, 1);
    EXPECT_EQ(src->Delete(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(VcdDataSource, TwoSeeksToOnePositionSeekOnce)
{
    int seeks = 0;
    VcdDataSource src(std::make_unique<CountingOps>(&seeks));
    src.Seek(40);
    src.Seek(40);
    EXPECT_EQ(seeks, 1);
    src.Seek(0);
    EXPECT_EQ(seeks, 2);
}

TEST(VcdDataSink, WithoutTheImageFilesFlagNeverCreatesItsFile)
{
    const QString path = qfutest::freshDir() + "/out.bin";
    {
        auto sink = FileSinkOpen(path, VcdOutputBurn);
        EXPECT_EQ(sink->Write("abc", 1, 3), 0u);
        EXPECT_EQ(sink->Printf("%d", 12), 0u);
        EXPECT_EQ(sink->Seek(100), 0);
        EXPECT_EQ(sink->Close(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        auto sink = FileSinkOpen(path, VcdOutputImageFiles);
        EXPECT_EQ(sink->Printf("FILE %s", "x"), 6u);
        EXPECT_EQ(sink->Close(), 0);
    }
    EXPECT_EQ(QFileInfo(path).size(), 6);
}

TEST(VcdDataSink, AFileThatCannotBeCreatedFailsWithItsReason)
{
    auto sink = FileSinkOpen(qfutest::freshDir() + "/no/such/folder/out.bin", VcdOutputImageFiles);
    EXPECT_EQ(sink->Write("abc", 1, 3), 0u);
    EXPECT_TRUE(sink->Failed());
    EXPECT_TRUE(sink->ErrorText().contains("out.bin"));
    EXPECT_NE(sink->Close(), 0);
}

TEST(VcdText, PaddedCopySplitJoinAndCut)
{
    std::uint8_t b[8];
    VcdPaddedCopy(b, "ABC", 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), "ABC     ");
    VcdPaddedCopy(b, "ABCDEFGHIJ", 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 8), "ABCDEFGH");
    EXPECT_EQ(VcdSplit("A//B", '/'), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(VcdSplit("/A/", '/'), (std::vector<std::string>{"A"}));
    EXPECT_EQ(VcdJoin({"A", "B", "C"}, "/"), "A/B/C");
    EXPECT_EQ(VcdUpperCase("Photo Files/a.jpg"), "PHOTO FILES/A.JPG");
    EXPECT_EQ(VcdCutText("abc\xC3\xA4", 4), "abc"); // never half a character
    EXPECT_EQ(VcdCutText("abc\xC3\xA4", 5), "abc\xC3\xA4");
}
