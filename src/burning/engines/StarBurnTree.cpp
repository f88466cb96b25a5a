// The integrated engine's file tree of a compiled DVD-Video folder.

#include "burning/engines/StarBurnDvd.h"

#include "authoring/encode/IsoImageStage.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QFileInfo>

using namespace qfu::burn;

namespace {

StarBurnVolume volumeOf(const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    return {GetOptionsText(o->szVolumeLabel), GetOptionsText(o->szPublisher), GetOptionsText(o->szCopyright)};
}

QString pad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// "<prefix>_<name><extension>" of the source's file name.
QString discName(const QString& prefix, const QString& source)
{
    const QFileInfo fi(source);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return prefix + QLatin1Char('_') + fi.completeBaseName() + suffix;
}

QString numbered(int n, int width, const QString& source)
{
    return discName(pad(n, width), source);
}

// The item-by-item tree: node identifiers count from 1 (the root) in
// creation order.
class IsoTreeMaker {
public:
    int folder(const QString& name, int parent)
    {
        const int id = ++m_next;
        m_builder.AddFolderNode(id, name, parent);
        return id;
    }
    // A missing source is skipped (and logged); false then.
    bool file(int parent, const QString& name, const QString& source)
    {
        if (!QFileInfo::exists(source)) {
            LogPrintf("Not on the disc, missing: %s", qUtf8Printable(source));
            return false;
        }
        if (m_builder.AddFileNode(m_next + 1, name, source, parent) != kStarBurnOk)
            return false;
        ++m_next;
        return true;
    }
    StarBurnIsoTreeBuilder& builder() { return m_builder; }

private:
    StarBurnIsoTreeBuilder m_builder;
    int m_next = 0;
};

QString videoTs(const QString& dvdFolder, const QString& name)
{
    return dvdFolder + QStringLiteral("/VIDEO_TS/") + name;
}

// VIDEO_TS's files in the order of the disc; false when the folder is not a
// whole DVD-Video (VIDEO_TS.IFO or .BUP, or the first title set, missing).
// The menu VOBs (VIDEO_TS.VOB, VTS_nn_0.VOB) exist only on discs with menus;
// a title set's title VOBs count from VTS_nn_1.VOB.
bool addVideoTs(IsoTreeMaker& t, int videoTsNode, const QString& dvdFolder)
{
    auto add = [&](const QString& name) { return t.file(videoTsNode, name, videoTs(dvdFolder, name)); };
    auto exists = [&](const QString& name) { return QFileInfo::exists(videoTs(dvdFolder, name)); };
    if (!add(QStringLiteral("VIDEO_TS.IFO")))
        return false;
    if (exists(QStringLiteral("VIDEO_TS.VOB")) && !add(QStringLiteral("VIDEO_TS.VOB")))
        return false;
    if (!add(QStringLiteral("VIDEO_TS.BUP")))
        return false;
    for (int n = 1; n <= 99; ++n) {
        const QString set = QStringLiteral("VTS_") + pad(n, 2);
        if (!exists(set + QStringLiteral("_0.IFO")))
            return n > 1;
        add(set + QStringLiteral("_0.IFO"));
        if (exists(set + QStringLiteral("_0.VOB")))
            add(set + QStringLiteral("_0.VOB"));
        int titleVobs = 0;
        for (int k = 1; exists(set + QStringLiteral("_%1.VOB").arg(k)); ++k)
            titleVobs += add(set + QStringLiteral("_%1.VOB").arg(k)) ? 1 : 0;
        if (titleVobs == 0 || !exists(set + QStringLiteral("_0.BUP")))
            return n > 1;
        add(set + QStringLiteral("_0.BUP"));
    }
    return true;
}

void addBackup(IsoTreeMaker& t, int root, const CDVDProject& project)
{
    const int photos = t.folder(QStringLiteral("PHOTO FILES"), root);
    const int music = t.folder(QStringLiteral("MUSIC FILES"), root);
    const CStringArray& menuMusic = project.GetDiscMenuBackgroundMusic();
    for (int k = 0; k < menuMusic.size(); ++k)
        if (!IsDefaultMusicFile(menuMusic[k]))
            t.file(music, numbered(k + 1, 2, menuMusic[k]), menuMusic[k]);
    for (int h = 0; h < project.GetAlbumCount(); ++h) {
        const CDVDAlbumBase* base = project.GetAlbum(h);
        const QString name = QStringLiteral("album_") + pad(h + 1, 2);
        if (const auto* album = dynamic_cast<const CDVDAlbumImage*>(base)) {
            const int albumMusic = t.folder(name, music);
            const int albumPhotos = t.folder(name, photos);
            int c = 1;
            for (int m = 0; m < album->GetBackgroundMusicCount(); ++m) {
                const QString path = album->GetBackgroundMusic(m)->strPathName;
                if (path.isEmpty()) {
                    ++c;
                } else if (!IsDefaultMusicFile(path) && QFileInfo::exists(path)) {
                    t.file(albumMusic, numbered(c, 2, path), path);
                    ++c;
                }
            }
            for (int i = 0; i < album->GetDVDImageCount(); ++i) {
                const CDVDImage* slide = album->GetDVDImage(i);
                if (!QFileInfo::exists(slide->Get_strPathName()))
                    continue;
                if (!slide->IsBlankImage())
                    t.file(albumPhotos, numbered(i + 1, 4, slide->Get_strPathName()), slide->Get_strPathName());
                const CDVDImageSpriteArray& sprites = slide->GetImageSpriteArray();
                int added = 0;
                for (int k = 0; k < sprites.GetSize(); ++k) {
                    const auto* props = dynamic_cast<const CDVDImageProps*>(sprites.GetAt(k));
                    if (!props || !props->IsExternalImage())
                        continue;
                    const QString path = props->Get_strPathName();
                    const QString prefix = pad(i + 1, 4) + QLatin1Char('_') + pad(added + 1, 2);
                    if (t.file(albumPhotos, discName(prefix, path), path))
                        ++added;
                }
            }
        } else if (const auto* movie = dynamic_cast<const CDVDAlbumMovie*>(base)) {
            t.folder(name, music);
            const int albumPhotos = t.folder(name, photos);
            for (int c = 0; c < movie->Get_nVideoItemCount(); ++c) {
                const QString path = movie->Get_pVideoItemData(c)->strPathName;
                t.file(albumPhotos, numbered(c + 1, 4, path), path);
            }
        }
    }
}

std::shared_ptr<StarBurnTree> buildIsoTree(const QString& dvdFolder, const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    IsoTreeMaker t;
    const int root = t.folder(QString(), -1);
    const int videoTsNode = t.folder(QStringLiteral("VIDEO_TS"), root);
    t.folder(QStringLiteral("AUDIO_TS"), root);
    if (!addVideoTs(t, videoTsNode, dvdFolder)) {
        LogError("%s holds no whole DVD-Video.", qUtf8Printable(dvdFolder));
        return nullptr;
    }
    if (o->bSaveOriginalImages)
        addBackup(t, root, project);
    const CStringArray& extra = project.GetExtraFilesArray();
    if (o->bExtraFiles && !extra.isEmpty()) {
        const QString name = project.GetExtraFilesFolder().isEmpty() ? QStringLiteral("ExtraFiles")
                                                                      : project.GetExtraFilesFolder();
        const int folder = t.folder(name, root);
        for (int k = 0; k < extra.size(); ++k)
            t.file(folder, numbered(k + 1, 2, extra[k]), extra[k]);
    }
    QString error;
    std::shared_ptr<StarBurnTree> tree = t.builder().BuildIsoTree(volumeOf(project), &error);
    if (tree)
        LogPrintf("ISO 9660 tree of %d files, %lld bytes.", t.builder().FileCount(), tree->size());
    return tree;
}

} // namespace

std::shared_ptr<StarBurnTree> StarBurnPrepareDvdTree(const QString& dvdFolder, CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    if ((o->bExtraFiles && !project.GetExtraFilesArray().isEmpty()) || o->bSaveOriginalImages)
        return buildIsoTree(dvdFolder, project);
    QString error;
    std::shared_ptr<StarBurnTree> tree =
        StarBurnBuildDvdVideoTree(dvdFolder + QStringLiteral("/VIDEO_TS"), volumeOf(project), &error);
    if (tree)
        LogPrintf("DVD-Video file system of %lld bytes.", tree->size());
    return tree;
}
