#pragma once
// Real-input tests of the program's own windows: the test program runs itself
// again on an Xvfb display (uiframework/support/XvfbSession.h) with one child
// case chosen, the child shows the window and tells its state line by line on
// standard output, and the parent drives the window with xdotool.

#include "uiframework/support/XvfbSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>

namespace qfutest {

// One line on standard output at once: the parent reads it while the child
// still runs.
inline void SayLine(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Starts this test program on display (the xcb platform) with only the test
// filter names and the environment variable childVariable set, which the
// child case looks for.
inline void StartDesktopChild(QProcess& child, const QString& display, const char* childVariable,
                              const QString& filter)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

// Starts this test program's child case filter on the shared desktop and
// waits for its first line that starts with prefix: that line, or empty when
// the desktop or the child failed (seen then holds what the child said, its
// errors too). display is the desktop's, for xdotool.
inline QString StartDesktopChildAndWaitFor(QProcess& child, QString& display, const char* childVariable,
                                           const QString& filter, const QString& prefix, QString& seen)
{
    const uiftest::DesktopTools tools;
    uiftest::XServer server;
    if (!server.Start(tools.xvfb)) {
        seen = QStringLiteral("no desktop");
        return {};
    }
    display = server.display;
    StartDesktopChild(child, display, childVariable, filter);
    const QString line = uiftest::WaitForLine(child, prefix, seen);
    if (line.isEmpty())
        seen += QString::fromLocal8Bit(child.readAllStandardError());
    return line;
}

} // namespace qfutest
