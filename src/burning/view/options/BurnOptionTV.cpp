#include "burning/view/options/BurnOptionTV.h"

#include "app/core/Helpers.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {

// The record's first six words.
} // namespace

CBurnOptionTV::CBurnOptionTV(CDVDProject* project, IViewSite& site, QWidget* parent)
    : CBurnOptionPage(IDD_BURN_OPTION_TV, project, parent)
    , m_site(site)
{
    setObjectName(QStringLiteral("CBurnOptionTV"));
    resize(520, 250);
    m_radioPal = qfu::createControl<QRadioButton>(this, IDC_TV_PAL, QRect(16, 14, 90, 22));
    m_radioPal->setText(QStringLiteral("PAL"));
    m_radioNtsc = qfu::createControl<QRadioButton>(this, IDC_TV_NTSC, QRect(110, 14, 90, 22));
    m_radioNtsc->setText(QStringLiteral("NTSC"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioPal);
    group->addButton(m_radioNtsc);
    m_labelSystem = qfu::createControl<QLabel>(this, IDC_TV_SYSTEM_HELP, QRect(210, 14, 300, 36));
    m_labelSystem->setWordWrap(true);
    m_checkCrop = qfu::createControl<QCheckBox>(this, IDC_TV_CROP_ENABLE, QRect(16, 60, 200, 22));
    m_checkCrop->setText(QStringLiteral("Enable cropping"));
    m_slider = qfu::createControl<QSlider>(this, IDC_TV_CROP_SLIDER, QRect(16, 88, 260, 24));
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setRange(0, 25);
    m_labelCrop = qfu::createControl<QLabel>(this, IDC_TV_CROP_TEXT, QRect(290, 88, 220, 24));
    m_comboAspect = qfu::createControl<QComboBox>(this, IDC_TV_ASPECT, QRect(16, 130, 300, 26));
    // Item order is what the record stores (0 none, 1 4:3, 2 16:9); the
    // language file may give other texts for them.
    m_comboAspect->addItems({QStringLiteral("No TV aspect ratio correction"), QStringLiteral("TV aspect ratio 4 x 3"),
                             QStringLiteral("TV aspect ratio 16 x 9 (widescreen)")});
    m_checkAntiFlicker = qfu::createControl<QCheckBox>(this, IDC_TV_ANTIFLICKER, QRect(16, 170, 300, 22));
    m_checkAntiFlicker->setText(QStringLiteral("Apply anti-flickering filter"));
    m_comboPhotoScale = qfu::createControl<QComboBox>(this, IDC_TV_PHOTO_SCALE, QRect(16, 206, 300, 26));
    m_comboPhotoScale->addItems({QStringLiteral("Fit the whole photo into the frame"),
                                 QStringLiteral("Fill the frame with the photo")});

    connect(m_radioPal, &QRadioButton::clicked, this, [this] { onTvSystemClicked(); });
    connect(m_radioNtsc, &QRadioButton::clicked, this, [this] { onTvSystemClicked(); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int v) { onSliderMoved(v); });
    connect(m_checkCrop, &QCheckBox::clicked, this, [this] { onCropEnableClicked(); });
    connect(m_comboAspect, &QComboBox::activated, this, [this](int i) { onAspectChanged(i); });
    connect(m_comboPhotoScale, &QComboBox::activated, this, [this](int i) { onPhotoScaleChanged(i); });
    MapMessage(WM_DISPLAY_OPTIONS_CHANGED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 0 || w == 1)
            LoadDisplayOptions();
        return 0;
    });
}

void CBurnOptionTV::SetEmbedded(bool embedded)
{
    m_bEmbedded = embedded ? 1 : 0;
    SetSkinned(!embedded);
}

BOOL CBurnOptionTV::OnInitDialog()
{
    TranslateDialog(this, IDD_BURN_OPTION_TV);
    m_slider->setRange(0, 25);
    LoadFromProjectOptions();
    return TRUE;
}

TvSettingsBlock CBurnOptionTV::controlsBlock() const
{
    TvSettingsBlock b;
    b.bPAL = m_radioPal->isChecked() ? 1 : 0;
    b.bCropEnable = m_checkCrop->isChecked() ? 1 : 0;
    b.nCropRatio = m_slider->value();
    b.nCorrection = m_comboAspect->currentIndex();
    b.bAntiFlicker = m_checkAntiFlicker->isChecked() ? 1 : 0;
    b.nPhotoScaleMode = m_comboPhotoScale->currentIndex();
    return b;
}

void CBurnOptionTV::showControls(const TvSettingsBlock& b)
{
    m_loading = true;
    m_radioPal->setChecked(b.bPAL != 0);
    m_radioNtsc->setChecked(b.bPAL == 0);
    m_slider->setValue(b.nCropRatio);
    m_checkCrop->setChecked(b.bCropEnable != 0);
    m_comboAspect->setCurrentIndex(b.nCorrection);
    m_checkAntiFlicker->setChecked(b.bAntiFlicker != 0);
    m_comboPhotoScale->setCurrentIndex(b.nPhotoScaleMode);
    m_loading = false;
    refreshLabels();
}

void CBurnOptionTV::refreshLabels()
{
    m_labelSystem->setText(LoadLangString(m_radioPal->isChecked() ? IDS_TV_PAL_NOTE : IDS_TV_NTSC_NOTE));
    m_labelCrop->setText(FormatText(LoadLangString(IDS_TV_CROP_FORMAT), m_slider->value()));
    m_slider->setEnabled(m_checkCrop->isChecked());
}

void CBurnOptionTV::LoadSettings(const TvSettingsBlock& block)
{
    m_tvBlock = block;
    showControls(m_tvBlock);
}

void CBurnOptionTV::StoreSettings(TvSettingsBlock& block)
{
    m_tvBlock = controlsBlock();
    block = m_tvBlock;
}

void CBurnOptionTV::LoadFromProjectOptions()
{
    CDVDProject* project = Project();
    if (m_bEmbedded || !project)
        return;
    const TvSettingsBlock b = TvBlockOf(*project->GetOptionsData());
    m_tvBlock = b;
    showControls(b);
    NoteLoaded();
}

void CBurnOptionTV::LoadDisplayOptions()
{
    CDVDProject* project = Project();
    if (m_bEmbedded || !project)
        return;
    // Only the aspect and the photo scale: the TV system and the filter the
    // user set here are stored with the page (a new aspect threw an unsaved
    // NTSC back to PAL).
    const TvSettingsBlock saved = TvBlockOf(*project->GetOptionsData());
    TvSettingsBlock shown = controlsBlock();
    shown.nCorrection = m_tvBlock.nCorrection = saved.nCorrection;
    shown.nPhotoScaleMode = m_tvBlock.nPhotoScaleMode = saved.nPhotoScaleMode;
    showControls(shown);
}

void CBurnOptionTV::StoreToProjectOptions()
{
    CDVDProject* project = Project();
    if (m_bEmbedded || !project)
        return;
    const TvSettingsBlock b = controlsBlock();
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    if (!(b == TvBlockOf(*o)))
        project->SetAllEncodeDirty();
    SetTvBlock(*o, b);
    m_tvBlock = b;
}

void CBurnOptionTV::onTvSystemClicked()
{
    refreshLabels();
}

void CBurnOptionTV::onSliderMoved(int position)
{
    if (!m_loading && !m_bEmbedded) {
        if (CDVDProject* project = Project()) {
            _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
            if (o->nCropRatio != position) {
                o->nCropRatio = position;
                project->SetAllEncodeDirty();
            }
        }
    }
    m_labelCrop->setText(FormatText(LoadLangString(IDS_TV_CROP_FORMAT), position));
}

void CBurnOptionTV::onCropEnableClicked()
{
    const int on = m_checkCrop->isChecked() ? 1 : 0;
    m_slider->setEnabled(on != 0);
    if (m_bEmbedded)
        return;
    if (CDVDProject* project = Project()) {
        _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
        if (o->bCropEnable != on) {
            o->bCropEnable = on;
            project->SetAllEncodeDirty();
        }
    }
}

void CBurnOptionTV::onAspectChanged(int index)
{
    if (m_bEmbedded || index < 0)
        return;
    CDVDProject* project = Project();
    if (!project)
        return;
    project->GetOptionsData()->nCorrection = index;
    project->SetAllEncodeDirty();
    m_site.DisplayOptionsChanged(false);
}

void CBurnOptionTV::onPhotoScaleChanged(int index)
{
    if (m_bEmbedded || index < 0)
        return;
    CDVDProject* project = Project();
    if (!project)
        return;
    project->Set_nPhotoScaleMode(index);
    project->SetAllEncodeDirty();
    CGeneralSettings& general = GetAppSettings()->m_general;
    general.m_nPhotoScaleMode = index;
    general.SavePhotoScaleMode();
}
