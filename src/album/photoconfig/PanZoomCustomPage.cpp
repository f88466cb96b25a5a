#include "album/photoconfig/PanZoomCustomPage.h"

#include "album/photoconfig/PhotoEditShared.h"
#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/numeric/NumberFormat.h"
#include "controls/numeric/NumericControls.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

using qfu::withId;

double hundredths(double v)
{
    RoundToHundredths(&v);
    return v;
}

// Per value, in the page's order (start pan X, start pan Y, end pan X, end
// pan Y, start zoom, end zoom, start rotation, end rotation).
constexpr int kEditIds[CPanZoomCustomPage::ValueCount] = {1085, 1086, 1089, 1090, 1087, 1091, 1088, 1092};
constexpr int kSpinIds[CPanZoomCustomPage::ValueCount] = {1470, 1152, 1150, 1155, 1153, 1156, 1154, 1157};
// The range each value is checked against, named for its message ("Pan X
// limit to [-100.00, 100.00]").
constexpr UINT kRanges[CPanZoomCustomPage::ValueCount] = {IDS_RANGE_PAN_X, IDS_RANGE_PAN_Y, IDS_RANGE_PAN_X,
                                                          IDS_RANGE_PAN_Y, IDS_RANGE_ZOOM,  IDS_RANGE_ZOOM,
                                                          IDS_RANGE_ROTATE, IDS_RANGE_ROTATE};

struct Limits {
    double low, high, step;
};
Limits limitsOf(int value)
{
    if (value < CPanZoomCustomPage::StartZoom)
        return {-100.0, 100.0, 0.5};
    if (value < CPanZoomCustomPage::StartRotate)
        return {20.0, 500.0, 1.0};
    return {-360.0, 360.0, 1.0};
}

PanZoomPosition rounded(PanZoomPosition p)
{
    p.dPanX = hundredths(p.dPanX);
    p.dPanY = hundredths(p.dPanY);
    p.dZoom = hundredths(p.dZoom);
    p.dRotate = hundredths(p.dRotate);
    return p;
}

} // namespace

// --- the position preview ----------------------------------------------------------

CPanZoomPositionPreview::CPanZoomPositionPreview(const CxImage* source, CDVDImage** current, QWidget* parent)
    : QWidget(parent), m_source(source), m_current(current)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

COLORREF CPanZoomPositionPreview::background() const
{
    return (m_current && *m_current) ? (*m_current)->Get_clrAlbumBG() : 0;
}

void CPanZoomPositionPreview::GetDisplayRect(const QRect& client, QRect* out) const
{
    const bool wide = PhotoEditWideProject(m_current ? *m_current : nullptr);
    int w = int(client.height() * (wide ? 1.7777778 : 1.3333333333333333));
    int h = client.height();
    if (client.width() < w) {
        w = client.width();
        h = int(client.width() * (wide ? 0.5625 : 0.75));
    }
    *out = QRect(client.left() + (client.width() - w) / 2, client.top() + (client.height() - h) / 2, w, h);
}

BOOL CPanZoomPositionPreview::PreparePicture()
{
    m_prepared = nullptr;
    if (m_source && m_source->IsValid()) {
        const bool wide = PhotoEditWideProject(m_current ? *m_current : nullptr);
        const int c = wide ? 16 : 4;
        const int b = wide ? 9 : 3;
        const QSize s = m_source->GetSize();
        if (s.height() * c == s.width() * b) {
            m_prepared = m_source;
        } else {
            const int n = std::min(256, std::max(s.width() / c, s.height() / b));
            CDVDImage::ResizeXImage(*m_source, background(), c * n, b * n, m_letterboxed, 0, 0, 0);
            m_prepared = &m_letterboxed;
        }
    }
    Render();
    return TRUE;
}

BOOL CPanZoomPositionPreview::Render()
{
    if (!m_prepared || !m_prepared->IsValid())
        return FALSE;
    QRect area;
    GetDisplayRect(rect(), &area);
    if (area.isEmpty())
        return FALSE;
    m_params.nFlag1 = 1;
    m_params.nFlag3 = 0;
    m_params.clrBackground = background();
    m_params.nSteps = 120;
    m_params.nWidth = area.width();
    m_params.nHeight = area.height();
    CPanZoomExIPP renderer;
    if (!renderer.SetPanZoomExWorkParam(m_params, m_prepared->GetImage()))
        return FALSE;
    if (const QImage* frame = renderer.StepIt(0))
        m_rendered = frame->copy();
    update();
    return TRUE;
}

BOOL CPanZoomPositionPreview::SetEnabled(BOOL enabled)
{
    m_enabled = enabled;
    setCursor(enabled ? Qt::SizeAllCursor : Qt::ForbiddenCursor);
    update();
    return TRUE;
}

void CPanZoomPositionPreview::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
    QRect area;
    GetDisplayRect(rect(), &area);
    if (!m_rendered.isNull()) {
        QRect target;
        CDVDImage::CalcZoomRect(area, m_rendered.size(), target, 0);
        dc.setRenderHint(QPainter::SmoothPixmapTransform);
        dc.drawImage(target, m_rendered);
    }
    if (!m_enabled)
        dc.fillRect(rect(), QColor(255, 255, 255, 0xA0));
}

void CPanZoomPositionPreview::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_last = event->position().toPoint();
}

void CPanZoomPositionPreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_enabled || !m_dragging || width() <= 0 || height() <= 0)
        return;
    const QPoint p = event->position().toPoint();
    const double dx = p.x() - m_last.x(), dy = p.y() - m_last.y();
    m_params.start.dPanX = hundredths(std::clamp(m_params.start.dPanX + dx / width() * 100.0, -100.0, 100.0));
    m_params.start.dPanY = hundredths(std::clamp(m_params.start.dPanY + dy / height() * 100.0, -100.0, 100.0));
    m_params.end.dPanX = m_params.start.dPanX;
    m_params.end.dPanY = m_params.start.dPanY;
    m_last = p;
    emit dragged();
    Render();
}

void CPanZoomPositionPreview::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

// --- the page --------------------------------------------------------------------

CPanZoomCustomPage::CPanZoomCustomPage(CDVDImage** current, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_current(current)
{
    m_hint = withId(new QLabel(QStringLiteral("Please click \"Custom\" radio box for customizing Pan&&Zoom feature."),
                               this),
                    1483);
    QFont bold = m_hint->font();
    bold.setBold(true);
    m_hint->setFont(bold);
    m_start = withId(new CPanZoomPositionPreview(&m_picture, current, this), 1468);
    m_end = withId(new CPanZoomPositionPreview(&m_picture, current, this), 1469);
    for (CPanZoomPositionPreview* p : {m_start, m_end})
        p->setMinimumSize(200, 150);
    for (int i = 0; i < ValueCount; ++i) {
        auto* edit = withId(new QLineEdit(this), kEditIds[i]);
        edit->setMinimumWidth(64);
        auto* spin = withId(new CNumberSpinEdit(this), kSpinIds[i]);
        spin->setFixedHeight(edit->sizeHint().height());
        spin->SetBuddy(edit);
        spin->SetDecimals(2);
        spin->SetTrimZeros(false); // the values always show two decimals
        const Limits l = limitsOf(i);
        spin->SetRange(l.low, l.high, l.step);
        spin->SetValue(i >= StartZoom && i < StartRotate ? 100.0 : 0.0);
        m_edits[size_t(i)] = edit;
        m_spins[size_t(i)] = spin;
        connect(edit, &QLineEdit::textChanged, this, [this, i] { valueEdited(i); });
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { editFinished(i); });
    }
    const int sliderIds[4] = {1464, 1466, 1465, 1467};
    for (int i = 0; i < 4; ++i) {
        auto* slider = withId(new QSlider(Qt::Horizontal, this), sliderIds[i]);
        slider->setRange(i < 2 ? 20 : 0, i < 2 ? 500 : 720);
        m_sliders[size_t(i)] = slider;
        const int value = StartZoom + (i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 2 : 3);
        connect(slider, &QSlider::valueChanged, this, [this, i, value](int p) {
            m_fromSlider = true;
            m_spins[size_t(value)]->SetValue(i < 2 ? p : p - 360);
            m_fromSlider = false;
        });
    }
    m_copy = withId(new QPushButton(QStringLiteral("Copy Position"), this), 1486);
    m_paste = withId(new QPushButton(QStringLiteral("Paste Position"), this), 1487);
    // The skin's reset bars take these over at initialisation.
    m_resetStart = withId(new QWidget(this), 1481);
    m_resetEnd = withId(new QWidget(this), 1482);
    m_resetStart->setFixedSize(52, 22);
    m_resetEnd->setFixedSize(52, 22);

    auto* g = new QGridLayout(this);
    const auto withSpin = [this](int value) {
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(m_edits[size_t(value)]);
        box->addWidget(m_spins[size_t(value)]);
        return box;
    };
    auto* startLabel = withId(new QLabel(QStringLiteral("Starting Position Image"), this), 1471);
    auto* endLabel = withId(new QLabel(QStringLiteral("Ending Position Image"), this), 1472);
    g->addWidget(startLabel, 0, 0, 1, 2);
    g->addWidget(m_resetStart, 0, 2);
    g->addWidget(endLabel, 0, 3, 1, 2);
    g->addWidget(m_resetEnd, 0, 5);
    g->addWidget(m_start, 1, 0, 1, 3);
    g->addWidget(m_end, 1, 3, 1, 3);
    const char* names[4] = {"Pan X:", "Pan Y:", "Zoom:", "Rotate:"};
    for (int row = 0; row < 4; ++row) {
        g->addWidget(withId(new QLabel(QString::fromUtf8(names[row]), this), 1473 + row), 2 + row, 0);
        g->addWidget(withId(new QLabel(QString::fromUtf8(names[row]), this), 1473 + row), 2 + row, 3);
    }
    g->addLayout(withSpin(StartPanX), 2, 1);
    g->addLayout(withSpin(StartPanY), 3, 1);
    g->addLayout(withSpin(EndPanX), 2, 4);
    g->addLayout(withSpin(EndPanY), 3, 4);
    g->addLayout(withSpin(StartZoom), 4, 1);
    g->addWidget(m_sliders[0], 4, 2);
    g->addLayout(withSpin(EndZoom), 4, 4);
    g->addWidget(m_sliders[1], 4, 5);
    g->addLayout(withSpin(StartRotate), 5, 1);
    g->addWidget(m_sliders[2], 5, 2);
    g->addLayout(withSpin(EndRotate), 5, 4);
    g->addWidget(m_sliders[3], 5, 5);
    g->addWidget(m_hint, 6, 0, 1, 4);
    g->addWidget(m_copy, 6, 4);
    g->addWidget(m_paste, 6, 5);
    g->setRowStretch(1, 1);

    auto fromPreview = [this](CPanZoomPositionPreview* p, int x, int y) {
        m_fromPreview = true;
        m_spins[size_t(x)]->SetValue(hundredths(p->m_params.start.dPanX));
        m_spins[size_t(y)]->SetValue(hundredths(p->m_params.start.dPanY));
        m_fromPreview = false;
    };
    connect(m_start, &CPanZoomPositionPreview::dragged, this, [this, fromPreview] { fromPreview(m_start, StartPanX, StartPanY); });
    connect(m_end, &CPanZoomPositionPreview::dragged, this, [this, fromPreview] { fromPreview(m_end, EndPanX, EndPanY); });
    connect(m_copy, &QPushButton::clicked, this, &CPanZoomCustomPage::CopyPosition);
    connect(m_paste, &QPushButton::clicked, this, &CPanZoomCustomPage::PastePosition);
    MapMessage(WM_PANZOOM_RESET_START, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        const _tagPhotoPanZoomSaveParam defaults;
        SetFromSaveParam(&defaults, TRUE, FALSE);
        return 1;
    });
    MapMessage(WM_PANZOOM_RESET_END, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        const _tagPhotoPanZoomSaveParam defaults;
        SetFromSaveParam(&defaults, FALSE, TRUE);
        return 1;
    });
}

CPanZoomCustomPage::~CPanZoomCustomPage()
{
    // The bars are the skin's, shared with later dialogs.
    for (auto [bar, host] : resetBars())
        if (bar && bar->GetWnd() == host)
            bar->UnsubclassWindow();
}

std::array<std::pair<CCoolButtonBar*, QWidget*>, 2> CPanZoomCustomPage::resetBars() const
{
    CSkinMinor* ui = GetUiResources();
    return {{{ui ? ui->m_barPhotoEditResetStart : nullptr, m_resetStart},
             {ui ? ui->m_barPhotoEditResetEnd : nullptr, m_resetEnd}}};
}

BOOL CPanZoomCustomPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    const UINT notify[2] = {WM_PANZOOM_RESET_START, WM_PANZOOM_RESET_END};
    int i = 0;
    for (auto [bar, host] : resetBars()) {
        if (bar) {
            bar->SubclassWindow(host);
            bar->SetNotifyMessage(this, notify[i]);
            bar->EnableToolTip(0); // the skin's tip
        }
        ++i;
    }
    CDVDImage* photo = m_current ? *m_current : nullptr;
    const int code = photo ? photo->Get_nPanZoom() : -1;
    if (code == -1) {
        EnableCustom(FALSE);
        ApplyPreset(0);
    } else if (code == -2 && photo->GetpPhotoPanZoomSaveParam()) {
        EnableCustom(TRUE);
        SetFromSaveParam(photo->GetpPhotoPanZoomSaveParam(), TRUE, TRUE);
    } else {
        EnableCustom(TRUE);
        ApplyPreset(std::max(0, code) % std::max(1, CPanZoomEx::GetPanZoomType_PresetCount()));
    }
    return TRUE;
}

PanZoomPosition& CPanZoomCustomPage::positionOf(int value)
{
    const bool start = value == StartPanX || value == StartPanY || value == StartZoom || value == StartRotate;
    return (start ? m_start : m_end)->m_params.start;
}

double CPanZoomCustomPage::valueOf(int value)
{
    const PanZoomPosition& p = positionOf(value);
    switch (value) {
    case StartPanX: case EndPanX: return p.dPanX;
    case StartPanY: case EndPanY: return p.dPanY;
    case StartZoom: case EndZoom: return p.dZoom;
    default: return p.dRotate;
    }
}

void CPanZoomCustomPage::valueEdited(int value)
{
    if ((value <= EndPanY && m_fromPreview))
        return;
    // A number being typed ("-", "") keeps the last value until it is one.
    double typed = 0.0;
    if (!ParseDouble(m_edits[size_t(value)]->text(), &typed))
        return;
    CPanZoomPositionPreview* preview =
        (value == StartPanX || value == StartPanY || value == StartZoom || value == StartRotate) ? m_start : m_end;
    PanZoomPosition& p = positionOf(value);
    const Limits l = limitsOf(value);
    const double v = hundredths(std::clamp(typed, l.low, l.high));
    switch (value) {
    case StartPanX: case EndPanX: p.dPanX = v; break;
    case StartPanY: case EndPanY: p.dPanY = v; break;
    case StartZoom: case EndZoom: p.dZoom = v; break;
    default: p.dRotate = v; break;
    }
    preview->m_params.end = p;
    m_spins[size_t(value)]->SetSpinPos(v);
    if (!m_fromSlider)
        placeSlider(value, v);
    if (!m_renderSuppressed)
        preview->Render();
}

void CPanZoomCustomPage::placeSlider(int value, double v)
{
    if (value < StartZoom)
        return;
    QSlider* slider = m_sliders[size_t(value - StartZoom)];
    const QSignalBlocker block(slider);
    slider->setValue(int(value >= StartRotate ? v + 360.5 : v + 0.5));
}

void CPanZoomCustomPage::editFinished(int value)
{
    // The check runs when the user is done with the field, not at every key
    // (a half-typed number would raise a message per key); a field it
    // refuses shows the value the photo keeps.
    if (m_checking)
        return;
    m_checking = true;
    double checked = valueOf(value);
    if (!DDX_DoubleRange(m_edits[size_t(value)], true, checked, LoadLangString(kRanges[value])))
        m_spins[size_t(value)]->SetValue(valueOf(value));
    m_checking = false;
}

void CPanZoomCustomPage::showValues()
{
    const PanZoomPosition s = m_start->m_params.start, e = m_end->m_params.start;
    const double values[ValueCount] = {s.dPanX, s.dPanY, e.dPanX, e.dPanY, s.dZoom, e.dZoom, s.dRotate, e.dRotate};
    m_renderSuppressed = true;
    for (int i = 0; i < ValueCount; ++i) {
        m_spins[size_t(i)]->SetValue(values[i]);
        // An edit that already shows the value reports no change, so its
        // slider is placed here too.
        placeSlider(i, values[i]);
    }
    m_renderSuppressed = false;
    // The edits clamp what they take; the previews keep the exact positions.
    m_start->m_params.start = m_start->m_params.end = s;
    m_end->m_params.start = m_end->m_params.end = e;
    RenderPreviews();
}

void CPanZoomCustomPage::EnableCustom(BOOL enable)
{
    m_enabled = enable != 0;
    m_start->SetEnabled(enable);
    m_end->SetEnabled(enable);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == m_hint || w == m_start || w == m_end || !w->isWidgetType())
            continue;
        if (qobject_cast<QLabel*>(w))
            continue;
        if (w == m_resetStart || w == m_resetEnd)
            continue; // their bars follow below
        w->setEnabled(w == m_paste ? (PanZoomPositionCopied() || enable) : bool(enable));
    }
    for (auto [bar, host] : resetBars()) {
        if (!bar || bar->GetWnd() != host)
            continue;
        if (enable)
            bar->EnableAllButtons(TRUE);
        else
            bar->DisableAllButtons(TRUE);
    }
    m_hint->setVisible(!enable);
}

void CPanZoomCustomPage::ApplyPreset(int index)
{
    _tagPanZoomWorkParamEx work;
    int type = 0;
    CPanZoomEx::GetPanZoomType_PresetValue(index, type, work);
    m_start->m_params.start = m_start->m_params.end = rounded(work.start);
    m_end->m_params.start = m_end->m_params.end = rounded(work.end);
    showValues();
}

void CPanZoomCustomPage::GetSaveParam(int* presetIndex, _tagPhotoPanZoomSaveParam* save)
{
    _tagPanZoomWorkParamEx work;
    work.start = m_start->m_params.start;
    work.end = m_end->m_params.start;
    _tagPhotoPanZoomSaveParam::ConvertDataFromPanZoomExWorkParam(*save, work);
    if (presetIndex)
        *presetIndex = save->GetPanZoomPresetIndex();
}

void CPanZoomCustomPage::SetFromSaveParam(const _tagPhotoPanZoomSaveParam* save, BOOL start, BOOL end)
{
    if (!save)
        return;
    _tagPanZoomWorkParamEx work;
    _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(work, *save);
    if (start)
        m_start->m_params.start = m_start->m_params.end = rounded(work.start);
    if (end)
        m_end->m_params.start = m_end->m_params.end = rounded(work.end);
    showValues();
}

BOOL CPanZoomCustomPage::PreparePictures()
{
    m_picture.Destroy();
    CDVDImage* photo = m_current ? *m_current : nullptr;
    if (photo) {
        // The photo as the outputs show it: adjustments and objects included.
        const QSize frame = PhotoEditWideProject(photo) ? QSize(768, 432) : QSize(768, 576);
        photo->LoadToCxImage(m_picture, &frame, photo->Get_clrAlbumBG(), 1);
    }
    const BOOL a = m_start->PreparePicture();
    const BOOL b = m_end->PreparePicture();
    return a && b;
}

void CPanZoomCustomPage::RenderPreviews()
{
    if (m_renderSuppressed)
        return;
    m_start->Render();
    m_end->Render();
}

void CPanZoomCustomPage::CopyPosition()
{
    PanZoomPositionCopied() = true;
    _tagPanZoomWorkParamEx& clip = GetPanZoomClipboard();
    clip = _tagPanZoomWorkParamEx();
    clip.nFlag1 = clip.nFlag2 = clip.nFlag3 = 1;
    clip.clrBackground = m_start->m_params.clrBackground;
    clip.start = m_start->m_params.start;
    clip.end = m_end->m_params.start;
    m_paste->setEnabled(true);
}

void CPanZoomCustomPage::PastePosition()
{
    if (!PanZoomPositionCopied())
        return;
    if (m_switchToCustom)
        m_switchToCustom();
    const _tagPanZoomWorkParamEx& clip = GetPanZoomClipboard();
    m_start->m_params.start = m_start->m_params.end = rounded(clip.start);
    m_end->m_params.start = m_end->m_params.end = rounded(clip.end);
    showValues();
}
