#pragma once
// CPageBurn, the burn page (template 149): the output list (DVD, VCD, SVCD,
// Blu-ray folder, web album, the video-file profile groups), whether to burn
// a disc and whether to create a disc image file with its name, the video
// encoding quality and DVD padding, and the Burn button, which checks the
// project, stores the page's choices into the options record and runs the
// output's dialog.
//
// So far the DVD output is the one that runs (its image-only path); burning
// engines, recorders and the option pages come later. With no recorder the
// page starts with "burn to disc" off and "create disc image file" on.

#include "authoring/ui/EncodeDlg.h"
#include "burning/view/BurnRoad.h"
#include "platform/messages/Messages.h"
#include "platform/sync/SingleFlag.h"

#include <QPointer>

#include <memory>
#include <QWidget>

class CBurnEngine;
struct NERO_SCSI_DEVICE_INFO;
class CBurnEngineChoice;
class CEncodeOptParametersPage;
class CBurnOptRecorder;
class CBurnOptWebAlbumPage;
class CBurnOptUDF;
class CBurnOptionPage;
class CBurnOptionTV;
class CCoolButtonBar;
class CDVDProject;
class IViewSite;
class QTabBar;
class QCheckBox;
class CThumbnailCombo;
class QComboBox;
class QLineEdit;
class QPushButton;

// Control ids of the burn page.
constexpr int IDD_PAGE_BURN_OPTIONS = 149;
constexpr int IDC_BURN_TO_DISC = 1199;
constexpr int IDC_CREATE_IMAGE = 1203;
constexpr int IDC_IMAGE_FILE = 1204;
constexpr int IDC_IMAGE_BROWSE = 1266;
constexpr int IDC_VIDEO_QUALITY = 1029;
constexpr int IDC_RECORDER = 1028;
constexpr int IDC_NERO_DRIVE = 1351;
constexpr int IDC_PADDING_DVD = 1498;
constexpr int IDC_OUTPUT_FORMAT = 1243;
constexpr int IDC_BURN_BAR = 1245;
constexpr int IDC_BURN_FILES_BAR = 1246;
constexpr int IDC_TRAY_BAR = 1302;
constexpr int IDC_IMAGE_FILE_BAR = 1303;
constexpr int IDC_OPTION_PAGES_FRAME = 1064;
constexpr int IDC_OPTION_TABS = 1065;
constexpr int IDC_OUTPUT_TABS = 1139;

// The guard of the Burn button ("ButtonBurnWritePressed").
CZKWSingleFlag& BurnPressedFlag();

class CPageBurn : public CMessageReceiver<QWidget>, public IRunDialogOwner {
    Q_OBJECT
public:
    // site: what the shell offers the page: the project it edits and the
    // commands it may use.
    explicit CPageBurn(IViewSite& site, QWidget* parent = nullptr);
    ~CPageBurn() override;

    // Builds the page's state from the settings and the project (once).
    BOOL OnInitDialog();

    // The Burn button.
    void OnButtonBurnWrite();
    // Follows the project's output type (the main window calls it).
    void SyncOutputTypeCombo();
    void FillOutputFormatCombo();
    void UpdateOutputChecks();
    void EnableDiscControls(BOOL on);
    void BrowseImageFile();
    // Video files and Blu-ray: the encoder options page stores its values,
    // then the run's dialog runs.
    void RunVideoFileOutput();
    // VCD and SVCD: the image file and/or the burn, the run's dialog.
    void BurnVcdInternal();
    // VCD/SVCD while NeroAPI is the engine: the run writes the cue image and
    // NeroAPI burns it to the selected Nero drive.
    void BurnVcdNero();
    // The folder the file outputs go to (the Blu-ray folder of the work
    // folder, or the active profile group's output folder), and opening it
    // on the desktop (WM_OPEN_OUTPUT_FOLDER, after a successful run).
    QString OutputFolder() const;
    void OpenOutputFolder();

    // IRunDialogOwner
    void SetRunDialog(QDialog* dialog) override { m_pRunDialog = dialog; }
    // Also NeroAPI's abort query reads it.
    void SetRunCancelled(int cancelled) override;
    QDialog* GetRunDialog() const { return m_pRunDialog; }
    int GetRunCancelled() const { return m_bRunCancelled; }

    QLineEdit* GetImageFileEdit() const { return m_editImageFile; }
    QCheckBox* GetBurnToDiscCheck() const { return m_checkBurnToDisc; }
    QCheckBox* GetCreateImageCheck() const { return m_checkCreateImage; }
    CThumbnailCombo* GetOutputFormatCombo() const { return m_comboOutputFormat; }
    QComboBox* GetRecorderCombo() const { return m_comboRecorder; }

    // The option pages of the disc outputs and the engine choice.
    CBurnOptUDF* GetFileSystemPage() const { return m_pageUDF; }
    CBurnOptionTV* GetTvPage() const { return m_pageTV; }
    CBurnOptRecorder* GetRecorderPage() const { return m_pageRecorder; }
    CBurnOptWebAlbumPage* GetWebAlbumPage() const { return m_pageWebAlbum; }
    CBurnEngineChoice* GetEngineChoice() const { return m_engineChoice.get(); }
    // The encoder options page of the video-file and Blu-ray outputs.
    CEncodeOptParametersPage* GetEncoderOptionsPage() const { return m_pageEncoderOptions; }
    // The option tabs' texts and tips in the current language.
    void BuildOptionTabs();
    // Shows option page 0, 1 or 2 and selects its tab (also on
    // WM_SHOW_BURN_OPTION_TAB with that index).
    void ShowOptionPage(int index);
    // The option tab shown: 0 to 2 for the disc outputs, 3 for the
    // parameters tab of the file outputs (their only one).
    int CurrentOptionTab() const;
    // Stores every option page into the options record.
    void StoreOptionPages();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The constructor's parts: the controls, the option pages under their
    // tabs (and the button bars' places), what the controls do, the messages
    // the page answers.
    void createControls();
    void createOptionPages();
    void connectControls();
    void mapMessages();

    // The Burn button's roads (PageBurnRoads.cpp). The disc roads first show
    // the simulation hint and check the disk space (false: abandoned).
    bool confirmDiscRun();
    void runRoad(BurnRoad road);
    void burnDvdNero();
    void burnDvdIntegrated();
    void burnDvdEngine();
    // The DVD roads' image file (none when neroBurns) and the quiet save;
    // false when the page's choices do not make a run.
    bool prepareDvdRun(bool neroBurns);
    // Takes the image file's name from its box into the options record
    // (cue: it must end in .cue); false, with the message shown, when it is
    // missing or wrong.
    bool storeImageFilePath(bool cue);

    void loadFromRecord();
    QList<CBurnOptionPage*> optionPages() const;
    void storeChecks();
    void onOutputFormatSelChange();
    void applyOutputVisibility(int type);
    void saveProjectQuiet();
    bool showErrorReport();
    // The disk space warning when the temporary folder looks too small;
    // false when the user chose to clean up (the burn is abandoned).
    bool askDiskSpace();
    // Asks whether to open the writer support page, once no other window is
    // modal.
    void askWriterSupportWhenFree(WPARAM engine);
    // The image name's extension follows the disc output (.iso, .cue).
    void followImageName();
    // neroDevice: burn through NeroAPI to that drive instead of engine.
    // starBurn: the integrated engine burns (with its device list, which may
    // be null when only the image file is made).
    int runEncodeDialog(CBurnEngine* engine, const NERO_SCSI_DEVICE_INFO* neroDevice = nullptr,
                        bool starBurn = false);

    IViewSite& m_site;
    CDVDProject* m_project;
    bool m_initialised = false;
    QPointer<QDialog> m_pRunDialog;
    int m_bRunCancelled = 0;
    bool m_syncing = false;
    bool m_writerQuestionPending = false;
    QCheckBox* m_checkBurnToDisc = nullptr;
    QCheckBox* m_checkCreateImage = nullptr;
    QCheckBox* m_checkPadding = nullptr;
    QLineEdit* m_editImageFile = nullptr;
    QPushButton* m_buttonBrowse = nullptr;
    QComboBox* m_comboQuality = nullptr;
    QComboBox* m_comboRecorder = nullptr;
    QComboBox* m_comboNeroDrive = nullptr;
    CThumbnailCombo* m_comboOutputFormat = nullptr;
    QWidget* m_staticBurn = nullptr;
    QWidget* m_staticBurnFiles = nullptr;
    QWidget* m_staticImageFile = nullptr;
    CCoolButtonBar* m_barBurn = nullptr;
    CCoolButtonBar* m_barBurnFiles = nullptr;
    CCoolButtonBar* m_barImageFile = nullptr;
    QTabBar* m_optionTabs = nullptr;
    CBurnOptUDF* m_pageUDF = nullptr;
    CBurnOptionTV* m_pageTV = nullptr;
    CBurnOptRecorder* m_pageRecorder = nullptr;
    CBurnOptWebAlbumPage* m_pageWebAlbum = nullptr;
    QTabBar* m_outputTabs = nullptr;
    CEncodeOptParametersPage* m_pageEncoderOptions = nullptr;
    std::unique_ptr<CBurnEngineChoice> m_engineChoice;
};
