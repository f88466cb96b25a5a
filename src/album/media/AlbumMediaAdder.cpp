#include "album/media/AlbumMediaAdder.h"

#include "album/media/FileTypes.h"
#include "album/media/VideoNotSupported.h"
#include "album/media/AddFolderPhotosDlg.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/BusyCursor.h"
#include "album/media/GeneralValues.h"
#include "album/media/MusicRefusal.h"
#include "album/photocache/PhotoCache.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/ARRegistry.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/PromptService.h"

#include <QFileInfo>
#include <QWidget>

namespace {

const char kPhotoFilter[] =
    "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png)|*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png|"
    "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|TIFF(*.tif;*.tiff)|*.tif;*.tiff|Bitmap(*.bmp)|*.bmp|PNG (*.png)|*.png|"
    "All Files(*.*)|*.*||";
const char kVideoFilter[] =
    "All Supported Formats(*.avi;*.mov;*.vob;*.wmv;*.asf;*.mpg;*.3gp;*.mp4;*.rm;*.rmvb;*.flv)|"
    "*.avi;*.mov;*.vob;*.wmv;*.asf;*.mpg;*.mpeg;*.3gp;*.mp4;*.rm;*.rmvb;*.flv|"
    "MPEG Movies(*.mpg;*mpeg)|*.mpg;*.mpeg|AVI Movies(*.avi)|*.avi|Divx Movies(*.avi)|*.avi|"
    "MP4 Movies(*.mp4)|*.mp4|DVD Vob Files(*.vob)|*.vob|QuickTime(*.mov)|*.mov|Windows Video(*.WMV)|*.wmv|"
    "Windows Media File(*.asf)|*.asf|Real Media File (*.rm, *.rmvb)|*.rm;*.rmvb|Flash Video File(*.flv)|*.flv|"
    "All Files(*.*)|*.*||";

} // namespace

CAlbumMediaAdder::CAlbumMediaAdder(CAlbumEditorSite& site) : m_site(site)
{
}

QString CAlbumMediaAdder::albumNameForFile(const QString& path)
{
    const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
    if (sep < 0)
        return LoadLangString(IDS_DEFAULT_SLIDESHOW_NAME);
    QString folder = path.left(sep);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return name.isEmpty() ? LoadLangString(IDS_DEFAULT_SLIDESHOW_NAME) : name;
}

void CAlbumMediaAdder::RefreshPages()
{
    m_site.RebuildTimeline();
    m_site.PostUpdateStatus();
    if (IPhotoPage* page = m_site.PhotoPage())
        page->UpdateButtons();
    m_site.UpdateVideoRemoveButton();
}

// With a reference (ref non-null): a new album is made when the project has
// none or the reference is null; the reference's album is the target. Without
// (the active-album operations): a new album only when the project has none;
// the target is the active album when it is a photo album. Either way an
// entry of the album list ends up selected and active when there is one.
CDVDAlbumImage* CAlbumMediaAdder::chooseTarget(CDVDAlbumImage** ref)
{
    CDVDProject& project = m_site.Project();
    if (project.GetAlbumCount() == 0 || (ref && !*ref)) {
        CDVDAlbumImage* made = m_site.MakePhotoAlbum(m_site.NewAlbumName());
        if (ref)
            *ref = made;
    }
    if (project.GetAlbumCount() > 0) {
        if (m_site.GetAlbumListSel() < 0)
            m_site.SetAlbumListSel(0);
        project.Put_nActiveAlbumIndex(m_site.GetAlbumListSel());
    }
    if (ref)
        return *ref;
    CDVDAlbumBase* active = project.GetAlbum(project.Get_nActiveAlbumIndex());
    return active && active->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(active) : nullptr;
}

BOOL CAlbumMediaAdder::AddPhotoFile(CDVDAlbumImage*& album, const QString& path, CDVDImage* after,
                                    const QString& name)
{
    m_site.SelectAlbumTab(0);
    if (!album)
        album = m_site.MakePhotoAlbum(name.isEmpty() ? albumNameForFile(path) : name);
    const CDVDImage slide(album, path, 0);
    if (!album->DuplicateDVDImageToPos(slide, after, &m_newSlides))
        return FALSE;
    GetPhotoCache()->QueuePhoto(path);
    RefreshPages();
    return TRUE;
}

CDVDImage* CAlbumMediaAdder::AddImageToAlbum(CDVDAlbumImage*& album, const CDVDImage* slide)
{
    m_site.SelectAlbumTab(0);
    CDVDAlbumImage* target = chooseTarget(&album);
    if (!target || !slide)
        return nullptr;
    auto* copy = new CDVDImage(*slide, target);
    if (!target->AddDVDImage(copy)) {
        delete copy;
        return nullptr;
    }
    GetPhotoCache()->QueuePhoto(copy->Get_strPathName());
    IPhotoPage* page = m_site.PhotoPage();
    if (page && page->GetAlbum() == target)
        page->AppendSlideRow(copy);
    // The album's picture stays the user's choice (else its first slide), as
    // after Add Photos: an added slide does not take it over.
    m_site.RedrawAlbumList();
    RefreshPages();
    return copy;
}

CDVDImage* CAlbumMediaAdder::AddImageToActiveAlbum(const CDVDImage* slide)
{
    m_site.SelectAlbumTab(0);
    CDVDAlbumImage* target = chooseTarget(nullptr);
    return target ? AddImageToAlbum(target, slide) : nullptr;
}

BOOL CAlbumMediaAdder::AddVideoFile(CDVDAlbumMovie*& album, const QString& path, _DV_LIST_ITEM_DATA* before)
{
    const bool fresh = !album;
    if (fresh)
        album = m_site.MakeVideoAlbum();
    const BOOL made = m_site.InsertVideoFile(album, before, path);
    if (!made && fresh)
        discardIfEmpty(album);
    RefreshPages();
    return made;
}

BOOL CAlbumMediaAdder::AddVideoToAlbum(CDVDAlbumMovie*& album, const QString& path)
{
    const bool fresh = m_site.Project().GetAlbumCount() == 0 || !album;
    if (fresh)
        album = m_site.MakeVideoAlbum();
    const BOOL made = m_site.InsertVideoFile(album, nullptr, path);
    if (!made && fresh)
        discardIfEmpty(album);
    return made;
}

void CAlbumMediaAdder::discardIfEmpty(CDVDAlbumMovie*& album)
{
    // The reference goes back to null, so the operation's next clip makes
    // the album again.
    if (album && album->Get_nVideoItemCount() == 0) {
        m_site.DiscardVideoAlbum(album);
        album = nullptr;
    }
}

BOOL CAlbumMediaAdder::AddMusicToAlbum(CDVDAlbumImage*& album, const QString& path, BOOL photosTab, BOOL keepTab)
{
    if (!keepTab)
        m_site.SelectAlbumTab(photosTab ? 0 : 1);
    CDVDAlbumImage* target = chooseTarget(&album);
    if (!target || m_site.GetAlbumListSel() < 0)
        return FALSE;
    // Too short a file is skipped without a word.
    if (!CDVDProject::IsMusicFileSizeAccepted(path))
        return TRUE;
    if (!target->AddBackgroundMusic(path))
        SayMusicCannotBeUsed(m_site.EditorWindow(), path);
    m_site.RedrawAlbumList();
    m_site.RefreshMusicList(target);
    return TRUE;
}

BOOL CAlbumMediaAdder::AddMusicToActiveAlbum(const QString& path, BOOL photosTab, BOOL keepTab)
{
    if (!keepTab)
        m_site.SelectAlbumTab(photosTab ? 0 : 1);
    CDVDAlbumImage* target = chooseTarget(nullptr);
    if (!target || m_site.GetAlbumListSel() < 0)
        return FALSE;
    return AddMusicToAlbum(target, path, photosTab, TRUE);
}

BOOL CAlbumMediaAdder::CanAddBackgroundMusic()
{
    return !m_site.SelectedExplorerAudioFiles().isEmpty() || m_site.CanAddMusicThroughOptionsPage();
}

void CAlbumMediaAdder::AddBackgroundMusic()
{
    m_site.SelectAlbumTab(1);
    const QStringList audio = m_site.SelectedExplorerAudioFiles();
    if (audio.isEmpty()) {
        m_site.AddMusicThroughOptionsPage();
        return;
    }
    for (const QString& path : audio)
        AddMusicToActiveAlbum(path, FALSE, TRUE);
}

QString BlankImagePathFor(const CDVDProject& project)
{
    const QString folder = qfu::joinPath(project.Get_strTempFilePathBase(), QStringLiteral("Images"));
    CDVDProject::CreateAllDirectories(folder);
    const QString path = qfu::joinPath(folder, QStringLiteral("blank.jpg"));
    if (!QFileInfo::exists(path))
        CDVDImage::CreateBlankImage(path, 0, 1024, 768);
    return path;
}

BOOL CAlbumMediaAdder::AddBlankImage(const QString& picturePath, COLORREF colour)
{
    m_site.SelectAlbumTab(0);
    CDVDAlbumImage* album = chooseTarget(nullptr);
    if (!album)
        return FALSE;
    CDVDImage slide(album);
    if (!picturePath.isEmpty()) {
        slide.Set_nImageType(CDVDImage::TypePictureFile);
        slide.Set_clrBackground(colour);
        slide.Put_strPathName(picturePath);
    } else {
        slide.Set_nImageType(CDVDImage::TypeColor);
        slide.Set_clrBackground(colour);
        slide.Put_strPathName(BlankImagePathFor(m_site.Project()));
    }
    IPhotoPage* page = m_site.PhotoPage();
    CDVDImage* after = nullptr;
    if (page && page->GetAlbum() == album)
        after = page->FirstSelectedSlide();
    m_newSlides.clear();
    CDVDImage* made = album->DuplicateDVDImageToPos(slide, after, &m_newSlides);
    if (!made)
        return FALSE;
    // The album's picture stays as it was: without a choice of the user's it
    // is the first slide, never a blank one added later.
    if (page) {
        page->FillList(album, TRUE);
        SelectNewSlides();
    }
    m_site.RedrawAlbumList();
    RefreshPages();
    return TRUE;
}

void CAlbumMediaAdder::SelectNewSlides()
{
    IPhotoPage* page = m_site.PhotoPage();
    if (!page)
        return;
    page->DeselectAllSlides();
    page->SelectSlides(m_newSlides, TRUE);
}

BOOL CAlbumMediaAdder::DropPhotosOnAlbumList(const QPoint& globalPos, const CDVDImageArray& slides, BOOL copy)
{
    if (slides.isEmpty())
        return FALSE;
    int index = -1;
    if (!m_site.AlbumListEntryAt(globalPos, &index))
        return FALSE;
    CDVDProject& project = m_site.Project();
    CDVDAlbumBase* target = project.GetAlbum(index);
    if (!target) {
        // Below the last entry: a new album.
        target = m_site.MakePhotoAlbum(m_site.NewAlbumName());
    }
    if (target->IsImageAlbum()) {
        auto* photoTarget = static_cast<CDVDAlbumImage*>(target);
        CDVDAlbumImage* source = slides.first()->Get_pAlbum();
        if (photoTarget == source) {
            if (!slides.first()->IsBlankImage()) {
                photoTarget->Set_pAlbumImage(slides.first());
                m_site.RedrawAlbumList();
            }
        } else {
            IPhotoPage* page = m_site.PhotoPage();
            if (page)
                page->StopThumbnails(TRUE);
            CDVDImageArray landed;
            if (copy) {
                photoTarget->DuplicateDVDImage(slides, &landed);
            } else {
                for (CDVDImage* slide : slides) {
                    CDVDAlbumImage* from = slide->Get_pAlbum();
                    if (from && from->RemoveDVDImage(slide) && photoTarget->AddDVDImage(slide))
                        landed.Add(slide);
                }
            }
            // Selecting the album as an object loads its page even when it
            // is the active album already, as a new album made above is:
            // its page was filled while it was still empty.
            m_site.SelectAlbumObject(photoTarget);
            if (page) {
                // The reload selected the album's remembered slide; a
                // command that follows must reach only the dropped ones.
                page->DeselectAllSlides();
                page->SelectSlides(landed, FALSE);
            }
            // A copy changes the photo counts the status bar shows.
            m_site.PostUpdateStatus();
        }
    }
    m_site.RebuildTimeline();
    if (IPhotoPage* page = m_site.PhotoPage())
        page->UpdateButtons();
    return TRUE;
}

void CAlbumMediaAdder::RefreshAfterAdd(CDVDAlbumImage* photoAlbum, CDVDAlbumMovie* videoAlbum, BOOL photosTab)
{
    if (photoAlbum) {
        m_site.RedrawAlbumList();
        if (IPhotoPage* page = m_site.PhotoPage())
            page->LoadAlbumAt(m_site.GetAlbumListSel(), TRUE);
        SelectNewSlides();
    }
    if (videoAlbum) {
        m_site.RefillVideoList(videoAlbum);
        m_site.RedrawAlbumList();
    }
    if (m_site.GetSelectedPhotoAlbum()) {
        m_site.ShowSelectedSheet(0);
        m_site.SelectAlbumTab(photosTab ? 0 : 1);
    } else if (m_site.GetSelectedVideoAlbum()) {
        m_site.ShowSelectedSheet(0);
    }
}

BOOL CAlbumMediaAdder::AddPhotosFromFileDialog()
{
    const QStringList files = pickFiles(m_site.EditorWindow(), QStringLiteral("LastPhotoPath"), kPhotoFilter, true);
    if (files.isEmpty())
        return FALSE;

    CBusyCursor busy;
    m_site.SelectAlbumTab(0);
    ClearNewSlides();
    CDVDAlbumImage* target = m_site.GetSelectedPhotoAlbum();
    for (const QString& path : files) {
        if (IsImageFileExt(path))
            AddPhotoFile(target, path, nullptr, QString());
    }
    RefreshAfterAdd(target, m_site.GetSelectedVideoAlbum(), TRUE);
    SelectNewSlides();
    m_site.PostUpdateStatus();
    if (IPhotoPage* page = m_site.PhotoPage())
        page->UpdateButtons();
    return TRUE;
}

BOOL CAlbumMediaAdder::AddVideosFromFileDialog()
{
    const QStringList files = pickFiles(m_site.EditorWindow(), QStringLiteral("LastVideoPath"), kVideoFilter, false);
    if (files.isEmpty())
        return FALSE;

    CBusyCursor busy;
    m_site.SelectAlbumTab(0);
    ClearNewSlides();
    CDVDAlbumMovie* target = m_site.GetSelectedVideoAlbum();
    for (const QString& path : files) {
        if (IsVideoFileExt(path))
            AddVideoFile(target, path, nullptr);
        else // picked under "All Files": said, not dropped without a word
            SayVideoNotSupported(m_site.MainWindow(), path);
    }
    RefreshAfterAdd(m_site.GetSelectedPhotoAlbum(), target, TRUE);
    m_site.PostUpdateStatus();
    if (IPhotoPage* page = m_site.PhotoPage())
        page->UpdateButtons();
    return TRUE;
}

void CAlbumMediaAdder::OnDropFiles(const QStringList& paths)
{
    CBusyCursor busy;
    CDVDAlbumImage* photoTarget = m_site.GetSelectedPhotoAlbum();
    CDVDAlbumMovie* videoTarget = m_site.GetSelectedVideoAlbum();
    ClearNewSlides();
    bool asked = false;
    BOOL addFolders = FALSE;
    BOOL subFolders = FALSE;
    // Paths are used exactly as dropped: on this system letter case is part
    // of a file's name.
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            if (!asked) {
                asked = true;
                CBusyCursor::Pause pause;
                addFolders = CAddFolderPhotosDlg::Ask(m_site.EditorWindow(), path, &subFolders) == IDYES;
            }
            // A cancelled folder ends the drop; what was added stays.
            if (addFolders && !m_site.AddFolderToAlbum(path, photoTarget, videoTarget, subFolders))
                break;
        } else if (IsImageFileExt(path)) {
            AddPhotoFile(photoTarget, path, nullptr, QString());
        } else if (IsVideoFileExt(path)) {
            AddVideoFile(videoTarget, path, nullptr);
        }
    }
    RefreshAfterAdd(photoTarget, videoTarget, TRUE);
}
