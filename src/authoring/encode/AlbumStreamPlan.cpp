#include "authoring/encode/AlbumStreamPlan.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/TimelineProject.h"

#include <algorithm>

dvdenc::DvdVideoFormat DvdFormatForProject(const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    dvdenc::DvdVideoFormat f;
    f.pal = o->bPAL != 0;
    // A Super Video CD's pictures are 480 wide; every other disc's 720.
    f.width = project.GetOutputDiscFormat() == 2 ? 480 : 720;
    f.height = f.pal ? 576 : 480;
    dvdenc::PictureSizeForCorrection(o->nCorrection, f.pal, nullptr, &f.aspectCode);
    f.quality = CDVDProject::GetEmVideoEncodeEngine() == 1;
    return f;
}

QList<int> LimitChaptersPerTitle(const QList<int>& chapterFrames, int maxChapters)
{
    if (maxChapters <= 0 || chapterFrames.size() <= maxChapters)
        return chapterFrames;
    const int step = int((chapterFrames.size() + maxChapters - 1) / maxChapters);
    QList<int> kept;
    for (qsizetype i = 0; i < chapterFrames.size(); i += step)
        kept << chapterFrames.at(i);
    return kept;
}

namespace {

AlbumStreamPlan finish(int frames, const QList<int>& chapters, const dvdenc::DvdVideoFormat& f)
{
    AlbumStreamPlan plan;
    plan.frames = frames;
    // Key frames fall at every photo's start (smooth cuts); chapters only at
    // the ones the chapter rule keeps, all of them GOP starts.
    QList<int> gopChapters;
    plan.keyFrames = dvdenc::PlanKeyFrames(chapters, frames, f.gopMin(), f.gopMax(), &gopChapters);
    plan.chapters = LimitChaptersPerTitle(gopChapters);
    // Pieces may be cut at any GOP start: every GOP is closed and starts on
    // a key frame, so a piece decodes on its own wherever it begins, and
    // the chapters stay on their key frames. Cutting only at photo starts
    // left pieces up to a photo apart in length, and the album waited for
    // the longest.
    plan.cuts = plan.keyFrames;
    return plan;
}

} // namespace

AlbumStreamPlan PlanPhotoAlbumStream(const CDVDAlbumImage& album, const dvdenc::DvdVideoFormat& f)
{
    const int fps = f.framesPerSecond();
    const int title = album.Get_nTitleDuration();
    QList<int> chapters;
    for (int i = 0; i < album.GetDVDImageCount(); ++i)
        chapters << fps * (title + album.Get_nSlideshowTimePos(i));
    AlbumStreamPlan plan = finish(fps * album.GetEncodeMusicLength(), chapters, f);
    // The first photo's transition comes from the blank picture, not a photo.
    // Both in order, so are the slow cuts.
    for (int i = 1; i < album.GetDVDImageCount(); ++i) {
        const int from = chapters.at(i), to = from + fps * album.Get_nOneDuration(i);
        for (auto c = std::lower_bound(plan.cuts.cbegin(), plan.cuts.cend(), from); c != plan.cuts.cend() && *c < to;
             ++c)
            plan.slowCuts << *c;
    }
    return plan;
}

AlbumStreamPlan PlanVideoAlbumStream(const CDVDAlbumMovie& album, const dvdenc::DvdVideoFormat& f)
{
    QList<qint64> lengths;
    for (int i = 0; i < album.Get_nVideoItemCount(); ++i)
        lengths << album.Get_pVideoItemData(i)->ClipLength();
    const QList<int> clipFrames = CTimelineProject::PlanClipFrames(lengths, f.fpsNum(), f.fpsDen());
    QList<int> chapters;
    int frames = 0;
    for (int n : clipFrames) {
        chapters << frames;
        frames += n;
    }
    return finish(frames, chapters, f);
}

AlbumStreamPlan PlanAlbumStream(const CDVDAlbumBase& album, const dvdenc::DvdVideoFormat& format)
{
    if (album.IsImageAlbum())
        return PlanPhotoAlbumStream(static_cast<const CDVDAlbumImage&>(album), format);
    if (album.IsMovieAlbum())
        return PlanVideoAlbumStream(static_cast<const CDVDAlbumMovie&>(album), format);
    return {};
}
