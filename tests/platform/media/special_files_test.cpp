// A project may name a named pipe (or a device) where a photo, a tune or a
// clip should be. Opening one to read blocks until a writer comes: the readers
// must refuse it at once, as an unreadable file, and never wait.

#include "platform/media/CxImage.h"
#include "platform/media/ExifReader.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/PhotoDecode.h"
#include "platform/media/PhotoLoader.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/core/RegularFile.h"
#include "platform/process/Fifo.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <future>

#include <gtest/gtest.h>

TEST(SpecialFiles, EveryReaderRefusesANamedPipeWithoutWaitingForAWriter)
{
    const QString dir = qfutest::freshDir(QStringLiteral("special-files"));
    const QString pipe = QDir(dir).filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(qfu::CreateFifo(pipe));
    EXPECT_FALSE(qfu::IsRegularFile(pipe));
    EXPECT_FALSE(qfu::IsRegularFile(dir));
    EXPECT_FALSE(qfu::IsRegularFile(QString()));

    auto readAll = std::async(std::launch::async, [&] {
        QStringList opened;
        if (!DecodePhoto(pipe, QSize(64, 64)).image.isNull())
            opened << "DecodePhoto";
        if (ReadPhotoSize(pipe).isValid())
            opened << "ReadPhotoSize";
        if (!LoadPhotoScaled(pipe, QSize(64, 64)).isNull())
            opened << "LoadPhotoScaled";
        ExifSummary exif;
        if (ReadExifFromFile(pipe, &exif))
            opened << "ReadExifFromFile";
        CxImage image;
        if (image.Load(pipe))
            opened << "CxImage::Load";
        if (GetMusicDurationMs(pipe) > 0)
            opened << "GetMusicDurationMs";
        if (ProbeVideo(pipe).ok)
            opened << "ProbeVideo";
        VideoFrameReader reader;
        if (reader.Open(pipe, QSize(64, 48)))
            opened << "VideoFrameReader";
        return opened;
    });
    // Should a reader wait for a writer after all, one writer that comes and
    // goes lets it go on (so the test fails instead of hanging).
    if (readAll.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "a reader waited for a writer of the pipe";
        while (readAll.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            QFile writer(pipe);
            if (writer.open(QIODevice::WriteOnly))
                writer.close();
        }
    }
    EXPECT_EQ(readAll.get(), QStringList());
}

TEST(SpecialFiles, ALinkToAPhotoIsAPhoto)
{
    const QString dir = qfutest::freshDir(QStringLiteral("special-link"));
    const QString photo = QDir(dir).filePath(QStringLiteral("real.jpg"));
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo));
    const QString link = QDir(dir).filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(photo, link));
    EXPECT_TRUE(qfu::IsRegularFile(link));
    EXPECT_EQ(DecodePhoto(link, QSize()).image.size(), QSize(16, 12));
}
