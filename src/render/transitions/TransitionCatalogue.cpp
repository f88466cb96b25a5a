#include "render/transitions/TransitionCatalogue.h"

#include "platform/core/Paths.h"
#include "datamodel/DVDImage.h"
#include "platform/log/Log.h"
#include "mediaplatform/pellary/BuiltinTransitions.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

constexpr int kIconWidth = 40;
constexpr int kIconHeight = 30;
constexpr int kNameCapacity = 100;

QList<TransitionEntry*>& catalogue()
{
    static QList<TransitionEntry*> list;
    return list;
}

// The plug-in libraries kept loaded until exit.
QList<QLibrary*>& pluginModules()
{
    static QList<QLibrary*> modules;
    return modules;
}

void freeModules()
{
    for (QLibrary* lib : pluginModules()) {
        lib->unload();
        delete lib;
    }
    pluginModules().clear();
}

// Asks a new object of the factory for its name and icon cell, then lets it go:
// the entry keeps the factory, not the object.
void registerFactory(TransitionFactory factory, const QString& label, const QImage& strip)
{
    if (!factory)
        return;
    std::unique_ptr<CTransition> object(factory());
    if (!object)
        return;
    char name[kNameCapacity] = {};
    object->GetName(name, kNameCapacity);
    name[kNameCapacity - 1] = '\0';
    auto* entry = new TransitionEntry;
    entry->name = QStringLiteral("%1[%2]").arg(QString::fromUtf8(name), label).trimmed();
    entry->factory = factory;
    const int cell = object->GetBitmapTag();
    entry->icon = CutTransitionIcon(strip, cell);
    catalogue().append(entry);
    CDVDImage::AddTransID2Cache(entry->name, cell);
}

void registerAll(PellaryGetExInfoFn info, const QString& label, const QImage& strip)
{
    TransitionInfoRecord record{};
    const int n = info(&record, nullptr);
    if (n <= 0)
        return;
    std::vector<TransitionFactory> factories(size_t(n), nullptr);
    info(&record, factories.data());
    for (TransitionFactory f : factories)
        registerFactory(f, label, strip);
}

int builtinInfo(TransitionInfoRecord* record, TransitionFactory* factories)
{
    return Pellary_GetPellaryInfo(record, factories);
}

} // namespace

const QList<TransitionEntry*>& GetTransitionList()
{
    return catalogue();
}

QString GetTransitionDisplayName(const QString& name)
{
    const int bracket = name.lastIndexOf(QLatin1Char('['));
    return (bracket < 0 ? name : name.left(bracket)).trimmed();
}

BOOL GetTransitionFactories(const CDVDAlbumImage*, QList<TransitionFactory>& factories)
{
    factories.clear();
    for (const TransitionEntry* e : catalogue())
        factories.append(e->factory);
    return TRUE;
}

TransitionFactory FindTransitionByName(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const TransitionEntry* e : catalogue()) {
        if (e->name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return e->factory;
    }
    return nullptr;
}

BOOL LoadBuiltinTransitions()
{
    // Runs before any plug-in is loaded: the module list only starts afresh.
    pluginModules().clear();
    QImage strip;
    LoadTransitionIconStrip(strip);
    registerAll(&builtinInfo, QStringLiteral("Pellary"), strip);
    return TRUE;
}

BOOL LoadPluginTransitions()
{
    const QString plugins = qfu::pluginDir();
    if (plugins.isEmpty())
        return FALSE;
    freeModules();
    QImage strip;
    LoadTransitionIconStrip(strip);
    const QDir dir(qfu::joinPath(plugins, QStringLiteral("Transition")));
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        if (path.isEmpty())
            continue;
        auto* lib = new QLibrary(path);
        errno = 0;
        if (!lib->load()) {
            LogPrintf("Load DLL %s Error! ErrNo=%u", qUtf8Printable(path), unsigned(errno));
            LogPrintf("%s", qUtf8Printable(lib->errorString()));
            delete lib;
            continue;
        }
        auto info = reinterpret_cast<PellaryGetExInfoFn>(lib->resolve(PELLARY_PLUGIN_ENTRY));
        if (!info) {
            lib->unload();
            delete lib;
            continue;
        }
        pluginModules().append(lib);
        const QString name = file.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        registerAll(info, dot < 0 ? name : name.left(dot), strip);
    }
    return TRUE;
}

void UnloadTransitions()
{
    qDeleteAll(catalogue());
    catalogue().clear();
    // The data model's name-to-id table mirrors the catalogue.
    CDVDImage::ClearTransIDCache();
    freeModules();
}

BOOL LoadTransitionIconStrip(QImage& strip)
{
    strip = QImage(qfu::joinPath(qfu::contentDir(), QLatin1String(kTransitionIconStrip)));
    return strip.isNull() ? FALSE : TRUE;
}

QImage CutTransitionIcon(const QImage& strip, int n)
{
    const int columns = strip.width() / kIconWidth;
    if (columns == 0)
        return QImage();
    const int rows = strip.height() / kIconHeight;
    if (n < 0 || n >= columns * rows)
        n = 0;
    const int col = n % columns, row = n / columns;
    return strip.copy(col * kIconWidth, row * kIconHeight, kIconWidth, kIconHeight)
        .convertToFormat(QImage::Format_RGB32);
}
