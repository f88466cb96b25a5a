#pragma once
// ISO fixtures of the burn layer's tests: a tiny folder, its image made by
// genisoimage into a file (the reference) or streamed into a FIFO on a
// thread (as the DVD run's ISO stage streams it), and the comparison of two
// images of the same folder.

#include "BurnTestUtil.h"
#include "platform/process/ToolRunner.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>

namespace burntest {

using qfu::ManualResetEvent;
using qfu::RunTool;
using qfu::ToolCommand;
using qfu::ToolOutput;
using qfu::ToolResult;
using qfu::ToolRunner;


// A tiny folder to make an ISO image of.
inline QString makeSourceFolder(qint64 photoBytes = 300 * 1024)
{
    const QString dir = qfutest::freshDir(QStringLiteral("isosrc"));
    QDir(dir).mkpath(QStringLiteral("PHOTO FILES/album_01"));
    QFile a(dir + QStringLiteral("/readme.txt"));
    a.open(QIODevice::WriteOnly);
    a.write("slideshow disc\n");
    a.close();
    QFile b(dir + QStringLiteral("/PHOTO FILES/album_01/0001_photo.bin"));
    b.open(QIODevice::WriteOnly);
    b.write(patternBytes(photoBytes));
    b.close();
    return dir;
}

inline QStringList isoArguments(const QString& folder)
{
    return {QStringLiteral("-quiet"), QStringLiteral("-J"), QStringLiteral("-V"), QStringLiteral("SLIDESHOW"),
            QStringLiteral("-publisher"), QStringLiteral("Test"), folder};
}

// genisoimage -print-size: the image size in 2048-byte sectors.
inline DWORD isoSectors(const QString& folder)
{
    ToolCommand cmd;
    cmd.program = QStringLiteral("genisoimage");
    cmd.arguments = QStringList{QStringLiteral("-print-size")} + isoArguments(folder);
    QString size;
    cmd.output = ToolOutput::toLines([&](const QString& line) {
        if (!line.trimmed().isEmpty())
            size = line.trimmed();
    });
    EXPECT_TRUE(RunTool(cmd).succeeded());
    return DWORD(size.toUInt());
}

inline QByteArray referenceImage(const QString& folder)
{
    const QString path = qfutest::freshDir(QStringLiteral("ref")) + QStringLiteral("/ref.iso");
    ToolCommand cmd;
    cmd.program = QStringLiteral("genisoimage");
    cmd.arguments = QStringList{QStringLiteral("-o"), path} + isoArguments(folder);
    EXPECT_TRUE(RunTool(cmd).succeeded());
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// genisoimage stamps the volume descriptors with the time of the run (to the
// second), so two runs a second apart differ there and nowhere else. Blanks
// those date fields (creation, modification, expiration, effective: bytes
// 813-880 of each volume descriptor from sector 16 to the terminator).
inline QByteArray withoutVolumeDates(QByteArray iso)
{
    for (qint64 sector = 16; (sector + 1) * 2048 <= iso.size(); ++sector) {
        const qint64 at = sector * 2048;
        if (iso.mid(at + 1, 5) != "CD001")
            break;
        const char type = iso[at];
        if (type == 1 || type == 2)
            iso.replace(at + 813, 68, QByteArray(68, '0'));
        if (type == char(255))
            break;
    }
    return iso;
}

inline void expectSameImage(const QByteArray& actual, const QByteArray& reference)
{
    ASSERT_EQ(actual.size(), reference.size());
    if (actual != reference) {
        EXPECT_TRUE(withoutVolumeDates(actual) == withoutVolumeDates(reference))
            << "the images differ outside the volume descriptor dates";
    }
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Streams genisoimage's image of folder into a FIFO on a thread of its own,
// as the DVD run's ISO stage does.
class IsoStreamer {
public:
    IsoStreamer(const QString& folder, const QString& fifo, ManualResetEvent* cancel = nullptr)
    {
        m_cmd.program = QStringLiteral("genisoimage");
        m_cmd.arguments = isoArguments(folder); // no -o: the image goes to stdout
        m_cmd.output = ToolOutput::file(fifo);
        m_cmd.cancelEvent = cancel;
        m_cmd.connectTimeoutMs = 10000;
        m_thread = std::thread([this] { m_result = m_runner.run(m_cmd); });
    }
    ~IsoStreamer() { join(); }
    ToolResult join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_result;
    }

private:
    ToolCommand m_cmd;
    ToolRunner m_runner;
    ToolResult m_result;
    std::thread m_thread;
};

} // namespace burntest
