#include "authoring/encode/IsoImageStage.h"

#include "authoring/encode/StageTasks.h"
#include "platform/burn/BurnEngine.h"
#include "platform/core/AtomicFile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/IsoSize.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"

#include <QFileInfo>

#include <csignal>

bool ExtraContentWanted(const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    const bool wanted = o->bSaveOriginalImages || (o->bExtraFiles && !project.GetExtraFilesArray().isEmpty());
    if (wanted)
        LogPrintf("Original or extra files are added to disc...");
    return wanted;
}

namespace {

// One graft line: "<folder>/<number>_<name><extension>=<source>".
QByteArray graftLine(const QString& folder, const QString& number, const QString& source)
{
    const QFileInfo fi(source);
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    const QString disc = folder + QLatin1Char('/') + number + QLatin1Char('_') + fi.completeBaseName() + suffix;
    return (dvdenc::EscapeGraftPath(disc) + QLatin1Char('=') + source + QLatin1Char('\n')).toUtf8();
}

QString num(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

QString defaultMusicFile()
{
    return CDVDProject::GetExeFilePath() + QStringLiteral("/music/default.mp3");
}

void addMusic(QByteArray& out, const QString& folder, const QStringList& files)
{
    int n = 0;
    for (const QString& f : files) {
        if (IsDefaultMusicFile(f) || !QFileInfo::exists(f))
            continue;
        out += graftLine(folder, num(++n, 2), f);
    }
}

} // namespace

bool IsDefaultMusicFile(const QString& path)
{
    return path.compare(defaultMusicFile(), Qt::CaseInsensitive) == 0;
}

QByteArray BuildGraftList(const CDVDProject& project)
{
    QByteArray out;
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    if (o->bSaveOriginalImages) {
        // The menu's music keeps its place number in the menu's list.
        const CStringArray& menuMusic = project.GetDiscMenuBackgroundMusic();
        for (int i = 0; i < menuMusic.size(); ++i) {
            const QString& f = menuMusic[i];
            if (IsDefaultMusicFile(f) || !QFileInfo::exists(f))
                continue;
            out += graftLine(QStringLiteral("MUSIC FILES"), num(i + 1, 2), f);
        }
        for (int a = 0; a < project.GetAlbumCount(); ++a) {
            const QString albumFolder = QStringLiteral("album_%1").arg(num(a + 1, 2));
            const QString musicFolder = QStringLiteral("MUSIC FILES/") + albumFolder;
            const QString photoFolder = QStringLiteral("PHOTO FILES/") + albumFolder;
            const CDVDAlbumBase* base = project.GetAlbum(a);
            if (const auto* album = dynamic_cast<const CDVDAlbumImage*>(base)) {
                QStringList music;
                for (int m = 0; m < album->GetBackgroundMusicCount(); ++m)
                    music << album->GetBackgroundMusic(m)->strPathName;
                addMusic(out, musicFolder, music);
                for (int s = 0; s < album->GetDVDImageCount(); ++s) {
                    const CDVDImage* slide = album->GetDVDImage(s);
                    const QString path = slide->Get_strPathName();
                    if (!QFileInfo::exists(path))
                        continue;
                    if (!slide->IsBlankImage())
                        out += graftLine(photoFolder, num(s + 1, 4), path);
                    const CDVDImageSpriteArray& sprites = slide->GetImageSpriteArray();
                    int objects = 0;
                    for (int k = 0; k < sprites.GetSize(); ++k) {
                        const auto* props = dynamic_cast<const CDVDImageProps*>(sprites.GetAt(k));
                        if (!props || !props->IsExternalImage() || !QFileInfo::exists(props->Get_strPathName()))
                            continue;
                        out += graftLine(photoFolder, num(s + 1, 4) + QLatin1Char('_') + num(++objects, 2),
                                         props->Get_strPathName());
                    }
                }
            } else if (const auto* movie = dynamic_cast<const CDVDAlbumMovie*>(base)) {
                int n = 0;
                for (int c = 0; c < movie->Get_nVideoItemCount(); ++c) {
                    const QString path = movie->Get_pVideoItemData(c)->strPathName;
                    if (QFileInfo::exists(path))
                        out += graftLine(photoFolder, num(++n, 4), path);
                }
            }
        }
    }
    if (o->bExtraFiles) {
        const CStringArray& extra = project.GetExtraFilesArray();
        for (int i = 0; i < extra.size(); ++i)
            if (QFileInfo::exists(extra[i]))
                out += graftLine(project.GetExtraFilesFolder(), num(i + 1, 2), extra[i]);
    }
    return out;
}

bool WriteGraftList(const CDVDProject& project, const QString& path)
{
    return qfu::writeWorkFile(path, BuildGraftList(project));
}

namespace {

// Why the stage failed. genisoimage ended on its own (a missing program,
// its own error) says it itself; stopped because the writing side failed,
// the writing side's reason is the cause (a full disk, say). It is stopped
// either by this stage or, when the writer closed the stream first, by the
// broken pipe (SIGPIPE): which of the two comes first is a race.
QString failureReason(const QString& writerReason, CCmdEncoder& mkiso)
{
    const qfu::ToolResult r = mkiso.Result();
    const bool stoppedByWriter = r.status == qfu::ToolResult::Status::Cancelled ||
                                 (r.status == qfu::ToolResult::Status::Signalled && r.signal == SIGPIPE);
    if (r.succeeded() || (stoppedByWriter && !writerReason.isEmpty()))
        return writerReason;
    return QStringLiteral("genisoimage %1: %2").arg(r.describe(), mkiso.ErrorLines().join(QLatin1Char(' ')));
}

// The stream into the burn engine: a burn of the working recorder's disc,
// with the image file written from the same stream when asked.
template <class EndStage>
IsoStageResult burnStream(const IsoStageParams& p, long long size, CCmdEncoder& mkiso,
                          qfu::ManualResetEvent& isoEnded, qfu::ManualResetEvent& stop, EndStage& endStage,
                          IsoStageResult& result)
{
    CBurnEngine* engine = p.burnEngine;
    // The engine's job thread still touches its events while it winds down
    // after it reported the end: it gets the run's own events, which live
    // as long as the process, never this stage's locals. A stop of the
    // stage's other part reaches it through Cancel.
    static qfu::ManualResetEvent spareCancel, spareDone;
    qfu::ManualResetEvent* cancel = p.cancelEvent ? p.cancelEvent : &spareCancel;
    qfu::ManualResetEvent& burnEnded = p.writerDone ? *p.writerDone : spareDone;
    burnEnded.reset();
    engine->SetNotifyEvent(cancel, &burnEnded);
    engine->SetNotifyTarget(p.notifyWindow);
    LogPrintf("Burn the image stream (%lld sectors)%s%s", size, p.simulate ? " as a test write" : "",
              p.writeImage ? " and write the image file" : "");
    engine->Burn(CBurnStream::fromPath(p.fifoPath), DWORD(size), p.imageFile, p.writeImage ? TRUE : FALSE,
                 p.simulate ? TRUE : FALSE, 1);
    const bool ok = WaitForStageTasks({{&isoEnded, [&] { return mkiso.Result().succeeded(); }},
                                       {&burnEnded, [&] { return engine->GetLastResult().succeeded(); }}},
                                      stop);
    if (!ok)
        engine->Cancel();
    mkiso.Close();
    engine->WaitIdle(qfu::kWaitInfinite);
    const CBurnResult burn = engine->GetLastResult();
    if (p.cancelEvent && p.cancelEvent->isSet())
        return endStage(QString());
    if (!ok) {
        const QString reason = failureReason(burn.reason, mkiso);
        return endStage(QStringLiteral("Error while burning the disc: %1").arg(reason));
    }
    if (p.writeImage && !burn.imageError.isEmpty())
        return endStage(QStringLiteral("The disc was written, but not the disc image file: %1").arg(burn.imageError));
    if (p.isoDone)
        p.isoDone->set();
    if (p.writerDone)
        p.writerDone->set();
    result.ok = true;
    return result;
}

} // namespace

IsoStageResult RunIsoImageStage(const IsoStageParams& p)
{
    IsoStageResult result;
    // why is the cause in the log's words; message what the user reads (the
    // cause itself when it has no string of its own).
    auto endStage = [&p, &result](const QString& why, const RunText& message = RunText()) {
        // Both parts are over (or never started): a waiter must not hang.
        if (p.isoDone)
            p.isoDone->set();
        if (p.writerDone)
            p.writerDone->set();
        result.ok = false;
        result.cancelled = p.cancelEvent && p.cancelEvent->isSet();
        if (!result.cancelled) {
            result.failure = message.isEmpty() ? RunText::text(why) : message;
            result.detail = why;
            LogError("ISO image stage: %s", qUtf8Printable(why));
        }
        return result;
    };
    if (p.isoDone)
        p.isoDone->reset();
    if (p.writerDone)
        p.writerDone->reset();

    const _PROJECT_OPTIONS_DATA* o = p.project->GetOptionsData();
    dvdenc::IsoImageOptions options;
    options.joliet = o->bJoliet != 0;
    options.volumeLabel = GetOptionsText(o->szVolumeLabel);
    options.publisher = GetOptionsText(o->szPublisher);
    if (ExtraContentWanted(*p.project)) {
        if (!WriteGraftList(*p.project, p.graftListPath))
            return endStage(QStringLiteral("cannot write the graft list %1").arg(p.graftListPath));
        options.graftList = p.graftListPath;
    }

    QString error;
    if (!qfu::CreateFifo(p.fifoPath, &error)) {
        LogError("CreateNamedPipe for mkiso failed: %s", qUtf8Printable(error));
        return endStage(QStringLiteral("cannot create the image stream: %1").arg(error));
    }
    FifoRemover removeFifo(p.fifoPath);

    // Writing an image file, the image run starts beside the size run: it
    // walks the folder as long as the size run does, then fills the pipe
    // until the writer, which needs the size, takes the stream. The holder
    // lets it connect before the writer does; it is closed only after the
    // image run has ended (declared before it), and every way out below
    // stops the image run first. A burn asks for the size first, as its
    // engine does before it reads a byte.
    const bool imageBesideSize = !p.burnEngine;
    qfu::UniqueFd holder;
    qfu::ManualResetEvent stop;
    CEventRelay relay(p.cancelEvent, stop);
    qfu::ManualResetEvent isoEnded, writerEnded;
    CCmdEncoder mkiso;
    mkiso.SetDoneEvent(&isoEnded);
    mkiso.SetProgressInfo(p.notifyWindow, WM_MKISO_PROGRESS, CCmdEncoder::Progress::MkisoPercent);
    qfu::ToolCommand cmd = dvdenc::MkisoOptions(options, false).ToCommand();
    cmd.workingDirectory = p.dvdFolder;
    cmd.output = qfu::ToolOutput::file(p.fifoPath);
    cmd.cancelEvent = &stop;
    auto startImageRun = [&] {
        LogPrintf("ISO image: %s > %s (in %s)", qUtf8Printable(cmd.toDisplayString()), qUtf8Printable(p.fifoPath),
                  qUtf8Printable(p.dvdFolder));
        return mkiso.Open(cmd) != FALSE;
    };
    auto stopImageRun = [&] {
        stop.set();
        mkiso.Close();
    };
    if (imageBesideSize) {
        if (!qfu::HoldFifoOpen(p.fifoPath, holder, &error))
            return endStage(QStringLiteral("cannot open the image stream: %1").arg(error));
        if (!startImageRun())
            return endStage(QStringLiteral("genisoimage could not be started: %1").arg(mkiso.Result().describe()));
    }

    QString why;
    const long long size = QueryIsoSize(p.dvdFolder, options, p.cancelEvent, &why);
    if (size <= 0) {
        stopImageRun();
        return endStage(QStringLiteral("the image size run failed: %1").arg(why));
    }
    result.sectors = size;
    LogPrintf("OnMkisoSize: size = %ld", long(size));
    if (p.capacitySectors <= size) {
        stopImageRun();
        result.closeAfterMessage = true;
        return endStage(QStringLiteral("the disc holds %1 MB, the image needs %2 MB")
                            .arg(int(p.capacitySectors >> 9))
                            .arg(int(size >> 9)),
                        RunText::id(IDS_DISC_TOO_SMALL, {int(p.capacitySectors >> 9), int(size >> 9)}));
    }
    if (!imageBesideSize && !startImageRun())
        return endStage(QStringLiteral("genisoimage could not be started: %1").arg(mkiso.Result().describe()));

    p.notifyWindow.Post(WM_MKISO_SIZE, WPARAM(size), 0);
    if (p.burnEngine)
        return burnStream(p, size, mkiso, isoEnded, stop, endStage, result);
    // The burning library's image writer reads the stream as the image-only
    // output of its engine; the size lets it refuse a disc too full and a
    // truncated stream.
    CDiscImageWriter writer;
    writer.SetDiscImageFileName(p.imageFile);
    writer.SetNotifyEvent(&stop, &writerEnded);
    writer.SetNotifyTarget(p.notifyWindow);
    writer.Write(CBurnStream::fromPath(p.fifoPath), DWORD(size), TRUE);

    const bool ok =
        WaitForStageTasks({{&isoEnded, [&] { return mkiso.Result().succeeded(); }},
                           {&writerEnded, [&] { return writer.GetLastResult().succeeded(); }}},
                          stop);
    mkiso.Close();
    writer.WaitIdle(qfu::kWaitInfinite);
    if (p.cancelEvent && p.cancelEvent->isSet())
        return endStage(QString());
    if (!ok) {
        const QString reason = failureReason(writer.GetLastResult().reason, mkiso);
        const QString why = QStringLiteral("Error while making the disc image: %1").arg(reason);
        // An image its disk cannot hold is told in the user's language, with
        // what to do: the writer refuses it before it writes a byte.
        const CDiskRoom room = writer.GetLastResult().imageRoom;
        if (room.tooSmall())
            return endStage(why, RunText::id(IDS_IMAGE_NO_ROOM, {p.imageFile, int(room.neededMegabytes()),
                                                                 int(room.freeMegabytes())}));
        return endStage(why);
    }
    if (QFileInfo(p.imageFile).size() != size * 2048)
        return endStage(QStringLiteral("Error while making the disc image: the image file has the wrong size"));
    if (p.isoDone)
        p.isoDone->set();
    if (p.writerDone)
        p.writerDone->set();
    result.ok = true;
    return result;
}
