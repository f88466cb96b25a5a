#include "datamodel/AlbumFileChecks.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/core/RegularFile.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/PhotoLoader.h"
#include "platform/sync/ParallelFor.h"

#include <QFileInfo>

namespace {

QString key(const QString& path, bool photo)
{
    return (photo ? u'p' : u'm') + path;
}

// A named pipe or a device is there, but is no photo: it is told as such
// (the report names its kind), not as missing.
FileVerdict checkPhoto(const QString& path)
{
    if (!QFileInfo::exists(path))
        return FileVerdict::Missing;
    if (!qfu::IsRegularFile(path) || !ReadPhotoSize(path).isValid() || PhotoFileEndsEarly(path))
        return FileVerdict::Unreadable;
    return FileVerdict::Fine;
}

FileVerdict checkMusic(const QString& path)
{
    return QFileInfo(path).isFile() && !MusicHasSound(path) ? FileVerdict::Unreadable : FileVerdict::Fine;
}

} // namespace

AlbumFileChecks::AlbumFileChecks(const QList<CDVDAlbumBase*>& albums)
{
    for (CDVDAlbumBase* a : albums) {
        auto* p = dynamic_cast<CDVDAlbumImage*>(a);
        if (!p)
            continue;
        for (CDVDImage* s : p->GetDVDImageArray())
            if (s->Get_nImageType() != CDVDImage::TypeColor && !s->Get_strPathName().isEmpty())
                add(s->Get_strPathName(), Kind::Photo);
        for (int i = 0; i < p->GetBackgroundMusicCount(); ++i)
            add(p->GetBackgroundMusic(i)->strPathName, Kind::Music);
    }
    qfu::ForEachIndexInParallel(int(m_files.size()), [this](int i) {
        File& f = m_files[std::size_t(i)];
        f.verdict = f.kind == Kind::Photo ? checkPhoto(f.path) : checkMusic(f.path);
    });
}

FileVerdict AlbumFileChecks::Photo(const QString& path) const
{
    return verdict(path, Kind::Photo);
}

FileVerdict AlbumFileChecks::Music(const QString& path) const
{
    return verdict(path, Kind::Music);
}

void AlbumFileChecks::add(const QString& path, Kind kind)
{
    const QString k = key(path, kind == Kind::Photo);
    if (m_index.contains(k))
        return;
    m_index.insert(k, int(m_files.size()));
    m_files.push_back({path, kind});
}

FileVerdict AlbumFileChecks::verdict(const QString& path, Kind kind) const
{
    const int at = m_index.value(key(path, kind == Kind::Photo), -1);
    return at < 0 ? FileVerdict::Fine : m_files[std::size_t(at)].verdict;
}
