#include "authoring/menu/MenuTemplates.h"

#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/menu/engine/MenuTemplate.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Utf8Cut.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <memory>

namespace {

// text cut to fewer than maxBytes bytes of UTF-8 (the record's field keeps
// its terminating zero), at a character boundary.
QString cutToBytes(const QString& text, int maxBytes)
{
    return qfu::CutToUtf8Bytes(text, maxBytes - 1);
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString templateWithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString programTemplateFolder()
{
    return CDVDProject::GetExeFilePath() + QStringLiteral("/template/");
}

} // namespace

QList<MenuTemplateEntry*>& theMenuTemplates()
{
    static QList<MenuTemplateEntry*> list;
    return list;
}

BOOL AddMenuTemplatesFromFolder(IMenuTemplateList* list, const QString& folderIn, int& foundIndex,
                                int& defaultIndex, QStringList& seenNames, QString& basePath,
                                const QString& projectTemplate)
{
    const QString folder = templateWithSlash(folderIn);
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : files) {
        if (list->IsScanAborted())
            return FALSE;
        const QString upper = name.toUpper();
        if (seenNames.contains(upper))
            continue;
        seenNames << upper;

        const QString xml = folder + name;
        if (xml.toUtf8().size() >= MenuTemplateEntry::kPathBytes) {
            LogError("DVD menu template path too long: %s", qUtf8Printable(xml));
            continue;
        }
        pugi::xml_document doc;
        if (!doc.load_file(QFile::encodeName(xml).constData()))
            continue;
        // An XML file that is no template at all (no <menu>) is not listed either.
        const pugi::xml_node menu = doc.select_node("//menu").node();
        if (!menu)
            continue;
        auto entry = std::make_unique<MenuTemplateEntry>();
        entry->xmlPath = xml;
        entry->name = cutToBytes(QString::fromUtf8(menu.text().get()).trimmed(), MenuTemplateEntry::kNameBytes);
        entry->description = cutToBytes(
            QString::fromUtf8(doc.select_node("//description").node().text().get()).trimmed(),
            MenuTemplateEntry::kDescriptionBytes);
        const QString sub = QString::fromUtf8(menu.attribute("folder").value()).trimmed();
        const QString preview = QString::fromUtf8(doc.select_node("//preview_image").node().text().get()).trimmed();
        entry->previewPath = cutToBytes(folder + sub + QLatin1Char('/') + preview, MenuTemplateEntry::kPathBytes);
        if (!preview.isEmpty())
            entry->previewImage.load(entry->previewPath);

        MenuTemplateEntry* raw = entry.release();
        theMenuTemplates().append(raw);
        const int index = list->AddTemplateItem(raw->name, raw);
        if (index < 0)
            continue;
        if (name.compare(projectTemplate, Qt::CaseInsensitive) == 0) {
            basePath = folder.left(folder.size() - 1);
            foundIndex = index;
        }
        if (defaultIndex == -1 && name.compare(QLatin1String(kDefaultMenuTemplate), Qt::CaseInsensitive) == 0)
            defaultIndex = index;
    }
    return TRUE;
}

int ScanMenuTemplates(IMenuTemplateList* list, CDVDProject* project, CDVDMenu& menu, const QStringList& folders)
{
    if (!list)
        return -1;
    QStringList seenNames, seenFolders;
    int foundIndex = -1, defaultIndex = -1;
    QString basePath = CDVDProject::GetExeFilePath() + QStringLiteral("/template");
    const QString projectTemplate = project ? project->GetMenuTemplateName() : QString();

    bool going = true;
    for (const QString& folder : folders) {
        if (folder.isEmpty() || seenFolders.contains(folder))
            continue;
        seenFolders << folder;
        going = AddMenuTemplatesFromFolder(list, folder, foundIndex, defaultIndex, seenNames, basePath,
                                           projectTemplate);
        if (!going)
            break;
    }
    if (going)
        going = AddMenuTemplatesFromFolder(list, programTemplateFolder(), foundIndex, defaultIndex, seenNames,
                                           basePath, projectTemplate);
    if (!list->IsScanAborted()) {
        const int count = list->TemplateItemCount();
        if (foundIndex != -1 && foundIndex < count) {
            list->SelectTemplateItem(foundIndex);
        } else if (defaultIndex != -1 && defaultIndex < count) {
            list->SelectTemplateItem(defaultIndex);
            if (project)
                project->SetMenuTemplateName(QString::fromLatin1(kDefaultMenuTemplate));
        }
    }
    menu.SetBasePath(templateWithSlash(basePath));
    list->SetScanDone();
    return 0;
}

int SelectDefaultMenuTemplate(CDVDMenu& menu)
{
    for (const MenuTemplateEntry* e : theMenuTemplates()) {
        if (fileNameOf(e->xmlPath).compare(QLatin1String(kDefaultMenuTemplate), Qt::CaseInsensitive) != 0)
            continue;
        menu.SetBasePath(discmenu::TemplateFolderOf(e->xmlPath));
        menu.ChangeTemplate(e->xmlPath);
        return 1;
    }
    return 0;
}

int FreeMenuTemplateList()
{
    qDeleteAll(theMenuTemplates());
    theMenuTemplates().clear();
    return 1;
}

QString FindMenuTemplateFile(const QString& templateName)
{
    for (const QString& wanted : {templateName, QString::fromLatin1(kDefaultMenuTemplate)}) {
        if (wanted.isEmpty())
            continue;
        for (const MenuTemplateEntry* e : theMenuTemplates())
            if (fileNameOf(e->xmlPath).compare(wanted, Qt::CaseInsensitive) == 0 && QFileInfo::exists(e->xmlPath))
                return e->xmlPath;
        const QString own = programTemplateFolder() + wanted;
        if (QFileInfo::exists(own))
            return own;
    }
    return {};
}
