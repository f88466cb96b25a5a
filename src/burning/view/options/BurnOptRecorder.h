#pragma once
// The "DVD/CD Recorder Options" page (template 158), page 2 of the option
// tabs: write speed, number of copies, simulate or write, burn-proof, driver
// mode, shutdown when done and the SVCD/VCD writing mode of the options
// record, and the engine choice of the settings section "Recorder" (use the
// internal engines; which internal engine). Engine changes go to the burn
// page as WM_BURN_ENGINE_CHANGED, which chooses the engine again.
//
// The speed shown is the record's when it is an entry of the list the disc
// format offers, so a chosen speed survives switching pages; the list's
// default is selected (and stored) only when the record holds none of its
// entries or the disc format changes.

#include "burning/view/options/OptionPage.h"

#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

constexpr int IDD_BURN_OPT_RECORDER = 158;
constexpr int IDC_REC_SPEED = 1058;
constexpr int IDC_REC_BURN_PROOF = 1060;
constexpr int IDC_REC_DRIVER_LABEL = 1062;
constexpr int IDC_REC_DRIVER_MODE = 1063;
constexpr int IDC_REC_UPDOWN = 1149;
constexpr int IDC_REC_COPIES = 1166;
constexpr int IDC_REC_SIMULATE = 1167;
constexpr int IDC_REC_WRITE = 1168;
constexpr int IDC_REC_SHUTDOWN = 1186;
constexpr int IDC_REC_CD_WRITING_MODE = 1243;
constexpr int IDC_REC_CD_WRITING_LABEL = 1341;
constexpr int IDC_REC_INTERNAL_ENGINE = 1352;
constexpr int IDC_REC_ENGINE = 1399;

class CBurnOptRecorder : public CBurnOptionPage {
    Q_OBJECT
public:
    explicit CBurnOptRecorder(CDVDProject* project, QWidget* parent = nullptr);

    // Where WM_BURN_ENGINE_CHANGED goes (the burn page); the parent widget
    // when none is set.
    void SetNotifyWindow(QObject* window) { m_notify = window; }

    BOOL OnInitDialog();
    void LoadFromProjectOptions() override;
    void StoreToProjectOptions() override;

    // The speed list of the project's disc format with its default selected
    // and stored (the burn page calls it when the output type changes).
    void FillSpeedList();
    void AdjustEngineControls();
    void ForceInternalEngine();
    void ReloadEngineControls();

    // The speed texts of a disc format (1 and 2 CD, else DVD) and its default.
    static QStringList SpeedList(int discFormat);
    static int DefaultSpeed(int discFormat);

    int GetSpeed() const;

private:
    void fillSpeedList(bool keepStored);
    void exchangeOut();
    void exchangeIn();
    void saveDriverAndWritingMode();
    void onSpeedChanged();
    void onCdWritingModeChanged();
    void onDriverModeChanged();
    void onInternalEngineClicked();
    void onEngineChanged();
    void postEngineChanged();
    void enableEngineControls(bool on);

    QPointer<QObject> m_notify;
    int m_nSpeed = -1;
    int m_nCopies = 0;
    int m_nDriverMode = -1;
    int m_bBurnProof = 0;
    int m_bShutdown = 0;
    int m_nCdWritingMode = -1;
    int m_bInternalEngine = 0;
    int m_nEngine = -1;
    QComboBox* m_comboSpeed = nullptr;
    QSpinBox* m_editCopies = nullptr;
    QComboBox* m_comboDriverMode = nullptr;
    QCheckBox* m_checkBurnProof = nullptr;
    QCheckBox* m_checkShutdown = nullptr;
    QComboBox* m_comboCdWritingMode = nullptr;
    QCheckBox* m_checkInternalEngine = nullptr;
    QComboBox* m_comboEngine = nullptr;
    QRadioButton* m_radioSimulate = nullptr;
    QRadioButton* m_radioWrite = nullptr;
};
