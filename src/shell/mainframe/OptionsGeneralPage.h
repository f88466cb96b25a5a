#pragma once
// "General" page of the Options dialog (dialog 206): the temporary folder
// with the size and free space of its drive (refreshed every second), the
// removal of the program's stale work folders, the DVD menu navigation
// (use the menu, what follows an album, the slideshow after the menu) and
// the TV options page embedded. OnOK writes the "General" settings section
// and, when they changed, the project's options (every album then encodes
// again).

#include "app/settings/AppSettings.h"
#include "platform/core/WinTypes.h"

#include <QWidget>

class CBurnOptionTV;
class CDVDProject;
class IViewSite;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;

class COptionsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 206;

    explicit COptionsPage(IViewSite& site, QWidget* parent = nullptr);
    ~COptionsPage() override;

    BOOL OnInitDialog();
    void OnOK();

    // Control handlers.
    void OnBrowseTempFolder();
    void OnOpenTempFolder();
    void OnRemoveTempFolders();
    void RefreshDiskSpace();

    QLineEdit* TempFolderEdit() const { return m_tempFolder; }
    QLineEdit* FreeSpaceEdit() const { return m_free; }
    QLineEdit* TotalSpaceEdit() const { return m_total; }
    QComboBox* AfterPlaybackCombo() const { return m_afterPlayback; }
    QCheckBox* UseMenuCheck() const { return m_useMenu; }
    CBurnOptionTV* TvPage() const { return m_tv; }

private:
    IViewSite& m_site;
    CDVDProject* m_project;
    CGeneralSettings m_copy;
    QLineEdit* m_tempFolder = nullptr;
    QLineEdit* m_free = nullptr;
    QLineEdit* m_total = nullptr;
    QComboBox* m_afterPlayback = nullptr;
    QCheckBox* m_useMenu = nullptr;
    QCheckBox* m_playAfterMenu = nullptr;
    CBurnOptionTV* m_tv = nullptr;
    QTimer* m_timer = nullptr;
};
