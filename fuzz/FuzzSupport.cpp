#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

QString workFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/glennary-fuzz-XXXXXX"));
    return dir.path();
}

QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = workFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

void ensureGuiApplication()
{
    // Made once and never destroyed: a fuzzing process ends without
    // returning from main, and Qt's own globals are gone by the time static
    // objects would be destroyed.
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "glennary-fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

} // namespace fuzz
