#pragma once
// Readers we did not write for web albums: headless Chromium opens every page
// of an album folder (check_pages.mjs, through playwright-core) and reports
// pictures that do not show, links and files that do not resolve inside the
// album, and console errors; HTML Tidy checks the markup; csstree-validator
// the style sheets. The npm packages are installed by scripts/install-deps.sh.
// QFU_BROWSER_CHECKS is this folder (set by tests/CMakeLists.txt).

#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace browsercheck {

inline QString Folder()
{
    return QStringLiteral(QFU_BROWSER_CHECKS);
}

// Why the checks cannot run here, or empty when they can.
inline QString Unavailable()
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/chromium")))
        return QStringLiteral("chromium is not installed (scripts/install-deps.sh)");
    if (!QFileInfo::exists(Folder() + QStringLiteral("/node_modules/playwright-core")))
        return QStringLiteral("the npm packages are not installed (scripts/install-deps.sh)");
    return {};
}

struct PagesResult {
    int exitCode = -1;
    int pages = 0;
    int checked = 0;
    QStringList failures;
    QJsonObject titles;   // page (relative path) -> document title
    QString output;       // everything the checker printed
};

// Opens every page of folder. shots: "<page>=<png>@<w>x<h>" entries.
inline PagesResult CheckPages(const QString& folder, const QStringList& shots = {})
{
    QStringList args{Folder() + QStringLiteral("/check_pages.mjs"), folder};
    for (const QString& s : shots)
        args << QStringLiteral("--shot") << s;
    PagesResult r;
    r.exitCode = qfutest::runTool(QStringLiteral("node"), args, &r.output, 300000);
    // The JSON line is the last line printed.
    const QStringList lines = r.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QJsonDocument doc = QJsonDocument::fromJson(it->toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        r.pages = o.value(QStringLiteral("pages")).toInt();
        r.checked = o.value(QStringLiteral("checked")).toInt();
        for (const QJsonValue& f : o.value(QStringLiteral("failures")).toArray())
            r.failures << f.toString();
        r.titles = o.value(QStringLiteral("titles")).toObject();
        break;
    }
    return r;
}

// HTML Tidy's warnings and errors for every page below folder (empty when
// every page is clean HTML5).
inline QStringList TidyProblems(const QString& folder)
{
    QStringList problems;
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next();
        QString out;
        const int rc = qfutest::runTool(QStringLiteral("tidy"),
                                        {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), page}, &out);
        if (rc != 0 || !out.trimmed().isEmpty())
            problems << page + QStringLiteral(": ") + out.trimmed();
    }
    return problems;
}

// csstree-validator's findings for the given style sheets.
inline QString CssProblems(const QStringList& sheets, int* exitCode)
{
    QString out;
    *exitCode = qfutest::runTool(QStringLiteral("node"), QStringList{Folder() + QStringLiteral("/check_css.mjs")} + sheets, &out);
    return out;
}

} // namespace browsercheck
