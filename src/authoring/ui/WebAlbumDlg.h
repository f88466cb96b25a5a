#pragma once
// CWebAlbumDlg, "Create Web Album" (dialog 378): the window of the web album
// run. It starts the run (CWebAlbumRun) when it initialises, shows which
// album is being made and how far its photos are, answers the run's
// questions (a template that lacks a page), and cancels it after asking.
// At the end it says so (listing photos that could not be read) and asks
// its owner to open the first album's index page (WM_OPEN_WEB_ALBUM,
// payload the path); after a failure it shows the reason. DoModal returns
// IDOK when every album was made, IDCANCEL otherwise.
//
// Every way out cancels the run and waits, dispatching messages, until its
// worker has ended.

#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/webrun/WebAlbumRun.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

class CBitmapStatic;
class CDVDProject;
class CRunDialogMinimiser;
class CSkinProgressBar;
class CWebAlbumTemplates;
class QLabel;
class QPushButton;

constexpr int IDD_WEBALBUM_DLG = 378;
constexpr int IDC_WEBALBUM_STATUS = 1263;
constexpr int IDC_WEBALBUM_PROGRESS = 1264;
constexpr int IDC_WEBALBUM_HINT = 1453;

class CWebAlbumDlg : public CMessageReceiver<QDialog>, public IRunHandler {
    Q_OBJECT
public:
    CWebAlbumDlg(CDVDProject& project, CWebAlbumTemplates& templates, QWidget* parent = nullptr);
    ~CWebAlbumDlg() override;

    // The window that gets WM_OPEN_WEB_ALBUM at the end (may stay null).
    void SetOwner(QObject* owner) { m_owner = owner; }

    BOOL OnInitDialog();
    int DoModal();
    void OnCancel();

    CWebAlbumRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    CSkinProgressBar* GetProgressBar() const { return m_progress; }

    // IRunHandler: the web album run only asks plain questions.
    bool SaveProjectQuiet() override { return true; }
    bool WaitForMedium() override { return false; }
    int Ask(const RunText& question, UINT type) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void apply(const RunDisplayUpdate& u);
    void onRunFailed(const RunFailure& failure);
    void onRunDone(bool made);

    CDVDProject& m_project;
    CWebAlbumRun m_run;
    CRunProgressModel m_model;
    QPointer<QObject> m_owner;
    bool m_initialised = false;
    bool m_closing = false;
    bool m_startFailed = false;
    int m_cancelled = 0;
    std::optional<RunFailure> m_failure;
    QLabel* m_status = nullptr;
    CSkinProgressBar* m_progress = nullptr;
    CBitmapStatic* m_hint = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<CRunDialogMinimiser> m_minimiser;
};

// A text of the web album run in the current language: a string id as
// TranslateRunText gives it, a literal text through the language file's
// dictionary.
QString TranslateWebAlbumText(const RunText& text);
