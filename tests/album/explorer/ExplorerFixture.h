#pragma once
// The organise view with its explore bar, and small fixture folders under
// the test's home.

#include "album/OrganiseFixture.h"
#include "album/explorer/ExploreBarDlg.h"
#include "album/explorer/ExplorerListCtrl.h"
#include "album/explorer/FileTreeCtrl.h"
#include "support/TestEnv.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

namespace albumtest {

inline void writeBytes(const QString& path, int bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(QByteArray(bytes, 'x'));
}

inline void writePhoto(const QString& path, QColor colour = Qt::darkCyan)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << qPrintable(path);
}

// Two seconds of silence, 44.1 kHz 16-bit stereo: long enough to be music.
inline void writeWav(const QString& path)
{
    const quint32 dataBytes = 44100 * 4 * 2;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    f.write("RIFF");
    s << quint32(36 + dataBytes);
    f.write("WAVEfmt ");
    s << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4) << quint16(4)
      << quint16(16);
    f.write("data");
    s << dataBytes;
    f.write(QByteArray(int(dataBytes), '\0'));
}

struct ExplorerFixture : OrganiseFixture {
    ExploreBarDlg* bar = nullptr;
    CExplorerListCtrl* files = nullptr;
    CFileTreeCtrl* tree = nullptr;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        bar = page->GetExploreBar();
        files = bar->GetList();
        tree = bar->GetTree();
    }
    void TearDown() override
    {
        ExploreBarDlg::SetProgressDelay(500);
        OrganiseFixture::TearDown();
    }
    // The row whose name is name, -1 when none.
    int rowOf(const QString& name) const
    {
        for (int r = 0; r < files->GetItemCount(); ++r)
            if (files->GetItemText(r, 0) == name)
                return r;
        return -1;
    }
    QStringList rowNames() const
    {
        QStringList out;
        for (int r = 0; r < files->GetItemCount(); ++r)
            out << files->GetItemText(r, 0);
        return out;
    }
};

} // namespace albumtest
