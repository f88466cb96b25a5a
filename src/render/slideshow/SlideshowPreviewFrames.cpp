#include "render/slideshow/SlideshowPreviewFrames.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "render/slideshow/SlideEncoder.h"
#include "render/slideshow/SlideFrames.h"
#include "render/slideshow/SlideshowPlan.h"

#include <cstdlib>

namespace slideshow {

struct PreviewFrames::State {
    Plan plan;
    std::unique_ptr<effects::EffectPlayer> title, credit, theme;
    std::unique_ptr<PhotoStore> store;
    FrameSources sources;
};

PreviewFrames::PreviewFrames(CDVDAlbumImage& album, QSize renderSize, unsigned seed) : d(std::make_unique<State>())
{
    CDVDProject* project = album.GetProject();
    const int fps = project ? project->Get_nFramesPerSecond() : 25;
    const COLORREF bg = album.Get_clrBackground();
    CAlbumEffect& effect = album.GetAlbumEffect();
    effect.SetDefaultText(album.Get_strAlbumName(), project ? project->GetMainProgramName() : QString(),
                          QString::fromLatin1(kProductWebAddress));
    d->title = effects::makeSequencePlayer(effect, effects::Sequence::Title, renderSize, fps);
    d->credit = effects::makeSequencePlayer(effect, effects::Sequence::Credit, renderSize, fps);
    d->theme = effects::makeThemePlayer(effect, renderSize, fps);
    d->plan = makePlan(album, renderSize, renderSize, fps, bg, false, d->title ? d->title->frameCount() : 0,
                       d->credit ? d->credit->frameCount() : 0, seed);
    d->store = std::make_unique<PhotoStore>(d->plan, 1, 3);
    d->sources.plan = &d->plan;
    d->sources.photos = d->store.get();
    d->sources.title = d->title.get();
    d->sources.credit = d->credit.get();
    d->sources.theme = d->theme.get();
    if (d->plan.placeholderFrames > 0)
        d->sources.placeholder = PlaceholderPicture(renderSize, bg);
}

PreviewFrames::~PreviewFrames()
{
    if (d->store)
        d->store->stop();
}

long long PreviewFrames::FrameCount() const
{
    return d->plan.totalFrames();
}

int PreviewFrames::FramesPerSecond() const
{
    return d->plan.fps;
}

QImage PreviewFrames::Draw(long long i)
{
    QImage out(d->plan.renderSize, QImage::Format_RGB32);
    if (i < 0 || i >= FrameCount())
        return out;
    const FrameJob job = d->plan.jobAt(i);
    if (job.slide >= 0)
        d->store->advance(job.slide);
    FramePipeline::drawFrame(d->sources, i, out);
    return out;
}

} // namespace slideshow
