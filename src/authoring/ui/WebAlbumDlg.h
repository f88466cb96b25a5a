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
// Cancel and every other way out follow the run dialogs' one cancel rule
// (CRunDialog): a run that ends while the question is open shows its end.

#include "authoring/jobs/RunProgressModel.h"
#include "authoring/ui/RunDialog.h"
#include "authoring/webrun/WebAlbumRun.h"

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

class CWebAlbumDlg : public CRunDialog {
    Q_OBJECT
public:
    CWebAlbumDlg(CDVDProject& project, CWebAlbumTemplates& templates, QWidget* parent = nullptr);
    ~CWebAlbumDlg() override;

    // The window that gets WM_OPEN_WEB_ALBUM at the end (may stay null).
    void SetOwner(QObject* owner) { m_owner = owner; }

    CWebAlbumRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    CSkinProgressBar* GetProgressBar() const { return m_progress; }

private:
    void initialise() override;
    void startRefused() override;
    QPushButton* cancelButton() const override { return m_cancel; }
    QString translate(const RunText& text) const override;
    int cancelledResult() const override { return IDCANCEL; }
    void apply(const RunDisplayUpdate& u);
    void onRunFailed(const RunFailure& failure);
    void onRunDone(bool made);

    CDVDProject& m_project;
    CWebAlbumRun m_run;
    CRunProgressModel m_model;
    QPointer<QObject> m_owner;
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
