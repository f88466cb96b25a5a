// The integrated engine's file trees. A tree is a folder of symbolic links
// laid out as the disc will be (VIDEO_TS, AUDIO_TS, the items of an ISO tree
// under their names on the disc), made in the temporary folder; genisoimage
// follows the links (-f) and makes the image (-dvd-video: the VIDEO_TS files
// first and in order, with the UDF bridge players read). Each read-out runs
// genisoimage into a FIFO that the reader or a recorder's track source
// drains, so a tree costs no disk space beyond its links.

#include "platform/burn/StarBurnSdk.h"

#include "platform/core/Utf8Cut.h"
#include "platform/log/Log.h"
#include "platform/process/Fifo.h"
#include "platform/process/ToolRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace qfu::burn {

namespace {

// genisoimage looks for "VIDEO_TS" in the text of its source path, so it runs
// in the tree's folder on ".". -dvd-video turns Joliet off; Rock Ridge (-r)
// keeps the full names for systems that do not read the UDF bridge. It ends
// with an error on a volume text longer than its field (counted in UTF-8
// bytes), after the whole encode: the texts go in cut to fit.
QStringList imageArguments(const StarBurnVolume& volume)
{
    // Names and labels are UTF-8, whatever locale the machine has installed.
    QStringList a{QStringLiteral("-f"), QStringLiteral("-dvd-video"), QStringLiteral("-r"), QStringLiteral("-input-charset"),
                  QStringLiteral("utf-8")};
    if (!volume.label.isEmpty())
        a << QStringLiteral("-V") << CutToUtf8Bytes(volume.label, 32);
    if (!volume.publisher.isEmpty())
        a << QStringLiteral("-publisher") << CutToUtf8Bytes(volume.publisher, 128);
    if (!volume.copyright.isEmpty())
        a << QStringLiteral("-copyright") << CutToUtf8Bytes(volume.copyright, 37);
    return a;
}

class LinkTree : public StarBurnTree {
public:
    LinkTree(Kind kind, StarBurnVolume volume)
        : m_kind(kind)
        , m_volume(std::move(volume))
    {
    }
    ~LinkTree() override
    {
        if (!m_base.isEmpty())
            QDir(m_base).removeRecursively(); // the links only, never what they point to
    }

    bool create(QString* error)
    {
        // The disc's folder, and beside it (not in the image) the FIFOs.
        m_base = QDir::tempPath() + QStringLiteral("/qfu-tree-") +
                 QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                 QString::number(++s_counter);
        m_dir = m_base + QStringLiteral("/disc");
        QDir(m_base).removeRecursively();
        if (!QDir().mkpath(m_dir)) {
            *error = QStringLiteral("Cannot create the folder %1.").arg(m_dir);
            return false;
        }
        return true;
    }
    QString dir() const { return m_dir; }

    // Asks genisoimage for the size; this also checks the tree (a VIDEO_TS
    // folder that holds no DVD-Video is refused here).
    bool measure(QString* error)
    {
        ToolCommand cmd;
        cmd.program = QStringLiteral("genisoimage");
        cmd.arguments = QStringList{QStringLiteral("-print-size"), QStringLiteral("-quiet")} +
                        imageArguments(m_volume) + QStringList{QStringLiteral(".")};
        cmd.workingDirectory = m_dir;
        QString last;
        QStringList errors;
        cmd.output = ToolOutput::toLines([&](const QString& line) {
            if (!line.trimmed().isEmpty())
                last = line.trimmed();
        });
        cmd.error = ToolOutput::toLines([&](const QString& line) {
            if (!line.trimmed().isEmpty())
                errors << line.trimmed();
        });
        const ToolResult r = RunTool(cmd);
        bool ok = false;
        const qint64 sectors = last.toLongLong(&ok);
        if (!r.succeeded() || !ok || sectors <= 0) {
            *error = QStringLiteral("genisoimage %1: %2").arg(r.describe(), errors.join(QLatin1Char(' ')));
            return false;
        }
        m_size = sectors * kSectorBytes;
        return true;
    }

    Kind kind() const override { return m_kind; }
    qint64 size() const override { return m_size; }
    std::unique_ptr<Reader> open(ManualResetEvent* cancel, QString* error) override;

private:
    Kind m_kind;
    StarBurnVolume m_volume;
    QString m_base;
    QString m_dir;
    qint64 m_size = 0;
    static inline std::atomic<int> s_counter{0};
};

class TreeReader : public StarBurnTree::Reader {
public:
    TreeReader(const QString& dir, const StarBurnVolume& volume, ManualResetEvent* cancel)
        : m_fifo(dir + QStringLiteral("/../image-%1.fifo").arg(++s_counter))
        , m_cancel(cancel)
    {
        m_cmd.program = QStringLiteral("genisoimage");
        m_cmd.arguments = QStringList{QStringLiteral("-quiet")} + imageArguments(volume) +
                          QStringList{QStringLiteral(".")};
        m_cmd.workingDirectory = dir;
        m_cmd.output = ToolOutput::file(m_fifo);
        m_cmd.error = ToolOutput::toLines([this](const QString& line) {
            if (!line.trimmed().isEmpty())
                m_errors << line.trimmed();
        });
        m_cmd.cancelEvent = cancel;
    }
    ~TreeReader() override
    {
        m_runner.cancel();
        if (m_thread.joinable())
            m_thread.join();
        m_fd.reset();
        RemoveFifo(m_fifo);
    }

    bool start(QString* error)
    {
        if (!CreateFifo(m_fifo, error))
            return false;
        m_thread = std::thread([this] { m_result = m_runner.run(m_cmd); });
        const FifoConnect c = ConnectFifoReader(m_fifo, m_fd, m_cancel, 30000, error);
        if (c != FifoConnect::Connected) {
            if (c == FifoConnect::Cancelled)
                *error = QStringLiteral("cancelled");
            else if (error->isEmpty())
                *error = QStringLiteral("genisoimage did not start: %1").arg(FifoConnectName(c));
            return false;
        }
        return true;
    }

    qint64 read(char* buffer, qint64 size) override
    {
        qint64 total = 0;
        while (total < size) {
            qint64 got = 0;
            const IoResult r = ReadSome(m_fd.get(), buffer + total, size - total, &got, m_cancel);
            if (r == IoResult::Done) {
                total += got;
                continue;
            }
            if (r == IoResult::Closed) {
                if (total > 0)
                    return total;
                return finish();
            }
            m_error = r == IoResult::Cancelled ? QStringLiteral("cancelled") : QStringLiteral("reading the image failed");
            return -1;
        }
        return total;
    }
    QString error() const override { return m_error; }
    int fd() const override { return m_fd.get(); }

private:
    // The end of the data: good only when genisoimage ended well.
    qint64 finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (!m_result.succeeded()) {
            m_error = QStringLiteral("genisoimage %1: %2").arg(m_result.describe(), m_errors.join(QLatin1Char(' ')));
            return -1;
        }
        return 0;
    }

    QString m_fifo;
    ManualResetEvent* m_cancel;
    ToolCommand m_cmd;
    ToolRunner m_runner;
    ToolResult m_result;
    QStringList m_errors;
    std::thread m_thread;
    UniqueFd m_fd;
    QString m_error;
    static inline std::atomic<int> s_counter{0};
};

std::unique_ptr<StarBurnTree::Reader> LinkTree::open(ManualResetEvent* cancel, QString* error)
{
    auto reader = std::make_unique<TreeReader>(m_dir, m_volume, cancel);
    QString why;
    if (!reader->start(&why)) {
        if (error)
            *error = why;
        return nullptr;
    }
    return reader;
}

bool link(const QString& target, const QString& at, QString* error)
{
    if (QFile::link(QFileInfo(target).absoluteFilePath(), at))
        return true;
    *error = QStringLiteral("Cannot link %1 as %2.").arg(target, at);
    return false;
}

} // namespace

std::shared_ptr<StarBurnTree> StarBurnBuildDvdVideoTree(const QString& videoTsFolder, const StarBurnVolume& volume,
                                                        QString* error)
{
    QString why;
    auto tree = std::make_shared<LinkTree>(StarBurnTree::Kind::DvdVideo, volume);
    const bool ok = QFileInfo(videoTsFolder).isDir() && tree->create(&why) &&
                    link(videoTsFolder, tree->dir() + QStringLiteral("/VIDEO_TS"), &why) &&
                    QDir(tree->dir()).mkdir(QStringLiteral("AUDIO_TS")) && tree->measure(&why);
    if (ok)
        return tree;
    if (why.isEmpty())
        why = QStringLiteral("No VIDEO_TS folder at %1.").arg(videoTsFolder);
    LogError("DVD-Video tree failed: %s", qUtf8Printable(why));
    if (error)
        *error = why;
    return nullptr;
}

// --- ISO tree ---------------------------------------------------------------

struct StarBurnIsoTreeBuilder::Node {
    int id = 0;
    int parent = 0;
    QString name;
    QString source; // empty: a folder
};

StarBurnIsoTreeBuilder::StarBurnIsoTreeBuilder() = default;
StarBurnIsoTreeBuilder::~StarBurnIsoTreeBuilder() = default;

int StarBurnIsoTreeBuilder::AddFolderNode(int id, const QString& name, int parentId)
{
    if (parentId < 0) {
        m_nodes.prepend(Node{id, -1, QString(), QString()});
        return kStarBurnOk;
    }
    for (const Node& n : m_nodes)
        if (n.id == id || (n.parent == parentId && n.name.compare(name, Qt::CaseInsensitive) == 0))
            return kStarBurnBadArgument;
    m_nodes.append(Node{id, parentId, name, QString()});
    return kStarBurnOk;
}

int StarBurnIsoTreeBuilder::AddFileNode(int id, const QString& name, const QString& sourcePath, int parentId)
{
    const QFileInfo source(sourcePath);
    if (!source.isFile() || !source.isReadable())
        return kStarBurnBadArgument;
    bool parentIsFolder = false;
    for (const Node& n : m_nodes) {
        if (n.id == id || (n.parent == parentId && n.name.compare(name, Qt::CaseInsensitive) == 0))
            return kStarBurnBadArgument;
        parentIsFolder = parentIsFolder || (n.id == parentId && n.source.isEmpty());
    }
    if (!parentIsFolder || name.isEmpty() || name.contains(QLatin1Char('/')))
        return kStarBurnBadArgument;
    m_nodes.append(Node{id, parentId, name, source.absoluteFilePath()});
    return kStarBurnOk;
}

int StarBurnIsoTreeBuilder::FileCount() const
{
    int count = 0;
    for (const Node& n : m_nodes)
        count += n.source.isEmpty() ? 0 : 1;
    return count;
}

std::shared_ptr<StarBurnTree> StarBurnIsoTreeBuilder::BuildIsoTree(const StarBurnVolume& volume, QString* error)
{
    QString why;
    auto tree = std::make_shared<LinkTree>(StarBurnTree::Kind::Iso, volume);
    bool ok = tree->create(&why);
    // Nodes come parents first; a node's place on disc is its parent's plus its name.
    QHash<int, QString> where;
    for (const Node& n : m_nodes) {
        if (!ok)
            break;
        if (n.parent < 0) {
            where.insert(n.id, tree->dir());
            continue;
        }
        const QString parent = where.value(n.parent);
        if (parent.isEmpty()) {
            why = QStringLiteral("The node %1 has no parent folder.").arg(n.name);
            ok = false;
            break;
        }
        const QString at = parent + QLatin1Char('/') + n.name;
        if (n.source.isEmpty()) {
            ok = QDir().mkpath(at);
            if (!ok)
                why = QStringLiteral("Cannot create the folder %1.").arg(at);
            where.insert(n.id, at);
        } else {
            ok = link(n.source, at, &why);
        }
    }
    if (ok)
        ok = tree->measure(&why);
    if (ok)
        return tree;
    LogError("ISO tree failed: %s", qUtf8Printable(why));
    if (error)
        *error = why;
    return nullptr;
}

} // namespace qfu::burn
