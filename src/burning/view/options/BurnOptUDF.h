#pragma once
// The "DVD/CD File System" option page (template 156), page 0 of the option
// tabs: the disc's volume label, publisher and copyright texts, Joliet for
// long names, whether the original photo files and the user's extra files go
// on the disc, and the "Add Extra Files" button. These are one 468-byte block
// of the options record (bytes 24 to 491) that the DVD and VCD runs read.

#include "burning/view/options/OptionPage.h"
#include "datamodel/ProjectOptions.h"

#include <cstdint>

class IViewSite;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

constexpr int IDD_BURN_OPT_UDF = 156;
constexpr int IDC_FS_VOLUME_LABEL = 1042;
constexpr int IDC_FS_JOLIET = 1043;
constexpr int IDC_FS_PUBLISHER = 1046;
constexpr int IDC_FS_COPYRIGHT = 1047;
constexpr int IDC_FS_SAVE_ORIGINALS = 1160;
constexpr int IDC_FS_EXTRA_FILES = 1300;
constexpr int IDC_FS_ADD_EXTRA_FILES = 1301;

// Room of the three texts in bytes of UTF-8.
constexpr int kVolumeLabelBytes = qfu::options::kVolumeLabelBytes;
constexpr int kPublisherBytes = qfu::options::kPublisherBytes;
constexpr int kCopyrightBytes = qfu::options::kCopyrightBytes;

struct FileSystemBlock {
    char szVolumeLabel[100] = {};
    char szPublisher[256] = {};
    char szCopyright[100] = {};
    std::int32_t bJoliet = 0;
    std::int32_t bSaveOriginalImages = 0;
    std::int32_t bExtraFiles = 0;
};
static_assert(sizeof(FileSystemBlock) == 468);

class CBurnOptUDF : public CBurnOptionPage {
    Q_OBJECT
public:
    // site: where the page's committed edits and notices go.
    CBurnOptUDF(CDVDProject* project, IViewSite& site, QWidget* parent = nullptr);

    BOOL OnInitDialog();

    void LoadBlock(const FileSystemBlock& block);
    void StoreBlock(FileSystemBlock& block);
    void LoadFromProjectOptions() override;
    // Stores into the record when something changed (marking the project
    // changed, not the albums).
    void CommitOptions();
    void StoreToProjectOptions() override { CommitOptions(); }

    // Opens the Add Extra Files dialog (button 1301).
    void OnAddExtraFiles();

private:
    IViewSite& m_site;
    void onSaveOriginalsClicked();
    void onExtraFilesClicked();
    void postUpdateStatus();

    FileSystemBlock m_fsBlock;

    // Set once the controls show a project\'s values: a page never loaded

    // holds no edits and must not overwrite the record.

    bool m_bLoaded = false;
    QLineEdit* m_editLabel = nullptr;
    QLabel* m_labelCount = nullptr; // "n/32": how many bytes of the label's room are used
    QLineEdit* m_editPublisher = nullptr;
    QLineEdit* m_editCopyright = nullptr;
    QCheckBox* m_checkJoliet = nullptr;
    QCheckBox* m_checkSaveOriginals = nullptr;
    QCheckBox* m_checkExtraFiles = nullptr;
    QPushButton* m_btnExtraFiles = nullptr;
};
