#include "album/explorer/ExplorerFixture.h"

#include "album/editor/BatchCollectDlg.h"
#include "app/core/CommandIds.h"
#include "controls/foldertree/CheckFolderTree.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/ui/ControlIds.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

// Every file under dir with the hash of its content.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        out.insert(p, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return out;
}

struct BatchCollectTest : ExplorerFixture {};

TEST_F(BatchCollectTest, TickedFoldersBecomeAlbumsAndNoFileChanges)
{
    const QString base = qfutest::freshDir(QStringLiteral("collect"));
    QDir(base).mkpath(QStringLiteral("Trips/Paris"));
    QDir(base).mkpath(QStringLiteral("Trips/Rome"));
    QDir(base).mkpath(QStringLiteral("Trips/Notes"));
    writeBytes(base + QStringLiteral("/Trips/Paris/1.jpg"), 100);
    writeBytes(base + QStringLiteral("/Trips/Paris/2.jpg"), 100);
    writeBytes(base + QStringLiteral("/Trips/Rome/3.png"), 100);
    writeBytes(base + QStringLiteral("/Trips/Notes/plan.txt"), 100);
    // A loop inside a ticked folder.
    QFile::link(base + QStringLiteral("/Trips"), base + QStringLiteral("/Trips/Rome/back"));
    const auto before = snapshot(base);

    onNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CBatchCollectDlg*>(w);
        ASSERT_TRUE(dialog);
        CCheckFolderTree* t = dialog->GetTree();
        ASSERT_TRUE(t->SelectPath(base + QStringLiteral("/Trips")));
        // The dialog's own button: tick with sub-folders.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (qfu::controlId(b) == CBatchCollectDlg::IDC_CHECK_TREE)
                QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    editor->OnCommand(ID_ALBUM_BATCH_COLLECT);

    EXPECT_EQ(names(), (QStringList{"Paris", "Rome"}));
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0))->GetDVDImageCount(), 2);
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(1))->GetDVDImageCount(), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(snapshot(base), before);
}

TEST_F(BatchCollectTest, CancelOrNothingTickedAddsNothing)
{
    onNextModal([](QWidget* w) {
        QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    editor->OnCommand(ID_ALBUM_BATCH_COLLECT);
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
    onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    editor->OnCommand(ID_ALBUM_BATCH_COLLECT);
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
}

} // namespace
