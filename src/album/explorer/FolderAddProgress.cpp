#include "album/explorer/FolderAddProgress.h"

#include "album/pages/UpdatesLocked.h"
#include "album/explorer/ExplorerItem.h"
#include "album/explorer/FolderAddRun.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "app/core/Helpers.h"
#include "app/core/TickMark.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "controls/progress/ProgressWindow.h"

#include <functional>
#include <memory>

namespace {

int g_progressDelay = 500;

// The runs' handler: adds each image through the album editor and opens the
// "Add Files" window once the run is older than the delay.
class CFolderAddProgress : public IFolderAddHandler {
public:
    using AddFn = std::function<bool(const QString&)>;
    explicit CFolderAddProgress(AddFn add) : m_add(std::move(add)) {}
    ~CFolderAddProgress() override
    {
        if (m_window)
            m_window->Destroy();
    }
    bool KeepGoing() override
    {
        if (!m_window && int(TicksSinceMark()) >= g_progressDelay) {
            m_window = std::make_unique<CProgressWindow>(TRUE);
            m_window->SetRange(0, 1000, 1);
            m_window->SetCancelText(LookupDictionary(QStringLiteral("Cancel")));
            m_window->GoModal(LoadLangString(IDS_ADD_FILES_CAPTION), FALSE);
        }
        if (m_window) {
            m_window->PeekAndPump(TRUE);
            if (m_window->IsCancelled())
                return false;
        }
        return true;
    }
    bool AddImage(const QString& path) override
    {
        if (m_window) {
            m_window->SetText(FormatText(LoadLangString(IDS_ADDING_FILE), qUtf8Printable(path)));
            m_window->SetPos((m_window->GetPos() + 1) % 1000);
            m_window->PeekAndPump(TRUE);
        }
        return m_add(path);
    }

private:
    AddFn m_add;
    std::unique_ptr<CProgressWindow> m_window;
};

QWidget* photoListOf(CAlbumEditorSite& site)
{
    IPhotoPage* page = site.PhotoPage();
    return page ? page->ListWindow() : nullptr;
}

struct ListsLocked {
    explicit ListsLocked(CAlbumEditorSite& site)
        : albums(site.AlbumListWindow()),
          photos(photoListOf(site))
    {
    }
    UpdatesLocked albums;
    UpdatesLocked photos;
};

} // namespace

void SetFolderAddProgressDelay(int ms)
{
    g_progressDelay = ms;
}

BOOL AddFolderPhotos(CAlbumEditorSite& site, BOOL* stop, const QString& folder, CDVDAlbumImage*& album,
                     BOOL subFolders, CDVDImage* after, const QString& albumName)
{
    const QString name = albumName.isEmpty() ? LastPathComponent(folder) : albumName;
    ResetTickMark();
    bool cancelled = false;
    {
        ListsLocked locked(site);
        CFolderAddProgress progress([&](const QString& path) {
            site.Media().AddPhotoFile(album, path, after, name);
            return !(stop && *stop);
        });
        CFolderAddRun run(progress);
        cancelled = run.AddFolder(folder, subFolders) == CFolderAddRun::Cancelled;
    }
    site.RedrawAlbumList();
    return cancelled ? FALSE : TRUE;
}

BOOL AddFoldersAsPhotoAlbums(CAlbumEditorSite& site, BOOL* stop, const QStringList& folders, CDVDAlbumImage*& album)
{
    ResetTickMark();
    bool cancelled = false;
    {
        ListsLocked locked(site);
        CDVDAlbumImage* current = nullptr;
        QString name;
        CFolderAddProgress progress([&](const QString& path) {
            site.Media().AddPhotoFile(current, path, nullptr, name);
            album = current;
            return !(stop && *stop);
        });
        for (const QString& folder : folders) {
            name = LastPathComponent(folder);
            current = nullptr; // the folder's first photo makes its album
            CFolderAddRun run(progress);
            const CFolderAddRun::Outcome o = run.AddFolder(folder, false);
            if (o == CFolderAddRun::Cancelled)
                cancelled = true;
            if (o != CFolderAddRun::Finished)
                break;
        }
    }
    site.RedrawAlbumList();
    return cancelled ? FALSE : TRUE;
}
