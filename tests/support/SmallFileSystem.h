#pragma once
// A full disk, for tests of what a run says when it meets one: the test's
// body runs again in a child copy of the test program, inside private user
// and mount namespaces, with a tmpfs of a few hundred KiB mounted on a
// folder. Nothing outside the child sees that file system, it needs no root
// (the user namespace maps the user to root inside it), and the write that
// fills it fails for real with ENOSPC.
//
//     TEST(Suite, Name)
//     {
//         const QString dir = qfutest::SmallFileSystemFolder();
//         if (dir.isEmpty()) {
//             QFU_RUN_ON_SMALL_FILE_SYSTEM(256); // the child's result, or a skip
//             return;
//         }
//         ... the body, writing into dir ...
//     }

#include <QString>

#include <gtest/gtest.h>

namespace qfutest {

// The folder of the small file system when this process is the child;
// empty otherwise.
QString SmallFileSystemFolder();

struct SmallFileSystemRun {
    bool available = false; // false: namespaces or tmpfs are not allowed here
    int exitCode = -1;      // the child's (0: its test passed)
    QString output;         // what it printed
};

// Runs the current test in the child over a tmpfs of sizeKiB.
SmallFileSystemRun RunCurrentTestOnSmallFileSystem(int sizeKiB);

} // namespace qfutest

#define QFU_RUN_ON_SMALL_FILE_SYSTEM(sizeKiB)                                                                         \
    do {                                                                                                               \
        const qfutest::SmallFileSystemRun qfuSmallFs = qfutest::RunCurrentTestOnSmallFileSystem(sizeKiB);              \
        if (!qfuSmallFs.available)                                                                                     \
            GTEST_SKIP() << "no private tmpfs can be mounted here: " << qfuSmallFs.output.toStdString();              \
        EXPECT_EQ(qfuSmallFs.exitCode, 0) << qfuSmallFs.output.toStdString();                                          \
    } while (false)
