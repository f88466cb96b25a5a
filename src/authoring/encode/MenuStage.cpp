#include "authoring/encode/MenuStage.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/menu/MenuTemplates.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/menu/engine/MenuEncoder.h"
#include "authoring/menu/engine/MenuMusic.h"
#include "datamodel/DVDProject.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"
#include "platform/sync/ManualResetEvent.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

QString menuFolder(const CDVDProject& project)
{
    return project.Get_strTempFilePath() + QStringLiteral("menu/");
}

QString recordPath(const CDVDProject& project)
{
    return menuFolder(project) + QStringLiteral("pages.json");
}

} // namespace

std::optional<discmenu::MenuTemplate> MenuTemplateForRun(const CDVDProject& project, bool maySwitchMenu)
{
    QString path = theDVDMenu.GetXMLFile();
    if (!path.isEmpty() && !QFileInfo::exists(path) && maySwitchMenu) {
        LogPrintf("DVD menu template %s is missing; the default template is used.", qUtf8Printable(path));
        SelectDefaultMenuTemplate(theDVDMenu);
        path = theDVDMenu.GetXMLFile();
    }
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        std::optional<discmenu::MenuTemplate> current = theDVDMenu.TemplateCopy();
        if (current && current->xmlPath == path)
            return current;
    } else {
        path = FindMenuTemplateFile(project.GetMenuTemplateName());
    }
    discmenu::MenuTemplate t;
    QString why;
    if (path.isEmpty() || !discmenu::LoadMenuTemplate(path, theDVDMenu.GetBasePath(), &t, &why)) {
        LogError("No DVD menu template can be read (%s): %s", qUtf8Printable(path), qUtf8Printable(why));
        return std::nullopt;
    }
    return t;
}

namespace {

// What the pages were made from.
QJsonObject signatureOf(const CDVDProject& project, const discmenu::MenuTemplate& t,
                        const dvdenc::DvdVideoFormat& f)
{
    QJsonObject o;
    o.insert(QStringLiteral("template"), t.xmlPath);
    o.insert(QStringLiteral("templateTime"), QFileInfo(t.xmlPath).lastModified().toMSecsSinceEpoch());
    // The template's title follows the user's language.
    o.insert(QStringLiteral("title"), t.title.text);
    o.insert(QStringLiteral("pal"), f.pal);
    o.insert(QStringLiteral("aspect"), f.aspectCode);
    o.insert(QStringLiteral("albums"), project.GetAlbumCount());
    QJsonArray music;
    for (const QString& m : discmenu::MenuMusicFiles(&project, &t))
        music.append(m);
    o.insert(QStringLiteral("music"), music);
    return o;
}

std::optional<std::vector<DVDAuthorMenuPage>> reusablePages(const CDVDProject& project, const QJsonObject& sig)
{
    QFile f(recordPath(project));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject rec = QJsonDocument::fromJson(f.readAll()).object();
    if (rec.value(QStringLiteral("signature")).toObject() != sig)
        return std::nullopt;
    std::vector<DVDAuthorMenuPage> pages;
    for (const QJsonValue& v : rec.value(QStringLiteral("pages")).toArray()) {
        const QJsonObject p = v.toObject();
        DVDAuthorMenuPage page;
        page.file = p.value(QStringLiteral("file")).toString();
        page.firstAlbum = p.value(QStringLiteral("firstAlbum")).toInt();
        page.albumCount = p.value(QStringLiteral("albumCount")).toInt();
        page.hasPrevious = p.value(QStringLiteral("previous")).toBool();
        page.hasNext = p.value(QStringLiteral("next")).toBool();
        if (!QFileInfo(page.file).isFile() || QFileInfo(page.file).size() == 0)
            return std::nullopt;
        pages.push_back(page);
    }
    if (pages.empty())
        return std::nullopt;
    return pages;
}

void writeRecord(const CDVDProject& project, const QJsonObject& sig, const std::vector<DVDAuthorMenuPage>& pages)
{
    QJsonArray list;
    for (const DVDAuthorMenuPage& p : pages) {
        QJsonObject o;
        o.insert(QStringLiteral("file"), p.file);
        o.insert(QStringLiteral("firstAlbum"), p.firstAlbum);
        o.insert(QStringLiteral("albumCount"), p.albumCount);
        o.insert(QStringLiteral("previous"), p.hasPrevious);
        o.insert(QStringLiteral("next"), p.hasNext);
        list.append(o);
    }
    QJsonObject rec;
    rec.insert(QStringLiteral("signature"), sig);
    rec.insert(QStringLiteral("pages"), list);
    QString why;
    if (!qfu::writeWorkFile(recordPath(project), QJsonDocument(rec).toJson(), &why))
        LogError("Cannot write %s: %s", qUtf8Printable(recordPath(project)), qUtf8Printable(why));
}

} // namespace

dvdenc::DvdVideoFormat MenuFormatForProject(const CDVDProject& project)
{
    // The albums' frame, but a menu is always 4:3 or 16:9 (its buttons are
    // laid out for one of the two) and its pictures take the menu encoder's
    // own settings.
    dvdenc::DvdVideoFormat f = DvdFormatForProject(project);
    f.aspectCode = project.GetOptionsData()->nCorrection == 2 ? 3 : 2;
    f.quality = false;
    return f;
}

unsigned MenuStageFrames(const CDVDProject& project, const discmenu::MenuTemplate& menuTemplate)
{
    MenuEncodeParams p;
    p.menuTemplate = menuTemplate;
    p.project = const_cast<CDVDProject*>(&project);
    p.format = MenuFormatForProject(project);
    const int pages = discmenu::MenuPageCount(menuTemplate, project.GetAlbumCount());
    return unsigned(pages) * unsigned(CMenuEncoder::FramesPerPage(p));
}

unsigned MenuStageFrames(const CDVDProject& project)
{
    const std::optional<discmenu::MenuTemplate> t = MenuTemplateForRun(project, false);
    return t ? MenuStageFrames(project, *t) : 0;
}

MenuStageResult RunMenuStage(CDVDProject* project, const discmenu::MenuTemplate& menuTemplate,
                             const CPostTarget& notify, qfu::ManualResetEvent* cancel, bool postFrames)
{
    MenuStageResult r;
    r.albumButtonsPerPage = int(menuTemplate.albumSlots.size());
    const dvdenc::DvdVideoFormat format = MenuFormatForProject(*project);
    LogPrintf("DVD Menu Template Name: %s , path:%s", qUtf8Printable(project->GetMenuTemplateName()),
              qUtf8Printable(menuTemplate.xmlPath));
    const QJsonObject sig = signatureOf(*project, menuTemplate, format);
    if (!project->Get_bMenuEncodeDirty()) {
        if (const auto pages = reusablePages(*project, sig)) {
            LogPrintf("smart encoding for disc menu");
            r.pages = *pages;
            r.ok = true;
            return r;
        }
    }

    LogPrintf("Encode disc menu...");
    MenuEncodeParams p;
    p.menuTemplate = menuTemplate;
    p.project = project;
    p.workFolder = menuFolder(*project);
    p.format = format;
    p.notify = notify;
    p.postFrames = postFrames;
    p.cancelEvent = cancel;
    p.backgroundKey = theDVDMenu.GetGroupImageKeyIndex();
    const MenuEncodeResult e = CMenuEncoder::EncodeAllPages(p);
    r.cancelled = e.cancelled;
    if (!e.ok) {
        r.failure = e.failure;
        if (!e.cancelled)
            LogError("Encode disc menu failed: %s", qUtf8Printable(e.failure));
        return r;
    }
    LogPrintf("Encode disc menu finished successfully");
    for (const MenuEncodedPage& page : e.pages)
        r.pages.push_back({page.file, page.firstAlbum, page.albumCount, page.hasPrevious, page.hasNext});
    writeRecord(*project, sig, r.pages);
    r.encoded = true;
    r.ok = true;
    return r;
}
