#pragma once
// The burn page's choice of burning engine and its recorder list: NeroAPI
// when the user has not asked for the internal engines and it connects, else
// the program's own engine (CBurnEngine over libburn). The own engine lists
// its recorders in the recorder combo (1028); the selected one becomes the
// working recorder and the active engine (GetActiveBurnEngine) that the
// recorder page, the tray buttons, the erase dialog and the runs address.
//
// With the internal engines, nTarvindoBurningEngine chooses between the
// program's own engine (1) and the integrated engine (0), whose device list
// (CStarBurnDeviceList) then fills the recorder combo and answers the tray
// buttons; the DVD run burns through its front end (StarBurnDvd.h). NeroAPI
// is reached through its front end (NeroConnection.h) when it is installed.
//
// UI thread only. The burn page owns one object and calls it from its
// handlers of WM_BURN_ENGINE_CHANGED, WM_TRAY_BUTTON and the recorder combo.

#include "burning/engines/NeroConnection.h"
#include "burning/engines/StarBurnDeviceList.h"
#include "platform/core/WinTypes.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CBurnEngine;
class IViewSite;
class QComboBox;
class QWidget;

// Posted to the burn page when no recorder was found: it asks whether to
// open the support page. wParam: the engine (WriterEngine).
constexpr UINT WM_ASK_WRITER_SUPPORT = 0x785;

// The engine that found no writer; the question is remembered per engine.
enum class WriterEngine { Own = 0, NeroApi = 1, Integrated = 2 };

class CBurnEngineChoice {
public:
    // What the choice changes on the pages around it.
    struct Hooks {
        // NeroAPI did not connect: the recorder page's internal-engine box
        // is checked and disabled.
        std::function<void()> forceInternalEngine;
        // NeroAPI connected: fill its drive list (by default the choice
        // fills the Nero drive combo itself, FillNeroDriveList).
        std::function<void()> fillNeroDriveList;
        // Load (1) or eject (0) the selected Nero drive's tray.
        std::function<void(int load)> neroTray;
    };

    // recorderCombo: combo 1028; page: where WM_ASK_WRITER_SUPPORT goes;
    // site: the burn view's site (its project's write speed, the status text).
    CBurnEngineChoice(QComboBox* recorderCombo, QWidget* page, IViewSite& site, Hooks hooks = {});
    ~CBurnEngineChoice();
    CBurnEngineChoice(const CBurnEngineChoice&) = delete;
    CBurnEngineChoice& operator=(const CBurnEngineChoice&) = delete;

    // Releases every engine, then chooses as the Recorder settings say.
    void SelectBurnEngine();
    void ReleaseBurnEngines();
    // A new maker's engine with its recorder list. Always TRUE (a missing
    // recorder is reported through the status text and the support question).
    BOOL InitCorvashEngine(int driverMode, int writingMode);
    // A new integrated engine's device list (the writing mode is not used):
    // FALSE when the engine does not start ("Init burning engine error") or
    // finds no drive (the main window says so).
    BOOL InitStarBurnEngine(int driverMode, int writingMode);
    // The recorder combo's selection becomes the list's and the status text.
    void OnStarBurnDeviceSelected();
    // The integrated engine's list; null while another engine is chosen.
    CStarBurnDeviceList* StarBurnList() const { return m_pStarBurnList.get(); }

    // The recorder combo's selection changed.
    void OnRecorderSelChange(int index);

    // The Nero drive combo (1351): shown in the recorder combo's place while
    // NeroAPI is the engine.
    void SetNeroDriveCombo(QComboBox* combo) { m_neroCombo = combo; }
    // Lists NeroAPI's drives in the Nero drive combo and selects the first.
    void FillNeroDriveList();
    // The Nero drive combo's selection changed.
    void OnNeroDriveSelChange(int index);
    // The selected Nero drive's record; null without a selection.
    const NERO_SCSI_DEVICE_INFO* SelectedNeroDevice() const;
    // NeroAPI's drive list while NeroAPI is the engine, else null.
    const NERO_SCSI_DEVICE_INFOS* NeroDrives() const { return NeroUsed ? m_neroDrives : nullptr; }
    // WM_TRAY_BUTTON: 0 loads, 1 ejects; other values do nothing.
    void OnTrayButton(WPARAM wParam);

    CBurnEngine* GetEngine() const { return m_pBurnEngine.get(); }
    // The selected recorder; -1 when the engine could not start.
    int GetRecorder() const { return m_nRecorder; }
    void SetRecorder(int index) { m_nRecorder = index; }
    QString GetStatusText() const { return m_status; }
    // Shows the status text again, in the current language (a language
    // change).
    void RefreshStatusText();

    // Asks (IDS_NO_DVD_WRITER_BY) and opens the support page through the
    // desktop on Yes (which says so when nothing opens it). Returns the answer.
    static int AskWriterSupport(QWidget* parent);
    // WM_ASK_WRITER_SUPPORT: asks once per engine (WriterQuestion.h); 0 when
    // the question was answered before.
    static int AskWriterSupportOnce(QWidget* parent, WPARAM engine);
    // The program's own site.
    static QString SupportPageUrl();
    // The stored name of a WriterEngine.
    static QString EngineName(WPARAM engine);
    // The page's part in NeroAPI's callbacks while NeroAPI is the engine:
    // the runs set the running dialog and the cancel flag here.
    CNeroBurnPage* NeroPage() { return &m_neroPage; }

private:
    void setStatusText(const QString& text);
    void noRecorder(WriterEngine engine);
    void releaseStarBurn();

    void showNeroCombo(bool nero);

    QPointer<QComboBox> m_combo;
    QPointer<QComboBox> m_neroCombo;
    NERO_SCSI_DEVICE_INFOS* m_neroDrives = nullptr; // released with NeroFreeMem
    QPointer<QWidget> m_page;
    IViewSite& m_site;
    Hooks m_hooks;
    std::unique_ptr<CBurnEngine> m_pBurnEngine;
    std::unique_ptr<CStarBurnDeviceList> m_pStarBurnList;
    bool m_bStarBurnReady = false;
    CNeroBurnPage m_neroPage;
    int m_nRecorder = 0;
    QString m_status;
    bool m_statusIsNoRecorder = false; // m_status is string 57345
};
