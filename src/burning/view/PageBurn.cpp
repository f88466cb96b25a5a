#include "burning/view/PageBurn.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/core/SystemChecks.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/StringTable.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "authoring/encode/VideoFileNames.h"
#include "authoring/ui/EncodeOptParametersPage.h"
#include "authoring/ui/EncodeVideoDlg.h"
#include "app/skin/OutputFormatPictures.h"
#include "burning/view/BurnImagePath.h"
#include "burning/view/webalbum/WebAlbumOutput.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "platform/burn/BurnEngine.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/engines/NeroConnection.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "burning/view/options/BurnOptUDF.h"
#include "burning/view/options/BurnOptionTV.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "controls/ThumbnailCombo.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

// How often a question that waits for a modal window to go looks again.
constexpr int kWriterQuestionRetryMs = 250;

QColor lighter8(COLORREF c)
{
    auto up = [](int v) { return v >= 248 ? 255 : v + 8; };
    return QColor(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

template <class T>
T* makeControl(QWidget* parent, int id, const QRect& rect)
{
    auto* w = new T(parent);
    qfu::setControlId(w, id);
    w->setGeometry(rect);
    return w;
}

} // namespace

CZKWSingleFlag& BurnPressedFlag()
{
    static CZKWSingleFlag flag(QStringLiteral("ButtonBurnWritePressed"));
    return flag;
}

CPageBurn::CPageBurn(IViewSite& site, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_site(site)
    , m_project(&site.Project())
{
    setObjectName(QStringLiteral("CPageBurn"));
    qfu::setControlId(this, IDD_PAGE_BURN_OPTIONS);
    resize(760, 470);
    createControls();
    createOptionPages();
    connectControls();
    mapMessages();
}

void CPageBurn::createControls()
{
    auto* label = makeControl<QLabel>(this, 1157, QRect(20, 18, 150, 22));
    label->setText(LoadLangString(IDS_OUTPUT_FORMAT_LABEL));
    m_comboOutputFormat = makeControl<CThumbnailCombo>(this, IDC_OUTPUT_FORMAT, QRect(170, 16, 300, 26));
    // Each format with its picture in the skin's colours.
    m_comboOutputFormat->SetPictureSource([](int index, QImage* full, QImage* small) {
        GetUiResources()->m_outputFormatIcons.GetBitmaps(index, full, small);
    });
    m_comboOutputFormat->SetColourSource([] {
        const CSkinOutputFormatIcons& icons = GetUiResources()->m_outputFormatIcons;
        return ThumbnailColours{icons.bk_color, icons.bk_select_color, icons.text_color, icons.text_select_color};
    });
    m_comboOutputFormat->SetProfileGroupBase(GetUiResources()->m_outputFormatIcons.GetProfileGroupBase());
    m_checkBurnToDisc = makeControl<QCheckBox>(this, IDC_BURN_TO_DISC, QRect(20, 56, 330, 22));
    m_checkBurnToDisc->setText(QStringLiteral("Burn to DVD+R/RW DVD-R/RW  CD-R/RW"));
    m_comboRecorder = makeControl<QComboBox>(this, IDC_RECORDER, QRect(360, 54, 300, 26));
    m_comboNeroDrive = makeControl<QComboBox>(this, IDC_NERO_DRIVE, QRect(360, 54, 300, 26));
    m_comboNeroDrive->hide();
    m_checkCreateImage = makeControl<QCheckBox>(this, IDC_CREATE_IMAGE, QRect(20, 90, 200, 22));
    m_checkCreateImage->setText(QStringLiteral("Create Disc Image File:"));
    m_editImageFile = makeControl<QLineEdit>(this, IDC_IMAGE_FILE, QRect(220, 88, 400, 26));
    m_buttonBrowse = makeControl<QPushButton>(this, IDC_IMAGE_BROWSE, QRect(626, 88, 34, 26));
    m_buttonBrowse->setText(QStringLiteral("..."));
    m_staticImageFile = makeControl<QWidget>(this, IDC_IMAGE_FILE_BAR, QRect(666, 90, 36, 22));
    auto* quality = makeControl<QLabel>(this, 1036, QRect(20, 126, 190, 22));
    quality->setText(QStringLiteral("Video encoding quality:"));
    m_comboQuality = makeControl<QComboBox>(this, IDC_VIDEO_QUALITY, QRect(220, 124, 240, 26));
    m_comboQuality->addItems({QStringLiteral("Fast encoding"), QStringLiteral("High quality encoding")});
    m_checkPadding = makeControl<QCheckBox>(this, IDC_PADDING_DVD, QRect(480, 126, 260, 22));
    m_checkPadding->setText(QStringLiteral("Enable DVD Padding Mode"));
}

void CPageBurn::createOptionPages()
{
    auto* pagesFrame = makeControl<QWidget>(this, IDC_OPTION_PAGES_FRAME, QRect(20, 170, 540, 280));
    m_optionTabs = makeControl<QTabBar>(pagesFrame, IDC_OPTION_TABS, QRect(0, 0, 540, 28));
    for (int i = 0; i < 3; ++i)
        m_optionTabs->addTab(QString());
    BuildOptionTabs();
    m_pageUDF = new CBurnOptUDF(m_project, m_site, pagesFrame);
    m_pageTV = new CBurnOptionTV(m_project, m_site, pagesFrame);
    m_pageRecorder = new CBurnOptRecorder(m_project, pagesFrame);
    m_pageRecorder->SetNotifyWindow(this);
    for (QWidget* page : {static_cast<QWidget*>(m_pageUDF), static_cast<QWidget*>(m_pageTV),
                          static_cast<QWidget*>(m_pageRecorder)}) {
        page->setGeometry(0, 28, 540, 252);
        page->hide();
    }
    connect(m_optionTabs, &QTabBar::currentChanged, this, [this](int index) { ShowOptionPage(index); });
    // The video-file and Blu-ray outputs show the encoder options under a tab
    // of their own, and so does the web album with its page.
    m_outputTabs = makeControl<QTabBar>(this, IDC_OUTPUT_TABS, QRect(20, 170, 540, 28));
    m_outputTabs->addTab(LoadLangString(IDS_TAB_PARAMETERS));
    m_outputTabs->setTabToolTip(0, LoadLangString(IDS_TIP_FILE_SYSTEM));
    m_outputTabs->hide();
    m_pageEncoderOptions = new CEncodeOptParametersPage(m_project, this);
    m_pageEncoderOptions->setGeometry(20, 198, 540, 252);
    m_pageEncoderOptions->hide();
    m_pageWebAlbum = new CBurnOptWebAlbumPage(m_project, m_site, this);
    m_pageWebAlbum->setGeometry(20, 198, 540, 252);
    m_pageWebAlbum->hide();
    // The places of the skin's button bars (OnInitDialog), after the pages.
    m_staticBurn = makeControl<QWidget>(this, IDC_BURN_BAR, QRect(580, 380, 160, 60));
    m_staticBurnFiles = makeControl<QWidget>(this, IDC_BURN_FILES_BAR, QRect(580, 380, 160, 60));
    m_staticBurnFiles->hide();
    makeControl<QWidget>(this, IDC_TRAY_BAR, QRect(666, 54, 72, 26))->hide();
}

void CPageBurn::connectControls()
{
    connect(m_checkBurnToDisc, &QCheckBox::clicked, this, [this] {
        m_project->GetOptionsData()->bOutputBurnDVD = m_checkBurnToDisc->isChecked() ? 1 : 0;
        UpdateOutputChecks();
    });
    connect(m_checkCreateImage, &QCheckBox::clicked, this, [this] {
        m_project->GetOptionsData()->bCreateImageFile = m_checkCreateImage->isChecked() ? 1 : 0;
        UpdateOutputChecks();
    });
    connect(m_buttonBrowse, &QPushButton::clicked, this, [this] { BrowseImageFile(); });
    connect(m_checkPadding, &QCheckBox::clicked, this, [this] {
        GetAppSettings()->m_recorder.m_bPaddingDVD = m_checkPadding->isChecked() ? 1 : 0;
        GetAppSettings()->m_recorder.SavePaddingDVD();
    });
    connect(m_comboQuality, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        const int quality = index % 2;
        CDVDProject::SetEmVideoEncodeEngine(quality);
        if (m_project->GetAlbumCount() > 0)
            m_project->SetAllEncodeDirty();
        GetAppSettings()->m_recorder.m_nVideoEncodingQuality = quality;
        GetAppSettings()->m_recorder.SaveVideoEncodingQuality();
    });
    connect(m_comboOutputFormat, &QComboBox::activated, this, [this](int) { onOutputFormatSelChange(); });
    connect(m_comboRecorder, &QComboBox::activated, this, [this](int index) {
        if (m_engineChoice)
            m_engineChoice->OnRecorderSelChange(index);
    });

    CBurnEngineChoice::Hooks hooks;
    hooks.forceInternalEngine = [this] { m_pageRecorder->ForceInternalEngine(); };
    m_engineChoice = std::make_unique<CBurnEngineChoice>(m_comboRecorder, this, m_site, hooks);
    m_engineChoice->SetNeroDriveCombo(m_comboNeroDrive);
    connect(m_comboNeroDrive, &QComboBox::activated, this, [this](int index) {
        if (m_engineChoice)
            m_engineChoice->OnNeroDriveSelChange(index);
    });
}

void CPageBurn::mapMessages()
{
    MapMessage(WM_OPEN_WEB_ALBUM, [](WPARAM, LPARAM, const QVariant& payload) -> LRESULT {
        OpenWebAlbumPage(payload);
        return 0;
    });
    MapMessage(WM_BURN_ENGINE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_engineChoice->SelectBurnEngine();
        m_pageRecorder->ReloadEngineControls();
        QApplication::restoreOverrideCursor();
        UpdateOutputChecks();
        return 0;
    });
    MapMessage(WM_TRAY_BUTTON, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        m_engineChoice->OnTrayButton(w);
        return 0;
    });
    MapMessage(WM_ASK_WRITER_SUPPORT, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        askWriterSupportWhenFree(w);
        return 0;
    });
    MapMessage(WM_SHOW_BURN_OPTION_TAB, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        // 3, the file outputs' parameters tab, is their only tab and shows
        // with the output type.
        if (w <= 2)
            ShowOptionPage(int(w));
        return 0;
    });

    MapMessage(WM_BURN_BUTTON, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        // Without the media back ends nothing can be made: the check says what is missing.
        if (w == 0 && CheckDirectXInstalled())
            OnButtonBurnWrite();
        return 0;
    });
    MapMessage(WM_IMAGE_FILE_BUTTON, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 0)
            BrowseImageFile();
        return 0;
    });
    MapMessage(WM_VIEW_RESIZE, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        setGeometry(int(w & 0xFFFF), int((w >> 16) & 0xFFFF), int(l & 0xFFFF), int((l >> 16) & 0xFFFF));
        return 0;
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OnInitDialog();
        m_pageEncoderOptions->OnProjectChanged();
        SyncOutputTypeCombo();
        loadFromRecord();
        for (CBurnOptionPage* page : optionPages())
            page->LoadFromProjectOptions();
        return 0;
    });
    MapMessage(WM_OPEN_OUTPUT_FOLDER, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        OpenOutputFolder();
        return 0;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD_PAGE_BURN_OPTIONS);
        m_outputTabs->setTabText(0, LoadLangString(IDS_TAB_PARAMETERS));
        m_outputTabs->setTabToolTip(0, LoadLangString(IDS_TIP_FILE_SYSTEM));
        FillOutputFormatCombo();
        BuildOptionTabs();
        m_engineChoice->RefreshStatusText();
        update();
        return 0;
    });
}

CPageBurn::~CPageBurn()
{
    for (CCoolButtonBar* bar : {m_barBurn, m_barBurnFiles, m_barImageFile})
        if (bar && bar->GetWnd())
            bar->UnsubclassWindow();
    GetAppSettings()->m_recorder.Save();
}

BOOL CPageBurn::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    LogPrintf("Burn Disc Page begin to initalize ...");
    TranslateDialog(this, IDD_PAGE_BURN_OPTIONS);
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    opt->nDriverMode = GetAppSettings()->m_recorder.m_nDriverMode;

    m_barBurn = GetSkin().GetBurnButtonBar();
    if (m_barBurn && m_barBurn->SubclassWindow(m_staticBurn)) {
        m_barBurn->SetNotifyMessage(this, WM_BURN_BUTTON);
        m_staticBurn->resize(160, 60);
    }
    if (CSkinMinor* ui = GetUiResources()) {
        m_barBurnFiles = ui->m_barEncode;
        if (m_barBurnFiles && m_barBurnFiles->SubclassWindow(m_staticBurnFiles)) {
            m_barBurnFiles->SetNotifyMessage(this, WM_BURN_BUTTON);
            m_barBurnFiles->EnableToolTip(IDS_TIP_BURN_NOW);
        }
        m_barImageFile = ui->m_barBurnPageBrowser;
        if (m_barImageFile && m_barImageFile->SubclassWindow(m_staticImageFile)) {
            m_barImageFile->SetNotifyMessage(this, WM_IMAGE_FILE_BUTTON);
            m_barImageFile->EnableToolTip(IDS_TIP_IMAGE_FILE);
            m_staticImageFile->resize(36, 22);
        }
    }

    m_pageUDF->OnInitDialog();
    m_pageTV->OnInitDialog();
    m_pageRecorder->OnInitDialog();
    m_pageEncoderOptions->OnInitDialog();
    m_engineChoice->SelectBurnEngine();
    m_pageRecorder->AdjustEngineControls();
    ShowOptionPage(0);

    FillOutputFormatCombo();
    m_comboQuality->setCurrentIndex(CDVDProject::GetEmVideoEncodeEngine() % 2);
    m_checkPadding->setChecked(GetAppSettings()->m_recorder.m_bPaddingDVD != 0);
    loadFromRecord();
    LogPrintf("Burn Disc Page finish to initalize ...");
    return TRUE;
}

void CPageBurn::loadFromRecord()
{
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    // Without a recorder the page offers the disc image only.
    if (!GetActiveBurnEngine()) {
        opt->bOutputBurnDVD = 0;
        opt->bCreateImageFile = 1;
    }
    m_editImageFile->setText(GetOptionsText(opt->szImageFile));
    followImageName();
    UpdateOutputChecks();
}

void CPageBurn::followImageName()
{
    const QString shown = m_editImageFile->text();
    const QString name = ImageFileNameForDisc(shown, m_project->GetOutputDiscFormat());
    if (name == shown)
        return;
    m_editImageFile->setText(name);
    SetOptionsText(m_project->GetOptionsData()->szImageFile, name);
}

void CPageBurn::UpdateOutputChecks()
{
    const _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    m_checkBurnToDisc->setChecked(opt->bOutputBurnDVD != 0);
    m_checkCreateImage->setChecked(opt->bCreateImageFile != 0);
    // The checks follow the record, but a video file, Blu-ray folder or web
    // album has no disc image: its controls stay off for those outputs.
    EnableDiscControls(m_project->IsBurnDiscOutputType());
}

void CPageBurn::EnableDiscControls(BOOL on)
{
    for (int id : {1036, IDC_BURN_TO_DISC, IDC_CREATE_IMAGE, IDC_VIDEO_QUALITY, IDC_PADDING_DVD})
        if (QWidget* w = qfu::findControl(this, id))
            w->setEnabled(on != FALSE);
    m_comboRecorder->setEnabled(on && m_checkBurnToDisc->isChecked());
    // The image's name, its "..." button and the bar's browse button are one
    // command: each is on exactly when an image is to be written.
    const bool image = on && m_checkCreateImage->isChecked();
    m_editImageFile->setEnabled(image);
    m_buttonBrowse->setEnabled(image);
    if (m_barImageFile && m_barImageFile->GetWnd()) {
        if (image)
            m_barImageFile->EnableButton(0, TRUE);
        else
            m_barImageFile->DisableButton(0, TRUE);
    }
}

void CPageBurn::FillOutputFormatCombo()
{
    m_syncing = true;
    m_comboOutputFormat->clear();
    const struct {
        int type;
        UINT text;
    } fixed[] = {{0, 57438}, {1, 57439}, {2, 57440}, {3, 289}, {4, 270}};
    for (const auto& f : fixed)
        m_comboOutputFormat->addItem(LoadLangString(f.text), QVariant::fromValue(QList<int>{f.type, -1}));
    CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
    for (int g = 0; g < mgr.Get_nProfileGroupCount(); ++g)
        if (CAVOutputProfileGroup* group = mgr.Get_pProfileGroupArray(g))
            m_comboOutputFormat->addItem(
                group->Get_strGroupDesc(),
                QVariant::fromValue(QList<int>{
                    5, g, PictureOfProfileGroup(group->Get_strGroupFolderName())}));
    m_syncing = false;
    SyncOutputTypeCombo();
}

void CPageBurn::SyncOutputTypeCombo()
{
    const int type = m_project->GetEmOutputType();
    CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
    int select = -1;
    for (int i = 0; i < m_comboOutputFormat->count() && select < 0; ++i) {
        const QList<int> item = m_comboOutputFormat->itemData(i).value<QList<int>>();
        if (item.size() < 2 || item[0] != type)
            continue;
        if (type == 5 && mgr.Get_pProfileGroupArray(item[1]) != mgr.Get_pActiveProfileGroup())
            continue;
        select = i;
    }
    m_syncing = true;
    m_comboOutputFormat->setCurrentIndex(select < 0 ? 0 : select);
    m_syncing = false;
    if (select >= 0) {
        applyOutputVisibility(type);
        if (type == 3 || type == 5)
            SendMessage(m_pageEncoderOptions, WM_OUTPUT_PROFILES_CHANGED);
        // A disc chosen elsewhere (the Create menu, the status bar) gets what
        // the list's own choice gives it: its speeds and its image's name,
        // or a DVD's ISO would be written under a VCD's cue sheet.
        if (type >= 0 && type <= 2) {
            m_pageRecorder->FillSpeedList();
            followImageName();
        }
    }
}

void CPageBurn::applyOutputVisibility(int type)
{
    const bool disc = type >= 0 && type <= 2;
    m_staticBurn->setVisible(disc);
    m_staticBurnFiles->setVisible(!disc);
    // The option tabs belong to the disc outputs.
    if (QWidget* frame = qfu::findControl(this, IDC_OPTION_PAGES_FRAME))
        frame->setVisible(disc);
    const bool encoderOptions = type == 3 || type == 5;
    m_outputTabs->setVisible(encoderOptions || type == 4);
    m_pageEncoderOptions->setVisible(encoderOptions);
    m_pageWebAlbum->setVisible(type == 4);
    EnableDiscControls(disc ? TRUE : FALSE);
}

void CPageBurn::onOutputFormatSelChange()
{
    if (m_syncing)
        return;
    const QList<int> item = m_comboOutputFormat->currentData().value<QList<int>>();
    if (item.size() < 2)
        return;
    const int type = item[0];
    if (type == 1)
        qfu::Prompts().MessageBox(this, LoadLangString(IDS_VCD_STILLS_TIP), LookupDictionary(QStringLiteral("Tips")),
                                  MB_OK | MB_ICONINFORMATION);
    if (type >= 0 && type <= 2) {
        m_project->SetOutputDiscFormat(type);
        m_project->SetEmOutputType(type);
        m_pageRecorder->FillSpeedList();
        followImageName();
    } else if (type == 3 || type == 4) {
        m_project->SetEmOutputType(type);
    } else if (type == 5) {
        CAVOutputProfileManager& mgr = CDVDProject::GetAVOutputProfileManager();
        mgr.Set_pActiveProfileGroup(mgr.Get_pProfileGroupArray(item[1]));
        m_project->SetEmOutputType(5);
    }
    if (type <= 5)
        applyOutputVisibility(type);
    if (type == 3 || type == 5)
        SendMessage(m_pageEncoderOptions, WM_OUTPUT_PROFILES_CHANGED);
    m_site.EditsCommitted();
}

void CPageBurn::BrowseImageFile()
{
    qfu::FileDialogRequest request;
    const bool dvd = m_project->GetOutputDiscFormat() == 0;
    request.filters = qfu::ParseFileFilters(dvd ? QStringLiteral("Disc Image File (*.iso)|*.iso||")
                                                : QStringLiteral("CUE/BIN Image File(*.cue)|*.cue||"));
    request.defaultSuffix = dvd ? QStringLiteral("iso") : QStringLiteral("cue");
    request.confirmOverwrite = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().SaveFile(this, request);
    if (answer.accepted && !answer.files.isEmpty())
        m_editImageFile->setText(answer.files.first());
}

void CPageBurn::storeChecks()
{
    _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    opt->bOutputBurnDVD = m_checkBurnToDisc->isChecked() ? 1 : 0;
    opt->bCreateImageFile = m_checkCreateImage->isChecked() ? 1 : 0;
}

void CPageBurn::askWriterSupportWhenFree(WPARAM engine)
{
    // The question of a missing writer follows the engine's start-up, which
    // may come while another window is modal (the missing-files list of a
    // project being opened, a run): it waits until that window has gone, so
    // it is never stacked on top of it.
    if (QApplication::activeModalWidget()) {
        if (!m_writerQuestionPending) {
            m_writerQuestionPending = true;
            QTimer::singleShot(kWriterQuestionRetryMs, this, [this, engine] {
                m_writerQuestionPending = false;
                askWriterSupportWhenFree(engine);
            });
        }
        return;
    }
    CBurnEngineChoice::AskWriterSupportOnce(this, engine);
}

void CPageBurn::BuildOptionTabs()
{
    const struct {
        UINT text;
        UINT tip;
    } tabs[] = {{IDS_TAB_FILE_SYSTEM, IDS_TIP_FILE_SYSTEM},
                {IDS_TAB_TV_SYSTEM, IDS_TIP_TV_SYSTEM},
                {IDS_TAB_RECORDER, IDS_TIP_RECORDER}};
    for (int i = 0; i < 3; ++i) {
        m_optionTabs->setTabText(i, LoadLangString(tabs[i].text));
        m_optionTabs->setTabToolTip(i, LoadLangString(tabs[i].tip));
    }
}

int CPageBurn::CurrentOptionTab() const
{
    return m_project->IsBurnDiscOutputType() ? m_optionTabs->currentIndex() : 3;
}

QList<CBurnOptionPage*> CPageBurn::optionPages() const
{
    return {m_pageUDF, m_pageTV, m_pageRecorder};
}

void CPageBurn::ShowOptionPage(int index)
{
    const QList<CBurnOptionPage*> pages = optionPages();
    if (index < 0 || index >= pages.size())
        return;
    if (m_optionTabs->currentIndex() != index) {
        m_optionTabs->setCurrentIndex(index); // comes back here through currentChanged
        return;
    }
    for (int i = 0; i < pages.size(); ++i)
        if (i != index)
            pages[i]->hide();
    pages[index]->show();
}

void CPageBurn::StoreOptionPages()
{
    for (CBurnOptionPage* page : optionPages())
        page->StoreIfLoaded();
}

void CPageBurn::SetRunCancelled(int cancelled)
{
    m_bRunCancelled = cancelled;
    if (m_engineChoice)
        m_engineChoice->NeroPage()->cancel = cancelled;
}

QString CPageBurn::OutputFolder() const
{
    if (m_project->GetEmOutputType() == CDVDProject::OutputTypeBluRay)
        return CVideoFileRun::BlurayFolder(*m_project) + QLatin1Char('/');
    return VideoOutputFolder();
}

void CPageBurn::OpenOutputFolder()
{
    const QString folder = OutputFolder();
    CDVDProject::CreateAllDirectories(folder);
    if (!qfu::OpenWithDesktop(folder))
        LogError("The output folder %s could not be opened.", qUtf8Printable(folder));
}

void CPageBurn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const COLORREF colour = GetSkinColor(4);
    p.fillRect(rect(), lighter8(colour));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(colour));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}
