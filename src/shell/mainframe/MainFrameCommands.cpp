// The main window's menu commands: each shows the view it belongs to and then
// goes on to the window that owns it (found through the window registry); the
// output format, the TV aspect and photo scale, the disc-use estimate and the
// states of the menu items before a popup opens.

#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/OptionsDlg.h"
#include "album/music/AudioCDImportDlg.h"
#include "album/music/RecordSoundDlg.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/engines/NeroConnection.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/capacity/CapacityMeter.h"

#include "album/editor/AlbumEditorDlg.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/CommandIds.h"
#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/ProductSite.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/StringIds.h"
#include "shell/mainframe/MainMenuResource.h"
#include "app/settings/AppSettings.h"
#include "shell/startup/MainApp.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/menu/PageMenu.h"
#include "authoring/webalbum/WebAlbumEstimate.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

// The audio CD dialog, reading through NeroAPI while it is the burn engine.
void runAudioCdDialog(CDVDProject& project, CBurnPage* burnPage, QObject* target, UINT message, QWidget* parent)
{
    CAudioCDImportDlg dlg(project, parent);
    dlg.SetTarget(target, message);
    CPageBurn* page = burnPage ? burnPage->GetPageBurn() : nullptr;
    if (CBurnEngineChoice* engines = page ? page->GetEngineChoice() : nullptr)
        dlg.SetNeroDevices(engines->NeroDrives());
    dlg.DoModal();
}

// The product's web pages.
constexpr const char* kMenuTemplatesUrl = "https://www.glennary-vivoduvevevo.com/menu-templates/";
constexpr const char* kProductsUrl = "https://www.glennary-vivoduvevevo.com/products/";
constexpr const char* kRecommendUrl = "https://www.glennary-vivoduvevevo.com/recommend/";
constexpr const char* kComparisonUrl = "https://www.glennary-vivoduvevevo.com/compare/";

// Photo list commands of the Organize menu: the command the photo page gets.
struct Relay {
    UINT menu;
    UINT page;
};
constexpr Relay kPhotoPageRelays[] = {
    {ID_REMOVE_PHOTOS, ID_PHOTO_REMOVE},
    {ID_REMOVE_ALL_PHOTOS, ID_PHOTO_REMOVE_ALL},
    {ID_SELECT_ALL_PHOTOS, ID_PHOTO_SELECT_ALL},
    {ID_ADD_TEXT_OR_ARTCLIP, ID_PHOTO_ADD_TEXT},
    {ID_CUSTOM_TRANSITION, ID_PHOTO_CUSTOM_TRANSITION},
    {ID_AUTO_ADJUST_EXPOSURE, ID_PHOTO_AUTO_EXPOSURE},
    {ID_ROTATE_CW, ID_PHOTO_ROTATE_CW},
    {ID_ROTATE_CCW, ID_PHOTO_ROTATE_CCW},
    {ID_SET_ALBUM_THUMBNAIL, ID_PHOTO_SET_THUMBNAIL},
    {ID_RANDOMIZE_SLIDE_ORDER, ID_PHOTO_RANDOMIZE},
};
// Album commands of the Album menu: the command the album editor gets.
constexpr Relay kEditorRelays[] = {
    {ID_ALBUM_PROPERTY, ID_ALBUM_PROPERTIES},
    {ID_BATCH_COLLECT, ID_ALBUM_BATCH_COLLECT},
    {ID_DISPLAY_FULL_SCREEN, ID_ALBUM_FULL_SCREEN},
    {ID_NEW_ALBUM_REQUEST, ID_ALBUM_NEW_FROM_MAIN},
};
// The Menu menu: the menu view's page command.
constexpr Relay kMenuViewRelays[] = {
    {ID_MENU_ADD_BACKGROUND_MUSIC, 0}, {ID_MENU_ADD_BACKGROUND_IMAGES, 1}, {ID_MENU_EDIT_LAYOUT, 2},
    {ID_MENU_NAVIGATOR, 3},           {ID_MENU_PREVIEW_ALL, 4},
};
// The option tabs of the burn page.
constexpr Relay kBurnOptionRelays[] = {
    {ID_FILE_SYSTEM_OPTIONS, 0}, {ID_TV_SYSTEM_OPTIONS, 1}, {ID_RECORDER_OPTIONS, 2}, {ID_ENCODE_OPTIONS, 3}};
// The album commands the album editor does not take
// (AlbumEditorDlg::TakesCommand) stay disabled, and so does Add Background
// Music while it has nothing to add with
// (CAlbumMediaAdder::CanAddBackgroundMusic). Sent by another window, such a
// command still takes its road; the window at its end that does not know it
// logs it.
constexpr struct {
    UINT id;
    int code;
} kOutputTypes[] = {{ID_CREATE_DVD, 0}, {ID_CREATE_VCD, 1}, {ID_CREATE_SVCD, 2}, {ID_CREATE_BLURAY, 3},
                    {ID_CREATE_WEBALBUM, 4}};

// The profile group of a command id (null without groups).
CAVOutputProfileGroup* profileGroupOf(UINT id)
{
    CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
    const int count = mgr.Get_nProfileGroupCount();
    if (count <= 0)
        return nullptr;
    return mgr.Get_pProfileGroupArray(int(id - ID_PROFILE_GROUP_FIRST) % count);
}

} // namespace

// --- display options ------------------------------------------------------------

void SetTVAspect(IViewSite& site, int aspect, BOOL markEncodesDirty)
{
    CDVDProject* project = &site.Project();
    project->GetOptionsData()->nCorrection = aspect;
    if (markEncodesDirty)
        project->SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings()->m_general;
    general.m_nCorrection = aspect;
    general.SaveCorrection();
    site.DisplayOptionsChanged(false);
}

void SetPhotoScaleMode(IViewSite& site, int mode)
{
    CDVDProject* project = &site.Project();
    if (project->Get_nPhotoScaleMode() == mode)
        return;
    project->Set_nPhotoScaleMode(mode);
    project->SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings()->m_general;
    general.m_nPhotoScaleMode = mode;
    general.SavePhotoScaleMode();
    site.DisplayOptionsChanged(true);
}

// --- output format and the estimate -------------------------------------------

void CMainFrameDlg::SetOutputType(int code, CAVOutputProfileGroup* group)
{
    CDVDProject* project = GetDVDProject();
    if (code != 5) {
        project->SetOutputDiscFormat(code);
        project->SetEmOutputType(code);
    } else if (group) {
        CDVDProject::GetAVOutputProfileManager().Set_pActiveProfileGroup(group);
        project->SetEmOutputType(5);
    } else {
        return;
    }
    UpdateStatusPanes();
    SyncBurnPageOutputType();
    OnButtonBarNotify(ViewBurn, 0);
}

void CMainFrameDlg::SyncBurnPageOutputType()
{
    if (CPageBurn* page = m_burnPage ? m_burnPage->GetPageBurn() : nullptr)
        page->SyncOutputTypeCombo();
}

void CMainFrameDlg::UpdateOutputTypeCheck(QAction* item, int code, CAVOutputProfileGroup* group)
{
    if (!item)
        return;
    const int type = GetDVDProject()->GetEmOutputType();
    bool checked = type == code;
    if (code == 5)
        checked = type == 5 && group && CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup() == group;
    item->setCheckable(true);
    item->setChecked(checked);
}

ULONGLONG CMainFrameDlg::EstimateDiscUse()
{
    // Bytes per second of a slideshow with and without pan and zoom, by disc
    // format: DVD, VCD and SVCD by their stream rates; Blu-ray counts at its
    // video rate. While the output is a web album the estimate is that of
    // its pictures and pages (WebAlbumEstimate.h).
    static const ULONGLONG rates[5][2] = {
        {750000, 400000}, {125000, 125000}, {300000, 200000}, {3000000, 2000000}, {400000, 400000}};
    CDVDProject* project = GetDVDProject();
    int f = project->GetOutputDiscFormat();
    if (f < 0 || f > 4)
        f = 0;
    const _PROJECT_OPTIONS_DATA* options = project->GetOptionsData();
    // Video files and the Blu-ray folder are as large as their profile's
    // video and audio bit rates make them, whatever the album's motion.
    const int type = project->GetEmOutputType();
    const CAVOutputProfile* profile = type == CDVDProject::OutputTypeBluRay ? project->Get_pBlueRayProfile()
                                      : type == CDVDProject::OutputTypeVideoFiles
                                          ? CDVDProject::GetAVOutputProfileManager().Get_pActiveAVOutputProfile()
                                          : nullptr;
    const ULONGLONG fileRate =
        profile ? ULONGLONG(std::max(0, profile->Get_strVideoBitRate().toInt() + profile->Get_strAudioBitRate().toInt())) *
                      1000 / 8
                : 0;
    ULONGLONG total = 0;
    // A web album holds pictures and pages, not streams.
    const bool web = project->GetEmOutputType() == CDVDProject::OutputTypeWebAlbum;
    // The disc menu's pages, each as long as its music, at the plain rate;
    // only when the disc gets a menu ("Do not Use DVD Menu" makes none).
    if (!web && !fileRate && options->bUseDVDMenu)
        total += rates[f][1] * ULONGLONG(std::max(0, theDVDMenu.GetPageCount()))
                 * ULONGLONG(std::max(0, theDVDMenu.GetTotalFrame())) / 75;
    if (web) {
        WEBALBUMSETTINGS settings;
        if (GetWebTemplates())
            GetWebTemplates()->GetSettings(settings);
        total = ULONGLONG(EstimateWebAlbumBytes(*project, settings));
    }
    for (int i = 0; i < project->GetAlbumCount() && !web; ++i) {
        CDVDAlbumBase* base = project->GetAlbum(i);
        if (auto* album = dynamic_cast<CDVDAlbumImage*>(base)) {
            const ULONGLONG secs = ULONGLONG(std::max(0, album->Get_nSlideshowLen(-1) + album->Get_nCreditDuration()
                                                             + album->Get_nTitleDuration()));
            total += secs * (fileRate ? fileRate : album->Get_bAutoPanZoom() ? rates[f][0] : rates[f][1]);
            if (options->bSaveOriginalImages)
                total += ULONGLONG(album->GetOriginalFilesSize());
        } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(base)) {
            total += ULONGLONG(std::max<qint64>(0, movie->GetAlbumDuration())) * (fileRate ? fileRate : 400000) / 1000;
            if (options->bSaveOriginalImages)
                total += ULONGLONG(movie->GetOriginalFilesSize());
        } else if (base) {
            total += ULONGLONG(base->GetOriginalFilesSize());
        }
    }
    if (options->bExtraFiles && !web)
        total += ULONGLONG(std::max<qint64>(0, project->Get_llExtraFilesSize()));
    total = total * 120 / 100;
    EstimatedProjectSizeMB() = int(total / 1000 / 1000);
    if (m_capacityMeter)
        m_capacityMeter->SetUsage(EstimatedProjectSizeMB(), CCapacityMeter::ScaleOfOutput(project->GetEmOutputType()));
    return total;
}

// --- relays -------------------------------------------------------------------

AlbumEditorDlg* CMainFrameDlg::OrganiseFirst()
{
    OnButtonBarNotify(ViewOrganise, 0);
    return m_pageEditor ? m_pageEditor->GetAlbumEditor() : nullptr;
}

QWidget* CMainFrameDlg::PhotoPage() const
{
    AlbumEditorDlg* editor = m_pageEditor ? m_pageEditor->GetAlbumEditor() : nullptr;
    AlbumPropSheet* sheet = editor ? editor->GetPhotoSheet() : nullptr;
    return sheet ? sheet->GetPhotoPage() : nullptr;
}

AlbumOptionsOneDlg* CMainFrameDlg::AlbumOptionsPage() const
{
    AlbumEditorDlg* editor = m_pageEditor ? m_pageEditor->GetAlbumEditor() : nullptr;
    AlbumPropSheet* sheet = editor ? editor->GetPhotoSheet() : nullptr;
    return sheet ? sheet->GetOptionsPage() : nullptr;
}

CPhotoListCtrl* CMainFrameDlg::PhotoList() const
{
    auto* page = qobject_cast<AlbumPhotoDlg*>(PhotoPage());
    return page ? page->GetList() : nullptr;
}

void CMainFrameDlg::OnToggleFolderPanel()
{
    if (m_pageEditor)
        m_pageEditor->ToggleFolderPanel();
}

void CMainFrameDlg::ImportAudioCdFor(QObject* target, UINT message, QWidget* parent)
{
    CRecorderSettings& recorder = GetAppSettings()->m_recorder;
    if (NeroUsed == 0 && recorder.m_nTarvindoBurningEngine != 1) {
        recorder.m_nTarvindoBurningEngine = 1;
        recorder.Save();
        if (m_burnPage && m_burnPage->GetPageBurn())
            SendMessage(m_burnPage->GetPageBurn(), WM_BURN_ENGINE_CHANGED);
    }
    runAudioCdDialog(m_document.Project(), m_burnPage, target, message, parent);
}

void CMainFrameDlg::OnToolsOptions()
{
    COptionsDlg dlg(m_site, this);
    dlg.DoModal();
}

BOOL CMainFrameDlg::RelayCommand(UINT id)
{
    for (const Relay& r : kPhotoPageRelays)
        if (r.menu == id) {
            OrganiseFirst();
            if (QWidget* page = PhotoPage())
                PostMessage(page, WM_COMMAND, r.page, 0);
            return TRUE;
        }
    if (id >= ID_BLANK_COLOR_FIRST && id <= ID_BLANK_CUSTOM) {
        OrganiseFirst();
        if (QWidget* page = PhotoPage())
            PostMessage(page, WM_COMMAND, id, 0);
        return TRUE;
    }
    for (const Relay& r : kEditorRelays)
        if (r.menu == id) {
            if (AlbumEditorDlg* editor = OrganiseFirst())
                PostMessage(editor, WM_COMMAND, r.page, 0);
            return TRUE;
        }
    for (const Relay& r : kMenuViewRelays)
        if (r.menu == id) {
            OnButtonBarNotify(ViewMenus, 0);
            SendMessage(m_pageMenu, WM_MENU_PAGE_COMMAND, r.page, 0);
            // "Add Menu Background Music / Images": the page's Add button.
            if (QWidget* page = m_pageMenu->OptionPage(r.page); page && r.page <= 1)
                PostMessage(page, WM_COMMAND, 1143, 0);
            return TRUE;
        }
    for (const Relay& r : kBurnOptionRelays)
        if (r.menu == id) {
            OnButtonBarNotify(ViewBurn, 0);
            const bool burnsDisc = GetDVDProject()->IsBurnDiscOutputType();
            // The tabs are the burn page's; the view around it has none.
            CPageBurn* page = m_burnPage->GetPageBurn();
            if (page && (r.page < 3) == burnsDisc)
                PostMessage(page, WM_SHOW_BURN_OPTION_TAB, r.page, 0);
            return TRUE;
        }
    for (const auto& t : kOutputTypes)
        if (t.id == id) {
            SetOutputType(t.code, nullptr);
            return TRUE;
        }
    return FALSE;
}

BOOL CMainFrameDlg::RunOrganiseCommand(UINT id)
{
    switch (id) {
    case ID_ADD_PHOTOS:
        OrganiseFirst();
        m_pageEditor->AddPhotos();
        return TRUE;
    case ID_ADD_VIDEO_CLIPS:
        if (AlbumEditorDlg* editor = m_pageEditor->GetAlbumEditor())
            editor->Media().AddVideosFromFileDialog();
        return TRUE;
    case ID_ADD_BACKGROUND_MUSIC:
        OrganiseFirst();
        m_pageEditor->AddBackgroundMusic();
        return TRUE;
    case ID_INSERT_BLACK_SLIDE:
        OrganiseFirst();
        if (auto* page = qobject_cast<AlbumPhotoDlg*>(PhotoPage()))
            page->InsertBlankSlide();
        return TRUE;
    case ID_NEW_ALBUM:
        OrganiseFirst();
        m_pageEditor->NewAlbum();
        return TRUE;
    case ID_DELETE_ALBUM:
        OrganiseFirst();
        m_pageEditor->DeleteAlbum();
        return TRUE;
    case ID_ALBUM_PREVIEW:
        if (AlbumEditorDlg* editor = OrganiseFirst())
            editor->SelectAlbumTab(3);
        return TRUE;
    case ID_TOGGLE_FOLDER_PANEL: OnToggleFolderPanel(); return TRUE;
    default: return FALSE;
    }
}

BOOL CMainFrameDlg::OnCommand(UINT id)
{
    switch (id) {
    case ID_FILE_NEW: OnFileNew(); return TRUE;
    case ID_FILE_OPEN: OnFileOpen(); return TRUE;
    case ID_FILE_SAVE: OnFileSave(); return TRUE;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return TRUE;
    case ID_APP_EXIT_MAIN: OnExit(); return TRUE;
    case ID_RESET_RECENT_FILES:
        if (CMainApp* app = GetMainApp())
            app->ResetRecentFileList();
        return TRUE;
    case ID_VIEW_ORGANIZE: OnButtonBarNotify(ViewOrganise, 0); return TRUE;
    case ID_VIEW_MENUS: OnButtonBarNotify(ViewMenus, 0); return TRUE;
    case ID_VIEW_BURN: OnButtonBarNotify(ViewBurn, 0); return TRUE;
    case ID_TV_ASPECT_4X3: SetTVAspect(m_site, 1, TRUE); return TRUE;
    case ID_TV_ASPECT_16X9: SetTVAspect(m_site, 2, TRUE); return TRUE;
    case ID_TV_ASPECT_NONE: SetTVAspect(m_site, 0, TRUE); return TRUE;
    case ID_PHOTO_SCALE_FIT: SetPhotoScaleMode(m_site, 0); return TRUE;
    case ID_PHOTO_SCALE_FILL: SetPhotoScaleMode(m_site, 1); return TRUE;
    case ID_EXPLORE_TEMP_FOLDER: qfu::OpenWithDesktop(GetDVDProject()->Get_strTempFilePath()); return TRUE;
    case ID_HELP_CONTENTS:
    case ID_HELP_CONTENTS_KEY:
    case ID_HELP_WEBSITE: qfu::OpenWithDesktop(GetProductWebsite()); return TRUE;
    case ID_MORE_MENU_TEMPLATES: qfu::OpenWithDesktop(QString::fromLatin1(kMenuTemplatesUrl)); return TRUE;
    case ID_PRODUCT_LIST: qfu::OpenWithDesktop(QString::fromLatin1(kProductsUrl)); return TRUE;
    case ID_RECOMMEND: qfu::OpenWithDesktop(QString::fromLatin1(kRecommendUrl)); return TRUE;
    case ID_FEATURE_COMPARISON: qfu::OpenWithDesktop(QString::fromLatin1(kComparisonUrl)); return TRUE;
    case ID_LANGUAGE_AUTO: SelectLanguageAuto(this); return TRUE;
    case ID_TOOLS_OPTIONS: OnToolsOptions(); return TRUE;
    case ID_AUDIO_CD_RIPPER: runAudioCdDialog(m_document.Project(), m_burnPage, this, WM_AUDIO_TRACK_RIPPED, this); return TRUE;
    case ID_SOUND_RECORDER: {
        CRecordSoundDlg dlg(m_document.Project(), this);
        dlg.DoModal();
        return TRUE;
    }
    case ID_CHECK_UPGRADES: OnCheckForUpgrades(); return TRUE;
    case ID_APP_ABOUT: OnAppAbout(); return TRUE;
    default: break;
    }
    if (m_pageEditor && RunOrganiseCommand(id))
        return TRUE;
    if (id >= ID_FILE_MRU_FIRST && id < ID_FILE_MRU_FIRST + ID_FILE_MRU_COUNT) {
        if (CMainApp* app = GetMainApp())
            return app->OnOpenRecentFile(id);
        return TRUE;
    }
    if (RelayCommand(id))
        return TRUE;
    if (id >= ID_PROFILE_GROUP_FIRST && id <= ID_PROFILE_GROUP_LAST) {
        if (CAVOutputProfileGroup* group = profileGroupOf(id))
            SetOutputType(5, group);
        return TRUE;
    }
    if (id >= ID_LANGUAGE_FIRST && id <= ID_LANGUAGE_LAST)
        return SelectLanguage(id, this);
    // Commands of the photo list page work from the menu bar too.
    if (QWidget* page = PhotoPage(); page && SendMessage(page, WM_COMMAND, id, 0) != 0)
        return TRUE;
    LogPrintf("Main window: unhandled command %u", id);
    return FALSE;
}

// --- menu item states ---------------------------------------------------------

void CMainFrameDlg::RefreshFileMenu()
{
    QZMenu* file = m_menu ? m_menu->GetSubMenuAt(0) : nullptr;
    if (!file || !file->GetMenu())
        return;
    for (QAction* a : file->GetMenu()->actions())
        if (QMenu* sub = a->menu()) {
            bool recent = false;
            for (QAction* s : sub->actions())
                recent = recent || qfu::commandId(s) == ID_FILE_MRU_FIRST;
            if (recent) {
                if (CMainApp* app = GetMainApp())
                    app->OnUpdateRecentFileMenu(sub);
                else
                    for (QAction* s : sub->actions())
                        s->setEnabled(false);
            }
        }
}

void CMainFrameDlg::OnInitMenuPopup(QMenu* popup)
{
    if (!popup)
        return;
    AlbumEditorDlg* editor = m_pageEditor ? m_pageEditor->GetAlbumEditor() : nullptr;
    CDVDAlbumBase* selected = editor ? editor->GetSelectedAlbum() : nullptr;
    auto* photoAlbum = dynamic_cast<CDVDAlbumImage*>(selected);
    const bool organiseShown = m_pageEditor && m_pageEditor->isVisible();
    QWidget* photoPage = PhotoPage();
    const bool photoPageShown = photoPage && photoPage->isVisible();
    QWidget* optionsPage = AlbumOptionsPage();
    const bool optionsShown = optionsPage && optionsPage->isVisible();
    const CPhotoListCtrl* photoList = photoPageShown ? PhotoList() : nullptr;
    const int listedPhotos = photoList ? photoList->GetItemCount() : 0;
    const int selectedPhotos = photoList ? photoList->GetSelectedCount() : 0;
    const bool currentPicture = optionsShown && photoAlbum && photoAlbum->Get_pCurrentImage();
    const bool slideCommands = selectedPhotos > 0 || currentPicture;
    const bool oneSlide = selectedPhotos == 1 || (selectedPhotos == 0 && currentPicture);
    CDVDProject* project = GetDVDProject();
    const int aspect = project->GetOptionsData()->nCorrection;
    const bool burnsDisc = project->IsBurnDiscOutputType();
    const CPageBurn* burnPage = m_burnPage ? m_burnPage->GetPageBurn() : nullptr;
    const int burnTab = burnPage ? burnPage->CurrentOptionTab() : -1;
    const QString title = GetProductTitle();

    for (QAction* a : popup->actions()) {
        const UINT id = qfu::commandId(a);
        switch (id) {
        case ID_ADD_BACKGROUND_MUSIC: // U1, when there is a way to add music
            a->setEnabled(selected && editor && editor->Media().CanAddBackgroundMusic());
            break;
        case ID_MENU_ADD_BACKGROUND_MUSIC: // U1
        case ID_MENU_ADD_BACKGROUND_IMAGES:
        case ID_MENU_EDIT_LAYOUT:
        case ID_MENU_NAVIGATOR:
        case ID_MENU_PREVIEW_ALL: a->setEnabled(selected != nullptr); break;
        case ID_DELETE_ALBUM: // U2
        case ID_ALBUM_PROPERTY: a->setEnabled(organiseShown && selected); break;
        // U3: selected photos in the shown photo list; U4: any photos in it.
        case ID_REMOVE_PHOTOS:
        case ID_SELECT_ALL_PHOTOS: a->setEnabled(photoPageShown && selectedPhotos > 0); break;
        case ID_REMOVE_ALL_PHOTOS:
        case ID_RANDOMIZE_SLIDE_ORDER: a->setEnabled(photoPageShown && listedPhotos > 0); break;
        // U5: selected photos, or the options page with a current picture; U6
        // the same with exactly one photo.
        case ID_AUTO_ADJUST_EXPOSURE:
        case ID_ROTATE_CW:
        case ID_ROTATE_CCW: a->setEnabled(slideCommands); break;
        case ID_SET_ALBUM_THUMBNAIL: a->setEnabled(oneSlide); break;
        // The photo configuration dialog is the editor's to give.
        case ID_ADD_TEXT_OR_ARTCLIP:
        case ID_CUSTOM_TRANSITION: a->setEnabled(slideCommands && editor && editor->CanRunPhotoConfig()); break;
        case ID_ALBUM_PREVIEW: // U7
        case ID_DISPLAY_FULL_SCREEN:
            a->setEnabled(organiseShown && photoAlbum && photoAlbum->GetDVDImageCount() > 0);
            break;
        // The view shown is ticked.
        case ID_VIEW_ORGANIZE:
        case ID_VIEW_MENUS:
        case ID_VIEW_BURN:
            a->setCheckable(true);
            a->setChecked(m_pageContainer.GetCurrentPage()
                          == (id == ID_VIEW_ORGANIZE ? ViewOrganise : id == ID_VIEW_MENUS ? ViewMenus : ViewBurn));
            break;
        case ID_TV_ASPECT_4X3:
        case ID_TV_ASPECT_16X9:
        case ID_TV_ASPECT_NONE:
            a->setCheckable(true);
            a->setChecked(aspect == (id == ID_TV_ASPECT_4X3 ? 1 : id == ID_TV_ASPECT_16X9 ? 2 : 0));
            break;
        case ID_PHOTO_SCALE_FIT:
        case ID_PHOTO_SCALE_FILL:
            a->setCheckable(true);
            a->setChecked(project->Get_nPhotoScaleMode() == (id == ID_PHOTO_SCALE_FIT ? 0 : 1));
            break;
        case ID_FILE_SYSTEM_OPTIONS:
        case ID_TV_SYSTEM_OPTIONS:
        case ID_RECORDER_OPTIONS:
        case ID_ENCODE_OPTIONS:
            a->setEnabled((id == ID_ENCODE_OPTIONS) != burnsDisc);
            a->setCheckable(true);
            for (const Relay& r : kBurnOptionRelays)
                if (r.menu == id)
                    a->setChecked(int(r.page) == burnTab);
            break;
        case ID_TOGGLE_FOLDER_PANEL:
            if (m_pageEditor)
                m_menu->SetItemText(ID_TOGGLE_FOLDER_PANEL, m_pageEditor->UpdateFolderPanelMenuText(), MF_BYCOMMAND);
            break;
        case ID_HELP_WEBSITE:
            m_menu->SetItemText(ID_HELP_WEBSITE,
                                QString::asprintf(LoadLangString(IDS_WEBSITE_FORMAT).toUtf8().constData(),
                                                  title.toUtf8().constData()),
                                MF_BYCOMMAND);
            a->setEnabled(true);
            break;
        case ID_APP_ABOUT:
            m_menu->SetItemText(ID_APP_ABOUT,
                                QString::asprintf(LoadLangString(IDS_ABOUT_FORMAT).toUtf8().constData(),
                                                  title.toUtf8().constData()),
                                MF_BYCOMMAND);
            a->setEnabled(true);
            break;
        default:
            for (const auto& t : kOutputTypes)
                if (t.id == id)
                    UpdateOutputTypeCheck(a, t.code, nullptr);
            if (id >= ID_PROFILE_GROUP_FIRST && id <= ID_PROFILE_GROUP_LAST)
                UpdateOutputTypeCheck(a, 5, profileGroupOf(id));
            break;
        }
        for (const Relay& r : kEditorRelays)
            if (r.menu == id && !(editor && editor->TakesCommand(r.page)))
                a->setEnabled(false);
    }
    RefreshFileMenu();
    // The language items tick the language in use (or "Auto Selected").
    UpdateLanguageMenuChecks(popup);
    // The photo list page sets the states of its own commands.
    if (photoPage)
        SendMessage(photoPage, WM_INITMENUPOPUP, WPARAM(quintptr(popup)), 0);
}
