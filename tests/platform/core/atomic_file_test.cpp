#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Writer = bool (*)(const QString&, const QByteArray&, QString*);

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both ways of writing a file whole: what a reader finds afterwards, and that
// no temporary file is left beside it.
const struct {
    const char* name;
    Writer write;
} kWriters[] = {
    {"writeFileAtomically", qfu::writeFileAtomically},
    {"writeWorkFile", qfu::writeWorkFile},
};

} // namespace

TEST(AtomicFile, WritesNewFilesAndReplacesOldOnesWhole)
{
    for (const auto& w : kWriters) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("dvd.xml"));
        QString why;
        ASSERT_TRUE(w.write(path, QByteArray("<dvdauthor/>\n"), &why)) << qPrintable(why);
        EXPECT_EQ(fileBytes(path), QByteArray("<dvdauthor/>\n"));
        // A shorter text replaces a longer one without its tail.
        ASSERT_TRUE(w.write(path, QByteArray("x"), &why)) << qPrintable(why);
        EXPECT_EQ(fileBytes(path), QByteArray("x"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dvd.xml")});
    }
}

TEST(AtomicFile, AFailedWriteSaysWhyAndLeavesWhatWasThere)
{
    for (const auto& w : kWriters) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // No folder to write in.
        QString why;
        EXPECT_FALSE(w.write(dir.filePath(QStringLiteral("gone/original.lst")), QByteArray("a"), &why));
        EXPECT_FALSE(why.isEmpty());
        // A folder where the file should go: the rename cannot replace it.
        const QString folder = dir.filePath(QStringLiteral("busy"));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
        why.clear();
        EXPECT_FALSE(w.write(folder, QByteArray("a"), &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/inside")).isDir());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
}
