#pragma once
// CDVDMenu: the disc menu of the program, one object for the whole run
// (theDVDMenu). It holds the current template, the project it is bound to and
// the parsed current page, which the menu view's canvas draws and edits and
// the menu preview plays. The encode runs lay out every page on their own
// from the same template (CMenuEncoder); they never touch the current page.
//
// The current page and its objects belong to the UI thread: they are valid
// until the next parse (ParseMenu, SetCurrentPage, ChangeTemplate), which is
// why every user of the object list takes it again after one. Other threads
// take a copy (SnapshotCurrentPage, TemplateCopy, GetXMLFile), which the
// object's lock makes safe.

#include "authoring/menu/engine/MenuPage.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include "platform/core/WinTypes.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CDVDProject;
class QImage;
class QPainter;

class CDVDMenu {
public:
    CDVDMenu();
    ~CDVDMenu();
    CDVDMenu(const CDVDMenu&) = delete;
    CDVDMenu& operator=(const CDVDMenu&) = delete;

    // --- template -----------------------------------------------------------
    // Reads the template at path and makes it current; the current page is
    // dropped until the next parse. FALSE (the previous template stays) when
    // it cannot be read; GetLastError says why.
    BOOL SetTemplateXMLFile(const QString& path);
    // Switches to the template at path and parses its first page.
    BOOL ChangeTemplate(const QString& path);
    // The folder the template's "folder" is below (trailing separator);
    // empty: the XML's own folder. Takes effect at the next read.
    void SetBasePath(const QString& folder);
    QString GetBasePath() const;
    QString GetXMLFile() const;
    BOOL HasTemplate() const;
    // A copy of the current template (empty without one).
    std::optional<discmenu::MenuTemplate> TemplateCopy() const;
    QString GetLastError() const;

    // --- project and pages --------------------------------------------------
    void SetProject(CDVDProject* project);
    CDVDProject* GetProject() const { return m_project; }
    // 0 clears the object's state before a parse (a stop request of a
    // playback included).
    void SetStatus(int status);
    // Lays out the current page from template and project. FALSE without a
    // template.
    BOOL ParseMenu(int reserved = 0);
    BOOL ParsePage() { return ParseMenu(0); }
    // The project changed as a whole (new, opened): back to the first page.
    void ProjectDataChanged();
    // The menu's music and page length from template and project, without
    // laying out a page (ParseMenu does both): what the disc-size estimate
    // and the runs need before the menu view is first shown.
    void RefreshDuration();
    int GetCurrentPage() const;
    // Switches to page n (kept within the pages there are) and parses it.
    BOOL SetCurrentPage(int page);
    int GetPageCount() const;
    int GetMaxAlbumCountPerPage() const;
    // Album buttons of the current page and its page buttons.
    void GetCurrentPageData(int& albumCount, BOOL& hasPrevious, BOOL& hasNext) const;
    // The current page's objects in order; null before a parse.
    const std::vector<CMenuObject*>* GetObjectPtrList() const;
    // The current page itself (null before a parse).
    const discmenu::MenuPage* GetCurrentPagePtr() const { return m_page.get(); }
    std::unique_ptr<discmenu::MenuPage> SnapshotCurrentPage() const;
    // Which of the project's menu pictures the first page shows.
    void SetGroupImageKeyIndex(int index);
    int GetGroupImageKeyIndex() const { return m_backgroundKey; }

    // --- drawing --------------------------------------------------------------
    // The size Draw paints at; flag is unused.
    void SetTVScreenSize(int width, int height, int flag = 0);
    QSize GetTVScreenSize() const { return m_screenSize; }
    // The square-pixel frame pages are laid out on (768 x 576, or 1024 x 576
    // for a 16:9 project).
    QSize GetRenderSize() const;
    // Draws the current page filling the screen size.
    void Draw(QPainter& painter, int flag = 1) const;
    void Draw(QImage& target, int flag = 1) const;

    // --- playback -------------------------------------------------------------
    // The music of the menu and a page's length.
    QStringList GetMusicFiles() const;
    qint64 GetPageDurationMs() const;
    // Frames of one page at the project's frame rate.
    int GetTotalFrame() const;
    // Asks a preview that plays the menu to stop (it checks IsStopRequested).
    void StopPlaying();
    bool IsStopRequested() const { return m_stop; }

    // The pictures loaded for menus (shared by the view and the preview).
    discmenu::MenuPictureCache& PictureCache() { return m_cache; }

private:
    discmenu::MenuPageInput pageInput(int page) const;

    mutable std::mutex m_mutex; // guards the template, its path and the current page's replacement
    std::optional<discmenu::MenuTemplate> m_template;
    QString m_basePath;
    QString m_lastError;
    CDVDProject* m_project = nullptr;
    int m_currentPage = 0;
    std::unique_ptr<discmenu::MenuPage> m_page;
    int m_backgroundKey = 0;
    QSize m_screenSize{768, 576};
    QStringList m_music;
    qint64 m_durationMs = 0;
    std::atomic<bool> m_stop{false};
    discmenu::MenuPictureCache m_cache;
};

// The program's disc menu.
extern CDVDMenu theDVDMenu;
