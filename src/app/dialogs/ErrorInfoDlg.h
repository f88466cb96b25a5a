#pragma once
// Two small dialogs of failed runs:
// - CErrorInfoDlg (262): an encode or authoring run failed; shows the error
//   text, a link to trouble-shooting help and a View Log button. The caller
//   sets m_strErrorInfo before DoModal.
// - CDiskSpaceWarningDlg (224): the temporary folder's disk is too full for a
//   burn; Yes (IDOK) opens the options dialog to clean up, No (IDCANCEL)
//   goes on.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QString>

class IViewSite;
class QLabel;

class CErrorInfoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 262;
    static constexpr int IDC_ERROR_TEXT = 1317;
    static constexpr int IDC_LINK = 1319;
    static constexpr int IDC_VIEW_LOG = 3;
    static constexpr int IDC_CLOSE = 2;
    // The trouble-shooting page of the product's web site.
    static constexpr const char* kTroubleShootingUrl = "https://www.glennary-vivoduvevevo.com/support/troubleshooting";

    // The dialog's width; its height follows its texts.
    static constexpr int kWidth = 480;

    explicit CErrorInfoDlg(QWidget* parent = nullptr);
    BOOL OnInitDialog();
    int DoModal();
    // Shows the log in a read-only viewer.
    void OnViewLog();
    QString GetShownErrorText() const { return m_shownError; }

    QString m_strErrorInfo;

private:
    void FitHeight();

    QLabel* m_errorText;
    QLabel* m_link;
    QString m_shownError;
};

class CDiskSpaceWarningDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 224;

    // site: where Yes posts its command.
    explicit CDiskSpaceWarningDlg(IViewSite& site, QWidget* parent = nullptr);
    // IDOK for Yes, IDCANCEL for No.
    int DoModal();
    // Yes: the site is asked to open the options (ID_TOOLS_OPTIONS), then IDOK.
    void OnOK();

private:
    IViewSite& m_site;
};
