#include "burning/engines/SourceBackup.h"

#include "authoring/encode/IsoImageStage.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"

#include <QFileInfo>

namespace {

QString pad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

} // namespace

QString NumberedDiscName(const QString& prefix, const QString& source)
{
    const QFileInfo fi(source);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return prefix + QLatin1Char('_') + fi.completeBaseName() + suffix;
}

SourceBackup CollectSourceBackup(const CDVDProject& project)
{
    SourceBackup b;
    const QString photos = QStringLiteral("PHOTO FILES");
    const QString music = QStringLiteral("MUSIC FILES");
    b.folders << photos << music;
    auto add = [&b](const QString& folder, const QString& prefix, const QString& source) {
        if (!QFileInfo::exists(source))
            return false;
        b.files.append({folder, NumberedDiscName(prefix, source), source});
        return true;
    };

    // The menu's music keeps its place in the menu's list.
    const CStringArray& menuMusic = project.GetDiscMenuBackgroundMusic();
    for (int k = 0; k < menuMusic.size(); ++k)
        if (!IsDefaultMusicFile(menuMusic[k]))
            add(music, pad(k + 1, 2), menuMusic[k]);

    for (int h = 0; h < project.GetAlbumCount(); ++h) {
        const CDVDAlbumBase* base = project.GetAlbum(h);
        const QString album = QStringLiteral("/album_") + pad(h + 1, 2);
        if (const auto* photoAlbum = dynamic_cast<const CDVDAlbumImage*>(base)) {
            b.folders << music + album << photos + album;
            // An empty entry keeps its number; a skipped file does not.
            int c = 1;
            for (int m = 0; m < photoAlbum->GetBackgroundMusicCount(); ++m) {
                const QString path = photoAlbum->GetBackgroundMusic(m)->strPathName;
                if (path.isEmpty())
                    ++c;
                else if (!IsDefaultMusicFile(path) && add(music + album, pad(c, 2), path))
                    ++c;
            }
            for (int i = 0; i < photoAlbum->GetDVDImageCount(); ++i) {
                const CDVDImage* slide = photoAlbum->GetDVDImage(i);
                if (!QFileInfo::exists(slide->Get_strPathName()))
                    continue;
                if (!slide->IsBlankImage())
                    add(photos + album, pad(i + 1, 4), slide->Get_strPathName());
                const CDVDImageSpriteArray& sprites = slide->GetImageSpriteArray();
                int t = 0;
                for (int k = 0; k < sprites.GetSize(); ++k) {
                    const auto* props = dynamic_cast<const CDVDImageProps*>(sprites.GetAt(k));
                    if (props && props->IsExternalImage() &&
                        add(photos + album, pad(i + 1, 4) + QLatin1Char('_') + pad(t + 1, 2), props->Get_strPathName()))
                        ++t;
                }
            }
        } else if (const auto* movie = dynamic_cast<const CDVDAlbumMovie*>(base)) {
            b.folders << music + album << photos + album;
            // Clips by their place in the album, so two clips never share a name.
            for (int c = 0; c < movie->Get_nVideoItemCount(); ++c)
                add(photos + album, pad(c + 1, 4), movie->Get_pVideoItemData(c)->strPathName);
        }
    }
    return b;
}
