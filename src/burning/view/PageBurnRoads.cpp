// The Burn button of the burn page: the checks every output shares, then
// the road ChooseBurnRoad picks, one handler a road (docs/architecture.md,
// "The burn roads").

#include "burning/view/PageBurn.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/core/ProjectCommands.h"
#include "app/core/SystemChecks.h"
#include "app/core/TraceScope.h"
#include "app/core/ViewSite.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/dialogs/ReportDialogs.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "authoring/encode/EncodedSources.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/EncodeOptParametersPage.h"
#include "authoring/ui/EncodeVideoDlg.h"
#include "authoring/ui/VcdProgressDlg.h"
#include "authoring/ui/disc/MediaChecks.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/engines/NeroConnection.h"
#include "burning/engines/NeroRunDialogs.h"
#include "burning/engines/StarBurnDvd.h"
#include "burning/view/BurnImagePath.h"
#include "burning/view/BurnRoad.h"
#include "burning/view/webalbum/WebAlbumOutput.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/CdrdaoWriter.h"
#include "platform/burn/Recorder.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"
#include "platform/vcd/VcdData.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

void CPageBurn::saveProjectQuiet()
{
    // The main window's quiet save: the views commit what is being edited,
    // then the project goes to its own file or the temporary project file.
    if (IProjectCommands* commands = m_site.ProjectCommands())
        commands->SaveProjectQuiet();
    else
        LogError("No project commands: the project is not saved before the burn.");
}

bool CPageBurn::showErrorReport()
{
    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    m_project->FindInvalidObject(invalid, broken);
    if (invalid.isEmpty() && broken.isEmpty())
        return false;
    LogPrintf("There are some invalid object in project");
    // The report numbers each album by its place in the project and can be
    // saved to a text file.
    CErrorReportDlg report(window());
    report.SetSource(invalid, broken);
    report.OnInitDialog();
    report.exec();
    return true;
}

bool CPageBurn::askDiskSpace()
{
    ULONGLONG freeBytes = 0;
    // Free space unknown: nothing to compare, the burn goes on (the run
    // reports a full disk itself).
    if (!GetDiskTotalAndFree(m_project->Get_strTempFilePath(), nullptr, &freeBytes))
        return true;
    const qint64 freeMB = qint64(freeBytes / 1024 / 1024);
    if (3.0 * EstimatedProjectSizeMB() * 1.1 <= double(freeMB))
        return true;
    LogPrintf("The window of disc space warning popup.");
    // Yes asks the main window to open the options (where the temporary
    // folder is cleaned) and abandons the burn; No goes on.
    CDiskSpaceWarningDlg warning(m_site, window());
    return warning.DoModal() != IDOK;
}

int CPageBurn::runEncodeDialog(CBurnEngine* engine, const NERO_SCSI_DEVICE_INFO* neroDevice, bool starBurn)
{
    CEncodeDlg dialog(this, *m_project, window());
    const bool padding = GetAppSettings()->m_recorder.m_bPaddingDVD != 0;
    dialog.SetBurnEngine(engine, padding);
    std::unique_ptr<CStarBurnDvdBurner> integrated;
    if (starBurn) {
        integrated = std::make_unique<CStarBurnDvdBurner>(m_engineChoice->StarBurnList(), *m_project,
                                                          CPostTarget(&dialog), padding,
                                                          &dialog.GetRun().CancelEvent());
        dialog.SetTreeBurner(integrated.get());
    }
    std::unique_ptr<CNeroDvdBurner> nero;
    CNeroBurnPage* neroPage = m_engineChoice->NeroPage();
    if (neroDevice) {
        nero = std::make_unique<CNeroDvdBurner>(&dialog, *neroDevice, *m_project, &dialog.GetRun().CancelEvent());
        dialog.SetFolderBurner(nero.get());
        neroPage->dialog = nero.get();
    }
    const int result = dialog.DoModal();
    neroPage->dialog = nullptr;
    return result;
}

void CPageBurn::OnButtonBurnWrite()
{
    // The log shows the temporary folder's disk space before and after.
    CTraceScope diskSpace(m_project->Get_strTempFilePath());
    OnInitDialog();
    CZKWSingleFlagAutoLock lock(BurnPressedFlag());
    if (lock.GetRefCount() >= 2) {
        LogError("Enter %d times repeatly in OnButtonBurnWrite()!", lock.GetRefCount());
        return;
    }
    LogPrintf("Template Name: %s , path:%s", qUtf8Printable(m_project->GetMenuTemplateName()), "");
    LogPrintf("Use Video Encoding Engine: %d", CDVDProject::GetEmVideoEncodeEngine());

    if (m_project->GetAlbumCount() == 0) {
        LogPrintf("Count of album is zero.");
        AfxMessageBox(LoadLangString(IDS_NO_IMAGES_IN_PROJECT), MB_OK);
        return;
    }
    if (showErrorReport())
        return;

    MarkChangedAlbumsEncodeDirty(*m_project);
    StoreOptionPages();
    storeChecks();

    const BurnRoad road = ChooseBurnRoad({m_project->GetEmOutputType(), m_project->GetOutputDiscFormat(),
                                          NeroUsed != 0, GetAppSettings()->m_recorder.m_nTarvindoBurningEngine});
    if (IsDiscRoad(road) && !confirmDiscRun())
        return;
    runRoad(road);
}

bool CPageBurn::confirmDiscRun()
{
    if (m_project->GetOptionsData()->nSimulateWriting == 0) {
        qfu::Prompts().MessageBox(this, LoadLangString(IDS_SIMULATE_TIP), LookupDictionary(QStringLiteral("Hint")),
                                  MB_OK | MB_ICONINFORMATION);
        LogPrintf("Simulate burning");
    } else {
        LogPrintf("Actually burning (Not Simulate)");
    }
    return askDiskSpace();
}

void CPageBurn::runRoad(BurnRoad road)
{
    switch (road) {
    case BurnRoad::VideoFiles:
        LogPrintf("###Create misc video files output.");
        RunVideoFileOutput();
        return;
    case BurnRoad::WebAlbum:
        LogPrintf("###Create web album files output.");
        RunWebAlbumOutput(*m_project, this, m_pageWebAlbum);
        return;
    case BurnRoad::VcdNero:
        LogPrintf("###Burn VCD or SVCD using external burning engin.");
        BurnVcdNero();
        return;
    case BurnRoad::VcdInternal:
        LogPrintf("###Burn VCD or SVCD using internal burning engin.");
        BurnVcdInternal();
        return;
    case BurnRoad::DvdNero:
        burnDvdNero();
        return;
    case BurnRoad::DvdIntegrated:
        burnDvdIntegrated();
        return;
    case BurnRoad::DvdEngine:
        burnDvdEngine();
        return;
    }
}

bool CPageBurn::storeImageFilePath(bool cue)
{
    QString path = m_editImageFile->text().trimmed();
    const auto missing = [this, cue] {
        if (!cue)
            LogPrintf("ISO file name error.");
        AfxMessageBox(LoadLangString(IDS_IMAGE_FILE_NAME_MISSING), MB_OK);
        m_editImageFile->setFocus();
        return false;
    };
    if (path.isEmpty())
        return missing();
    // The extension is compared without case; the path keeps its case
    // (file names here are case-sensitive). Checked before the folders are
    // made: a refused name leaves nothing behind.
    if (cue && !path.endsWith(QStringLiteral(".cue"), Qt::CaseInsensitive)) {
        MessageBoxById(IDS_CUE_FILE_NAME_INVALID, MB_OK);
        return false;
    }
    const bool folderMade = NormalizeImageFilePath(path);
    if (path != m_editImageFile->text())
        m_editImageFile->setText(path);
    if (!folderMade || !ImageFolderTakesFiles(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        LogPrintf("The image file cannot be written in %s.", qUtf8Printable(folder));
        AfxMessageBox(FormatText(LoadLangString(IDS_IMAGE_FOLDER_NOT_WRITABLE), qUtf8Printable(folder)), MB_OK);
        m_editImageFile->setFocus();
        return false;
    }
    // The image file cannot be made in a folder's place: told now, not when
    // the image writer fails after the whole encode. A Video CD image is a
    // pair: its .bin beside the .cue is written too.
    QStringList written{path};
    if (cue)
        written << path.left(path.size() - 4) + QStringLiteral(".bin");
    for (const QString& file : written) {
        if (QFileInfo(file).isDir()) {
            LogPrintf("The image file name %s is a folder.", qUtf8Printable(file));
            AfxMessageBox(FormatText(LoadLangString(IDS_IMAGE_NAME_IS_FOLDER), qUtf8Printable(file)), MB_OK);
            m_editImageFile->setFocus();
            return false;
        }
    }
    if (!SetOptionsText(m_project->GetOptionsData()->szImageFile, path))
        return missing();
    return true;
}

bool CPageBurn::prepareDvdRun(bool neroBurns)
{
    // The image file (none when NeroAPI burns: its image recorder makes one).
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    if (neroBurns || (opt->bOutputBurnDVD && !opt->bCreateImageFile)) {
        // no image file
    } else if (!opt->bOutputBurnDVD && !opt->bCreateImageFile) {
        LogPrintf("Burning parameters error.");
        AfxMessageBox(LoadLangString(IDS_CHOOSE_OUTPUT_OPTION), MB_OK);
        return false;
    } else if (!storeImageFilePath(false)) {
        return false;
    }
    saveProjectQuiet();
    LogPrintf("###Burn DVD Video disc.");
    return true;
}

void CPageBurn::burnDvdNero()
{
    if (!prepareDvdRun(true))
        return;
    const NERO_SCSI_DEVICE_INFO* device = m_engineChoice->SelectedNeroDevice();
    if (device && !NeroSelectImageFileOrCheckDisc(*device, m_project->GetOptionsData())) {
        LogPrintf("External burning engin check DVD recorder error.");
        return;
    }
    const int result = runEncodeDialog(nullptr, device);
    if (result == QDialog::Accepted)
        MessageBoxById(133, MB_OK);
}

void CPageBurn::burnDvdIntegrated()
{
    if (!prepareDvdRun(false))
        return;
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    CStarBurnDeviceList* list = m_engineChoice->StarBurnList();
    if (opt->bOutputBurnDVD && !CheckRecorderMediaStarBurn(list, opt)) {
        LogPrintf("Internal integrated burning engin check DVD recorder error.");
        if (!list || !list->GetSelected())
            MessageBoxById(IDS_NO_DVD_WRITER, MB_OK);
        return;
    }
    const int result = runEncodeDialog(nullptr, nullptr, true);
    if (result == QDialog::Accepted)
        MessageBoxById(opt->bOutputBurnDVD ? 133 : 57447, MB_OK);
}

void CPageBurn::burnDvdEngine()
{
    if (!prepareDvdRun(false))
        return;
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    CBurnEngine* engine = nullptr;
    if (opt->bOutputBurnDVD) {
        // The engine starts afresh before the disc check (a drive may have
        // come or gone since the page chose it), and the tray stays locked
        // while the run writes.
        m_engineChoice->InitCorvashEngine(opt->nDriverMode, opt->nCdWritingMode);
        engine = GetActiveBurnEngine();
        if (!CheckRecorderMedia(engine, opt)) {
            LogPrintf("Internal tarvindo burning engin check DVD recorder error.");
            if (!engine)
                MessageBoxById(IDS_NO_DVD_WRITER, MB_OK);
            return;
        }
        CCorvash::PreventRemove(engine->GetDevice(), 1);
    }
    const int result = runEncodeDialog(engine);
    if (result == QDialog::Accepted)
        MessageBoxById(opt->bOutputBurnDVD ? 133 : 57447, MB_OK);
    if (engine && engine == GetActiveBurnEngine())
        CCorvash::PreventRemove(engine->GetDevice(), 0);
}

void CPageBurn::BurnVcdInternal()
{
    // Video CDs are written by the program's own engine only.
    CRecorderSettings& recorder = GetAppSettings()->m_recorder;
    if (recorder.m_nTarvindoBurningEngine != 1) {
        recorder.m_nTarvindoBurningEngine = 1;
        recorder.Save();
        SendMessage(this, WM_BURN_ENGINE_CHANGED);
    }
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    if (!opt->bOutputBurnDVD && !opt->bCreateImageFile) {
        LogPrintf("Burning parameters error.");
        AfxMessageBox(LoadLangString(IDS_CHOOSE_OUTPUT_OPTION), MB_OK);
        return;
    }
    QString path;
    if (opt->bCreateImageFile) {
        if (!storeImageFilePath(true))
            return;
        path = m_editImageFile->text();
    } else {
        // Burning only: the sink writes no files, the names are never used.
        path = m_project->Get_strTempFilePath() + QStringLiteral("videocd.cue");
    }
    saveProjectQuiet();

    std::unique_ptr<CCdrdaoWriter> writer;
    if (opt->bOutputBurnDVD) {
        m_engineChoice->InitCorvashEngine(opt->nDriverMode, opt->nCdWritingMode);
        CBurnEngine* engine = GetActiveBurnEngine();
        if (!engine || !CheckCdMedia(engine)) {
            if (!engine)
                MessageBoxById(IDS_NO_DVD_WRITER, MB_OK);
            return;
        }
        ScsiImpUse* device = engine->GetDevice();
        const QString address = device && device->recorder() ? device->recorder()->address() : QString();
        // Mode 2 tracks are written with cdrdao (see docs/hardware-checks.md).
        writer = std::make_unique<CCdrdaoWriter>(address, CdSpeedKBs(opt->nWriteSpeed) / 150,
                                                 opt->nSimulateWriting == 0, m_project->Get_strTempFilePath());
    }
    VcdJobRecord job;
    job.albumsPerPage = std::max(1, theDVDMenu.GetMaxAlbumCountPerPage());
    job.albumCount = m_project->GetAlbumCount();
    job.cuePath = path;
    job.binPath = path.left(path.size() - 4) + QStringLiteral(".bin");
    job.outputFlags = (opt->bOutputBurnDVD ? VcdOutputBurn : 0u) | (opt->bCreateImageFile ? VcdOutputImageFiles : 0u);
    job.writer = writer.get();
    CDlgProgress dialog(this, *m_project, window());
    dialog.SetJob(job);
    dialog.DoModal();
}

void CPageBurn::BurnVcdNero()
{
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    saveProjectQuiet();
    const NERO_SCSI_DEVICE_INFO* device = m_engineChoice->SelectedNeroDevice();
    if (!device || !NeroSelectNrgFileOrCheckDisc(*device))
        return;
    const QString cue = m_project->Get_strTempFilePath() +
                        (m_project->GetOutputDiscFormat() == 1 ? QStringLiteral("videocd.cue")
                                                               : QStringLiteral("supervcd.cue"));
    // The run writes only the image; NeroAPI burns it.
    const int burnToDisc = opt->bOutputBurnDVD;
    opt->bOutputBurnDVD = 0;
    VcdJobRecord job;
    job.albumsPerPage = std::max(1, theDVDMenu.GetMaxAlbumCountPerPage());
    job.albumCount = m_project->GetAlbumCount();
    job.cuePath = cue;
    job.binPath = cue.left(cue.size() - 4) + QStringLiteral(".bin");
    job.outputFlags = VcdOutputImageFiles;
    CDlgProgress dialog(this, *m_project, window());
    CNeroVcdBurner nero(&dialog, *device, *m_project);
    CNeroBurnPage* neroPage = m_engineChoice->NeroPage();
    neroPage->dialog = &nero;
    dialog.SetImageBurner([&nero](const QString& cuePath) { nero.Burn(cuePath); });
    dialog.SetJob(job);
    dialog.DoModal();
    neroPage->dialog = nullptr;
    opt->bOutputBurnDVD = burnToDisc;
}

void CPageBurn::RunVideoFileOutput()
{
    // The encoder options page stores its folder and options first. A folder
    // no file can be written in is refused now, not at the first album's
    // file after the run has started.
    if (!SendMessage(m_pageEncoderOptions, WM_SAVE_OUTPUT_OPTIONS, 0, 0)) {
        const QString folder = m_pageEncoderOptions->RefusedFolder();
        AfxMessageBox(FormatText(LoadLangString(IDS_OUTPUT_FOLDER_NOT_WRITABLE), qUtf8Printable(folder)), MB_OK);
        if (QLineEdit* edit = m_pageEncoderOptions->GetFolderEdit(); edit->isEnabled())
            edit->setFocus();
        return;
    }
    CEncodeVideoDlg dialog(*m_project, window());
    dialog.SetOwner(this);
    dialog.DoModal();
}

