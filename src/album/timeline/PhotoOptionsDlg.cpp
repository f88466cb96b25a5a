#include "album/timeline/PhotoOptionsDlg.h"

#include "album/media/AlbumTools.h"
#include "album/media/GeneralValues.h"
#include "album/timeline/DurationChoice.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/media/MediaProbe.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const char kAudioFilter[] = "Audio Files(*.mp3;*.wav;*.wma;*.ogg;*.flac;*.m4a)|*.mp3;*.wav;*.wma;*.ogg;*.flac;*.m4a|"
                            "All Files(*.*)|*.*||";

using qfu::withId;

QString lengthText(int ms)
{
    ms = std::max(0, ms);
    return QString::asprintf("%01d:%02d:%02d", ms / 3600000, ms / 1000 % 3600 / 60, ms / 1000 % 3600 % 60);
}

} // namespace

// --- dialog ----------------------------------------------------------------------

CPhotoOptionsDlg::CPhotoOptionsDlg(CDVDImage* picture, QWidget* parent)
    : CPictureOptionsDlg(picture, IDD, 2, QStringLiteral("Photo Options"), parent)
{
    // Sound annotation.
    auto* sound = withId(new QGroupBox(QStringLiteral("Sound annotation"), this), 1441);
    m_annotationOn = withId(new QCheckBox(QStringLiteral("Enable Sound Annotation"), sound), 1430);
    m_annotationPath = withId(new QLineEdit(sound), 1436);
    m_annotationPath->setReadOnly(true);
    m_browse = withId(new QPushButton(QStringLiteral("Browse"), sound), 1249);
    m_record = withId(new QPushButton(QStringLiteral("Record"), sound), 1290);
    auto* durationLabel = withId(new QLabel(QStringLiteral("Duration:"), sound), 1437);
    m_length = withId(new QLabel(QStringLiteral("0:00:00"), sound), 1432);
    m_trim = withId(new QPushButton(QStringLiteral("Trim"), sound), 1485);
    m_sameAs = withId(new QPushButton(QStringLiteral("Same as Sound Annotation"), sound), 1438);
    auto* soundGrid = new QGridLayout(sound);
    soundGrid->addWidget(m_annotationOn, 0, 0, 1, 4);
    soundGrid->addWidget(m_annotationPath, 1, 0, 1, 2);
    soundGrid->addWidget(m_browse, 1, 2);
    soundGrid->addWidget(m_record, 1, 3);
    soundGrid->addWidget(durationLabel, 2, 0);
    soundGrid->addWidget(m_length, 2, 1);
    soundGrid->addWidget(m_trim, 2, 2);
    soundGrid->addWidget(m_sameAs, 2, 3);
    m_annotationGroup = {durationLabel, m_length, m_annotationPath, m_browse, m_record, m_sameAs};

    m_durations = new CDurationChoice(this);

    // Pan and zoom.
    auto* panZoom = withId(new QGroupBox(QStringLiteral("Pan && Zoom"), this), 1445);
    auto* pzAlbum = withId(new QRadioButton(QStringLiteral("Album"), panZoom), 1433);
    auto* pzPreset = withId(new QRadioButton(QStringLiteral("Preset"), panZoom), 1434);
    m_panZoomChoice = new QButtonGroup(this);
    m_panZoomChoice->addButton(pzAlbum, Album);
    m_panZoomChoice->addButton(pzPreset, Custom);
    m_presets = withId(new QComboBox(panZoom), 1243);
    m_autoPanZoom = withId(new QCheckBox(QStringLiteral("Auto Pan && Zoom for all photos of the album"), panZoom), 1386);
    m_autoPanZoom->setEnabled(false);
    auto* pzGrid = new QGridLayout(panZoom);
    pzGrid->addWidget(pzAlbum, 0, 0);
    pzGrid->addWidget(m_autoPanZoom, 0, 1);
    pzGrid->addWidget(pzPreset, 1, 0);
    pzGrid->addWidget(m_presets, 1, 1);

    layOut({m_durations, sound, panZoom});

    connect(m_annotationOn, &QCheckBox::clicked, this, &CPhotoOptionsDlg::UpdateControlStates);
    connect(m_durations->Buttons(), &QButtonGroup::idClicked, this, &CPhotoOptionsDlg::UpdateControlStates);
    connect(m_panZoomChoice, &QButtonGroup::idClicked, this, &CPhotoOptionsDlg::UpdateControlStates);
    connect(m_browse, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnBrowse);
    connect(m_record, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnRecord);
    connect(m_sameAs, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnSameAsAnnotation);
    connect(m_trim, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnTrim);
}

CPhotoOptionsDlg::~CPhotoOptionsDlg() = default;

void CPhotoOptionsDlg::fillLists()
{
    m_presets->clear();
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
        if (const PanZoomPreset* preset = CPanZoomEx::GetPanZoomType_Preset(i))
            m_presets->addItem(LookupDictionary(QString::fromUtf8(preset->name)));
}

QString CPhotoOptionsDlg::AnnotationPath() const
{
    return m_annotationPath->text();
}

void CPhotoOptionsDlg::ShowAnnotationLength()
{
    m_length->setText(m_annotation ? lengthText(m_annotation->nEnd - m_annotation->nStart) : QStringLiteral("0:00:00"));
}

BOOL CPhotoOptionsDlg::ExchangeImage(BOOL save)
{
    if (!m_picture)
        return FALSE;
    CDVDAlbumImage* album = m_picture->Get_pAlbum();
    if (save) {
        // Ticked without a file stores no annotation.
        if (m_annotationOn->isChecked() && m_annotation && !m_annotation->strPathName.isEmpty())
            m_picture->SetAnnotation(m_annotation.get());
        else
            m_picture->ClearAnnotation();
        m_durations->Store(m_picture);
        if (m_panZoomChoice->checkedId() == Album && album)
            m_picture->Set_nPanZoom(-1, nullptr);
        else if (m_presets->currentIndex() >= 0)
            m_picture->Set_nPanZoom(m_presets->currentIndex(), nullptr);
        return TRUE;
    }

    const _AUDIO_SOURCE* a = m_picture->Get_pAnnotation();
    m_annotationOn->setChecked(a != nullptr);
    m_annotationPath->setText(a ? a->strPathName : QString());
    if (a && !a->strPathName.isEmpty())
        m_annotation = std::make_unique<_AUDIO_SOURCE>(*a);
    else
        m_annotation.reset();
    ShowAnnotationLength();

    m_durations->Load(m_picture);
    m_autoPanZoom->setChecked(album && album->Get_bAutoPanZoom());
    const int pz = m_picture->Get_nPanZoom();
    m_panZoomChoice->button(pz == -1 ? Album : Custom)->setChecked(true);
    m_presets->setCurrentIndex(pz == -1 ? 0 : (pz >= 0 && pz < m_presets->count() ? pz : -1));
    UpdateControlStates();
    return TRUE;
}

void CPhotoOptionsDlg::UpdateControlStates()
{
    const bool on = m_annotationOn->isChecked();
    for (QWidget* w : std::as_const(m_annotationGroup))
        w->setEnabled(on);
    const QString path = m_annotationPath->text();
    m_sameAs->setEnabled(on && !path.isEmpty() && CDVDProject::GetMusicDuration(path) != 0);
    m_record->setEnabled(on && SoundTools() != nullptr && SoundTools()->CanRecord());
    // Trim works on the annotation's file: without one it would do nothing.
    m_trim->setEnabled(on && m_annotation && SoundTools() != nullptr);
    m_durations->UpdateControlStates();
    m_presets->setEnabled(m_panZoomChoice->checkedId() == Custom);
}

void CPhotoOptionsDlg::TakeAnnotationFile(const QString& path)
{
    m_annotationPath->setText(path);
    if (path.isEmpty()) {
        m_annotation.reset();
    } else {
        if (!m_annotation)
            m_annotation = std::make_unique<_AUDIO_SOURCE>();
        const int ms = int(GetMusicDurationMs(path));
        *m_annotation = _AUDIO_SOURCE{path, ms, 0, ms, 0};
    }
    ShowAnnotationLength();
    UpdateControlStates();
}

void CPhotoOptionsDlg::OnBrowse()
{
    const QStringList files = pickFiles(this, QStringLiteral("LastAudioPath"), kAudioFilter, false);
    if (!files.isEmpty())
        TakeAnnotationFile(files.first());
}

void CPhotoOptionsDlg::OnRecord()
{
    if (ISoundTools* tools = SoundTools())
        TakeAnnotationFile(tools->Record(this));
}

void CPhotoOptionsDlg::OnSameAsAnnotation()
{
    const QString path = m_annotationPath->text();
    if (path.isEmpty())
        return;
    const int length = m_annotation ? (m_annotation->nEnd - m_annotation->nStart) / 1000 : CDVDProject::GetMusicDuration(path);
    if (length <= 0)
        return;
    const int photo = length - m_durations->TransitionEdit()->value();
    m_durations->SetChoice(CDurationChoice::Custom);
    m_durations->PhotoEdit()->setValue(photo < 0 ? 1 : photo);
    UpdateControlStates();
}

void CPhotoOptionsDlg::OnTrim()
{
    ISoundTools* tools = SoundTools();
    if (!m_annotation || !tools)
        return;
    if (m_annotation->nLength == 0) {
        AfxMessageBox(LoadLangString(IDS_ANNOTATION_TOO_SHORT), MB_OK);
        return;
    }
    _AUDIO_SOURCE copy = *m_annotation;
    if (tools->Trim(copy, false, this)) {
        *m_annotation = copy;
        ShowAnnotationLength();
    }
}
