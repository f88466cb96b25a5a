#include "burning/view/options/BurnOptRecorder.h"

#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "platform/burn/BurnEngine.h"
#include "burning/engines/NeroConnection.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The speed texts are not translated: twelve fixed slots, the CD list first.
const char* const kSpeedTexts[12] = {"Max. Speed", "1x speed", "2x speed", "4x speed", "8x speed",
                                     "12x speed", "24x speed", "1x (1385 kb/s)", "2(2.4)x (2770/3324 kb/s)",
                                     "4x (5540 kb/s)", "8x (11080 kb/s)", "Max Speed"};

bool isCdFormat(int discFormat)
{
    return discFormat == 1 || discFormat == 2;
}

} // namespace

QStringList CBurnOptRecorder::SpeedList(int discFormat)
{
    QStringList list;
    const int first = isCdFormat(discFormat) ? 0 : 7;
    const int last = isCdFormat(discFormat) ? 6 : 11;
    for (int i = first; i <= last; ++i)
        list << QString::fromLatin1(kSpeedTexts[i]);
    return list;
}

int CBurnOptRecorder::DefaultSpeed(int discFormat)
{
    return isCdFormat(discFormat) ? 0 : 1;
}

CBurnOptRecorder::CBurnOptRecorder(CDVDProject* project, QWidget* parent)
    : CBurnOptionPage(IDD_BURN_OPT_RECORDER, project, parent)
{
    setObjectName(QStringLiteral("CBurnOptRecorder"));
    resize(520, 250);
    auto* speedLabel = qfu::createControl<QLabel>(this, 1059, QRect(16, 14, 120, 24));
    speedLabel->setText(QStringLiteral("Write speed:"));
    m_comboSpeed = qfu::createControl<QComboBox>(this, IDC_REC_SPEED, QRect(140, 12, 220, 26));
    auto* copiesLabel = qfu::createControl<QLabel>(this, 1165, QRect(376, 14, 60, 24));
    copiesLabel->setText(QStringLiteral("Copies:"));
    // The spin box is both the copies edit and its up-down control.
    m_editCopies = qfu::createControl<QSpinBox>(this, IDC_REC_COPIES, QRect(440, 12, 64, 26));
    m_editCopies->setRange(0, 100);
    m_radioSimulate = qfu::createControl<QRadioButton>(this, IDC_REC_SIMULATE, QRect(16, 50, 200, 22));
    m_radioSimulate->setText(QStringLiteral("Simulate Burning"));
    m_radioWrite = qfu::createControl<QRadioButton>(this, IDC_REC_WRITE, QRect(220, 50, 200, 22));
    m_radioWrite->setText(QStringLiteral("Write Disc"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioSimulate);
    group->addButton(m_radioWrite);
    m_checkBurnProof = qfu::createControl<QCheckBox>(this, IDC_REC_BURN_PROOF, QRect(16, 80, 400, 22));
    m_checkBurnProof->setText(QStringLiteral("Enable Burn-Proof/ Prevent Buffer-under-run"));
    m_checkShutdown = qfu::createControl<QCheckBox>(this, IDC_REC_SHUTDOWN, QRect(16, 106, 400, 22));
    m_checkShutdown->setText(QStringLiteral("Shutdown the computer when done"));
    m_checkInternalEngine = qfu::createControl<QCheckBox>(this, IDC_REC_INTERNAL_ENGINE, QRect(16, 136, 260, 22));
    m_checkInternalEngine->setText(QStringLiteral("Using internal burning engine"));
    // Index 0 is the integrated engine, any other the Tarvindo engine.
    m_comboEngine = qfu::createControl<QComboBox>(this, IDC_REC_ENGINE, QRect(280, 134, 224, 26));
    m_comboEngine->addItems({QStringLiteral("Integrated Burning Engine"), QStringLiteral("Tarvindo Burning Engine")});
    auto* driverLabel = qfu::createControl<QLabel>(this, IDC_REC_DRIVER_LABEL, QRect(16, 172, 120, 24));
    driverLabel->setText(QStringLiteral("Driver mode:"));
    m_comboDriverMode = qfu::createControl<QComboBox>(this, IDC_REC_DRIVER_MODE, QRect(140, 170, 220, 26));
    m_comboDriverMode->addItems(
        {QStringLiteral("SCSI pass-through"), QStringLiteral("Device path"), QStringLiteral("SCSI address")});
    auto* cdLabel = qfu::createControl<QLabel>(this, IDC_REC_CD_WRITING_LABEL, QRect(16, 208, 160, 24));
    cdLabel->setText(QStringLiteral("SVCD VCD Burning Mode:"));
    cdLabel->hide();
    m_comboCdWritingMode = qfu::createControl<QComboBox>(this, IDC_REC_CD_WRITING_MODE, QRect(180, 206, 220, 26));
    m_comboCdWritingMode->addItems({QStringLiteral("Disc-at-once"), QStringLiteral("Disc-at-once, raw sectors")});
    m_comboCdWritingMode->hide();

    connect(m_comboSpeed, &QComboBox::activated, this, [this](int) { onSpeedChanged(); });
    connect(m_comboCdWritingMode, &QComboBox::activated, this, [this](int) { onCdWritingModeChanged(); });
    connect(m_comboDriverMode, &QComboBox::activated, this, [this](int) { onDriverModeChanged(); });
    connect(m_checkInternalEngine, &QCheckBox::clicked, this, [this] { onInternalEngineClicked(); });
    connect(m_comboEngine, &QComboBox::activated, this, [this](int) { onEngineChanged(); });
}

BOOL CBurnOptRecorder::OnInitDialog()
{
    TranslateDialog(this, IDD_BURN_OPT_RECORDER);
    m_editCopies->setRange(0, 100);
    m_bInternalEngine = NeroUsed ? 0 : 1;
    m_nEngine = GetAppSettings()->m_recorder.m_nTarvindoBurningEngine;
    exchangeOut();
    LoadFromProjectOptions();
    return TRUE;
}

void CBurnOptRecorder::exchangeOut()
{
    m_comboSpeed->setCurrentIndex(m_nSpeed);
    m_editCopies->setValue(m_nCopies);
    m_comboDriverMode->setCurrentIndex(m_nDriverMode);
    m_checkBurnProof->setChecked(m_bBurnProof != 0);
    m_checkShutdown->setChecked(m_bShutdown != 0);
    m_comboCdWritingMode->setCurrentIndex(m_nCdWritingMode);
    m_checkInternalEngine->setChecked(m_bInternalEngine != 0);
    m_comboEngine->setCurrentIndex(m_nEngine > 0 ? 1 : m_nEngine);
}

void CBurnOptRecorder::exchangeIn()
{
    m_nSpeed = m_comboSpeed->currentIndex();
    m_editCopies->interpretText();
    m_nCopies = m_editCopies->value();
    m_nDriverMode = m_comboDriverMode->currentIndex();
    m_bBurnProof = m_checkBurnProof->isChecked() ? 1 : 0;
    m_bShutdown = m_checkShutdown->isChecked() ? 1 : 0;
    m_nCdWritingMode = m_comboCdWritingMode->currentIndex();
    m_bInternalEngine = m_checkInternalEngine->isChecked() ? 1 : 0;
    m_nEngine = m_comboEngine->currentIndex();
}

int CBurnOptRecorder::GetSpeed() const
{
    return m_comboSpeed->currentIndex();
}

void CBurnOptRecorder::fillSpeedList(bool keepStored)
{
    CDVDProject* project = Project();
    const int format = project ? project->GetOutputDiscFormat() : 0;
    m_comboSpeed->clear();
    const QStringList list = SpeedList(format);
    m_comboSpeed->addItems(list);
    int speed = DefaultSpeed(format);
    if (project) {
        _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
        if (keepStored && o->nWriteSpeed >= 0 && o->nWriteSpeed < list.size())
            speed = o->nWriteSpeed;
        o->nWriteSpeed = speed;
    }
    m_nSpeed = speed;
    m_comboSpeed->setCurrentIndex(speed);
}

void CBurnOptRecorder::FillSpeedList()
{
    fillSpeedList(false);
}

void CBurnOptRecorder::LoadFromProjectOptions()
{
    CDVDProject* project = Project();
    if (!project)
        return;
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    m_bBurnProof = o->bBurnProof;
    if (o->nCopies <= 0)
        o->nCopies = 1;
    m_nCopies = o->nCopies;
    m_nDriverMode = o->nDriverMode;
    m_bShutdown = o->bShutdownWhenDone;
    m_nCdWritingMode = o->nCdWritingMode;
    m_radioSimulate->setChecked(o->nSimulateWriting == 0);
    m_radioWrite->setChecked(o->nSimulateWriting != 0);
    fillSpeedList(true);
    exchangeOut();
}

void CBurnOptRecorder::StoreToProjectOptions()
{
    CDVDProject* project = Project();
    if (!project)
        return;
    exchangeIn();
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    o->nWriteSpeed = m_nSpeed;
    o->bBurnProof = m_bBurnProof;
    o->bShutdownWhenDone = m_bShutdown;
    if (m_nCopies < 1)
        m_nCopies = 1;
    o->nCopies = m_nCopies;
    o->nDriverMode = m_nDriverMode;
    o->nCdWritingMode = m_nCdWritingMode;
    o->nSimulateWriting = m_radioSimulate->isChecked() ? 0 : 1;
}

void CBurnOptRecorder::onSpeedChanged()
{
    exchangeIn();
    CBurnEngine* engine = GetActiveBurnEngine();
    if (!engine || m_nSpeed < 0)
        return;
    // The engine keeps one speed per disc family; the list shown is the
    // family's.
    CDVDProject* project = Project();
    if (project && isCdFormat(project->GetOutputDiscFormat()))
        engine->SetCDWriteSpeed(m_nSpeed);
    else
        engine->SetDVDWriteSpeed(m_nSpeed);
}

void CBurnOptRecorder::saveDriverAndWritingMode()
{
    exchangeIn();
    StoreToProjectOptions();
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_nCDWritingMode = m_nCdWritingMode;
    rec.m_nDriverMode = m_nDriverMode;
    rec.Save();
}

void CBurnOptRecorder::onCdWritingModeChanged()
{
    saveDriverAndWritingMode();
}

void CBurnOptRecorder::onDriverModeChanged()
{
    saveDriverAndWritingMode();
    postEngineChanged();
}

void CBurnOptRecorder::onInternalEngineClicked()
{
    exchangeIn();
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_bInterBurningEngine = m_bInternalEngine;
    rec.Save();
    enableEngineControls(m_bInternalEngine != 0);
    postEngineChanged();
}

void CBurnOptRecorder::onEngineChanged()
{
    exchangeIn();
    GetAppSettings()->m_recorder.m_nTarvindoBurningEngine = m_nEngine;
    postEngineChanged();
}

void CBurnOptRecorder::postEngineChanged()
{
    QObject* target = m_notify ? m_notify.data() : parentWidget();
    if (target)
        PostMessage(target, WM_BURN_ENGINE_CHANGED, 0, 0);
}

void CBurnOptRecorder::enableEngineControls(bool on)
{
    for (int id : {IDC_REC_ENGINE, IDC_REC_DRIVER_MODE, IDC_REC_DRIVER_LABEL})
        if (QWidget* w = qfu::findControl(this, id))
            w->setEnabled(on);
}

void CBurnOptRecorder::AdjustEngineControls()
{
    m_bInternalEngine = NeroUsed ? 0 : 1;
    m_checkInternalEngine->setChecked(m_bInternalEngine != 0);
    enableEngineControls(!NeroUsed);
}

void CBurnOptRecorder::ForceInternalEngine()
{
    m_bInternalEngine = 1;
    m_checkInternalEngine->setChecked(true);
    m_checkInternalEngine->setEnabled(false);
}

void CBurnOptRecorder::ReloadEngineControls()
{
    m_bInternalEngine = NeroUsed ? 0 : 1;
    m_nEngine = GetAppSettings()->m_recorder.m_nTarvindoBurningEngine;
    m_nDriverMode = GetAppSettings()->m_recorder.m_nDriverMode;
    enableEngineControls(m_bInternalEngine != 0);
    m_checkInternalEngine->setChecked(m_bInternalEngine != 0);
    m_comboEngine->setCurrentIndex(m_nEngine > 0 ? 1 : m_nEngine);
    m_comboDriverMode->setCurrentIndex(m_nDriverMode);
}
