#pragma once
// Albums made at test time for the renderer tests (tiny photos, a project with
// the TV options wanted) and a reader of the yuv4mpeg streams it writes.

#include "render/transitions/TransitionCatalogue.h"
#include "render/slideshow/PhotoCacheControl.h"
#include "render/slideshow/SlideEncoder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"
#include "platform/sync/ManualResetEvent.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace rtest {

// A photo with a colour, a diagonal band and a circle, so that movement and
// blending show.
inline QString makePhoto(const QString& dir, int n, int w = 480, int h = 320)
{
    static const QColor colours[] = {QColor(200, 60, 40), QColor(40, 120, 200), QColor(60, 170, 80),
                                     QColor(220, 180, 40), QColor(140, 60, 170)};
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), colours[n % 5]);
    p.setBrush(QColor(255, 255, 255));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.35, h * 0.45), h * 0.22, h * 0.22);
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(w * 0.6, 0, w * 0.08, h));
    p.end();
    const QString path = QStringLiteral("%1/photo%2.jpg").arg(dir).arg(n);
    img.save(path, "JPEG", 92);
    return path;
}

struct Album {
    std::unique_ptr<CDVDProject> project = std::make_unique<CDVDProject>();
    CDVDAlbumImage* album = nullptr;

    Album(bool pal = true)
    {
        project->GetOptionsData()->bPAL = pal ? 1 : 0;
        album = project->AllocImageAlbum(nullptr);
        project->AddAlbum(album);
        album->Set_strAlbumName(QStringLiteral("Test album"));
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 1);
        album->Set_clrBackground(RGB(0, 0, 128));
    }
    void addPhotos(const QString& dir, int count, const QString& transition = QStringLiteral("Fade[Pellary]"))
    {
        for (int i = 0; i < count; ++i)
            addPhoto(makePhoto(dir, i), transition);
    }
    CDVDImage* addPhoto(const QString& path, const QString& transition = QStringLiteral("Fade[Pellary]"))
    {
        auto* slide = new CDVDImage(album, path);
        album->AddDVDImage(slide);
        slide->Set_strTransName(transition);
        return slide;
    }
    void enableTitle(int seconds, const char* text = "Hello")
    {
        TITLE_EFFECT_RECORD* r = album->GetAlbumEffect().GetTitleRecord();
        r->bEnabled = 1;
        r->nDuration = seconds;
        std::strncpy(r->szText, text, sizeof r->szText - 1);
    }
    void enableCredits(int seconds)
    {
        TITLE_EFFECT_RECORD* r = album->GetAlbumEffect().GetCreditRecord();
        r->bEnabled = 1;
        r->nDuration = seconds;
    }
    int fps() const { return project->Get_nFramesPerSecond(); }
};

struct Stream {
    QByteArray header;
    int frames = 0;
    QByteArray data;
    int width = 0, height = 0;
};

inline Stream readY4m(const QString& path)
{
    Stream s;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    s.data = f.readAll();
    const int eol = s.data.indexOf('\n');
    s.header = s.data.left(eol);
    for (const QByteArray& part : s.header.split(' ')) {
        if (part.startsWith('W'))
            s.width = part.mid(1).toInt();
        if (part.startsWith('H'))
            s.height = part.mid(1).toInt();
    }
    const qint64 frameBytes = 6 + qint64(s.width) * s.height * 3 / 2;
    if (frameBytes > 6)
        s.frames = int((s.data.size() - eol - 1) / frameBytes);
    return s;
}

// The Y, U, V planes of frame n.
inline const uchar* frameY(const Stream& s, int n)
{
    const qint64 frameBytes = 6 + qint64(s.width) * s.height * 3 / 2;
    return reinterpret_cast<const uchar*>(s.data.constData()) + s.header.size() + 1 + n * frameBytes + 6;
}

struct RunResult {
    Stream stream;
    QSize renderSize;
    bool completed = false;
    int written = 0;
    QStringList unloaded; // the photos the renderer could not load
};

// Renders the album into a file and reads it back.
inline RunResult render(Album& a, int mode = 0, int threads = 2, QSize frame = QSize(720, 576),
                        qfu::ManualResetEvent* cancel = nullptr, unsigned seed = 7)
{
    const QString path = qfutest::freshDir("render") + "/out.y4m";
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    qfu::ManualResetEvent done;
    CSlideEncoder enc(1);
    enc.SetFrameFormat(frame.width(), frame.height(), a.project->GetOptionsData()->bPAL ? 1 : 0);
    enc.SetPhotoSize(frame.height() == 576 ? 768 : 640, frame.height());
    enc.SetStartDelay(0);
    enc.SetRenderThreads(threads);
    enc.SetRandomSeed(seed);
    SlideEncodeParams p;
    p.album = a.album;
    p.cancelEvent = cancel;
    p.doneEvent = &done;
    p.output = fd;
    p.mode = mode;
    p.outputIsPipe = FALSE;
    enc.Start(p);
    done.wait(120000);
    enc.Wait();
    RunResult r;
    r.stream = readY4m(path);
    r.renderSize = enc.RenderSize();
    r.completed = enc.WasCompleted();
    r.written = enc.FramesWritten();
    r.unloaded = enc.UnloadedPhotos();
    return r;
}

// Loads the transition catalogue once for the test process.
inline void ensureCatalogue()
{
    if (GetTransitionList().isEmpty())
        LoadBuiltinTransitions();
}

} // namespace rtest
