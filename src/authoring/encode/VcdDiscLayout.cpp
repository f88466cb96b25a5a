#include "authoring/encode/VcdDiscLayout.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/VcdMenuStills.h"
#include "authoring/encode/VcdStills.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/vcd/BinCueSink.h"
#include "platform/vcd/CdWriterThread.h"
#include "platform/vcd/VcdImage.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "mediaplatform/encoding/VcdTrackCheck.h"
#include "platform/burn/CdDaoWriter.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

std::string id(const char* format, int a)
{
    return QString::asprintf(format, a).toStdString();
}

std::string id(const char* format, int a, int b)
{
    return QString::asprintf(format, a, b).toStdString();
}

int pageOf(int album, int albumsPerPage)
{
    return album / albumsPerPage + 1; // album from 0, page from 1
}

bool hasPhotoLists(const VcdAlbumShape& a)
{
    return a.photos > 0;
}

// The first play list of album n (from 1) that a menu choice or a "next"
// leads to.
std::string albumEntry(int n, bool svcd)
{
    return svcd ? id("playlist-album-%03d", n) : id("playlist-album-%03d-001", n);
}

// The page of the menu that offers album a (from 0), from 1.
int pageOfAlbum(const std::vector<int>& listed, int a, int albumsPerPage)
{
    const auto at = std::find(listed.begin(), listed.end(), a);
    return at == listed.end() ? 1 : pageOf(int(at - listed.begin()), albumsPerPage);
}

} // namespace

std::vector<int> VcdMenuAlbums(const std::vector<VcdAlbumShape>& albums, bool svcd)
{
    std::vector<int> listed;
    for (int a = 0; a < int(albums.size()); ++a)
        if (svcd || hasPhotoLists(albums[std::size_t(a)]))
            listed.push_back(a);
    return listed;
}

std::vector<std::unique_ptr<PbcNode>> VcdMenuSelections(const std::vector<VcdAlbumShape>& albums, int albumsPerPage,
                                                        bool svcd)
{
    albumsPerPage = std::max(1, albumsPerPage);
    const std::vector<int> listed = VcdMenuAlbums(albums, svcd);
    const int count = int(listed.size());
    const int pages = VcdMenuPageCount(count, albumsPerPage);
    std::vector<std::unique_ptr<PbcNode>> nodes;
    for (int p = 1; p <= pages; ++p) {
        auto n = PbcNodeCreate(PbcSelectionList);
        n->id = id("Selection-menu-%02d", p);
        n->bsn = 1;
        n->loop_count = 1;
        n->selection_type = 0;
        n->item_id = id("segment-menu-%02d", p);
        const int first = (p - 1) * albumsPerPage;
        for (int i = first; i < std::min(count, first + albumsPerPage); ++i)
            n->select_ids.push_back(albumEntry(listed[std::size_t(i)] + 1, svcd));
        if (first < count) {
            n->default_id = albumEntry(listed[std::size_t(first)] + 1, svcd);
            n->timeout_id = n->default_id;
        }
        n->timeout_time = 60;
        n->jump_delayed = false;
        n->prev_id = id("Selection-menu-%02d", p > 1 ? p - 1 : 1);
        n->next_id = p < pages ? id("Selection-menu-%02d", p + 1)
                     : count > 0 ? albumEntry(listed.front() + 1, svcd)
                                 : id("Selection-menu-%02d", p);
        nodes.push_back(std::move(n));
    }
    return nodes;
}

std::vector<std::unique_ptr<PbcNode>> VcdAlbumPlayLists(const std::vector<VcdAlbumShape>& albums, int albumsPerPage,
                                                        bool svcd)
{
    albumsPerPage = std::max(1, albumsPerPage);
    const int count = int(albums.size());
    const std::vector<int> listed = VcdMenuAlbums(albums, svcd);
    std::vector<std::unique_ptr<PbcNode>> nodes;
    for (int a = 0; a < count; ++a) {
        const int n = a + 1;
        const std::string page = id("Selection-menu-%02d", pageOfAlbum(listed, a, albumsPerPage));
        if (svcd) {
            auto node = PbcNodeCreate(PbcPlayList);
            node->id = id("playlist-album-%03d", n);
            node->bsn = 1;
            node->loop_count = 1;
            node->item_ids = {id("Sequence-album-%02d", n)};
            node->prev_id = n > 1 ? id("playlist-album-%03d", n - 1) : page;
            node->next_id = n < count ? id("playlist-album-%03d", n + 1) : page;
            node->return_id = page;
            nodes.push_back(std::move(node));
            continue;
        }
        if (!hasPhotoLists(albums[std::size_t(a)]))
            continue; // a Video CD has play lists for photos only
        // After the album's last photo: the next album that has photo play
        // lists (a video album has none on a Video CD), else the menu page.
        std::string after = page;
        for (int b = a + 1; b < count; ++b)
            if (hasPhotoLists(albums[std::size_t(b)])) {
                after = albumEntry(b + 1, false);
                break;
            }
        const int photos = albums[std::size_t(a)].photos;
        for (int k = 1; k <= photos; ++k) {
            auto node = PbcNodeCreate(PbcPlayList);
            node->id = id("playlist-album-%03d-%03d", n, k);
            node->bsn = 1;
            node->loop_count = 1;
            node->item_ids = {id("segment-%03d-%03d", n, k)};
            node->prev_id = k > 1 ? id("playlist-album-%03d-%03d", n, k - 1) : page;
            node->next_id = k < photos ? id("playlist-album-%03d-%03d", n, k + 1) : after;
            node->return_id = page;
            node->wait_time = albums[std::size_t(a)].waitSeconds;
            nodes.push_back(std::move(node));
        }
    }
    return nodes;
}

namespace {

class Layout {
public:
    Layout(CDVDProject& project, VcdJobRecord& job, bool svcd, IRunHandler& handler, qfu::ManualResetEvent* cancel)
        : m_project(project)
        , m_job(job)
        , m_svcd(svcd)
        , m_handler(handler)
        , m_cancel(cancel)
    {
    }

    VcdLayoutResult run();

private:
    // A source file that cannot be opened: told to the user, then the run
    // stops with result.
    VcdLayoutResult openFailed(const QString& path, int result)
    {
        LogError("Error while opening file %s for reading.", qUtf8Printable(path));
        m_handler.Ask(RunText::id(IDS_RUN_FILE_UNREADABLE, {path}), MB_OK | MB_ICONERROR);
        VcdLayoutResult r;
        r.result = result;
        r.failure = RunFailure{RunText::id(IDS_RUN_ERROR), QStringLiteral("cannot open %1").arg(path), result == 0};
        return r;
    }
    VcdLayoutResult failed(const QString& why, int result)
    {
        LogError("VCD layout failed: %s", qUtf8Printable(why));
        VcdLayoutResult r;
        r.result = result;
        r.failure = RunFailure{RunText::id(IDS_RUN_ERROR), why, result == 0};
        return r;
    }
    bool addFile(const QString& isoPath, const QString& path)
    {
        std::unique_ptr<VcdDataSource> src = FileSourceOpen(path);
        if (!src)
            return false;
        if (VcdImageAddFile(m_image.get(), isoPath.toStdString(), std::move(src), false) != 0) {
            LogError("The file %s cannot go on the disc as %s: %s", qUtf8Printable(path), qUtf8Printable(isoPath),
                     qUtf8Printable(VcdImageLastError(m_image.get()).detail));
            return false;
        }
        return true;
    }
    bool addStream(const QString& path, const std::string& itemId, bool sequence, const std::string& entry = {})
    {
        std::unique_ptr<VcdDataSource> src = FileSourceOpen(path);
        if (!src)
            return false;
        std::unique_ptr<MpegSource> mpeg = MpegSourceCreate(std::move(src));
        MpegSourceScan(mpeg.get(), true);
        const int r = sequence ? VcdImageAddSequence(m_image.get(), std::move(mpeg), itemId, entry)
                               : VcdImageAddSegment(m_image.get(), std::move(mpeg), itemId);
        if (r < 0)
            LogError("%s cannot go on the disc: %s", qUtf8Printable(path),
                     qUtf8Printable(VcdImageLastError(m_image.get()).detail));
        return r >= 0;
    }
    // A sequence track and the pictures it must hold when read back.
    bool addSequence(const QString& path, const std::string& itemId, int plannedFrames, const std::string& entry = {})
    {
        if (!addStream(path, itemId, true, entry))
            return false;
        m_plannedFrames.push_back(plannedFrames);
        return true;
    }
    std::optional<VcdLayoutResult> readBack();
    static QString splitName(const QString& path)
    {
        const QFileInfo info(path);
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? info.completeBaseName() : info.completeBaseName() + QLatin1Char('.') + suffix;
    }
    std::vector<VcdAlbumShape> shapes() const;
    bool addPhotoFiles(int album, CDVDAlbumImage* photos);
    bool addExtraFiles();
    std::optional<VcdLayoutResult> checkCapacity(long size, long* capacity);

    CDVDProject& m_project;
    VcdJobRecord& m_job;
    bool m_svcd;
    IRunHandler& m_handler;
    qfu::ManualResetEvent* m_cancel;
    VcdImagePtr m_image;
    QString m_failedPath;
    std::vector<int> m_plannedFrames; // one a sequence track, in track order
};

// Every track of the finished image is read back and its pictures counted
// before the run says the disc was made: a track that lost pictures on the
// way (a stream the image could not read to its end) fails the run, and the
// image is removed rather than left looking complete.
std::optional<VcdLayoutResult> Layout::readBack()
{
    if (!(m_job.outputFlags & VcdOutputImageFiles))
        return std::nullopt; // a burn without an image leaves nothing to read
    LogPrintf("Reading the image's tracks back: %s", qUtf8Printable(m_job.cuePath));
    const dvdenc::VcdTrackReadBack tracks =
        dvdenc::ReadBackVcdTracks(m_job.cuePath, m_project.Get_strTempFilePath());
    LogPrintf("Read back %d tracks", int(tracks.tracks.size()));
    QString why;
    if (dvdenc::CheckVcdTracks(tracks, m_plannedFrames, &why))
        return std::nullopt;
    QFile::remove(m_job.cuePath);
    QFile::remove(m_job.binPath);
    return failed(QStringLiteral("the image read back is incomplete: %1").arg(why), -1);
}

std::vector<VcdAlbumShape> Layout::shapes() const
{
    return VcdAlbumShapes(m_project);
}

bool Layout::addPhotoFiles(int album, CDVDAlbumImage* photos)
{
    if (!m_project.GetOptionsData()->bSaveOriginalImages)
        return true;
    for (int k = 1; k <= photos->GetDVDImageCount(); ++k) {
        const QString path = photos->GetDVDImage(k - 1)->Get_strPathName();
        const QString iso = QString::asprintf("Photo Files/album_%02d/%02d_", album + 1, k) + splitName(path);
        if (!addFile(iso, path)) {
            m_failedPath = path;
            return false;
        }
    }
    return true;
}

bool Layout::addExtraFiles()
{
    if (!m_project.GetOptionsData()->bExtraFiles)
        return true;
    const CStringArray& extras = m_project.GetExtraFilesArray();
    const QString folder = m_project.GetExtraFilesFolder();
    for (int e = 1; e <= int(extras.size()); ++e) {
        const QString path = extras[e - 1];
        if (!QFileInfo::exists(path))
            continue; // a missing extra file is skipped
        const QString iso = folder + QString::asprintf("/%02d_", e) + splitName(path);
        if (!addFile(iso, path)) {
            m_failedPath = path;
            return false;
        }
    }
    return true;
}

std::optional<VcdLayoutResult> Layout::checkCapacity(long size, long* capacity)
{
    *capacity = kDefaultCdCapacitySectors;
    if ((m_job.outputFlags & VcdOutputBurn) && m_job.writer) {
        long sectors = 0;
        while (!m_job.writer->ReadDiscCapacity(&sectors, m_cancel)) {
            if (m_cancel && m_cancel->isSet()) {
                VcdLayoutResult r;
                r.cancelled = true;
                return r;
            }
            RunText q = RunText::id(IDS_DISC_CAPACITY_RETRY);
            q.captionId = IDS_RUN_ERROR_CAPTION;
            if (m_handler.Ask(q, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY) {
                VcdLayoutResult r;
                r.result = 0;
                return r;
            }
        }
        *capacity = sectors - 150;
    }
    if (size < *capacity)
        return std::nullopt;
    RunText refusal =
        RunText::id(IDS_DISC_TOO_SMALL, {int((qint64(*capacity) * 2352) >> 20), int((qint64(size) * 2352) >> 20)});
    refusal.captionText = QStringLiteral("Disc Space Error");
    LogError("The disc holds %ld sectors, the image needs %ld.", *capacity, size);
    m_handler.Ask(refusal, MB_OK | MB_ICONERROR);
    VcdLayoutResult r;
    r.result = 0;
    return r;
}

VcdLayoutResult Layout::run()
{
    const bool burning = (m_job.outputFlags & VcdOutputBurn) && m_job.writer;
    CdWriteQueue queue;
    std::unique_ptr<CCdWriterThread> writer;
    VcdNotifyContext context;
    context.window = m_job.window;
    context.outputFlags = m_job.outputFlags;
    if (burning) {
        writer = std::make_unique<CCdWriterThread>(*m_job.writer, queue, m_job.window);
        context.cdWriteQueue = &queue;
        context.rawCdWriting = m_job.writer->IsCDWritingRawMode();
        context.startCdWriter = [&writer](const std::vector<std::uint8_t>& sheet) { writer->Start(sheet); };
    } else {
        context.outputFlags &= ~unsigned(VcdOutputBurn);
    }
    std::unique_ptr<BinCueSink> sink = BinCueSinkCreate(m_job.cuePath, m_job.binPath, &context);
    if (!sink)
        return failed(QStringLiteral("no image sink"), m_svcd ? -1 : 0);

    m_image.reset(VcdImageCreate(m_svcd ? Svcd : Vcd20));
    VcdImage* image = m_image.get();
    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    if (m_svcd) {
        VcdImageSetFlag(image, SvcdMpegavDirectory, 0);
        VcdImageSetFlag(image, SvcdEntrySvd, 0);
        VcdImageSetFlag(image, UpdateScanOffsets, 1);
    }
    const std::string label = GetOptionsText(opt->szVolumeLabel).toStdString();
    VcdImageSetText(image, AlbumId, label);
    VcdImageSetNumber(image, VolumeNumber, 1);
    VcdImageSetNumber(image, VolumeCount, 1);
    VcdImageSetNumber(image, Restriction, 0);
    VcdImageSetText(image, VolumeId, label);
    VcdImageSetText(image, PublisherId, GetOptionsText(opt->szPublisher).toStdString());

    const std::vector<VcdAlbumShape> albums = shapes();
    const int perPage = std::max(1, m_job.albumsPerPage);
    const int pages = VcdMenuPageCount(int(VcdMenuAlbums(albums, m_svcd).size()), perPage);
    for (auto& node : VcdMenuSelections(albums, perPage, m_svcd))
        VcdImageAddPbcNode(image, std::move(node));
    for (auto& node : VcdAlbumPlayLists(albums, perPage, m_svcd))
        VcdImageAddPbcNode(image, std::move(node));

    const QString work = m_project.Get_strTempFilePath();
    if (m_svcd) {
        for (int p = 1; p <= pages; ++p)
            if (!addStream(VcdMenuSegmentPath(work, p), id("segment-menu-%02d", p), false))
                return openFailed(VcdMenuSegmentPath(work, p), 0);
        const dvdenc::DvdVideoFormat format = DvdFormatForProject(m_project);
        for (int a = 0; a < int(albums.size()); ++a) {
            const CDVDAlbumBase& album = *m_project.GetAlbum(a);
            const QString mpg = album.Get_strEncodeFileAllName() + QStringLiteral(".mpg");
            if (!addSequence(mpg, id("Sequence-album-%02d", a + 1), PlanAlbumStream(album, format).frames))
                return openFailed(mpg, 0);
        }
        if (opt->bSaveOriginalImages) {
            for (const QString& music : m_project.GetDiscMenuBackgroundMusic())
                if (QFileInfo::exists(music) && !addFile(QStringLiteral("MUSIC FILES/") + splitName(music), music))
                    return openFailed(music, -1);
        }
        for (int a = 0; a < int(albums.size()); ++a) {
            auto* photos = dynamic_cast<CDVDAlbumImage*>(m_project.GetAlbum(a));
            if (!photos)
                continue;
            if (opt->bSaveOriginalImages) {
                int m = 0;
                for (int i = 0; i < photos->GetBackgroundMusicCount(); ++i) {
                    const QString path = photos->GetBackgroundMusic(i)->strPathName;
                    if (!path.isEmpty() && !QFileInfo::exists(path))
                        continue;
                    ++m;
                    if (path.isEmpty())
                        continue;
                    const QString iso = QString::asprintf("MUSIC FILES/album_%02d/%02d_", a + 1, m) + splitName(path);
                    if (!addFile(iso, path))
                        return openFailed(path, 0);
                }
            }
            if (!addPhotoFiles(a, photos))
                return openFailed(m_failedPath, -1);
        }
        if (!addExtraFiles())
            return openFailed(m_failedPath, 0);
    } else {
        for (int a = 0; a < int(albums.size()); ++a)
            if (auto* photos = dynamic_cast<CDVDAlbumImage*>(m_project.GetAlbum(a)); photos && !addPhotoFiles(a, photos))
                return openFailed(m_failedPath, 0);
        if (!addExtraFiles())
            return openFailed(m_failedPath, 0);
        for (int p = 1; p <= pages; ++p)
            if (!addStream(VcdMenuSegmentPath(work, p), id("segment-menu-%02d", p), false))
                return openFailed(VcdMenuSegmentPath(work, p), 0);
        for (int a = 0; a < int(albums.size()); ++a)
            for (int k = 1; k <= albums[std::size_t(a)].photos; ++k)
                if (!addStream(VcdStillSegmentPath(work, a + 1, k), id("segment-%03d-%03d", a + 1, k), false))
                    return openFailed(VcdStillSegmentPath(work, a + 1, k), 0);
        const QString placeholder = QDir(CDVDProject::GetExeFilePath())
                                        .filePath(opt->bPAL ? QStringLiteral("avseq01.npal") : QStringLiteral("avseq01.ntsc"));
        if (!addSequence(placeholder, "Sequence-0001-01", dvdenc::ProbeProgramStream(placeholder).videoFrames,
                         "Chapter-0001-01"))
            return openFailed(placeholder, 0);
    }

    const std::int64_t size = VcdImageBeginOutput(image);
    if (size < 0)
        return failed(QStringLiteral("the disc is beyond what the format holds: %1")
                          .arg(VcdImageLastError(image).detail),
                      0);
    long capacity = 0;
    if (std::optional<VcdLayoutResult> refused = checkCapacity(long(size), &capacity)) {
        VcdImageEndOutput(image);
        return *refused;
    }
    m_job.totalSectors = long(size);
    m_job.window.Post(WM_VCD_IMAGE_SECTORS, WPARAM(size));
    if (writer)
        writer->SetTotalSectors(long(size));
    LogPrintf("Writing the %s image: %ld sectors to %s", m_svcd ? "SVCD" : "VCD", long(size),
              qUtf8Printable(m_job.cuePath));
    const int written = VcdImageWrite(image, std::move(sink),
                                      [this](const VcdProgressInfo&) { return m_cancel && m_cancel->isSet() ? 1 : 0; },
                                      &context);
    VcdImageEndOutput(image);
    LogPrintf("The image's sectors are written");
    if (writer) {
        // The worker stays until the disc is written: the writer reads the
        // queue this layout owns.
        if (written != 0)
            writer->Stop();
        qfu::ManualResetEvent* ended = &writer->Ended();
        while (writer->Started() && !ended->wait(200))
            if (m_cancel && m_cancel->isSet())
                writer->Stop();
        writer->Join();
    }
    VcdLayoutResult r;
    if (m_cancel && m_cancel->isSet()) {
        r.cancelled = true;
        return r;
    }
    if (writer && writer->GetResult() == CCdWriterThread::Result::Failed) {
        // The writer reported its failure itself (and stopped the image,
        // whose own failure is only the consequence).
        LogError("The disc was not written; the image stopped: %s",
                 qUtf8Printable(VcdImageLastError(image).detail));
        r.result = -1;
        return r;
    }
    if (written != 0 || (writer && writer->GetResult() != CCdWriterThread::Result::Done))
        return failed(QStringLiteral("the image could not be written: %1").arg(VcdImageLastError(image).detail), -1);
    if (std::optional<VcdLayoutResult> incomplete = readBack())
        return *incomplete;
    r.result = 1;
    return r;
}

} // namespace

std::vector<VcdAlbumShape> VcdAlbumShapes(const CDVDProject& project)
{
    std::vector<VcdAlbumShape> out;
    for (int i = 0; i < project.GetAlbumCount(); ++i) {
        VcdAlbumShape s;
        if (auto* a = dynamic_cast<const CDVDAlbumImage*>(project.GetAlbum(i))) {
            s.photos = a->GetDVDImageCount();
            s.waitSeconds = a->Get_nTwoDuration(-1) + a->Get_nOneDuration(-1);
        }
        out.push_back(s);
    }
    return out;
}

VcdLayoutResult BuildVcdDiscImage(CDVDProject& project, VcdJobRecord& job, bool svcd, IRunHandler& handler,
                                  qfu::ManualResetEvent* cancel)
{
    Layout layout(project, job, svcd, handler, cancel);
    return layout.run();
}
