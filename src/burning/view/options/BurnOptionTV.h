#pragma once
// The "TV System" option page (template 157): TV system (PAL or NTSC), TV
// cropping with a 0 to 25 percent slider and its enable box, the aspect
// ratio correction, the anti-flickering filter and the photo scale option.
//
// In the burn view (page 1 of the option tabs) it edits the six TV fields at
// the start of the project's options record and marks the albums for
// re-encoding when one of them changes. Embedded in the Options dialog
// (SetEmbedded) it edits only a block handed in and out by its owner, draws
// with the default look and never touches the project.

#include "burning/view/options/OptionPage.h"
#include "datamodel/TvSettingsBlock.h"

#include <cstdint>

class IViewSite;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;

constexpr int IDD_BURN_OPTION_TV = 157;
constexpr int IDC_TV_PAL = 1049;
constexpr int IDC_TV_NTSC = 1050;
constexpr int IDC_TV_CROP_SLIDER = 1053;
constexpr int IDC_TV_ASPECT = 1055;
constexpr int IDC_TV_ANTIFLICKER = 1056;
constexpr int IDC_TV_PHOTO_SCALE = 1057;
constexpr int IDC_TV_SYSTEM_HELP = 1163;
constexpr int IDC_TV_CROP_TEXT = 1164;
constexpr int IDC_TV_CROP_ENABLE = 1296;

class CBurnOptionTV : public CBurnOptionPage {
    Q_OBJECT
public:
    // site: where the page's committed edits and notices go.
    CBurnOptionTV(CDVDProject* project, IViewSite& site, QWidget* parent = nullptr);

    // The Options dialog's mode; set before OnInitDialog.
    void SetEmbedded(bool embedded);
    bool IsEmbedded() const { return m_bEmbedded != 0; }

    BOOL OnInitDialog();

    void LoadSettings(const TvSettingsBlock& block);
    void StoreSettings(TvSettingsBlock& block);

    void LoadFromProjectOptions() override;
    void StoreToProjectOptions() override;
    // The display options (aspect, photo scale) from the record, the other
    // controls as the user left them.
    void LoadDisplayOptions();

    QSlider* GetSlider() const { return m_slider; }

private:
    IViewSite& m_site;
    // The block the controls show.
    TvSettingsBlock controlsBlock() const;
    void showControls(const TvSettingsBlock& block);
    void refreshLabels();
    void onTvSystemClicked();
    void onSliderMoved(int position);
    void onCropEnableClicked();
    void onAspectChanged(int index);
    void onPhotoScaleChanged(int index);

    TvSettingsBlock m_tvBlock;
    int m_bEmbedded = 0;
    bool m_loading = false;
    QRadioButton* m_radioPal = nullptr;
    QRadioButton* m_radioNtsc = nullptr;
    QLabel* m_labelSystem = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_labelCrop = nullptr;
    QCheckBox* m_checkCrop = nullptr;
    QComboBox* m_comboAspect = nullptr;
    QCheckBox* m_checkAntiFlicker = nullptr;
    QComboBox* m_comboPhotoScale = nullptr;
};
