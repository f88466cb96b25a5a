// The main of every test executable. Before Qt or any test starts it gives the
// process a temporary HOME and XDG folders and makes Qt run offscreen, so that
// tests never touch the real home and need no display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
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

    ::testing::InitGoogleTest(&argc, argv);
    int rc;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    if (!std::getenv("QFU_KEEP_TEST_HOME"))
        QDir(QString::fromStdString(home)).removeRecursively();
    return rc;
}
