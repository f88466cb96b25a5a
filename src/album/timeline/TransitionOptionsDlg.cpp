#include "album/timeline/TransitionOptionsDlg.h"

#include "app/lang/LangText.h"
#include "album/timeline/DurationChoice.h"
#include "album/preview/TransitionPreview.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QComboBox>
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
    : CPictureOptionsDlg(picture, IDD, 3, QStringLiteral("Transition Options"), parent)
{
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
    layOut({effectGroup, m_durations});

    connect(previewButton, &QPushButton::clicked, this, &CTransitionOptionsDlg::OnPreview);
    connect(m_effects, &QComboBox::activated, this, &CTransitionOptionsDlg::OnPreview);
}

CTransitionOptionsDlg::~CTransitionOptionsDlg() = default;

void CTransitionOptionsDlg::fillLists()
{
    m_effects->clear();
    for (const TransitionEntry* e : GetTransitionList())
        m_effects->addItem(LookupDictionary(GetTransitionDisplayName(e->name)));
    const int match = entryOf(m_picture->Get_strTransName(), true);
    m_effects->setCurrentIndex(m_effects->count() > 0 ? std::max(0, match) : -1);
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
