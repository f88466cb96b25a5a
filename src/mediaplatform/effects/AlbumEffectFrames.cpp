// CAlbumEffect's frame calls: the title, the credits and the theme of an
// album drawn frame by frame, over the effect players.
//
// The album effect object holds only the album's data; the state of a
// playback (frame size, the players, the frame counters and the frame buffer)
// lives in a table beside it, keyed by the object and guarded by a mutex.
// Init replaces an object's entry; stopping every sequence frees its buffers.

#include "datamodel/AlbumEffect.h"

#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "platform/media/CxImage.h"
#include "platform/media/PhotoLoader.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Playback {
    QSize size;
    int fps = 25;
    std::unique_ptr<effects::EffectPlayer> title, credit, theme;
    int titleFrame = 0, creditFrame = 0, themeFrame = 0;
    QImage frame;   // RGB32, drawn into
    QImage bgr;     // the 24-bit copy handed out
};

std::mutex g_mutex;
std::map<const CAlbumEffect*, std::unique_ptr<Playback>>& table()
{
    static std::map<const CAlbumEffect*, std::unique_ptr<Playback>> t;
    return t;
}

Playback* find(const CAlbumEffect* e)
{
    auto it = table().find(e);
    return it == table().end() ? nullptr : it->second.get();
}

// With nothing playing, the frame buffers go; the entry (frame size and rate)
// stays for the next sequence of the same playback.
void releaseWhenIdle(Playback* pb)
{
    if (!pb->title && !pb->credit && !pb->theme) {
        pb->frame = QImage();
        pb->bgr = QImage();
    }
}

const BYTE* nextFrame(Playback* pb, effects::EffectPlayer* player, int& counter)
{
    if (!player || counter >= player->frameCount())
        return nullptr;
    player->renderFrame(counter++, pb->frame);
    pb->bgr = pb->frame.convertToFormat(QImage::Format_BGR888);
    return pb->bgr.constBits();
}

// One sequence of a playback: its player and frame counter.
using PlayerField = std::unique_ptr<effects::EffectPlayer> Playback::*;
using CounterField = int Playback::*;

BOOL startSequence(const CAlbumEffect* e, effects::Sequence seq, PlayerField player, CounterField counter)
{
    std::lock_guard lock(g_mutex);
    Playback* pb = find(e);
    if (!pb)
        return FALSE;
    pb->*player = effects::makeSequencePlayer(*e, seq, pb->size, pb->fps);
    pb->*counter = 0;
    return pb->*player ? TRUE : FALSE;
}

int sequenceFrames(const CAlbumEffect* e, PlayerField player)
{
    std::lock_guard lock(g_mutex);
    Playback* pb = find(e);
    return pb && pb->*player ? (pb->*player)->frameCount() : 0;
}

const BYTE* sequenceFrame(const CAlbumEffect* e, PlayerField player, CounterField counter)
{
    std::lock_guard lock(g_mutex);
    Playback* pb = find(e);
    return pb ? nextFrame(pb, (pb->*player).get(), pb->*counter) : nullptr;
}

void stopSequence(const CAlbumEffect* e, PlayerField player)
{
    std::lock_guard lock(g_mutex);
    if (Playback* pb = find(e)) {
        (pb->*player).reset();
        releaseWhenIdle(pb);
    }
}

} // namespace

BOOL CAlbumEffect::Init(int width, int height, int fps)
{
    if (width <= 0 || height <= 0)
        return FALSE;
    std::lock_guard lock(g_mutex);
    auto pb = std::make_unique<Playback>();
    pb->size = QSize(width, height);
    pb->fps = fps > 0 ? fps : 25;
    table()[this] = std::move(pb);
    return TRUE;
}

BOOL CAlbumEffect::StartTitleEffect()
{
    return startSequence(this, effects::Sequence::Title, &Playback::title, &Playback::titleFrame);
}

int CAlbumEffect::GetTitleFrameCount()
{
    return sequenceFrames(this, &Playback::title);
}

const BYTE* CAlbumEffect::GetOneTitleFrame()
{
    return sequenceFrame(this, &Playback::title, &Playback::titleFrame);
}

void CAlbumEffect::StopTitleEffect()
{
    stopSequence(this, &Playback::title);
}

BOOL CAlbumEffect::StartEffect()
{
    std::lock_guard lock(g_mutex);
    Playback* pb = find(this);
    if (!pb)
        return FALSE;
    pb->theme = effects::makeThemePlayer(*this, pb->size, pb->fps);
    pb->themeFrame = 0;
    return pb->theme ? TRUE : FALSE;
}

BOOL CAlbumEffect::AddEffect(CxImage* frame, int)
{
    if (!frame || !frame->IsValid())
        return FALSE;
    std::lock_guard lock(g_mutex);
    Playback* pb = find(this);
    if (!pb || !pb->theme)
        return FALSE;
    QImage& img = frame->GetImage();
    const QImage::Format original = img.format();
    if (original != QImage::Format_RGB32 && original != QImage::Format_ARGB32_Premultiplied) {
        img = img.convertToFormat(QImage::Format_RGB32);
        pb->theme->overlay(pb->themeFrame++, img);
        img = img.convertToFormat(original);
    } else {
        pb->theme->overlay(pb->themeFrame++, img);
    }
    return TRUE;
}

void CAlbumEffect::StopEffect()
{
    std::lock_guard lock(g_mutex);
    if (Playback* pb = find(this)) {
        pb->theme.reset();
        releaseWhenIdle(pb);
    }
}

BOOL CAlbumEffect::StartCreditEffect()
{
    return startSequence(this, effects::Sequence::Credit, &Playback::credit, &Playback::creditFrame);
}

int CAlbumEffect::GetCreditFrameCount()
{
    return sequenceFrames(this, &Playback::credit);
}

const BYTE* CAlbumEffect::GetOneCreditFrame()
{
    return sequenceFrame(this, &Playback::credit, &Playback::creditFrame);
}

void CAlbumEffect::StopCreditEffect()
{
    stopSequence(this, &Playback::credit);
}

BOOL CAlbumEffect::ParseAlbumTheme(const QString& path, _ALBUM_THEME* theme, const QString& programFolder)
{
    if (!theme)
        return FALSE;
    theme->strFilePath = path;
    pugi::xml_document doc;
    if (!doc.load_file(path.toUtf8().constData()))
        return FALSE;
    const pugi::xml_node root = doc.child("theme");
    if (!root)
        return FALSE;
    // Names inside a theme file are relative to the file's folder; a name
    // starting with "./" is relative to the program folder.
    const QString dir = QFileInfo(path).absolutePath();
    auto resolve = [&](const char* value) {
        const QString v = QString::fromUtf8(value);
        if (v.isEmpty() || QFileInfo(v).isAbsolute())
            return v;
        if (v.startsWith(QLatin1String("./")) && !programFolder.isEmpty())
            return programFolder + v.mid(1);
        return dir + QLatin1Char('/') + v;
    };
    theme->strName = QString::fromUtf8(root.attribute("name").value());
    if (theme->strName.isEmpty())
        theme->strName = QFileInfo(path).completeBaseName();
    theme->strMoviePath = resolve(root.attribute("effect").value());
    theme->strPreviewPath = resolve(root.attribute("preview").value());
    // The preview through the photos' guarded loader: decoded at about the
    // size the theme page shows it, under the allocation limit, so a forged
    // or huge picture costs no more than a small one.
    if (!theme->strPreviewPath.isEmpty())
        theme->preview = LoadPhotoScaled(theme->strPreviewPath, QSize(320, 240)); // twice the tile
    return TRUE;
}
