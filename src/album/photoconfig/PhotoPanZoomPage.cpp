#include "album/photoconfig/PhotoPanZoomPage.h"

#include "app/lang/LangText.h"
#include "album/photoconfig/PanZoomCustomPage.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "platform/ui/ControlIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
using qfu::withId;
} // namespace

CPhotoEditOperPanZoomPage::CPhotoEditOperPanZoomPage(QWidget* parent) : QWidget(parent)
{
    auto* box = withId(new QGroupBox(QStringLiteral("Pan && Zoom Setting"), this), 1586);
    m_albumMode = withId(new QRadioButton(QStringLiteral("Album"), box), 1387);
    m_customMode = withId(new QRadioButton(QStringLiteral("Custom"), box), 1388);
    auto* group = new QButtonGroup(this);
    group->addButton(m_albumMode, 0);
    group->addButton(m_customMode, 1);
    m_auto = withId(new QCheckBox(QStringLiteral("Auto Pan && Zoom for all photos of the album"), box), 1386);
    m_auto->setEnabled(false);
    m_presets = withId(new QComboBox(box), 1243);
    auto* g = new QGridLayout(box);
    g->addWidget(m_albumMode, 0, 0);
    g->addWidget(m_auto, 0, 1, 1, 2);
    g->addWidget(m_customMode, 1, 0);
    g->addWidget(withId(new QLabel(QStringLiteral("Preset:"), box), 1587), 1, 1);
    g->addWidget(m_presets, 1, 2);
    g->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
    connect(group, &QButtonGroup::idClicked, this, [this](int) { modeClicked(); });
    connect(m_presets, &QComboBox::activated, this, [this](int i) {
        if (m_custom)
            m_custom->ApplyPreset(i);
    });
}

BOOL CPhotoEditOperPanZoomPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_presets->clear();
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
        if (const PanZoomPreset* p = CPanZoomEx::GetPanZoomType_Preset(i))
            m_presets->addItem(LookupDictionary(QString::fromUtf8(p->name)));
    if (!m_photo)
        return FALSE;
    m_auto->setChecked(m_album && m_album->Get_bAutoPanZoom());
    const int code = m_photo->Get_nPanZoom();
    (code == -1 ? m_albumMode : m_customMode)->setChecked(true);
    m_presets->setCurrentIndex(code >= 0 ? code % std::max(1, m_presets->count()) : 0);
    m_presets->setEnabled(m_customMode->isChecked());
    m_loading = false;
    return TRUE;
}

void CPhotoEditOperPanZoomPage::load()
{
    m_auto->setChecked(m_album && m_album->Get_bAutoPanZoom());
    const int code = m_photo->Get_nPanZoom();
    const int count = std::max(1, CPanZoomEx::GetPanZoomType_PresetCount());
    if (code == -1) {
        m_albumMode->setChecked(true);
        m_presets->setCurrentIndex(0);
        if (m_custom) {
            m_custom->EnableCustom(FALSE);
            m_custom->ApplyPreset(0);
        }
    } else if (code >= 0) {
        m_customMode->setChecked(true);
        m_presets->setCurrentIndex(code % count);
        if (m_custom) {
            m_custom->EnableCustom(TRUE);
            m_custom->ApplyPreset(code % count);
        }
    } else {
        m_customMode->setChecked(true);
        if (m_custom && m_photo->GetpPhotoPanZoomSaveParam()) {
            m_custom->EnableCustom(TRUE);
            m_custom->SetFromSaveParam(m_photo->GetpPhotoPanZoomSaveParam(), TRUE, TRUE);
        }
    }
    m_presets->setEnabled(m_customMode->isChecked());
}

void CPhotoEditOperPanZoomPage::store()
{
    if (m_customMode->isChecked() || !m_album) {
        int index = 0;
        _tagPhotoPanZoomSaveParam save;
        if (m_custom)
            m_custom->GetSaveParam(&index, &save);
        // Positions that match no preset are kept as custom positions (-2).
        m_photo->Set_nPanZoom(index >= 0 ? index : -2, index >= 0 ? nullptr : &save);
    } else {
        m_photo->Set_nPanZoom(-1, nullptr);
    }
}

void CPhotoEditOperPanZoomPage::SetImage(CDVDImage* photo)
{
    if (!m_loading && m_photo)
        store();
    m_photo = photo;
    if (!m_loading && m_photo)
        load();
}

void CPhotoEditOperPanZoomPage::modeClicked()
{
    const bool custom = m_customMode->isChecked();
    m_presets->setEnabled(custom);
    if (m_custom)
        m_custom->EnableCustom(custom);
}

void CPhotoEditOperPanZoomPage::SwitchToCustom()
{
    if (m_customMode->isChecked())
        return;
    m_customMode->setChecked(true);
    modeClicked();
}
