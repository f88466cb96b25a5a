#include "album/timeline/DurationChoice.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using qfu::withId;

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

} // namespace

CDurationChoice::CDurationChoice(QWidget* parent)
    : QGroupBox(QStringLiteral("Duration"), parent)
    , m_choice(new QButtonGroup(this))
    , m_albumTransition(seconds(this, 1324, true))
    , m_albumPhoto(seconds(this, 1087, true))
    , m_transition(seconds(this, 1323, false))
    , m_photo(seconds(this, 1086, false))
{
    qfu::setControlId(this, 1442);
    auto* albumRadio = withId(new QRadioButton(QStringLiteral("Album:"), this), 1331);
    auto* customRadio = withId(new QRadioButton(QStringLiteral("Custom:"), this), 1332);
    m_choice->addButton(albumRadio, Album);
    m_choice->addButton(customRadio, Custom);
    auto* sec1 = withId(new QLabel(QStringLiteral("sec(s)"), this), 1439);
    auto* sec2 = withId(new QLabel(QStringLiteral("sec(s)"), this), 1440);
    auto* grid = new QGridLayout(this);
    grid->addWidget(withId(new QLabel(QStringLiteral("Transition"), this), 1443), 0, 1);
    grid->addWidget(withId(new QLabel(QStringLiteral("Photo"), this), 1444), 0, 3);
    grid->addWidget(albumRadio, 1, 0);
    grid->addWidget(m_albumTransition, 1, 1);
    grid->addWidget(m_albumPhoto, 1, 3);
    grid->addWidget(customRadio, 2, 0);
    grid->addWidget(m_transition, 2, 1);
    grid->addWidget(sec1, 2, 2);
    grid->addWidget(m_photo, 2, 3);
    grid->addWidget(sec2, 2, 4);
    m_custom = {m_transition, sec1, m_photo, sec2};
    connect(m_choice, &QButtonGroup::idClicked, this, &CDurationChoice::UpdateControlStates);
    connect(m_transition, &QSpinBox::valueChanged, this, &CDurationChoice::OnEdited);
    connect(m_photo, &QSpinBox::valueChanged, this, &CDurationChoice::OnEdited);
}

void CDurationChoice::Load(const CDVDImage* picture)
{
    const CDVDAlbumImage* album = picture->Get_pAlbum();
    const int albumOne = album ? album->Get_nOneDuration(-1) : 2;
    const int albumTwo = album ? album->Get_nTwoDuration(-1) : 3;
    m_albumTransition->setValue(albumOne);
    m_albumPhoto->setValue(albumTwo);
    const bool useAlbum = picture->Get_nOneDurationOwn() == -1 && picture->Get_nTwoDurationOwn() == -1;
    m_choice->button(useAlbum ? Album : Custom)->setChecked(true);
    m_transition->setValue(useAlbum ? albumOne : picture->Get_nOneDuration());
    m_photo->setValue(useAlbum ? albumTwo : picture->Get_nTwoDuration());
    UpdateControlStates();
}

void CDurationChoice::Store(CDVDImage* picture) const
{
    if (m_choice->checkedId() == Custom || !picture->Get_pAlbum()) {
        picture->Put_nOneDuration(m_transition->value());
        picture->Put_nTwoDuration(m_photo->value());
    } else {
        picture->Put_nOneDuration(-1);
        picture->Put_nTwoDuration(-1);
    }
}

void CDurationChoice::SetChoice(Choice choice)
{
    m_choice->button(choice)->setChecked(true);
    UpdateControlStates();
}

void CDurationChoice::UpdateControlStates()
{
    const bool custom = m_choice->checkedId() == Custom;
    for (QWidget* w : std::as_const(m_custom))
        w->setEnabled(custom);
}

void CDurationChoice::OnEdited()
{
    if (!m_loading && m_transition->value() == 0 && m_photo->value() == 0)
        m_photo->setValue(1);
}
