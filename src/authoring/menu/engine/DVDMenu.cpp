#include "authoring/menu/engine/DVDMenu.h"

#include "authoring/menu/engine/MenuMusic.h"
#include "authoring/menu/engine/MenuPainter.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QImage>
#include <QPainter>

CDVDMenu theDVDMenu;

CDVDMenu::CDVDMenu() = default;
CDVDMenu::~CDVDMenu() = default;

BOOL CDVDMenu::SetTemplateXMLFile(const QString& path)
{
    discmenu::MenuTemplate t;
    QString why;
    if (!discmenu::LoadMenuTemplate(path, m_basePath, &t, &why)) {
        LogError("DVD menu template %s: %s", qUtf8Printable(path), qUtf8Printable(why));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastError = why;
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_template = std::move(t);
    m_lastError.clear();
    m_page.reset();
    m_currentPage = 0;
    return TRUE;
}

BOOL CDVDMenu::ChangeTemplate(const QString& path)
{
    if (!SetTemplateXMLFile(path))
        return FALSE;
    return ParseMenu(0);
}

void CDVDMenu::SetBasePath(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_basePath = folder;
}

QString CDVDMenu::GetBasePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_basePath;
}

QString CDVDMenu::GetXMLFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_template ? m_template->xmlPath : QString();
}

BOOL CDVDMenu::HasTemplate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_template ? TRUE : FALSE;
}

std::optional<discmenu::MenuTemplate> CDVDMenu::TemplateCopy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_template;
}

QString CDVDMenu::GetLastError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastError;
}

void CDVDMenu::SetProject(CDVDProject* project)
{
    m_project = project;
}

void CDVDMenu::SetStatus(int status)
{
    if (status == 0)
        m_stop = false;
}

discmenu::MenuPageInput CDVDMenu::pageInput(int page) const
{
    discmenu::MenuPageInput in;
    in.menuTemplate = m_template ? &*m_template : nullptr;
    in.project = m_project;
    in.page = page;
    in.geometry.wide = m_project && m_project->GetOptionsData()->nCorrection == 2;
    in.backgroundKey = m_backgroundKey;
    in.cache = const_cast<discmenu::MenuPictureCache*>(&m_cache);
    return in;
}

BOOL CDVDMenu::ParseMenu(int)
{
    if (!m_template)
        return FALSE;
    std::unique_ptr<discmenu::MenuPage> page = discmenu::BuildMenuPage(pageInput(m_currentPage));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_currentPage = page->index;
        m_page = std::move(page);
    }
    RefreshDuration();
    return TRUE;
}

void CDVDMenu::RefreshDuration()
{
    const QStringList music = discmenu::MenuMusicFiles(m_project, m_template ? &*m_template : nullptr);
    const qint64 ms = discmenu::MenuDurationMs(m_project, music);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_music = music;
    m_durationMs = ms;
}

void CDVDMenu::ProjectDataChanged()
{
    m_currentPage = 0;
    m_backgroundKey = 0;
    m_cache.clear();
    if (m_template)
        ParseMenu(0);
}

int CDVDMenu::GetCurrentPage() const
{
    return m_currentPage;
}

BOOL CDVDMenu::SetCurrentPage(int page)
{
    m_currentPage = qMax(0, page);
    return ParseMenu(0);
}

int CDVDMenu::GetPageCount() const
{
    if (!m_template)
        return 1;
    return discmenu::MenuPageCount(*m_template, m_project ? m_project->GetAlbumCount() : 0);
}

int CDVDMenu::GetMaxAlbumCountPerPage() const
{
    return m_template ? qMax(1, int(m_template->albumSlots.size())) : 1;
}

void CDVDMenu::GetCurrentPageData(int& albumCount, BOOL& hasPrevious, BOOL& hasNext) const
{
    albumCount = m_page ? m_page->albumCount : 0;
    hasPrevious = m_page && m_page->hasPrevious ? TRUE : FALSE;
    hasNext = m_page && m_page->hasNext ? TRUE : FALSE;
}

const std::vector<CMenuObject*>* CDVDMenu::GetObjectPtrList() const
{
    return m_page ? &m_page->pointers : nullptr;
}

std::unique_ptr<discmenu::MenuPage> CDVDMenu::SnapshotCurrentPage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_page ? std::make_unique<discmenu::MenuPage>(*m_page) : nullptr;
}

void CDVDMenu::SetGroupImageKeyIndex(int index)
{
    m_backgroundKey = qMax(0, index);
}

void CDVDMenu::SetTVScreenSize(int width, int height, int)
{
    if (width > 0 && height > 0)
        m_screenSize = QSize(width, height);
}

QSize CDVDMenu::GetRenderSize() const
{
    discmenu::MenuGeometry g;
    g.wide = m_project && m_project->GetOptionsData()->nCorrection == 2;
    return g.renderSize();
}

void CDVDMenu::Draw(QPainter& painter, int) const
{
    if (!m_page) {
        painter.fillRect(QRect(QPoint(0, 0), m_screenSize), Qt::black);
        return;
    }
    painter.drawImage(QRect(QPoint(0, 0), m_screenSize), discmenu::RenderMenuPage(*m_page, m_screenSize));
}

void CDVDMenu::Draw(QImage& target, int flag) const
{
    QPainter p(&target);
    Draw(p, flag);
}

QStringList CDVDMenu::GetMusicFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_music;
}

qint64 CDVDMenu::GetPageDurationMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_durationMs > 0 ? m_durationMs : qint64(discmenu::kDefaultMenuSeconds) * 1000;
}

int CDVDMenu::GetTotalFrame() const
{
    const int fps = m_project ? m_project->Get_nFramesPerSecond() : 25;
    return int(GetPageDurationMs() * fps / 1000);
}

void CDVDMenu::StopPlaying()
{
    m_stop = true;
}
