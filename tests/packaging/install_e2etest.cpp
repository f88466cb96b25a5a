// The program installed as a user installs it: `cmake --install` of the build
// into a fresh prefix (its path has a blank in it), then started from there,
// with a project on its command line and with one opened as a file manager
// opens it (gio, through the installed menu entry and file type).

#include "datamodel/DVDProject.h"
#include "platform/registry/RegistryStore.h"
#include "support/ProgramRun.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kId = QStringLiteral("com.glennary_vivoduvevevo.Glennary");
const QString kType = QStringLiteral("application/x-glennary-project");

QString buildDir()
{
    return QStringLiteral(QFU_BUILD_DIR);
}

QString libDir()
{
    return QStringLiteral(QFU_INSTALL_LIBDIR);
}

// `cmake --install` into a fresh prefix; the prefix, or "" when it failed.
// (Installs of two tests at once both rewrite the build's install manifest,
// which nothing reads.)
QString installFresh()
{
    const QString prefix = qfutest::freshDir(QStringLiteral("install")) + QStringLiteral("/my programs");
    QString out;
    const int rc = qfutest::runTool(QStringLiteral(QFU_CMAKE_COMMAND),
                                    {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), prefix},
                                    &out, 300000);
    EXPECT_EQ(rc, 0) << qPrintable(out);
    return rc == 0 ? prefix : QString();
}

// Every file under dir, by its path relative to dir, with its size.
QMap<QString, qint64> filesUnder(const QString& dir)
{
    QMap<QString, qint64> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(QDir(dir).relativeFilePath(it.filePath()), it.fileInfo().size());
    }
    return files;
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString saveProject(const QString& dir, const QString& name, const char* albumName)
{
    CDVDProject project;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(QString::fromLatin1(albumName));
    project.AddAlbum(album);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    EXPECT_TRUE(project.SaveToFile(path));
    return path;
}

// The settings of a user who already answered the start-up question about
// the missing DVD writer (this machine has none): a handed-over project waits
// for an open question, and nobody answers it here.
void rememberWriterQuestionAnswered()
{
    qfu::RegistryStore& store = qfu::RegistryStore::defaultStore();
    HKEY key = nullptr;
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Glennary Vivoduvevevo\\General"),
                              KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const QByteArray engine("libburn", 8); // with its terminating zero
    EXPECT_EQ(store.setValue(key, QStringLiteral("NoWriterAskedFor"), REG_SZ,
                             reinterpret_cast<const BYTE*>(engine.constData()), DWORD(engine.size())),
              ERROR_SUCCESS);
    store.closeKey(key);
}

} // namespace

TEST(Install, PutsTheProgramItsContentAndItsDesktopFilesIntoThePrefixAndNothingElse)
{
    const QString prefix = installFresh();
    ASSERT_FALSE(prefix.isEmpty());

    // Only the program: no tests, tools or benchmarks.
    EXPECT_EQ(entriesOf(prefix), (QStringList{QStringLiteral("bin"), libDir().section(QLatin1Char('/'), 0, 0),
                                              QStringLiteral("share")}));
    EXPECT_EQ(entriesOf(prefix + QStringLiteral("/bin")), QStringList{QStringLiteral("glennary")});
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/bin/glennary")).isExecutable());
    // The plug-in folder, empty: no plug-in ships, the tests' stay out.
    const QString plugins = prefix + QLatin1Char('/') + libDir() + QStringLiteral("/glennary");
    EXPECT_EQ(entriesOf(plugins), QStringList{QStringLiteral("Transition")});
    EXPECT_TRUE(entriesOf(plugins + QStringLiteral("/Transition")).isEmpty());

    // The content as the build tree's program reads it, drawn bitmaps included.
    const QMap<QString, qint64> built = filesUnder(buildDir() + QStringLiteral("/share/glennary"));
    const QMap<QString, qint64> installed = filesUnder(prefix + QStringLiteral("/share/glennary"));
    EXPECT_EQ(installed, built);
    for (const char* file : {"lang/lang_eng.ini", "lang/lang_deu.ini", "skins/wmq_en.xml", "music/default.mp3",
                             "images/trans_icon.bmp", "profile_en/dvd.xml"})
        EXPECT_TRUE(installed.contains(QString::fromLatin1(file))) << file;
    // The skin's drawn button pictures.
    EXPECT_TRUE(installed.contains(QStringLiteral("skins/wmq_en/album_bar/normal.png")));

    // The desktop's files.
    const QString share = prefix + QStringLiteral("/share");
    const QString entry = share + QStringLiteral("/applications/") + kId + QStringLiteral(".desktop");
    QString out;
    EXPECT_EQ(qfutest::runTool(QStringLiteral("desktop-file-validate"), {entry}, &out), 0) << qPrintable(out);
    EXPECT_TRUE(out.trimmed().isEmpty()) << qPrintable(out);
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("/metainfo/") + kId + QStringLiteral(".metainfo.xml")));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("/mime/packages/") + kId + QStringLiteral(".xml")));
    // The install refreshed the prefix's MIME database.
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("/mime/") + kType + QStringLiteral(".xml")));
    const QString hicolor = share + QStringLiteral("/icons/hicolor");
    EXPECT_TRUE(QFileInfo::exists(hicolor + QStringLiteral("/scalable/apps/") + kId + QStringLiteral(".svg")));
    QStringList sizes = entriesOf(hicolor);
    sizes.removeAll(QStringLiteral("scalable"));
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QStringLiteral("%1x%1").arg(size))) << size;
    for (const QString& size : sizes) {
        const QImage icon(hicolor + QLatin1Char('/') + size + QStringLiteral("/apps/") + kId + QStringLiteral(".png"));
        EXPECT_EQ(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), size);
        EXPECT_TRUE(icon.hasAlphaChannel()) << qPrintable(size);
    }
}

TEST(Install, InstalledProgramOpensAProjectFromItsCommandLineAndFromTheFileManager)
{
    const QString prefix = installFresh();
    ASSERT_FALSE(prefix.isEmpty());
    const QString dir = qfutest::freshDir(QStringLiteral("shows")) + QStringLiteral("/Summer shows");
    const QString first = saveProject(dir, QStringLiteral("first show.wmq"), "One");
    const QString second = saveProject(dir, QStringLiteral("second show.wmq"), "Two");

    QFile::remove(qfutest::programLogPath());
    rememberWriterQuestionAnswered();
    qfutest::ProgramProcess app(prefix + QStringLiteral("/bin/glennary"), {first});
    ASSERT_TRUE(qfutest::waitForProgramLogLine(QStringLiteral("Open project file: ") + first));
    ASSERT_TRUE(qfutest::waitForProgramLogLine(QStringLiteral("Main window finish to intialize ...")));
    // It reads the installed copy, not the build or source tree.
    const QStringList log = qfutest::programLogLines();
    EXPECT_TRUE(log.contains(QStringLiteral("\tContent Folder: ") + prefix + QStringLiteral("/share/glennary")))
        << qPrintable(log.join('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("\tPlug-in Folder: ") + prefix + QLatin1Char('/') + libDir() +
                             QStringLiteral("/glennary")));

    // A file manager finds the type and the program through the installed
    // files alone, and starts the entry's command line with the file for %f:
    // that second start hands the project to the running copy.
    QProcess open;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix + QStringLiteral("/share:/usr/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    open.setProcessEnvironment(env);
    open.setProcessChannelMode(QProcess::MergedChannels);
    open.start(QStringLiteral("gio"), {QStringLiteral("mime"), kType});
    ASSERT_TRUE(open.waitForFinished(20000));
    // "Default application for “TYPE”: ID.desktop" (the quotes follow the locale).
    const QStringList lines = QString::fromLocal8Bit(open.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0).section(QLatin1Char(' '), -1), kId + QStringLiteral(".desktop")) << qPrintable(lines.join('\n'));
    open.start(QStringLiteral("gio"), {QStringLiteral("open"), second});
    ASSERT_TRUE(open.waitForFinished(20000));
    EXPECT_EQ(open.exitCode(), 0) << open.readAll().constData();

    ASSERT_TRUE(qfutest::waitForProgramLogLine(QStringLiteral("Project handed over: ") + second));
    ASSERT_TRUE(qfutest::waitForProgramLogLine(QStringLiteral("Open project file: ") + second));
    EXPECT_FALSE(qfutest::programLogHasFailedOpen());
    EXPECT_EQ(app.terminate(), 0);
    EXPECT_EQ(qfutest::programLogLines().filter(QStringLiteral("Initialize...(1)")).size(), 1)
        << "the second start only handed its project over";
}
