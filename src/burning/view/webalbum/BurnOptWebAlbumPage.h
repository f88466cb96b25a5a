#pragma once
// The web album option page (template 376), shown by the burn page when the
// output is a web album: the folder the albums go to ("Output Folder:",
// "Browse...", "Open...") and the web style ("Web Style:"), one line per
// template and style of the catalogue, with the style's preview picture.
// The choice goes into the template catalogue (GetWebTemplates); the folder
// also into the "AVOutputProfile" settings value "OutputFolder", which the
// encoder options page shares.

#include "burning/view/options/OptionPage.h"
#include "platform/media/CxImage.h"

#include <QRect>
#include <QString>

class IViewSite;
class CWebAlbumTemplates;
class QLineEdit;
class QListWidget;
class QPushButton;

constexpr int IDD_BURN_OPT_WEBALBUM = 376;
constexpr int IDC_WEB_STYLES = 1021;
constexpr int IDC_WEB_FOLDER = 1194;
constexpr int IDC_WEB_BROWSE = 1195;
constexpr int IDC_WEB_OPEN = 1196;
constexpr int IDC_WEB_PREVIEW = 1198;
constexpr int IDC_WEB_FOLDER_LABEL = 1192;
constexpr int IDC_WEB_STYLE_LABEL = 1193;

class CBurnOptWebAlbumPage : public CBurnOptionPage {
    Q_OBJECT
public:
    // project: the project whose web albums the page sets up (the page
    // itself keeps nothing in its options record).
    // site: where the page's committed edits and notices go.
    CBurnOptWebAlbumPage(CDVDProject* project, IViewSite& site, QWidget* parent = nullptr);

    // Fills the page from the settings and the catalogue (once; showing the
    // page the first time does it too).
    BOOL OnInitDialog();

    // Validates, stores and creates the output folder: spaces at both ends
    // dropped, an empty folder the catalogue's default, characters no folder
    // name may hold replaced by "_", a relative folder put under the home
    // folder. A folder that changed goes into the catalogue and the settings.
    void CommitFolder();
    // Loads the preview picture of a flat style index, fitted to the preview.
    void LoadPreview(int index);

    // The page keeps no project options: showing it reloads nothing the
    // user could have changed elsewhere, hiding it commits the folder.
    void LoadFromProjectOptions() override;
    void StoreToProjectOptions() override { CommitFolder(); }

    QListWidget* GetStyleList() const { return m_listStyles; }
    QLineEdit* GetFolderEdit() const { return m_editFolder; }
    QRect GetPreviewRect() const { return m_rcPreview; }
    int GetPreviewIndex() const { return m_nPreview; }
    const CxImage& GetPreviewImage() const { return m_imgPreview; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IViewSite& m_site;
    void onStyleSelected(int row);
    void onBrowse();
    void onOpen();

    CWebAlbumTemplates* m_catalogue = nullptr;
    bool m_initialised = false;
    QListWidget* m_listStyles = nullptr;
    QLineEdit* m_editFolder = nullptr;
    QPushButton* m_buttonBrowse = nullptr;
    QPushButton* m_buttonOpen = nullptr;
    QString m_strFolder;
    QRect m_rcPreview;
    CxImage m_imgPreview;
    int m_nPreview = -1;
    QString m_strLastFolder;
};
