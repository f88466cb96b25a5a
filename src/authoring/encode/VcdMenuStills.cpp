#include "authoring/encode/VcdMenuStills.h"

#include "authoring/encode/MenuStage.h"
#include "authoring/menu/engine/MenuStill.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ZwQuery.h"
#include "mediaplatform/encoding/VcdStillTools.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDir>

QString VcdMenuSegmentPath(const QString& workFolder, int pageNumber)
{
    return QDir(workFolder).filePath(QString::asprintf("menu_%02d.mpg", pageNumber));
}

int VcdMenuPageCount(int albums, int albumsPerPage)
{
    if (albumsPerPage <= 0)
        albumsPerPage = 1;
    return std::max(1, (albums + albumsPerPage - 1) / albumsPerPage);
}

int EncodeVcdMenuPages(CDVDProject* project, bool svcd, const std::vector<int>& albums, int pages,
                       const std::optional<discmenu::MenuTemplate>& t, VcdStillContext& ctx)
{
    if (!t) {
        ctx.failure = QStringLiteral("no disc menu template can be read");
        return 0;
    }
    const _PROJECT_OPTIONS_DATA* opt = project->GetOptionsData();
    const bool pal = opt->bPAL != 0;
    const int lines = pal ? 576 : 480;
    const QSize size(svcd ? 480 : 704, lines);
    std::vector<StillMenuPage> drawn = RenderStillMenuPages(*t, project, size, opt->nCorrection == 2, &albums);
    if (int(drawn.size()) < pages) {
        ctx.failure = QStringLiteral("the menu has %1 pages, the disc needs %2").arg(drawn.size()).arg(pages);
        return 0;
    }
    const QString folder = project->Get_strTempFilePath();
    const int aspect = opt->nCorrection == 2 ? 3 : 2;
    for (int p = 1; p <= pages; ++p) {
        if (ctx.cancel && ctx.cancel->isSet()) {
            ctx.cancelled = true;
            return 0;
        }
        const QImage& picture = drawn[std::size_t(p - 1)].picture;
        QStringList stills;
        QString why;
        bool ok = true;
        if (svcd) {
            stills << QDir(folder).filePath(QString::asprintf("menu_%02d.m2v", p));
            ok = EncodeFittingStill(picture, vcdstill::StillKind::Svcd, 480, lines, pal, 0, aspect, stills[0],
                                    QStringLiteral("menu page %1").arg(p), ctx, &why);
        } else {
            stills << QDir(folder).filePath(QString::asprintf("menu_%02d_d.m1v", p))
                   << QDir(folder).filePath(QString::asprintf("menu_%02d_x.m1v", p));
            const QImage small = picture.scaled(352, lines / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A busy menu page is made again more coarsely until it fits
            // the still buffer, as a photo is.
            const QString page = QStringLiteral("menu page %1").arg(p);
            ok = EncodeFittingStill(picture, vcdstill::StillKind::VcdHigh, 704, lines, pal, 0, aspect, stills[0], page,
                                    ctx, &why) &&
                 EncodeFittingStill(small, vcdstill::StillKind::VcdNormal, 352, lines / 2, pal, 0, aspect, stills[1],
                                    page, ctx, &why);
        }
        ok = ok && vcdstill::MultiplexStills(svcd, stills, VcdMenuSegmentPath(folder, p), ctx.cancel, &why);
        for (const QString& s : stills)
            CZwQuery::DeleteFileFromFileName(s, 1);
        if (!ok) {
            if (ctx.cancel && ctx.cancel->isSet())
                ctx.cancelled = true;
            else
                ctx.failure = why.isEmpty() ? QStringLiteral("menu page %1 does not fit a Video CD still").arg(p) : why;
            return 0;
        }
        ctx.notify.Post(WM_ENCODE_FRAMES_DONE, 0, 0);
    }
    return 1;
}
