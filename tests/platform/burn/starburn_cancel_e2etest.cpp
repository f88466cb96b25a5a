// Cancel in the middle of an integrated-engine write to an image-file drive:
// the write ends within two seconds of the cancel and leaves an empty file.

#include "platform/burn/DvdFolderFixture.h"
#include "platform/burn/LibburnBackend.h"
#include "platform/burn/StarBurnSdk.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>

using namespace qfu::burn;

TEST(StarBurnCancel, AWriteStopsWithinTwoSecondsAndLeavesNoImage)
{
    ASSERT_FALSE(burntest::dvdFolder().isEmpty()) << "ffmpeg or dvdauthor failed";
    const QString dir = qfutest::freshDir("sbcancel");
    const QString target = dir + "/disc.iso";
    auto previous = DefaultRecorderBackend();
    auto backend = std::make_shared<LibburnBackend>(false);
    backend->addPseudoDrive(target);
    SetDefaultRecorderBackend(backend);
    ASSERT_EQ(StarBurnInitialise(), kStarBurnOk);

    // A tree of 1 GiB of extra data, far more than is written before the cancel.
    const QString big = dir + "/big.bin";
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.resize(qint64(1) << 30);
    f.close();
    StarBurnIsoTreeBuilder b;
    b.AddFolderNode(1, {}, -1);
    b.AddFolderNode(2, "VIDEO_TS", 1);
    b.AddFolderNode(3, "ExtraFiles", 1);
    int id = 4;
    const QString videoTs = burntest::dvdFolder() + "/VIDEO_TS/";
    for (const QString& name : QDir(videoTs).entryList(QDir::Files, QDir::Name))
        b.AddFileNode(id++, name, videoTs + name, 2);
    b.AddFileNode(id, "01_big.bin", big, 3);
    QString error;
    auto tree = b.BuildIsoTree({}, &error);
    ASSERT_TRUE(tree) << error.toStdString();

    qfu::ManualResetEvent cancel;
    QElapsedTimer sinceCancel;
    std::atomic<qint64> written{0};
    auto device = StarBurnOpenByPath("stdio:" + target, [&](int event, qint64, qint64 done) {
        if (event == kStarBurnEventWriteProgress && done > 8 * 1024 * 1024 && !cancel.isSet()) {
            written = done;
            sinceCancel.start();
            cancel.set();
        }
    });
    ASSERT_TRUE(device);
    EXPECT_EQ(device->WriteTrackFromTree(*tree, false, false, &cancel), kStarBurnCancelled);
    ASSERT_TRUE(cancel.isSet());
    EXPECT_LT(sinceCancel.elapsed(), 2000);
    EXPECT_LT(written.load(), tree->size());
    EXPECT_EQ(QFileInfo(target).size(), 0);
    SetDefaultRecorderBackend(previous);
}
