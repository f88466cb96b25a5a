#include "app/dialogs/TextBrushDlg.h"

#include "app/lang/Translator.h"
#include "datamodel/PhotoTextEffect.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {
using qfu::withId;
} // namespace

// --- the brush sample ---------------------------------------------------------------

CBrushButton::CBrushButton(QWidget* parent) : QPushButton(parent)
{
    setMinimumSize(60, 28);
}

CBrushButton::~CBrushButton() = default;

void CBrushButton::paintEvent(QPaintEvent*)
{
    if (!m_pBrushStyle)
        return;
    QPainter dc(this);
    dc.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    dc.fillRect(r, CPhotoTextEffect::GetBrush(r, *m_pBrushStyle, m_strTextureFolder));
    dc.setPen(QPen(isDown() ? QColor(0x64, 0, 0x64, 0xC8) : QColor(0, 0, 0x64, 0xC8), 2.0));
    dc.drawRect(r);
}

// --- the dialog -------------------------------------------------------------------

CTextBrushDlg::CTextBrushDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Text Brush"));
    auto* solidKind = withId(new QRadioButton(QStringLiteral("Solid Color"), this), 1455);
    auto* gradientKind = withId(new QRadioButton(QStringLiteral("Linear Gradient"), this), 1457);
    auto* textureKind = withId(new QRadioButton(QStringLiteral("Texture"), this), 1462);
    m_kinds = new QButtonGroup(this);
    m_kinds->addButton(solidKind, 0);
    m_kinds->addButton(gradientKind, 1);
    m_kinds->addButton(textureKind, 2);
    m_gradient = withId(new CBrushButton(this), 1458);
    m_solid = withId(new CBrushButton(this), 1456);
    m_textures = withId(new QComboBox(this), 1243);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    auto* g = new QGridLayout(this);
    g->addWidget(solidKind, 0, 0);
    g->addWidget(gradientKind, 1, 0);
    g->addWidget(textureKind, 2, 0);
    g->addWidget(m_solid, 0, 1, 2, 1);
    g->addWidget(m_gradient, 0, 2, 2, 1);
    g->addWidget(m_textures, 2, 1, 1, 2);
    g->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTextBrushDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int) { UpdateControls(); });
    connect(m_textures, &QComboBox::activated, this, [this](int) { UpdateControls(); });
    connect(m_solid, &QPushButton::clicked, this, &CTextBrushDlg::OnSolidColour);
    connect(m_gradient, &QPushButton::clicked, this, &CTextBrushDlg::OnGradientColour);
}

QRadioButton* CTextBrushDlg::KindRadio(int kind) const
{
    return qobject_cast<QRadioButton*>(m_kinds->button(kind));
}

BOOL CTextBrushDlg::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_folder = CPhotoTextEffect::DefaultTextureFolder();
    m_textures->clear();
    m_textures->addItems(QDir(m_folder).entryList(QDir::Files, QDir::Name));
    m_textures->setCurrentIndex(m_textures->count() > 0 ? 0 : -1);
    ZeroRecord(m_brush);
    SetOptionsText(m_brush.szTextureName, m_textures->currentText());
    m_brush.clrGradient1 = 0xFFFFFF;
    m_brush.clrGradient2 = 0x0000F0;
    m_brush.nValue1 = 90;
    for (CBrushButton* b : {m_solid, m_gradient}) {
        b->m_strTextureFolder = m_folder;
        b->m_pBrushStyle = &m_brush;
    }
    KindRadio(0)->setChecked(true);
    if (m_pBrushStyle) {
        m_brush.nValue2 = m_pBrushStyle->nValue2;
        loadFromSource();
    }
    UpdateControls();
    return TRUE;
}

void CTextBrushDlg::loadFromSource()
{
    const _TextBrushStyle& src = *m_pBrushStyle;
    switch (src.nType) {
    case 0:
        m_brush.clrSolid = src.clrSolid;
        break;
    case 1:
        m_brush.clrGradient1 = src.clrGradient1;
        m_brush.clrGradient2 = src.clrGradient2;
        break;
    case 2: {
        std::memcpy(m_brush.szTextureName, src.szTextureName, sizeof m_brush.szTextureName);
        const int i = m_textures->findText(GetOptionsText(src.szTextureName));
        if (i >= 0)
            m_textures->setCurrentIndex(i);
        break;
    }
    default:
        return;
    }
    KindRadio(src.nType)->setChecked(true);
}

void CTextBrushDlg::UpdateControls()
{
    m_brush.nType = std::max(0, m_kinds->checkedId());
    m_gradient->setVisible(m_brush.nType == 1);
    m_textures->setEnabled(m_brush.nType == 2);
    if (m_brush.nType == 2)
        SetOptionsText(m_brush.szTextureName, m_textures->currentText());
    m_solid->update();
    m_gradient->update();
}

void CTextBrushDlg::OnSolidColour()
{
    if (m_brush.nType == 2)
        return;
    COLORREF& target = m_brush.nType == 0 ? m_brush.clrSolid : m_brush.clrGradient1;
    COLORREF c = target;
    if (qfu::Prompts().ChooseColor(this, c)) {
        target = c;
        m_solid->update();
        m_gradient->update();
    }
}

void CTextBrushDlg::OnGradientColour()
{
    COLORREF c = m_brush.clrGradient2;
    if (qfu::Prompts().ChooseColor(this, c)) {
        m_brush.clrGradient2 = c;
        UpdateControls();
    }
}

void CTextBrushDlg::accept()
{
    if (m_pBrushStyle)
        *m_pBrushStyle = m_brush;
    QDialog::accept();
}

int CTextBrushDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
