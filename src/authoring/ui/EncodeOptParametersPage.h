#pragma once
// CEncodeOptParametersPage, the encoder options page (dialog 370): where the
// user sets up the video-file and Blu-ray outputs - the output folder, the
// profile of the chosen profile group, the profile's encoding values in a
// property grid, and the anti-flicker switch. The burn page embeds it and
// tells it when the output type or the profile group changed
// (WM_OUTPUT_PROFILES_CHANGED) and when its values must be stored
// (WM_SAVE_OUTPUT_OPTIONS); the video-file and Blu-ray run then reads the
// profile (CDVDProject::GetCurrentAVOutputProfile) and the folder
// (CAVOutputProfileManager::Get_strOutputPath) the page left in the data
// model. Values typed into the grid go straight into the profile; the
// project file carries them.

#include "platform/messages/Messages.h"

#include <QList>
#include <QString>
#include <QWidget>

class CAVOutputProfile;
class CDVDProject;
class CUIFProp;
class CUIFPropList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProfileParameter;

constexpr int IDD_ENCODE_OPT_PARAMETERS = 370;
constexpr int IDC_ENCOPT_ANTIFLICKER = 1056;
constexpr int IDC_ENCOPT_FOLDER = 1194;
constexpr int IDC_ENCOPT_BROWSE = 1195;
constexpr int IDC_ENCOPT_OPEN = 1196;
constexpr int IDC_ENCOPT_GRID_FRAME = 1197;
constexpr int IDC_ENCOPT_PROFILE = 1210;
constexpr int IDC_ENCOPT_GRID = 1297;
constexpr int IDC_ENCOPT_FOLDER_LABEL = 1561;
constexpr int IDC_ENCOPT_PROFILE_LABEL = 1562;
constexpr int IDC_ENCOPT_CAPTIONS_NOTE = 1563;

class CEncodeOptParametersPage : public CMessageReceiver<QWidget> {
    Q_OBJECT
public:
    // project: the project whose output the page sets up.
    explicit CEncodeOptParametersPage(CDVDProject* project, QWidget* parent = nullptr);
    ~CEncodeOptParametersPage() override;

    // Builds the page's state from the settings and the project (once).
    BOOL OnInitDialog();
    // Before a save: what is being typed into the grid is taken.
    void CommitEdits();
    // Ends any grid edit (keeping the value), cleans the typed folder and
    // makes it the output folder, remembered in the settings. Returns FALSE
    // when the folder cannot be made or no file can be written in it (the
    // run would fail at its first file), TRUE otherwise.
    BOOL ApplyOutputFolder();
    // The folder the last ApplyOutputFolder refused (the typed one, or the
    // group's folder inside it that video files go to); empty after success.
    const QString& RefusedFolder() const { return m_refusedFolder; }
    // The project was replaced: applies the folder, then shows the profile
    // and the values the project brought.
    void OnProjectChanged();
    // Refills the profile list from the output type and the active group.
    void RefillProfileCombo();
    void RebuildParameterGrid();

    CAVOutputProfile* GetProfile() const { return m_profile; }
    CUIFPropList* GetGrid() const { return m_grid; }
    QComboBox* GetProfileCombo() const { return m_comboProfile; }
    QLineEdit* GetFolderEdit() const { return m_editFolder; }
    QCheckBox* GetAntiFlickerCheck() const { return m_checkAntiFlicker; }
    QPushButton* GetBrowseButton() const { return m_buttonBrowse; }
    QPushButton* GetOpenButton() const { return m_buttonOpen; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The filter box shows the record again: the TV page changes it too.
    void showEvent(QShowEvent* event) override;

private:
    CDVDProject* Project() const { return m_project; }
    CAVOutputProfile* CurrentProfile() const;
    void AddProfileParametersToGrid();
    void AddParameterGroup(UINT captionId, int firstEntry, int lastEntry, bool audio);
    void OnProfileSelChange();
    void ApplyChangedProfileParameter(CUIFProp* prop);
    void ShowStoredValue(ProfileParameter* record);
    void OnBrowse();
    void OnOpen();
    void OnAntiFlicker();
    void OnLanguageChanged();
    void ForgetGridItems();

    CDVDProject* m_project;
    QLabel* m_labelFolder = nullptr;
    QLineEdit* m_editFolder = nullptr;
    QPushButton* m_buttonBrowse = nullptr;
    QPushButton* m_buttonOpen = nullptr;
    QLabel* m_labelProfile = nullptr;
    QComboBox* m_comboProfile = nullptr;
    QWidget* m_gridFrame = nullptr;
    QCheckBox* m_checkAntiFlicker = nullptr;
    CUIFPropList* m_grid = nullptr;
    QString m_savedFolder;
    QString m_refusedFolder;
    CAVOutputProfile* m_profile = nullptr;
    // The parameter records whose grid item the grid shows now.
    QList<ProfileParameter*> m_gridRecords;
    bool m_initialised = false;
    bool m_refilling = false;
};
