#include "album/photoconfig/PhotoDurationPage.h"

#include "app/lang/LangText.h"
#include "album/preview/TransitionPreview.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
using qfu::withId;
} // namespace

CPhotoDurationPage::CPhotoDurationPage(QWidget* parent) : QWidget(parent)
{
    auto* durations = withId(new QGroupBox(QStringLiteral("Duration Setting:"), this), 1609);
    m_albumMode = withId(new QRadioButton(QStringLiteral("Album:"), durations), 1331);
    m_customMode = withId(new QRadioButton(QStringLiteral("Custom:"), durations), 1332);
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_albumMode, 0);
    modes->addButton(m_customMode, 1);
    m_albumOne = withId(new QLineEdit(durations), 1324);
    m_albumTwo = withId(new QLineEdit(durations), 1087);
    for (QLineEdit* e : {m_albumOne, m_albumTwo}) {
        e->setReadOnly(true);
        e->setEnabled(false);
        e->setMaximumWidth(50);
    }
    m_one = withId(new QSpinBox(durations), 1323);
    m_two = withId(new QSpinBox(durations), 1086);
    for (QSpinBox* s : {m_one, m_two}) {
        s->setRange(0, 99);
        s->setMaximumWidth(60);
    }
    auto* g = new QGridLayout(durations);
    g->addWidget(withId(new QLabel(QStringLiteral("Transition Duration"), durations), 1611), 0, 1);
    g->addWidget(withId(new QLabel(QStringLiteral("Photo Duration"), durations), 1614), 0, 3);
    g->addWidget(m_albumMode, 1, 0);
    g->addWidget(m_albumOne, 1, 1);
    g->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), durations), 1612), 1, 2);
    g->addWidget(m_albumTwo, 1, 3);
    g->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), durations), 1615), 1, 4);
    g->addWidget(m_customMode, 2, 0);
    g->addWidget(m_one, 2, 1);
    g->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), durations), 1613), 2, 2);
    g->addWidget(m_two, 2, 3);
    g->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), durations), 1616), 2, 4);

    auto* effect = withId(new QGroupBox(QStringLiteral("Transition Effect:"), this), 1610);
    m_effects = withId(new QComboBox(effect), 1325);
    m_preview = withId(new QPushButton(QStringLiteral("Preview"), effect), 1327);
    m_effectPreview = withId(new CTransitionPreview(&m_background, FALSE, effect), 1328);
    m_effectPreview->setFixedSize(120, 90);
    auto* e = new QGridLayout(effect);
    e->addWidget(m_effects, 0, 0);
    e->addWidget(m_preview, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    e->addWidget(m_effectPreview, 0, 1, 2, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(durations, 3);
    layout->addWidget(effect, 2);

    connect(modes, &QButtonGroup::idClicked, this, [this](int) { enableCustom(); });
    connect(m_one, &QSpinBox::valueChanged, this, [this] { onDurationChanged(); });
    connect(m_two, &QSpinBox::valueChanged, this, [this] { onDurationChanged(); });
    connect(m_effects, &QComboBox::activated, this, [this] { playPreview(); });
    connect(m_preview, &QPushButton::clicked, this, [this] { playPreview(); });
}

BOOL CPhotoDurationPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_effects->clear();
    for (const TransitionEntry* entry : GetTransitionList())
        m_effects->addItem(LookupDictionary(GetTransitionDisplayName(entry->name)), entry->name);
    if (!m_photo)
        return FALSE;
    load();
    // A name not in the list shows the first effect at the start.
    if (m_effects->count() > 0 && m_effects->currentIndex() < 0)
        m_effects->setCurrentIndex(0);
    m_loading = false;
    return TRUE;
}

void CPhotoDurationPage::load()
{
    m_loading = true;
    m_background = m_photo->Get_clrBackground();
    const int albumOne = m_album ? m_album->Get_nOneDuration(-1) : 2;
    const int albumTwo = m_album ? m_album->Get_nTwoDuration(-1) : 3;
    m_albumOne->setText(QString::number(albumOne));
    m_albumTwo->setText(QString::number(albumTwo));
    const bool own = m_photo->Get_nOneDurationOwn() >= 0 || m_photo->Get_nTwoDurationOwn() >= 0;
    (own ? m_customMode : m_albumMode)->setChecked(true);
    m_one->setValue(own ? m_photo->Get_nOneDuration() : albumOne);
    m_two->setValue(own ? m_photo->Get_nTwoDuration() : albumTwo);
    // A transition name not in the list leaves the selection as it is.
    const QString name = m_photo->Get_strTransName();
    for (int i = 0; i < m_effects->count(); ++i)
        if (m_effects->itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
            m_effects->setCurrentIndex(i);
            break;
        }
    enableCustom();
    m_loading = false;
}

void CPhotoDurationPage::store()
{
    if (m_customMode->isChecked() || !m_album) {
        m_photo->Put_nOneDuration(m_one->value());
        m_photo->Put_nTwoDuration(m_two->value());
    } else {
        m_photo->Put_nOneDuration(-1);
        m_photo->Put_nTwoDuration(-1);
    }
    const QString selected = m_effects->currentData().toString();
    if (m_effects->currentIndex() >= 0 && !selected.isEmpty()) {
        // A name the list does not know stays unless the user chose another effect.
        if (CDVDImage::GetTransID(m_photo->Get_strTransName(), 1) >= 0 || m_effects->property("chosen").toBool()
            || m_photo->Get_strTransName().isEmpty())
            m_photo->Set_strTransName(selected);
    }
    m_effects->setProperty("chosen", false);
}

void CPhotoDurationPage::SetImage(CDVDImage* photo)
{
    if (!m_loading && m_photo)
        store();
    m_photo = photo;
    if (m_photo && !m_loading)
        load();
}

void CPhotoDurationPage::enableCustom()
{
    const bool custom = m_customMode->isChecked();
    m_one->setEnabled(custom);
    m_two->setEnabled(custom);
}

void CPhotoDurationPage::onDurationChanged()
{
    if (m_loading)
        return;
    if (m_one->value() == 0 && m_two->value() == 0)
        m_two->setValue(1);
}

void CPhotoDurationPage::playPreview()
{
    m_effects->setProperty("chosen", true);
    const int i = m_effects->currentIndex();
    const QList<TransitionEntry*>& list = GetTransitionList();
    if (i >= 0 && i < list.size())
        m_effectPreview->SetTransition(list.at(i)->factory);
}
