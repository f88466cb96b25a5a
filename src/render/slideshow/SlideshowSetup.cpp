#include "render/slideshow/SlideshowSetup.h"

#include "render/slideshow/SlideEncoder.h"
#include "render/slideshow/SlideFrames.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "platform/log/Log.h"

#include <cmath>

namespace slideshow {

namespace {

// The built-in picture of an album without photos, at the render size.
QImage placeholderPicture(QSize size, COLORREF background)
{
    QImage picture(qfu::joinPath(qfu::contentDir(), QStringLiteral("images/empty_album.jpg")));
    if (picture.isNull()) {
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(qRgb(GetRValue(background), GetGValue(background), GetBValue(background)));
        return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int framesPerSecond(const CDVDAlbumImage& album)
{
    return album.GetProject() ? album.GetProject()->Get_nFramesPerSecond() : 25;
}

FrameSources SlideshowSetup::sources(PhotoStore* photos) const
{
    FrameSources s;
    s.plan = &plan;
    s.photos = photos;
    s.title = title.get();
    s.credit = credit.get();
    s.theme = theme.get();
    s.placeholder = placeholder;
    return s;
}

QSize effectSizeFor(QSize renderSize, QSize photoSize)
{
    if (photoSize.isEmpty() || renderSize.isEmpty())
        return renderSize;
    return QSize(int(std::lround(double(renderSize.height()) * photoSize.width() / photoSize.height())),
                 renderSize.height());
}

std::unique_ptr<SlideshowSetup> makeSetup(CDVDAlbumImage& album, QSize renderSize, QSize photoSize, int fps,
                                          unsigned seed, QSize effectSize)
{
    if (effectSize.isEmpty())
        effectSize = renderSize;
    auto setup = std::make_unique<SlideshowSetup>();
    CDVDProject* project = album.GetProject();
    const _PROJECT_OPTIONS_DATA* options = project ? project->GetOptionsData() : nullptr;
    const COLORREF bg = album.Get_clrBackground();
    const int antiFlicker = options ? options->bAntiFlicker : 0;

    CAlbumEffect& effect = album.GetAlbumEffect();
    effect.SetDefaultText(album.Get_strAlbumName(), project ? project->GetMainProgramName() : QString(),
                          QString::fromLatin1(kProductWebAddress));
    if (effect.HasAlbumTheme())
        LogPrintf("Album Theme Name : %s", qUtf8Printable(effect.GetTheme()->strName));
    setup->title = effects::makeSequencePlayer(effect, effects::Sequence::Title, effectSize, fps);
    setup->credit = effects::makeSequencePlayer(effect, effects::Sequence::Credit, effectSize, fps);
    setup->theme = effects::makeThemePlayer(effect, effectSize, fps);
    setup->plan = makePlan(album, renderSize, photoSize, fps, bg, antiFlicker != 0,
                           setup->title ? setup->title->frameCount() : 0,
                           setup->credit ? setup->credit->frameCount() : 0, seed);
    if (setup->plan.placeholderFrames > 0)
        setup->placeholder = placeholderPicture(renderSize, bg);
    return setup;
}

} // namespace slideshow
