// The main of every test executable. Before Qt or any test starts it gives the
// process a temporary HOME and XDG folders and makes Qt run offscreen, so that
// tests never touch the real home and need no display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string makeTempHome()
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/qfu-test-XXXXXX";
    std::string buf = templ;
    if (!mkdtemp(buf.data()))
        std::abort();
    return buf;
}

void setEnv(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

std::string& homeToRemove()
{
    static std::string* home = new std::string; // never destroyed: read at exit
    return *home;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

// Without Qt: at exit Qt's own statics may be gone already.
void removeHome()
{
    if (!std::getenv("QFU_KEEP_TEST_HOME") && !homeToRemove().empty())
        nftw(homeToRemove().c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer reads these at start-up. glibc's tzset_internal runs under
// glibc's own tzset lock, a futex lock ThreadSanitizer does not intercept; Qt
// reaches it whenever a worker converts a date to or from local time.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:tzset_internal\n";
}
#endif

int main(int argc, char** argv)
{
    const std::string home = makeTempHome();
    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + "/.config");
    setEnv("XDG_DATA_HOME", home + "/.local/share");
    setEnv("XDG_CACHE_HOME", home + "/.cache");
    setEnv("XDG_STATE_HOME", home + "/.local/state");
    setEnv("XDG_RUNTIME_DIR", home + "/.runtime");
    for (const char* d : {"/.config", "/.local/share", "/.cache", "/.local/state", "/.runtime"})
        QDir().mkpath(QString::fromStdString(home + d));
    chmod((home + "/.runtime").c_str(), 0700);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setEnv("QT_QPA_PLATFORM", "offscreen");
    setEnv("QT_MEDIA_BACKEND", "gstreamer");
    // No test reaches the network: the program counts as offline and fetches
    // only from servers the tests start on 127.0.0.1.
    setEnv("QFU_NO_NETWORK", "1");

    // Nothing a test does opens the desktop's programs: the desktop's
    // launcher found first on PATH takes every target and does nothing.
    const std::string bin = home + "/.local/bin";
    QDir().mkpath(QString::fromStdString(bin));
    if (FILE* f = std::fopen((bin + "/xdg-open").c_str(), "w")) {
        std::fputs("#!/bin/sh\nexit 0\n", f);
        std::fclose(f);
        chmod((bin + "/xdg-open").c_str(), 0755);
    }
    const char* path = std::getenv("PATH");
    setEnv("PATH", bin + ":" + (path ? path : "/usr/bin:/bin"));

    // The home goes at exit, after the function-local statics made during
    // the tests (the project with its work folder lock, the settings): they
    // were made after this registration, so they are destroyed before it
    // runs, and a lock file let go of at exit still finds its folder.
    homeToRemove() = home;
    std::atexit(removeHome);

    ::testing::InitGoogleTest(&argc, argv);
    int rc;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    return rc;
}
