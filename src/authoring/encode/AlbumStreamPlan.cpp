#include "authoring/encode/AlbumStreamPlan.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "datamodel/TimelineProject.h"

dvdenc::DvdVideoFormat DvdFormatForProject(const CDVDProject& project)
{
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    dvdenc::DvdVideoFormat f;
    f.pal = o->bPAL != 0;
    f.width = 720;
    f.height = f.pal ? 576 : 480;
    dvdenc::PictureSizeForCorrection(o->nCorrection, f.pal, nullptr, &f.aspectCode);
    f.quality = CDVDProject::GetEmVideoEncodeEngine() == 1;
    return f;
}

namespace {

AlbumStreamPlan finish(int frames, const QList<int>& chapters, const dvdenc::DvdVideoFormat& f)
{
    AlbumStreamPlan plan;
    plan.frames = frames;
    plan.keyFrames = dvdenc::PlanKeyFrames(chapters, frames, f.gopMin(), f.gopMax(), &plan.chapters);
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
    return finish(fps * album.GetEncodeMusicLength(), chapters, f);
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
