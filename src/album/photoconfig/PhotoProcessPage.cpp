#include "album/photoconfig/PhotoProcessPage.h"

#include "album/photoconfig/PhotoEditCanvas.h"
#include "app/lang/Translator.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>

#include <algorithm>

namespace {

struct SliderInfo {
    int id;
    int valueId;
    int offset;
    int range;
};
constexpr SliderInfo kSliders[] = {
    {1053, 1087, 255, 510}, {1054, 1086, 100, 200}, {1055, 1392, 0, 100},
    {1056, 1389, 255, 510}, {1057, 1390, 255, 510}, {1058, 1391, 255, 510},
};

using qfu::withId;

int& field(_tagPhotoIntensityParam& p, int setting)
{
    switch (setting) {
    case 0: return p.nBrightness;
    case 1: return p.nContrast;
    case 2: return p.nGamma;
    case 3: return p.nCyanRed;
    case 4: return p.nMagentaGreen;
    default: return p.nYellowBlue;
    }
}

} // namespace

int CPhotoEditOperProcessPage::ValueFromPosition(int setting, int position)
{
    return position - kSliders[setting].offset;
}

int CPhotoEditOperProcessPage::PositionFromValue(int setting, int value)
{
    return value + kSliders[setting].offset;
}

CPhotoEditOperProcessPage::CPhotoEditOperProcessPage(QWidget* parent) : QWidget(parent)
{
    auto* levels = withId(new QGroupBox(QStringLiteral("Brightness / Contrast"), this), 1588);
    auto* balance = withId(new QGroupBox(QStringLiteral("Color Balance"), this), 1589);
    auto* gl = new QGridLayout(levels);
    auto* gb = new QGridLayout(balance);
    const struct {
        const char* left;
        int leftId;
        const char* right;
        int rightId;
    } labels[] = {{"Brightness:", 1590, nullptr, 0}, {"Contrast:", 1591, nullptr, 0}, {"Gamma:", 1592, nullptr, 0},
                  {"Cyan", 1593, "Red", 1596}, {"Magenta", 1594, "Green", 1597}, {"Yellow", 1595, "Blue", 1598}};
    for (int i = 0; i < SettingCount; ++i) {
        QWidget* box = i < 3 ? levels : balance;
        QGridLayout* g = i < 3 ? gl : gb;
        const int row = i % 3;
        auto* slider = withId(new QSlider(Qt::Horizontal, box), kSliders[i].id);
        slider->setRange(0, kSliders[i].range);
        auto* value = withId(new QLineEdit(box), kSliders[i].valueId);
        // Whole numbers only; one out of range goes to the nearest end.
        value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,4}")), value));
        value->setAlignment(Qt::AlignRight);
        value->setMaximumWidth(44);
        m_sliders[size_t(i)] = slider;
        m_values[size_t(i)] = value;
        g->addWidget(withId(new QLabel(QString::fromUtf8(labels[i].left), box), labels[i].leftId), row, 0);
        g->addWidget(slider, row, 1);
        if (labels[i].right)
            g->addWidget(withId(new QLabel(QString::fromUtf8(labels[i].right), box), labels[i].rightId), row, 2);
        g->addWidget(value, row, 3);
        connect(slider, &QSlider::valueChanged, this, [this, i] { sliderMoved(i); });
        connect(value, &QLineEdit::editingFinished, this, [this, i] { valueTyped(i); });
    }
    auto* resetLevels = withId(new QPushButton(QStringLiteral("Reset"), levels), 1393);
    auto* resetBalance = withId(new QPushButton(QStringLiteral("Reset"), balance), 1394);
    gl->addWidget(resetLevels, 3, 3);
    gb->addWidget(resetBalance, 3, 3);
    m_auto = withId(new QCheckBox(QStringLiteral("Auto Adjust Exposure"), this), 1388);
    auto* right = withId(new QPushButton(QStringLiteral("Rotate Right"), this), 1395);
    auto* left = withId(new QPushButton(QStringLiteral("Rotate Left"), this), 1396);
    auto* layout = new QGridLayout(this);
    layout->addWidget(levels, 0, 0, 1, 3);
    layout->addWidget(balance, 0, 3, 1, 3);
    layout->addWidget(m_auto, 1, 0);
    layout->addWidget(right, 1, 4);
    layout->addWidget(left, 1, 5);
    connect(resetLevels, &QPushButton::clicked, this, &CPhotoEditOperProcessPage::ResetLevels);
    connect(resetBalance, &QPushButton::clicked, this, &CPhotoEditOperProcessPage::ResetBalance);
    connect(m_auto, &QCheckBox::clicked, this, [this] {
        if (m_canvas)
            m_canvas->ToggleAutoExposure();
        if (m_photo)
            m_auto->setChecked(m_photo->Get_bAutoAdjustExposure());
        if (m_redrawItems)
            m_redrawItems();
    });
    connect(right, &QPushButton::clicked, this, [this] { if (m_rotate) m_rotate(90); });
    connect(left, &QPushButton::clicked, this, [this] { if (m_rotate) m_rotate(270); });
}

BOOL CPhotoEditOperProcessPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    if (!m_photo)
        return FALSE;
    const _tagPhotoIntensityParam* p = m_photo->Get_pPhotoIntensityParam();
    m_loaded = p ? *p : _tagPhotoIntensityParam();
    show(m_loaded);
    m_auto->setChecked(m_photo->Get_bAutoAdjustExposure());
    m_loading = false;
    return TRUE;
}

void CPhotoEditOperProcessPage::show(const _tagPhotoIntensityParam& p)
{
    const bool was = m_loading;
    m_loading = true;
    _tagPhotoIntensityParam copy = p;
    for (int i = 0; i < SettingCount; ++i) {
        m_sliders[size_t(i)]->setValue(PositionFromValue(i, field(copy, i)));
        m_values[size_t(i)]->setText(QString::number(field(copy, i)));
    }
    m_loading = was;
}

_tagPhotoIntensityParam CPhotoEditOperProcessPage::fromSliders() const
{
    _tagPhotoIntensityParam p;
    for (int i = 0; i < SettingCount; ++i)
        field(p, i) = ValueFromPosition(i, m_sliders[size_t(i)]->value());
    return p;
}

void CPhotoEditOperProcessPage::writeAndTell(const _tagPhotoIntensityParam& p)
{
    if (!m_photo)
        return;
    m_photo->Set_pPhotoIntensityParam(&p);
    if (m_canvas)
        m_canvas->SetIntensity(m_photo);
}

void CPhotoEditOperProcessPage::sliderMoved(int setting)
{
    m_values[size_t(setting)]->setText(QString::number(ValueFromPosition(setting, m_sliders[size_t(setting)]->value())));
    if (m_loading)
        return;
    writeAndTell(fromSliders());
}

void CPhotoEditOperProcessPage::valueTyped(int setting)
{
    QSlider* slider = m_sliders[size_t(setting)];
    bool ok = false;
    const int typed = m_values[size_t(setting)]->text().trimmed().toInt(&ok);
    if (ok)
        slider->setValue(std::clamp(PositionFromValue(setting, typed), slider->minimum(), slider->maximum()));
    // The field shows the value in force (a refused entry shows it again).
    m_values[size_t(setting)]->setText(QString::number(ValueFromPosition(setting, slider->value())));
}

void CPhotoEditOperProcessPage::ResetLevels()
{
    _tagPhotoIntensityParam p = fromSliders();
    const _tagPhotoIntensityParam defaults;
    p.nBrightness = defaults.nBrightness;
    p.nContrast = defaults.nContrast;
    p.nGamma = defaults.nGamma;
    writeAndTell(p);
    show(p);
}

void CPhotoEditOperProcessPage::ResetBalance()
{
    _tagPhotoIntensityParam p = fromSliders();
    p.nCyanRed = p.nMagentaGreen = p.nYellowBlue = 0;
    writeAndTell(p);
    show(p);
}

void CPhotoEditOperProcessPage::SetImage(CDVDImage* photo)
{
    if (!m_loading && m_photo) {
        const _tagPhotoIntensityParam p = fromSliders();
        if (!p.IsDefaultValue())
            m_photo->Set_pPhotoIntensityParam(&p);
        const _tagPhotoIntensityParam* now = m_photo->Get_pPhotoIntensityParam();
        if (!(now ? *now : _tagPhotoIntensityParam()).IsEqual(m_loaded)) {
            m_photo->UpdateCookie();
            if (m_redrawItems)
                m_redrawItems();
        }
    }
    m_photo = photo;
    const _tagPhotoIntensityParam* p = photo ? photo->Get_pPhotoIntensityParam() : nullptr;
    m_loaded = p ? *p : _tagPhotoIntensityParam();
    if (!m_loading && photo) {
        show(m_loaded);
        m_auto->setChecked(photo->Get_bAutoAdjustExposure());
    }
}
