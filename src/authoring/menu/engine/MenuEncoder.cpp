#include "authoring/menu/engine/MenuEncoder.h"

#include "authoring/menu/engine/MenuMusic.h"
#include "authoring/menu/engine/MenuPainter.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/DVDProject.h"
#include "platform/sync/EventRelay.h"
#include "mediaplatform/encoding/MenuToolOptions.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StillStream.h"
#include "mediaplatform/encoding/SubpictureMux.h"
#include "platform/log/Log.h"
#include "platform/media/MediaProbe.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/ToolRunner.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

struct Timing {
    int frames = 0;
    qint64 samples = 0;
    QStringList music;
    QList<qint64> musicMs;
};

Timing timingFor(const MenuEncodeParams& p)
{
    Timing t;
    t.music = discmenu::MenuMusicFiles(p.project, &p.menuTemplate);
    for (const QString& f : t.music)
        t.musicMs << GetMusicDurationMs(f);
    const qint64 ms = discmenu::MenuDurationMs(p.project, t.music);
    const dvdenc::DvdVideoFormat& f = p.format;
    const long long exact = (ms * f.fpsNum() + 1000LL * f.fpsDen() - 1) / (1000LL * f.fpsDen());
    // Whole GOPs: a still page is one GOP repeated.
    const int gop = f.gopMax();
    t.frames = int((exact + gop - 1) / gop * gop);
    t.samples = (long long)t.frames * 48000 * f.fpsDen() / f.fpsNum();
    return t;
}

bool runTool(const CCmdOpts& opts, qfu::ManualResetEvent* cancel, QString* why)
{
    qfu::ToolCommand cmd = opts.ToCommand();
    cmd.cancelEvent = cancel;
    QStringList errors;
    cmd.error = qfu::ToolOutput::toLines([&errors](const QString& line) {
        if (errors.size() < 20)
            errors << line.trimmed();
    });
    LogPrintf("Menu encode: %s", qUtf8Printable(cmd.toDisplayString()));
    const qfu::ToolResult r = qfu::RunTool(cmd);
    if (r.succeeded())
        return true;
    if (why)
        *why = QStringLiteral("%1 %2: %3").arg(opts.GetTool(), r.describe(), errors.join(QLatin1Char(' ')));
    return false;
}

bool savePicture(const QImage& img, const QString& path, QString* why)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && img.save(&f, "PNG") && f.commit())
        return true;
    if (why)
        *why = QStringLiteral("cannot write %1").arg(path);
    return false;
}

bool writeFile(const QString& path, const QByteArray& data, QString* why)
{
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
        return true;
    if (why)
        *why = QStringLiteral("cannot write %1").arg(path);
    return false;
}

// The page's subpicture stream(s), added to input; the result in output.
bool addButtons(const discmenu::MenuPage& page, const MenuEncodeParams& p, const QString& prefix,
                const QString& input, const QString& output, qfu::ManualResetEvent* stop, QString* why)
{
    const QSize size(p.format.width, p.format.height);
    const bool wide = p.format.aspectCode == 3;
    QString current = input;
    // 16:9: stream 0 for a widescreen screen, stream 1 for the letterboxed
    // picture a 4:3 screen shows.
    const int streams = wide ? 2 : 1;
    for (int s = 0; s < streams; ++s) {
        const QTransform after = s == 1 ? discmenu::LetterboxTransform(size) : QTransform();
        const QString tag = s == 1 ? QStringLiteral("_lb") : QString();
        const QString hl = prefix + tag + QStringLiteral("_highlight.png");
        const QString sel = prefix + tag + QStringLiteral("_select.png");
        const QString xml = prefix + tag + QStringLiteral("_spumux.xml");
        if (!savePicture(discmenu::RenderHighlightMask(page, size, page.highlight.colour, after), hl, why) ||
            !savePicture(discmenu::RenderHighlightMask(page, size, page.highlight.selectColour, after), sel, why) ||
            !writeFile(xml, MenuSpumuxXml(discmenu::ButtonRectsAt(page, size, after), hl, sel, p.format.pal), why))
            return false;
        const QString out = s == streams - 1 ? output : prefix + QStringLiteral("_sub%1.mpg").arg(s);
        CSubpictureMux mux;
        mux.SetPAL(p.format.pal);
        mux.SetStream(s);
        if (mux.SubPictureMux(0, current, out, xml, stop) != 0) {
            if (why)
                *why = QStringLiteral("spumux: %1").arg(mux.LastError());
            return false;
        }
        if (current != input)
            QFile::remove(current);
        current = out;
    }
    return true;
}

// The still page's stream and the music into the page's program stream,
// inside the program.
bool multiplexPage(const QString& video, const QString& music, const QString& output, qfu::ManualResetEvent* stop,
                   QString* why)
{
    CMultiplex mux;
    if (mux.MultiplexFiles(output, video, music, 0, stop) == 0)
        return true;
    if (why)
        *why = QStringLiteral("multiplex: %1").arg(stop && stop->isSet() ? QStringLiteral("cancelled") : mux.LastError());
    return false;
}

// musicReady waits for the menu's music, made beside the pages, and says
// whether it was made: a page draws and encodes its picture first and needs
// the music only for its multiplex (a motion page's one run takes both).
bool encodePage(const discmenu::MenuPage& page, const MenuEncodeParams& p, const Timing& t, const QString& music,
                const std::function<bool()>& musicReady, const QString& output, qfu::ManualResetEvent* stop,
                QString* why)
{
    const QSize size(p.format.width, p.format.height);
    const QString prefix = output.left(output.size() - 4);
    const QString background = prefix + QStringLiteral("_background.mpg");
    if (!page.IsMotion()) {
        const QString gop = prefix + QStringLiteral("_gop.m2v");
        const QString video = prefix + QStringLiteral(".m2v");
        const int gopFrames = p.format.gopMax();
        if (!dvdenc::EncodeStillGop(discmenu::RenderMenuPage(page, size), p.format, gopFrames, gop, why) ||
            !dvdenc::ReplicateStillGop(gop, gopFrames, t.frames / gopFrames, p.format.framesPerSecond(), video,
                                       why) ||
            !musicReady() || !multiplexPage(video, music, background, stop, why))
            return false;
    } else {
        const QString overlay = prefix + QStringLiteral("_overlay.png");
        if (!savePicture(discmenu::RenderMenuOverlay(page, size), overlay, why) || !musicReady() ||
            !runTool(dvdenc::MenuMotionEncodeOptions(p.format, page.backgroundVideo, page.geometry.renderWidth(),
                                                     page.geometry.renderHeight(), overlay, music, t.frames,
                                                     background),
                     stop, why))
            return false;
    }
    if (page.Buttons().empty())
        return QFile::rename(background, output);
    return addButtons(page, p, prefix, background, output, stop, why);
}

} // namespace

int CMenuEncoder::FramesPerPage(const MenuEncodeParams& params)
{
    return timingFor(params).frames;
}

MenuEncodeResult CMenuEncoder::EncodeAllPages(const MenuEncodeParams& params)
{
    MenuEncodeResult result;
    QDir().mkpath(params.workFolder);
    const QString folder = QDir(params.workFolder).absolutePath() + QLatin1Char('/');

    // Lay every page out on this thread (it reads the project).
    discmenu::MenuPictureCache cache;
    std::vector<std::unique_ptr<discmenu::MenuPage>> pages;
    discmenu::MenuPageInput in;
    in.menuTemplate = &params.menuTemplate;
    in.project = params.project;
    in.geometry.wide = params.format.aspectCode == 3;
    in.backgroundKey = params.backgroundKey;
    in.cache = &cache;
    const int count = discmenu::MenuPageCount(params.menuTemplate,
                                              params.project ? params.project->GetAlbumCount() : 0);
    for (int i = 0; i < count; ++i) {
        in.page = i;
        pages.push_back(discmenu::BuildMenuPage(in));
    }
    const Timing timing = timingFor(params);
    result.framesPerPage = timing.frames;

    qfu::ManualResetEvent stop;
    CEventRelay relay(params.cancelEvent, stop);
    auto finishCancelled = [&] {
        result.cancelled = params.cancelEvent && params.cancelEvent->isSet();
        return result;
    };

    // The music, shared by every page, on a thread of its own while the
    // pages draw and encode their pictures: each page waits for it only
    // before its multiplex. A failed music stops the pages.
    params.notify.Post(WM_MENU_ENCODE_PHASE, 0);
    const QString music = folder + QStringLiteral("menu_music.ac3");
    LogPrintf("Menu music: %d file(s), %lld samples", int(timing.music.size()), (long long)timing.samples);
    qfu::ManualResetEvent musicDone;
    std::atomic<bool> musicFailed{false};
    std::atomic<bool> pageBegun{false};
    QString musicWhy;
    std::thread musicThread([&] {
        if (!runTool(dvdenc::MenuMusicEncodeOptions(timing.music, timing.musicMs, timing.samples, music), &stop,
                     &musicWhy)) {
            // Told before the pages stop, so that none reports its own stop
            // as the cause.
            musicFailed = true;
            stop.set();
        } else if (!pageBegun) {
            params.notify.Post(WM_MENU_ENCODE_PHASE, 1);
        }
        musicDone.set();
    });
    const std::function<bool()> musicReady = [&] {
        musicDone.wait();
        return !musicFailed;
    };

    // The pages, side by side.
    const int cores = std::max(1, QThread::idealThreadCount());
    const int parallel = std::clamp(params.parallelPages > 0 ? params.parallelPages : cores / 2, 1, count);
    std::atomic<int> next{0};
    std::atomic<int> framesDone{0};
    std::mutex failMutex;
    QString firstFailure;
    std::vector<MenuEncodedPage> encoded(static_cast<size_t>(count));
    auto worker = [&] {
        for (int i = next++; i < count && !stop.isSet(); i = next++) {
            const discmenu::MenuPage& page = *pages[size_t(i)];
            pageBegun = true;
            params.notify.Post(WM_MENU_ENCODE_PHASE, WPARAM(2 + i + 1));
            const QString file = folder + QStringLiteral("menu_page_%1.mpg").arg(i + 1, 2, 10, QLatin1Char('0'));
            QString pageWhy;
            if (!encodePage(page, params, timing, music, musicReady, file, &stop, &pageWhy)) {
                // A page that stopped for the music's failure is not the cause.
                if (musicFailed)
                    return;
                std::lock_guard<std::mutex> lock(failMutex);
                if (firstFailure.isEmpty() && !(params.cancelEvent && params.cancelEvent->isSet()))
                    firstFailure = QStringLiteral("menu page %1: %2").arg(i + 1).arg(pageWhy);
                stop.set();
                return;
            }
            MenuEncodedPage& e = encoded[size_t(i)];
            e.file = file;
            e.firstAlbum = page.firstAlbum;
            e.albumCount = page.albumCount;
            e.hasPrevious = page.hasPrevious;
            e.hasNext = page.hasNext;
            e.buttonCount = int(page.Buttons().size());
            framesDone += timing.frames;
            if (params.postFrames)
                params.notify.Post(WM_ENCODE_FRAMES_DONE, WPARAM(framesDone));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < parallel; ++t)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    // A page that failed stopped the music as well.
    musicThread.join();

    if (musicFailed && firstFailure.isEmpty() && !(params.cancelEvent && params.cancelEvent->isSet())) {
        result.failure = musicWhy;
        LogError("Disc menu encode failed: the music: %s", qUtf8Printable(musicWhy));
        return finishCancelled();
    }
    if (!firstFailure.isEmpty()) {
        result.failure = firstFailure;
        LogError("Disc menu encode failed: %s", qUtf8Printable(firstFailure));
        return finishCancelled();
    }
    if (stop.isSet())
        return finishCancelled();
    result.pages = std::move(encoded);
    result.ok = true;
    params.notify.Post(WM_MENU_ENCODE_PHASE, 2);
    return result;
}

std::vector<std::array<int, 4>> MenuButtonNeighbours(const std::vector<QRect>& buttons)
{
    // Directions: 0 up, 1 down, 2 left, 3 right. A neighbour lies in the
    // direction's half plane; the nearest wins, sideways distance counting
    // double so that a button straight ahead beats one off to the side.
    std::vector<std::array<int, 4>> out(buttons.size(), {-1, -1, -1, -1});
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QPointF a = QRectF(buttons[i]).center();
        double best[4] = {1e18, 1e18, 1e18, 1e18};
        for (size_t j = 0; j < buttons.size(); ++j) {
            if (i == j)
                continue;
            const QPointF b = QRectF(buttons[j]).center();
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double along[4] = {-dy, dy, -dx, dx};
            const double side[4] = {std::abs(dx), std::abs(dx), std::abs(dy), std::abs(dy)};
            for (int d = 0; d < 4; ++d) {
                if (along[d] <= 0 || along[d] < side[d] * 0.25)
                    continue;
                const double cost = along[d] + 2 * side[d];
                if (cost < best[d]) {
                    best[d] = cost;
                    out[i][size_t(d)] = int(j);
                }
            }
        }
    }
    return out;
}

QByteArray MenuSpumuxXml(const std::vector<QRect>& buttons, const QString& highlight, const QString& select,
                         bool pal)
{
    pugi::xml_document doc;
    pugi::xml_node subs = doc.append_child("subpictures");
    subs.append_attribute("format") = pal ? "PAL" : "NTSC";
    pugi::xml_node spu = subs.append_child("stream").append_child("spu");
    spu.append_attribute("force") = "yes";
    spu.append_attribute("start") = "00:00:00.00";
    spu.append_attribute("highlight") = highlight.toUtf8().constData();
    spu.append_attribute("select") = select.toUtf8().constData();
    const auto neighbours = MenuButtonNeighbours(buttons);
    const char* dirs[4] = {"up", "down", "left", "right"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        pugi::xml_node b = spu.append_child("button");
        b.append_attribute("name") = QStringLiteral("b%1").arg(i + 1).toUtf8().constData();
        const QRect& r = buttons[i];
        b.append_attribute("x0") = r.left();
        b.append_attribute("y0") = r.top();
        b.append_attribute("x1") = r.right();
        b.append_attribute("y1") = r.bottom();
        for (int d = 0; d < 4; ++d)
            if (neighbours[i][size_t(d)] >= 0)
                b.append_attribute(dirs[d]) =
                    QStringLiteral("b%1").arg(neighbours[i][size_t(d)] + 1).toUtf8().constData();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}
