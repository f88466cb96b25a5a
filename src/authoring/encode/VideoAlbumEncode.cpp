#include "authoring/encode/AlbumEncode.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/StageTasks.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/TimelineProject.h"
#include "datamodel/ZwQuery.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"

#include <QFileInfo>

int EncodeVideoAlbum(CDVDAlbumBase* base, int* written, int ac3, AlbumEncodeContext& ctx)
{
    if (!base || !base->IsMovieAlbum() || !base->GetProject())
        return 0;
    if (written)
        *written = 0;
    auto* album = static_cast<CDVDAlbumMovie*>(base);
    CDVDProject* project = album->GetProject();
    const _PROJECT_OPTIONS_DATA* opt = project->GetOptionsData();
    auto fail = [&ctx](const QString& why) {
        if (!ctx.cancelled) {
            ctx.failureText = why;
            LogError("Video album encode failed: %s", qUtf8Printable(why));
        }
        return 0;
    };

    // The disc's TV system for every album: a title set holds one system,
    // so a DV clip of the other system is converted rather than kept.
    BOOL isDV = FALSE, isPal = FALSE;
    album->GetIsDVVideoAndPALFlag(isDV, isPal);
    const int pal = opt->bPAL ? 1 : 0;
    const int crop = opt->bCropEnable ? opt->nCropRatio : 0;
    const int correction = opt->nCorrection;

    // Each video album has a work folder of its own, so albums can encode
    // side by side without sharing "temp.m2v".
    const QString folder = project->Get_strTempFilePath() + QStringLiteral("timeline_%1/").arg(album->Get_nAlbumID());
    CDVDProject::CreateAllDirectories(folder);
    const QString output = album->Get_strEncodeFileAllName() + QStringLiteral(".mpg");

    qfu::ManualResetEvent stop, encoded;
    CEventRelay relay(ctx.cancelEvent, stop);
    CTimelineProject timeline;
    timeline.SetEncodeTempFolder(folder);
    if (isDV || album->Get_bInterlaced())
        timeline.SetFieldOrder(1, 1);
    timeline.SetEncodeParam(ac3, pal, crop, 1, correction, 1, 1);
    timeline.SetOutputFileName(output);
    timeline.SetEncodeNotifyWindow(CPostTarget(), &stop, &encoded);
    timeline.SetProgressCallback(ctx.progress);
    album->AddStaffToTimeline(&timeline, 1, 1, 0);
    if (!timeline.BuildTimeline())
        return fail(timeline.GetLastError());
    qint64 ms = 0;
    double fps = 0;
    timeline.GetTotalDuration(ms);
    timeline.GetFPS(fps);
    int expected = 0;
    for (int n : timeline.GetClipFrames())
        expected += n;
    LogPrintf("Video album duration: %lu, FPS : %.4lf", (unsigned long)ms, fps);

    if (timeline.EncodeIt() < 0)
        return fail(QStringLiteral("Failed while encoding: %1").arg(timeline.GetLastError()));
    WaitForStageTasks({{&encoded, [&] { return timeline.EncodeSucceeded() != FALSE; }}}, stop);
    if (timeline.GetCancelHandle()->isSet() && ctx.cancelEvent && ctx.cancelEvent->isSet()) {
        ctx.cancelled = true;
        return 0;
    }
    if (!timeline.EncodeSucceeded())
        return fail(QStringLiteral("Failed while encoding: %1").arg(timeline.GetLastError()));

    const QString video = folder + QStringLiteral("temp.m2v");
    const QString audio = folder + (ac3 ? QStringLiteral("temp.ac3") : QStringLiteral("temp.mp2"));
    const int discFormat = timeline.GetFormatFlag() ? 0 : 2;
    CMultiplex mux;
    int r = mux.Multiplex(timeline.GetOutputFileName(), video, audio, discFormat, &stop, 0);
    if (r == -1 && !stop.isSet())
        r = mux.Multiplex(timeline.GetOutputFileName(), video, audio, discFormat, &stop, 1);
    if (stop.isSet()) {
        ctx.cancelled = true;
        return 0;
    }
    if (r == -1) {
        const QString text = QStringLiteral("Error while mplex file : %1").arg(timeline.GetOutputFileName());
        return fail(text);
    }
    if (QFileInfo(output).size() <= 0) {
        LogPrintf("Moive Album mplex failed(2)");
        return fail(QStringLiteral("Error while mplex file : %1").arg(output));
    }

    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(output);
    QString why;
    if (!dvdenc::CheckAlbumStream(info, expected, false, &why)) {
        CZwQuery::DeleteFileFromFileName(output, 1);
        return fail(QStringLiteral("the album stream is incomplete: %1").arg(why));
    }
    if (opt->bDeleteTempFiles) {
        CZwQuery::DeleteFileFromFileName(video, 1);
        CZwQuery::DeleteFileFromFileName(audio, 1);
    }
    if (written)
        *written = 1;
    return 1;
}

int EncodeVideoAlbumForDvd(CDVDAlbumBase* album, int* written, AlbumEncodeContext& context)
{
    // A video album draws no frames: nothing waits for its first.
    if (context.firstFrameDrawn)
        context.firstFrameDrawn->set();
    return EncodeVideoAlbum(album, written, 1, context);
}
