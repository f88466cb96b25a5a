#include "album/timeline/PictureOptionsDlg.h"

#include "album/timeline/DurationChoice.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "platform/ui/ControlIds.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CPictureOptionsDlg::CPictureOptionsDlg(CDVDImage* picture, int idd, int hintBitmap, const QString& title,
                                       QWidget* parent)
    : QDialog(parent)
    , m_picture(picture)
    , m_idd(idd)
    , m_hintBitmap(hintBitmap)
{
    setWindowTitle(title);
    m_hint = qfu::withId(new CBitmapStatic(this), 1453);
    m_hint->setFixedHeight(60);
}

CPictureOptionsDlg::~CPictureOptionsDlg() = default;

void CPictureOptionsDlg::layOut(const QList<QWidget*>& groups)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPictureOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    for (QWidget* group : groups)
        layout->addWidget(group);
    layout->addWidget(buttons);
}

BOOL CPictureOptionsDlg::OnInitDialog()
{
    if (m_initDone)
        return m_picture != nullptr;
    m_initDone = true;
    TranslateDialog(this, m_idd);
    if (!m_picture)
        return FALSE;
    fillLists();
    ExchangeImage(FALSE);
    m_durations->SetLoading(false);
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(m_hintBitmap));
    return TRUE;
}

int CPictureOptionsDlg::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPictureOptionsDlg::accept()
{
    QDialog::accept();
    ExchangeImage(TRUE);
}
