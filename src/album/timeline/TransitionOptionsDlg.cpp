#include "album/timeline/TransitionOptionsDlg.h"

#include "album/transitions/TransitionPreview.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

template <class W>
W* withId(W* w, int id)
{
    qfu::setControlId(w, id);
    return w;
}

QSpinBox* seconds(QWidget* parent, int id, bool readOnly)
{
    auto* s = withId(new QSpinBox(parent), id);
    s->setRange(0, 99);
    if (readOnly) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setEnabled(false);
    }
    return s;
}

// The first catalogue entry whose full name is name (letter case ignored), -1.
int entryOf(const QString& name, bool last)
{
    const QList<TransitionEntry*>& list = GetTransitionList();
    int found = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->name.compare(name, Qt::CaseInsensitive) == 0) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

} // namespace

CTransitionOptionsDlg::CTransitionOptionsDlg(CDVDImage* picture, QWidget* parent)
    : QDialog(parent)
    , m_picture(picture)
{
    setWindowTitle(QStringLiteral("Transition Options"));
    m_hint = withId(new CBitmapStatic(this), 1453);
    m_hint->setFixedHeight(60);

    auto* effectGroup = withId(new QGroupBox(QStringLiteral("Transition effect"), this), 1445);
    m_effects = withId(new QComboBox(effectGroup), 1325);
    auto* previewButton = withId(new QPushButton(QStringLiteral("Preview"), effectGroup), 1327);
    previewButton->setAutoDefault(false);
    m_preview = withId(new CTransitionPreview(&m_previewBackground, TRUE, effectGroup), 1328);
    m_preview->setFixedSize(240, 180);
    auto* effectGrid = new QGridLayout(effectGroup);
    effectGrid->addWidget(m_effects, 0, 0);
    effectGrid->addWidget(previewButton, 0, 1);
    effectGrid->addWidget(m_preview, 1, 0, 1, 2, Qt::AlignCenter);

    auto* durations = withId(new QGroupBox(QStringLiteral("Duration"), this), 1442);
    auto* albumRadio = withId(new QRadioButton(QStringLiteral("Album:"), durations), 1331);
    auto* customRadio = withId(new QRadioButton(QStringLiteral("Custom:"), durations), 1332);
    m_durationChoice = new QButtonGroup(this);
    m_durationChoice->addButton(albumRadio, Album);
    m_durationChoice->addButton(customRadio, Custom);
    m_albumTransition = seconds(durations, 1324, true);
    m_albumPhoto = seconds(durations, 1087, true);
    m_transitionEdit = seconds(durations, 1323, false);
    m_photoEdit = seconds(durations, 1086, false);
    auto* sec1 = withId(new QLabel(QStringLiteral("sec(s)"), durations), 1439);
    auto* sec2 = withId(new QLabel(QStringLiteral("sec(s)"), durations), 1440);
    auto* transitionLabel = withId(new QLabel(QStringLiteral("Transition"), durations), 1443);
    auto* photoLabel = withId(new QLabel(QStringLiteral("Photo"), durations), 1444);
    auto* grid = new QGridLayout(durations);
    grid->addWidget(transitionLabel, 0, 1);
    grid->addWidget(photoLabel, 0, 3);
    grid->addWidget(albumRadio, 1, 0);
    grid->addWidget(m_albumTransition, 1, 1);
    grid->addWidget(m_albumPhoto, 1, 3);
    grid->addWidget(customRadio, 2, 0);
    grid->addWidget(m_transitionEdit, 2, 1);
    grid->addWidget(sec1, 2, 2);
    grid->addWidget(m_photoEdit, 2, 3);
    grid->addWidget(sec2, 2, 4);
    m_customGroup = {m_transitionEdit, sec1, m_photoEdit, sec2};

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTransitionOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addWidget(effectGroup);
    layout->addWidget(durations);
    layout->addWidget(buttons);

    connect(m_durationChoice, &QButtonGroup::idClicked, this, &CTransitionOptionsDlg::UpdateControlStates);
    connect(previewButton, &QPushButton::clicked, this, &CTransitionOptionsDlg::OnPreview);
    connect(m_effects, &QComboBox::activated, this, &CTransitionOptionsDlg::OnPreview);
    connect(m_transitionEdit, &QSpinBox::valueChanged, this, &CTransitionOptionsDlg::OnDurationEdited);
    connect(m_photoEdit, &QSpinBox::valueChanged, this, &CTransitionOptionsDlg::OnDurationEdited);
}

CTransitionOptionsDlg::~CTransitionOptionsDlg() = default;

BOOL CTransitionOptionsDlg::OnInitDialog()
{
    if (m_initDone)
        return m_picture != nullptr;
    m_initDone = true;
    TranslateDialog(this, IDD);
    if (!m_picture)
        return FALSE;
    m_effects->clear();
    for (const TransitionEntry* e : GetTransitionList())
        m_effects->addItem(GetTransitionDisplayName(e->name));
    const int match = entryOf(m_picture->Get_strTransName(), true);
    m_effects->setCurrentIndex(m_effects->count() > 0 ? std::max(0, match) : -1);
    ExchangeImage(FALSE);
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(3));
    m_initialising = false;
    return TRUE;
}

int CTransitionOptionsDlg::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CTransitionOptionsDlg::ExchangeImage(BOOL save)
{
    if (!m_picture)
        return FALSE;
    CDVDAlbumImage* album = m_picture->Get_pAlbum();
    if (save) {
        if (m_durationChoice->checkedId() == Custom || !album) {
            m_picture->Put_nOneDuration(m_transitionEdit->value());
            m_picture->Put_nTwoDuration(m_photoEdit->value());
        } else {
            m_picture->Put_nOneDuration(-1);
            m_picture->Put_nTwoDuration(-1);
        }
        const int n = m_effects->currentIndex();
        const QList<TransitionEntry*>& list = GetTransitionList();
        if (n >= 0 && n < list.size())
            m_picture->Set_strTransName(list[n]->name);
        return TRUE;
    }
    const int albumOne = album ? album->Get_nOneDuration(-1) : 2;
    const int albumTwo = album ? album->Get_nTwoDuration(-1) : 3;
    m_albumTransition->setValue(albumOne);
    m_albumPhoto->setValue(albumTwo);
    const bool useAlbum = m_picture->Get_nOneDurationOwn() == -1 && m_picture->Get_nTwoDurationOwn() == -1;
    m_durationChoice->button(useAlbum ? Album : Custom)->setChecked(true);
    m_transitionEdit->setValue(useAlbum ? albumOne : m_picture->Get_nOneDuration());
    m_photoEdit->setValue(useAlbum ? albumTwo : m_picture->Get_nTwoDuration());
    const QString name = m_picture->Get_strTransName();
    if (name.isEmpty())
        m_effects->setCurrentIndex(m_effects->count() > 0 ? 0 : -1);
    else if (const int n = entryOf(name, false); n >= 0)
        m_effects->setCurrentIndex(n);
    UpdateControlStates();
    return TRUE;
}

void CTransitionOptionsDlg::UpdateControlStates()
{
    const bool custom = m_durationChoice->checkedId() == Custom;
    for (QWidget* w : std::as_const(m_customGroup))
        w->setEnabled(custom);
}

void CTransitionOptionsDlg::OnPreview()
{
    const int n = m_effects->currentIndex();
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (n >= 0 && n < list.size())
        m_preview->SetTransition(list[n]->factory);
}

void CTransitionOptionsDlg::OnDurationEdited()
{
    if (m_initialising)
        return;
    if (m_transitionEdit->value() == 0 && m_photoEdit->value() == 0)
        m_photoEdit->setValue(1);
}

void CTransitionOptionsDlg::accept()
{
    QDialog::accept();
    ExchangeImage(TRUE);
}
