#include "app/core/Helpers.h"

#include "platform/core/FileNames.h"
#include "platform/core/PartFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/WorkFolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

BOOL IsAllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return FALSE;
    return TRUE;
}

namespace {

void removeSessionFoldersIn(const QString& folder, const QString& keep)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString kept = keep.isEmpty() ? QString() : QDir::cleanPath(keep);
    for (const QString& name : names) {
        if (name.size() == 12 && IsAllDigits(name) && QDir::cleanPath(dir.filePath(name)) != kept) {
            // A folder a running copy works in stays; one that cannot be
            // removed is skipped: the next cleaning tries again.
            if (qfu::IsWorkFolderInUse(dir.filePath(name)))
                continue;
            // The half-written files its run left in output folders go too.
            qfu::RemoveNotedPartFiles(dir.filePath(name));
            QDir(dir.filePath(name)).removeRecursively();
        }
    }
}

} // namespace

void CleanTempSessionFolders(const QString& folder, const QString& keep)
{
    if (folder.isEmpty())
        return;
    removeSessionFoldersIn(qfu::joinPath(folder, QStringLiteral("Temp")), keep);
    removeSessionFoldersIn(folder, keep);
}

BOOL GetDiskTotalAndFree(const QString& path, ULONGLONG* total, ULONGLONG* freeToCaller)
{
    if (path.isEmpty())
        return FALSE;
    QStorageInfo info(path);
    if (!info.isValid() || !info.isReady())
        return FALSE;
    if (total)
        *total = ULONGLONG(info.bytesTotal());
    if (freeToCaller)
        *freeToCaller = ULONGLONG(info.bytesAvailable());
    return TRUE;
}

QString FormatThousands(unsigned n)
{
    QString result;
    while (n >= 1000) {
        result = QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0')) + result;
        n /= 1000;
        if (n != 0)
            result = QLatin1Char(',') + result;
    }
    if (n != 0)
        result = QString::number(n) + result;
    return result;
}

QString FormatKilobytes(int bytes)
{
    const int k = (bytes + 1023) / 1024;
    QString digits = QString::number(k);
    const int firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int i = digits.size() - 3; i > firstDigit; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits + QStringLiteral(" KB");
}

int RoundToHundredths(double* v)
{
    const int n = int(((*v >= 0) ? *v + 0.005 : *v - 0.005) * 100);
    *v = n * 0.01;
    return n;
}

QString GetProductTitle()
{
    return QStringLiteral("Glennary Vivoduvevevo");
}

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

} // namespace

int SanitizePath(QString& path, QChar repl, BOOL makeAbsolute)
{
    static const QString forbidden = QStringLiteral("*?\"<>|:");
    for (QChar& c : path)
        if (forbidden.contains(c))
            c = repl;
    for (int i = 0; i + 1 < path.size(); ++i)
        if (i > 0 && isSeparator(path[i]) && isSeparator(path[i + 1]))
            path[i] = repl;
    // A leading "~" is the home folder, as the user knows it from the shell.
    if (makeAbsolute && path.startsWith(QLatin1Char('~')) && (path.size() == 1 || isSeparator(path[1])))
        path = QDir::homePath() + path.mid(1);
    else if (makeAbsolute && !path.isEmpty() && !isSeparator(path[0]))
        path = qfu::withTrailingSlash(QDir::homePath()) + path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ReplaceControlChars(path, repl);
    return int(path.size());
}

QString GetExeFolder()
{
    return qfu::contentDir();
}
