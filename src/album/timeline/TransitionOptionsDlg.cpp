#include "album/timeline/TransitionOptionsDlg.h"

#include "app/lang/LangText.h"
#include "album/timeline/DurationChoice.h"
#include "album/preview/TransitionPreview.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using qfu::withId;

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

    m_durations = new CDurationChoice(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTransitionOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addWidget(effectGroup);
    layout->addWidget(m_durations);
    layout->addWidget(buttons);

    connect(previewButton, &QPushButton::clicked, this, &CTransitionOptionsDlg::OnPreview);
    connect(m_effects, &QComboBox::activated, this, &CTransitionOptionsDlg::OnPreview);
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
        m_effects->addItem(LookupDictionary(GetTransitionDisplayName(e->name)));
    const int match = entryOf(m_picture->Get_strTransName(), true);
    m_effects->setCurrentIndex(m_effects->count() > 0 ? std::max(0, match) : -1);
    ExchangeImage(FALSE);
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(3));
    m_durations->SetLoading(false);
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
    if (save) {
        m_durations->Store(m_picture);
        const int n = m_effects->currentIndex();
        const QList<TransitionEntry*>& list = GetTransitionList();
        if (n >= 0 && n < list.size())
            m_picture->Set_strTransName(list[n]->name);
        return TRUE;
    }
    m_durations->Load(m_picture);
    const QString name = m_picture->Get_strTransName();
    if (name.isEmpty())
        m_effects->setCurrentIndex(m_effects->count() > 0 ? 0 : -1);
    else if (const int n = entryOf(name, false); n >= 0)
        m_effects->setCurrentIndex(n);
    return TRUE;
}

void CTransitionOptionsDlg::OnPreview()
{
    const int n = m_effects->currentIndex();
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (n >= 0 && n < list.size())
        m_preview->SetTransition(list[n]->factory);
}

void CTransitionOptionsDlg::accept()
{
    QDialog::accept();
    ExchangeImage(TRUE);
}
