#pragma once
// The new-version dialog (212): in check mode it runs the update check
// itself, shows "Checking ..." and then the outcome (a new version with the
// link to the upgrade page, "the latest version", or why the check failed);
// in report mode it shows the text its creator set (the main window's start-up
// check found a new version) with the link.
//
// While open it is the window the update checks report to; a check it started
// is cancelled when it closes, so a late answer shows nothing anywhere.

#include "app/update/VersionCheck.h"
#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>

class CLinkLabel;
class QLabel;
class QPushButton;

class CNewVersionDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 212;
    static constexpr int IDC_CLOSE = 1251;
    static constexpr int IDC_WEBSITE_LABEL = 1252;
    static constexpr int IDC_LINK = 1253;
    static constexpr int IDC_MESSAGE = 1254;

    // workFolderBase: the folder the check keeps the version file in (the
    // project's work folder base).
    explicit CNewVersionDlg(const QString& workFolderBase, QWidget* parent = nullptr);
    ~CNewVersionDlg() override;

    BOOL OnInitDialog();
    int DoModal();

    // Check mode: the dialog runs the check (set before DoModal).
    BOOL m_bCheckNow = FALSE;
    // The message shown (report mode: set before DoModal).
    QString m_strMessage;

    // The controls show the members.
    void UpdateData();
    QString GetShownMessage() const;
    bool IsLinkShown() const;
    CVersionCheck& GetCheck() { return m_check; }

    // Ends the dialog; it stops being the version-check window.
    void done(int result) override;

private:
    LRESULT OnNewVersionFound(WPARAM version, LPARAM build);
    LRESULT OnNoNewVersion();
    LRESULT OnCheckFailed(const QString& text);
    void ShowLink(bool show);

    QString m_workFolderBase;
    QLabel* m_message = nullptr;
    QLabel* m_websiteLabel = nullptr;
    CLinkLabel* m_link = nullptr;
    QPushButton* m_close = nullptr;
    CVersionCheck m_check;
};

// Opens the dialog in report mode for a version found at start-up.
void ShowNewVersionFound(QWidget* parent, int version, int build);
// The report text of a new version (string 57351).
QString NewVersionText(int version, int build);
