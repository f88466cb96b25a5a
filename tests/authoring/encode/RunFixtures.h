#pragma once
// Fixtures of the DVD run tests: small projects made at test time, a
// receiver that records what a run posts, stand-in tools put in front of the
// real ones on PATH, and checks that a run left nothing behind (child
// processes, FIFOs, the guard).

#include "authoring/jobs/EncodeRunState.h"
#include "authoring/jobs/RunHandler.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/Messages.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace runtest {

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QVariant payload;
};

// Records every message posted to it, in order.
class Recorder : public CMessageReceiver<QObject> {
public:
    QList<Posted> posted;
    LRESULT OnMessage(UINT m, WPARAM w, LPARAM l, const QVariant& payload) override
    {
        posted << Posted{m, w, l, payload};
        return 0;
    }
    bool has(UINT m) const { return count(m) > 0; }
    int count(UINT m) const
    {
        int n = 0;
        for (const Posted& p : posted)
            n += p.message == m;
        return n;
    }
    const Posted* first(UINT m) const
    {
        for (const Posted& p : posted)
            if (p.message == m)
                return &p;
        return nullptr;
    }
};

// The run's handler with scripted answers and no window: it records what the
// run asked, saves the project to savePath when one is set, and answers the
// disc checks with checkMedium (default: a disc is ready) and the questions
// from answers (default IDOK).
struct ScriptedHandler : IRunHandler {
    CDVDProject* project = nullptr;
    QString savePath;
    std::function<bool()> checkMedium;
    QList<int> answers;

    std::atomic<int> saves{0};
    std::atomic<int> mediumChecks{0};
    QList<std::pair<RunText, UINT>> asked;

    bool SaveProjectQuiet() override
    {
        ++saves;
        return !project || savePath.isEmpty() || project->SaveToFile(savePath);
    }
    bool WaitForMedium() override
    {
        ++mediumChecks;
        return checkMedium ? checkMedium() : true;
    }
    int Ask(const RunText& question, UINT type) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        asked.append({question, type});
        return answers.isEmpty() ? IDOK : answers.takeFirst();
    }

private:
    std::mutex m_mutex;
};

// Lets events flow until done() or the time-out; true when done() held.
// Calls step every 20 ms while a dialog runs modally; step returns true
// once it has done its part.
inline void whileModal(const std::function<bool()>& step)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        if (step())
            timer->deleteLater();
    });
    timer->start(20);
}

inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    return true;
}

inline QString writePhoto(const QString& dir, int n)
{
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((n * 83) % 360, 180, 200));
    QPainter p(&img);
    p.setBrush(Qt::white);
    p.drawRect(40 + n * 20, 60, 120, 120);
    p.end();
    const QString path = dir + QStringLiteral("/photo%1.jpg").arg(n);
    img.save(path, "JPG", 85);
    return path;
}

// A project with one photo album of `photos` photos (1 s transition, hold
// seconds each), set up to make the image dir/out.iso without a menu.
struct SmallProject {
    QString dir;
    CDVDProject project;
    CDVDAlbumImage* album = nullptr;

    explicit SmallProject(int photos = 2, int hold = 1, bool subtitles = false)
        : dir(qfutest::freshDir("run"))
    {
        if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
            CDVDProject::SetDefaultPipeNames();
        project.NewProject();
        _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
        o->bPAL = 1;
        o->bUseDVDMenu = 0;
        o->bOutputBurnDVD = 0;
        o->bCreateImageFile = 1;
        SetOptionsText(o->szImageFile, dir + "/out.iso");
        album = project.AllocImageAlbum(nullptr);
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, hold);
        for (int i = 0; i < photos; ++i) {
            auto* slide = new CDVDImage(album, writePhoto(dir, i));
            album->AddDVDImage(slide);
            if (subtitles)
                slide->Set_strSubtitle(QStringLiteral("Slide %1").arg(i + 1));
        }
        project.AddAlbum(album);
    }
    QString image() const { return dir + "/out.iso"; }
};

// Puts stand-in programs in front of PATH for the lifetime of the object.
class FakeTools {
public:
    FakeTools()
        : m_dir(qfutest::freshDir("fakebin"))
        , m_oldPath(qgetenv("PATH"))
    {
        qputenv("PATH", m_dir.toLocal8Bit() + ":" + m_oldPath);
    }
    ~FakeTools() { qputenv("PATH", m_oldPath); }
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    // A shell script named program.
    void add(const QString& program, const QString& script)
    {
        const QString path = m_dir + "/" + program;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Only the stand-ins and these real programs are found from now on:
    // anything else is a missing program.
    void onlyWith(const QStringList& realPrograms)
    {
        for (const QString& program : realPrograms)
            QFile::link(real(program), m_dir + "/" + program);
        qputenv("PATH", m_dir.toLocal8Bit());
    }
    // The real program's path (before the stand-ins).
    QString real(const QString& program) const
    {
        for (const QByteArray& d : m_oldPath.split(':')) {
            const QString p = QString::fromLocal8Bit(d) + "/" + program;
            if (QFileInfo(p).isExecutable())
                return p;
        }
        return program;
    }

private:
    QString m_dir;
    QByteArray m_oldPath;
};

// The processes whose parent is this process.
inline QStringList childProcesses()
{
    QStringList children;
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(stat.readAll());
        // pid (comm) state ppid ...
        const QStringList rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self)
            children << text.left(text.lastIndexOf(')') + 1);
    }
    return children;
}

// FIFOs anywhere below folder.
inline QStringList fifosBelow(const QString& folder)
{
    QStringList fifos;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        if (::lstat(path.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode))
            fifos << path;
    }
    return fifos;
}

inline bool guardReleased()
{
    return !CZKWSingleFlag::IsLocked(QStringLiteral("DVDEncodeAndBurn"));
}

} // namespace runtest
