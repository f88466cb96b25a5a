// The integrated engine's file tree of a compiled DVD-Video folder.

#include "burning/engines/StarBurnDvd.h"

#include "burning/engines/SourceBackup.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QFileInfo>
#include <QHash>

using namespace qfu::burn;

namespace {

StarBurnVolume volumeOf(const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    return {GetOptionsText(o->szVolumeLabel), GetOptionsText(o->szPublisher), GetOptionsText(o->szCopyright)};
}

QString treePad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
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
        const QString set = QStringLiteral("VTS_") + treePad(n, 2);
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
    const SourceBackup backup = CollectSourceBackup(project);
    QHash<QString, int> nodes;
    for (const QString& folder : backup.folders) {
        const int slash = folder.lastIndexOf(QLatin1Char('/'));
        const int parent = slash < 0 ? root : nodes.value(folder.left(slash), root);
        nodes.insert(folder, t.folder(folder.mid(slash + 1), parent));
    }
    for (const SourceBackupFile& f : backup.files)
        t.file(nodes.value(f.folder, root), f.name, f.source);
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
            t.file(folder, NumberedDiscName(treePad(k + 1, 2), extra[k]), extra[k]);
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
