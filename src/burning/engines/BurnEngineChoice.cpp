#include "burning/engines/BurnEngineChoice.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/ProductSite.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "platform/burn/BurnEngine.h"
#include "platform/core/Utf8Cut.h"
#include "burning/engines/NeroConnection.h"
#include "burning/engines/WriterQuestion.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/NeroApi.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/PromptService.h"

#include <QComboBox>

CBurnEngineChoice::CBurnEngineChoice(QComboBox* recorderCombo, QWidget* page, IViewSite& site, Hooks hooks)
    : m_combo(recorderCombo)
    , m_page(page)
    , m_site(site)
    , m_hooks(std::move(hooks))
{
    m_neroPage.window = page;
}

CBurnEngineChoice::~CBurnEngineChoice()
{
    releaseStarBurn();
    ReleaseActiveBurnEngine(m_pBurnEngine.get());
    if (m_neroDrives)
        NeroFreeMem(m_neroDrives);
    NeroDisconnect();
}

void CBurnEngineChoice::setStatusText(const QString& text)
{
    // The main window's status copy holds 255 bytes: longer names are cut.
    const QString t = qfu::CutToUtf8Bytes(text, 254);
    m_status = t;
    m_statusIsNoRecorder = false;
    m_site.ShowStatusText(t);
}

void CBurnEngineChoice::RefreshStatusText()
{
    // The missing writer's text is the language's; a recorder's name is its own.
    if (m_statusIsNoRecorder) {
        setStatusText(LoadLangString(IDS_NO_DVD_WRITER));
        m_statusIsNoRecorder = true; // still the missing writer's text
    } else if (!m_status.isEmpty())
        setStatusText(m_status);
}

void CBurnEngineChoice::noRecorder(WriterEngine engine)
{
    setStatusText(LoadLangString(IDS_NO_DVD_WRITER));
    m_statusIsNoRecorder = true;
    if (m_page)
        PostMessage(m_page, WM_ASK_WRITER_SUPPORT, WPARAM(engine), 0);
    SetActiveBurnEngine(nullptr);
}

void CBurnEngineChoice::releaseStarBurn()
{
    m_pStarBurnList.reset();
    if (m_bStarBurnReady) {
        CStarBurnDeviceList::ShutdownStarBurn();
        m_bStarBurnReady = false;
    }
}

void CBurnEngineChoice::ReleaseBurnEngines()
{
    releaseStarBurn();
    ReleaseActiveBurnEngine(m_pBurnEngine.get());
    m_pBurnEngine.reset();
    if (m_neroCombo)
        m_neroCombo->clear();
    if (m_neroDrives) {
        NeroFreeMem(m_neroDrives);
        m_neroDrives = nullptr;
    }
    NeroDisconnect();
    showNeroCombo(false);
}

void CBurnEngineChoice::showNeroCombo(bool nero)
{
    if (!m_neroCombo)
        return;
    if (nero && m_combo)
        m_neroCombo->setGeometry(m_combo->geometry());
    m_neroCombo->setVisible(nero);
    if (m_combo)
        m_combo->setVisible(!nero);
}

void CBurnEngineChoice::FillNeroDriveList()
{
    showNeroCombo(true);
    if (m_neroCombo)
        m_neroCombo->clear();
    m_neroDrives = NeroGetAvailableDrivesEx(1, nullptr);
    if (!m_neroDrives || m_neroDrives->nsdisNumDevInfos == 0) {
        LogPrintf(m_neroDrives ? "The number of available devices is 0." : "No CD Burner Found!");
        noRecorder(WriterEngine::NeroApi);
        return;
    }
    writerquestion::Forget();
    LogPrintf("Found the following devices:");
    for (DWORD i = 0; i < m_neroDrives->nsdisNumDevInfos; ++i) {
        const NERO_SCSI_DEVICE_INFO& d = m_neroDrives->nsdisDevInfos[i];
        const QString name = QString::fromLocal8Bit(d.nsdiDeviceName, int(qstrnlen(d.nsdiDeviceName, 64)));
        LogPrintf("%s", qUtf8Printable(name));
        if (m_neroCombo)
            m_neroCombo->addItem(name);
    }
    const int stored = GetAppSettings()->m_recorder.m_nCurrentNeroDrive;
    const int index = stored >= 0 && DWORD(stored) < m_neroDrives->nsdisNumDevInfos ? stored : 0;
    if (m_neroCombo)
        m_neroCombo->setCurrentIndex(index);
    OnNeroDriveSelChange(index);
}

void CBurnEngineChoice::OnNeroDriveSelChange(int index)
{
    if (!m_neroDrives || index < 0 || DWORD(index) >= m_neroDrives->nsdisNumDevInfos)
        return;
    const NERO_SCSI_DEVICE_INFO& d = m_neroDrives->nsdisDevInfos[index];
    setStatusText(QString::fromLocal8Bit(d.nsdiDeviceName, int(qstrnlen(d.nsdiDeviceName, 64))));
    GetAppSettings()->m_recorder.m_nCurrentNeroDrive = index;
}

const NERO_SCSI_DEVICE_INFO* CBurnEngineChoice::SelectedNeroDevice() const
{
    if (!NeroUsed || !m_neroDrives)
        return nullptr;
    const int index = m_neroCombo ? m_neroCombo->currentIndex() : -1;
    if (index < 0 || DWORD(index) >= m_neroDrives->nsdisNumDevInfos)
        return nullptr;
    return &m_neroDrives->nsdisDevInfos[index];
}

void CBurnEngineChoice::SelectBurnEngine()
{
    ReleaseBurnEngines();
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    if (rec.m_bInterBurningEngine != 0) {
        NeroUsed = 0;
        rec.m_bInterBurningEngine = 1;
        rec.Save();
        if (!NeroConnect(&m_neroPage) && m_hooks.forceInternalEngine)
            m_hooks.forceInternalEngine();
    } else if (NeroConnect(&m_neroPage)) {
        NeroUsed = 1;
        if (m_hooks.fillNeroDriveList)
            m_hooks.fillNeroDriveList();
        else
            FillNeroDriveList();
        LogPrintf("***************** Nero Burning Engine is used **************");
        return;
    } else {
        NeroUsed = 0;
        rec.m_bInterBurningEngine = 1;
        rec.Save();
        if (m_hooks.forceInternalEngine)
            m_hooks.forceInternalEngine();
    }

    if (rec.m_nTarvindoBurningEngine == 0) {
        InitStarBurnEngine(rec.m_nDriverMode, rec.m_nCDWritingMode);
        LogPrintf("***************** Integrated Burning Engine is used **************");
        return;
    }
    InitCorvashEngine(rec.m_nDriverMode, rec.m_nCDWritingMode);
    if (m_pBurnEngine) {
        // The record's speed index is of the list the disc format offers.
        CDVDProject* project = &m_site.Project();
        const int speed = project->GetOptionsData()->nWriteSpeed;
        const int format = project->GetOutputDiscFormat();
        if (format == 1 || format == 2)
            m_pBurnEngine->SetCDWriteSpeed(speed);
        else
            m_pBurnEngine->SetDVDWriteSpeed(speed);
    }
    LogPrintf("***************** Tarvindo Burning Engine is used **************");
}

BOOL CBurnEngineChoice::InitCorvashEngine(int driverMode, int writingMode)
{
    ReleaseActiveBurnEngine(m_pBurnEngine.get());
    m_pBurnEngine = std::make_unique<CBurnEngine>();
    if (m_combo)
        m_combo->clear();
    m_pBurnEngine->SetCDWritingMode(writingMode);
    if (!m_pBurnEngine->Initialize(driverMode)) {
        LogPrintf("No CD or DVD Burner has been detected");
        m_nRecorder = -1;
        noRecorder(WriterEngine::Own);
        return TRUE;
    }
    const int count = m_pBurnEngine->GetCDBurnerCount();
    if (count <= 0) {
        LogError("BurnEngine initialize error");
        m_nRecorder = 0;
        noRecorder(WriterEngine::Own);
        return TRUE;
    }
    writerquestion::Forget();
    LogPrintf("%d CD or DVD Burner has been detected", count);
    for (int i = 0; i < count; ++i) {
        QString name;
        m_pBurnEngine->GetCDBurnerName(i, name);
        if (m_combo)
            m_combo->addItem(name);
        LogPrintf("<%d> %s", i + 1, qUtf8Printable(name));
    }
    if (m_nRecorder >= count || m_nRecorder <= 0)
        m_nRecorder = 0;
    if (m_page)
        m_pBurnEngine->SetNotifyWnd(m_page);
    m_pBurnEngine->SetWorkCDBurner(m_nRecorder);
    if (m_combo)
        m_combo->setCurrentIndex(m_nRecorder);
    QString name;
    m_pBurnEngine->GetCDBurnerName(m_nRecorder, name);
    setStatusText(name);
    SetActiveBurnEngine(m_pBurnEngine.get());
    return TRUE;
}

BOOL CBurnEngineChoice::InitStarBurnEngine(int driverMode, int /*writingMode*/)
{
    releaseStarBurn();
    if (m_combo)
        m_combo->clear();
    if (!CStarBurnDeviceList::InitStarBurn()) {
        qfu::Prompts().MessageBox(m_page, LookupDictionary(QStringLiteral("Init burning engine error")),
                                  GetProductTitle(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    m_bStarBurnReady = true;
    m_pStarBurnList = std::make_unique<CStarBurnDeviceList>();
    // Driver modes 0 and 2 reach drives by address, the others by path.
    m_pStarBurnList->SetDriveLetterMode(driverMode != 0 && driverMode != 2 ? 1 : 0);
    m_pStarBurnList->Refresh();
    if (m_pStarBurnList->GetCount() == 0) {
        LogPrintf("The integrated burning engine found no drive.");
        // The status must not keep naming the drive of the engine chosen before.
        setStatusText(LoadLangString(IDS_NO_DVD_WRITER));
        m_statusIsNoRecorder = true;
        if (m_page)
            PostMessage(m_page->window(), WM_NO_BURNER_FOUND, 0, 0);
        return FALSE;
    }
    for (int i = 0; i < m_pStarBurnList->GetCount(); ++i) {
        m_pStarBurnList->SetSelected(i);
        const QString name = m_pStarBurnList->GetSelected()->DisplayName();
        LogPrintf("<%d> %s", i + 1, qUtf8Printable(name));
        if (m_combo)
            m_combo->addItem(name);
    }
    if (m_combo)
        m_combo->setCurrentIndex(0);
    m_pStarBurnList->SetSelected(0);
    OnStarBurnDeviceSelected();
    return TRUE;
}

void CBurnEngineChoice::OnStarBurnDeviceSelected()
{
    if (!m_pStarBurnList)
        return;
    const int index = m_combo ? m_combo->currentIndex() : 0;
    if (index < 0)
        return;
    m_pStarBurnList->SetSelected(index);
    if (const StarBurnDeviceRecord* r = m_pStarBurnList->GetSelected())
        setStatusText(r->DisplayName());
}

void CBurnEngineChoice::OnRecorderSelChange(int index)
{
    if (m_pStarBurnList) {
        OnStarBurnDeviceSelected();
        return;
    }
    if (!m_pBurnEngine || index < 0 || index == m_nRecorder)
        return;
    if (!m_pBurnEngine->SetWorkCDBurner(index))
        return;
    m_nRecorder = index;
    QString name;
    m_pBurnEngine->GetCDBurnerName(index, name);
    setStatusText(name);
}

void CBurnEngineChoice::OnTrayButton(WPARAM wParam)
{
    if (wParam != 0 && wParam != 1)
        return;
    if (NeroUsed) {
        if (m_hooks.neroTray) {
            m_hooks.neroTray(wParam == 0 ? 1 : 0);
        } else if (const NERO_SCSI_DEVICE_INFO* device = SelectedNeroDevice()) {
            if (void* handle = NeroOpenDevice(device)) {
                NeroEjectLoadCD(handle, wParam == 1 ? 1 : 0);
                NeroCloseDevice(handle);
            }
        }
        return;
    }
    if (m_pStarBurnList) {
        if (m_pStarBurnList->GetSelected())
            m_pStarBurnList->LoadOrEjectTray(wParam == 0 ? TRUE : FALSE);
        return;
    }
    CBurnEngine* engine = GetActiveBurnEngine();
    if (!engine)
        return;
    CCorvash::PreventRemove(engine->GetDevice(), 0);
    engine->LoadUnload(wParam == 0 ? 1 : 0);
}

QString CBurnEngineChoice::SupportPageUrl()
{
    // The question names this program's site: that is where it sends the user.
    return GetProductWebsite();
}

QString CBurnEngineChoice::EngineName(WPARAM engine)
{
    switch (WriterEngine(engine)) {
    case WriterEngine::NeroApi: return writerquestion::kNeroApi;
    case WriterEngine::Integrated: return writerquestion::kIntegrated;
    case WriterEngine::Own: break;
    }
    return writerquestion::kOwnEngine;
}

int CBurnEngineChoice::AskWriterSupport(QWidget* parent)
{
    const QString title = GetProductTitle();
    const QString text = FormatText(LoadLangString(IDS_NO_DVD_WRITER_BY), qUtf8Printable(title), qUtf8Printable(title));
    const int answer = qfu::Prompts().MessageBox(parent, text, LookupDictionary(QStringLiteral("Question?")),
                                                 MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
        qfu::OpenWithDesktop(SupportPageUrl()); // says so when nothing opens it
    return answer;
}

int CBurnEngineChoice::AskWriterSupportOnce(QWidget* parent, WPARAM engine)
{
    const QString name = EngineName(engine);
    if (!writerquestion::IsDue(name))
        return 0;
    writerquestion::Remember(name);
    return AskWriterSupport(parent);
}
