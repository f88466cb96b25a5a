#include "uiframework/colour/ColorChooserDlg.h"

#include "platform/ui/PromptService.h"
#include "uiframework/colour/ColorPickerCtrl.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/Painter.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The overlay of the eyedropper: the desktop's picture over the whole
// desktop, passing the pointer and the keys to the dialog.
class CUIFScreenPickerWnd : public QWidget {
public:
    explicit CUIFScreenPickerWnd(CUIFColorChooserDlg* dialog)
        // A tool window of the dialog, so the dialog's modality does not block it.
        : QWidget(dialog, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_dialog(dialog)
    {
        QRect desktop;
        for (QScreen* screen : QGuiApplication::screens())
            desktop |= screen->geometry();
        if (desktop.isEmpty())
            desktop = QRect(0, 0, 1024, 768);
        m_picture = GetUIFEnvironment().GrabRect(desktop);
        setGeometry(desktop);
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The screen below stays as it was: the overlay shows its picture,
        // but the dialog's "New" swatch live, so the colour under the
        // pointer shows there while the pointer moves.
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
        if (QWidget* swatch = m_dialog->GetSwatch(); swatch && swatch->isVisible())
            painter.drawPixmap(mapFromGlobal(swatch->mapToGlobal(QPoint(0, 0))), swatch->grab());
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_dialog->OnPickerMove(event->globalPosition().toPoint()); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_dialog->OnPickerMove(event->globalPosition().toPoint());
            m_dialog->OnPickerClick();
        } else {
            m_dialog->EndPicking(FALSE);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_dialog->EndPicking(FALSE);
        else if (event->key() == Qt::Key_Escape)
            m_dialog->EndPicking(TRUE);
        event->accept(); // other keys are dropped while picking
    }

private:
    CUIFColorChooserDlg* m_dialog;
    QImage m_picture;
};

// The eyedropper's image: a pipette, drawn in the button text colour.
QImage EyedropperImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.drawLine(QPointF(2.5, 13.5), QPointF(9, 7));
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(QRectF(8.5, 2.5, 5, 5), 1.5, 1.5);
    p.drawLine(QPointF(7, 5), QPointF(11, 9));
    return image;
}

QSpinBox* MakeEdit(QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setRange(0, 255);
    return edit;
}

} // namespace

// --- standard page ----------------------------------------------------------------

CUIFColorPage1::CUIFColorPage1(CUIFColorChooserDlg* owner)
    : m_owner(owner)
{
    hexagon = new CUIFColorPickerCtrl(this);
    hexagon->SetType(CUIFColorPickerCtrl::ColorHexagon);
    hexagon->setFixedSize(222, 200);
    greys = new CUIFColorPickerCtrl(this);
    greys->SetType(CUIFColorPickerCtrl::GreyHexagons);
    greys->setFixedSize(222, 44);
    hexagon->SetPalette(owner->GetPalette());
    greys->SetPalette(owner->GetPalette());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hexagon, 0, Qt::AlignHCenter);
    layout->addWidget(greys, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(hexagon, &CUIFColorPickerCtrl::clicked, this, [this] { OnPicked(hexagon, greys); });
    connect(greys, &CUIFColorPickerCtrl::clicked, this, [this] { OnPicked(greys, hexagon); });
    connect(hexagon, &CUIFColorPickerCtrl::doubleClicked, owner, &QDialog::accept);
    connect(greys, &CUIFColorPickerCtrl::doubleClicked, owner, &QDialog::accept);
}

void CUIFColorPage1::OnPicked(CUIFColorPickerCtrl* from, CUIFColorPickerCtrl* other)
{
    const COLORREF c = from->GetColor();
    m_owner->SetNewColor(c);
    m_owner->SetPageTwo(GetRValue(c), GetGValue(c), GetBValue(c));
    other->SelectColor(c);
}

// --- custom page ------------------------------------------------------------------

double CUIFColorPage2::ValueToFraction(int value)
{
    return std::min((value + 0.5) / 255.0, 1.0);
}

int CUIFColorPage2::FractionToValue(double fraction)
{
    const int value = int(fraction * 255.0 + 0.5);
    return value >= 256 ? 255 : value;
}

CUIFColorPage2::CUIFColorPage2(CUIFColorChooserDlg* owner)
    : m_owner(owner)
{
    field = new CUIFColorPickerCtrl(this);
    field->SetType(CUIFColorPickerCtrl::HueSaturation);
    field->setFixedSize(180, 150);
    bar = new CUIFColorPickerCtrl(this);
    bar->SetType(CUIFColorPickerCtrl::LuminanceBar);
    bar->setFixedSize(32, 150);
    field->SetPalette(owner->GetPalette());
    bar->SetPalette(owner->GetPalette());
    double h, l, s;
    field->GetHLS(&h, &l, &s);
    bar->SetHLS(h, l, s, FALSE);
    bar->SetLuminanceBarWidth(14);

    red = MakeEdit(this);
    green = MakeEdit(this);
    blue = MakeEdit(this);
    hue = MakeEdit(this);
    saturation = MakeEdit(this);
    luminance = MakeEdit(this);
    auto* edits = new QGridLayout;
    const QList<QSpinBox*> column1{hue, saturation, luminance}, column2{red, green, blue};
    for (int row = 0; row < 3; ++row) {
        auto* l1 = new QLabel(this);
        auto* l2 = new QLabel(this);
        l1->setBuddy(column1[row]);
        l2->setBuddy(column2[row]);
        m_labels << l1 << l2;
        edits->addWidget(l1, row, 0);
        edits->addWidget(column1[row], row, 1);
        edits->addWidget(l2, row, 2);
        edits->addWidget(column2[row], row, 3);
    }
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(field);
    pickers->addWidget(bar);
    pickers->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addLayout(edits);
    layout->addStretch();
    RetranslateUi();

    for (QSpinBox* edit : column2)
        connect(edit, &QSpinBox::valueChanged, this, &CUIFColorPage2::OnRgbChanged);
    for (QSpinBox* edit : column1)
        connect(edit, &QSpinBox::valueChanged, this, &CUIFColorPage2::OnHlsChanged);
    connect(bar, &CUIFColorPickerCtrl::clicked, this, &CUIFColorPage2::OnBarChanged);
    connect(field, &CUIFColorPickerCtrl::clicked, this, &CUIFColorPage2::OnFieldChanged);
    connect(field, &CUIFColorPickerCtrl::doubleClicked, owner, &QDialog::accept);
    m_ready = TRUE;
}

void CUIFColorPage2::RetranslateUi()
{
    const UIFStringId ids[6] = {UIFStringId::ColorHue, UIFStringId::ColorRed, UIFStringId::ColorSaturation,
                                UIFStringId::ColorGreen, UIFStringId::ColorLuminance, UIFStringId::ColorBlue};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(UIFString(ids[i]));
}

void CUIFColorPage2::SetValue(QSpinBox* edit, int value)
{
    const QSignalBlocker block(edit);
    edit->setValue(value);
}

void CUIFColorPage2::ShowHls(double h, double l, double s)
{
    SetValue(hue, FractionToValue(h));
    SetValue(luminance, FractionToValue(l));
    SetValue(saturation, FractionToValue(s));
}

void CUIFColorPage2::OnRgbChanged()
{
    if (m_inUpdate || !m_ready)
        return;
    m_inUpdate = TRUE;
    const COLORREF c = RGB(red->value(), green->value(), blue->value());
    m_owner->SetNewColor(c);
    m_owner->SetPageOne(red->value(), green->value(), blue->value());
    double h, l, s;
    RgbToHls(c, &h, &s, &l);
    ShowHls(h, l, s);
    field->SetHLS(h, l, s, TRUE);
    bar->SetHLS(h, l, s, TRUE);
    m_inUpdate = FALSE;
}

void CUIFColorPage2::OnHlsChanged()
{
    if (m_inUpdate || !m_ready)
        return;
    m_inUpdate = TRUE;
    const double h = ValueToFraction(hue->value());
    const double l = ValueToFraction(luminance->value());
    const double s = ValueToFraction(saturation->value());
    const COLORREF c = HlsToRgb(h, l, s);
    SetValue(red, GetRValue(c));
    SetValue(green, GetGValue(c));
    SetValue(blue, GetBValue(c));
    m_owner->SetNewColor(c);
    m_owner->SetPageOne(GetRValue(c), GetGValue(c), GetBValue(c));
    field->SetHLS(h, l, s, TRUE);
    bar->SetHLS(h, l, s, TRUE);
    m_inUpdate = FALSE;
}

void CUIFColorPage2::OnBarChanged()
{
    m_inUpdate = TRUE;
    double h, l, s;
    bar->GetHLS(&h, &l, &s);
    field->SetHLS(-1, l, -1, TRUE);
    field->GetHLS(&h, &l, &s);
    ShowHls(h, l, s);
    const COLORREF c =
        HlsToRgb(ValueToFraction(hue->value()), ValueToFraction(luminance->value()), ValueToFraction(saturation->value()));
    m_owner->SetNewColor(c);
    SetValue(red, GetRValue(c));
    SetValue(green, GetGValue(c));
    SetValue(blue, GetBValue(c));
    m_owner->SetPageOne(GetRValue(c), GetGValue(c), GetBValue(c));
    m_inUpdate = FALSE;
}

void CUIFColorPage2::OnFieldChanged()
{
    m_inUpdate = TRUE;
    const COLORREF current = field->GetColor();
    SetValue(red, GetRValue(current));
    SetValue(green, GetGValue(current));
    SetValue(blue, GetBValue(current));
    double h, l, s;
    field->GetHLS(&h, &l, &s);
    bar->SetHLS(h, -1, s, TRUE);
    ShowHls(h, l, s);
    const COLORREF c =
        HlsToRgb(ValueToFraction(hue->value()), ValueToFraction(luminance->value()), ValueToFraction(saturation->value()));
    m_owner->SetNewColor(c);
    m_owner->SetPageOne(red->value(), green->value(), blue->value());
    m_inUpdate = FALSE;
}

void CUIFColorPage2::Setup(int r, int g, int b)
{
    double h, l, s;
    RgbToHls(RGB(r, g, b), &h, &s, &l);
    field->SetHLS(h, l, s, TRUE);
    bar->SetHLS(h, l, s, TRUE);
    const BOOL was = m_inUpdate;
    m_inUpdate = TRUE;
    SetValue(red, r);
    SetValue(green, g);
    SetValue(blue, b);
    ShowHls(h, l, s);
    m_inUpdate = was;
}

// --- dialog -------------------------------------------------------------------------

QList<COLORREF> CUIFColorChooserDlg::DefaultPalette()
{
    static const COLORREF kStandard[20] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
        RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
        RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
        RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
    QList<COLORREF> palette(std::begin(kStandard), std::end(kStandard));
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette << RGB(r * 51, g * 51, b * 51);
    for (int i = 1; i <= 20; ++i)
        palette << RGB(i * 12, i * 12, i * 12);
    return palette;
}

CUIFColorChooserDlg::CUIFColorChooserDlg(COLORREF initial, QWidget* parent, const QList<COLORREF>* palette)
    : CUIFDialog(parent)
    , m_initialColor(initial)
    , m_newColor(initial)
    , m_palette(palette ? *palette : DefaultPalette())
{
    setWindowTitle(UIFString(UIFStringId::ColorDialogTitle));
    if (QWidget* main = QApplication::activeWindow(); main && main->layoutDirection() == Qt::RightToLeft)
        setLayoutDirection(Qt::RightToLeft);

    m_sheet = new QTabWidget(this);
    m_page1 = new CUIFColorPage1(this);
    m_page2 = new CUIFColorPage2(this);
    m_sheet->addTab(m_page1, UIFString(UIFStringId::ColorStandardPage));
    m_sheet->addTab(m_page2, UIFString(UIFStringId::ColorCustomPage));

    m_swatch = new CUIFColorPickerCtrl(this);
    m_swatch->SetType(CUIFColorPickerCtrl::Swatch);
    m_swatch->SetPalette(m_palette);
    m_swatch->SetInitialColor(m_initialColor);
    m_swatch->SetColor(m_newColor);
    m_swatch->setFixedSize(72, 72);
    m_swatch->setFocusPolicy(Qt::NoFocus);
    m_eyedropper = new CUIFButton(this);
    m_eyedropper->SetImage(EyedropperImage());
    m_eyedropper->SetTooltipText(UIFString(UIFStringId::ColorEyedropper));
    connect(m_eyedropper, &QAbstractButton::clicked, this, [this] { PickFromScreen(); });

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(UIFString(UIFStringId::DialogOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(UIFString(UIFStringId::DialogCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* newLabel = new QLabel(UIFString(UIFStringId::ColorNew), this);
    auto* currentLabel = new QLabel(UIFString(UIFStringId::ColorCurrent), this);
    auto* side = new QVBoxLayout;
    side->addWidget(buttons);
    side->addStretch();
    side->addWidget(newLabel, 0, Qt::AlignHCenter);
    side->addWidget(m_swatch, 0, Qt::AlignHCenter);
    side->addWidget(currentLabel, 0, Qt::AlignHCenter);
    side->addWidget(m_eyedropper, 0, Qt::AlignHCenter);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_sheet, 1);
    layout->addLayout(side);

    SetPageOne(GetRValue(initial), GetGValue(initial), GetBValue(initial));
    SetPageTwo(GetRValue(initial), GetGValue(initial), GetBValue(initial));
}

CUIFColorChooserDlg::~CUIFColorChooserDlg()
{
    if (m_watchingKeys)
        qApp->removeEventFilter(this);
}

int CUIFColorChooserDlg::exec()
{
    // Too few colours for the pickers: the desktop's colour dialog instead.
    if (GetUIFEnvironment().ColorDepth() < 8) {
        COLORREF colour = m_initialColor;
        const BOOL ok = qfu::Prompts().ChooseColor(nullptr, colour);
        m_newColor = colour;
        setResult(ok ? Accepted : Rejected);
        return result();
    }
    return CUIFDialog::exec();
}

void CUIFColorChooserDlg::SetNewColor(COLORREF color)
{
    m_newColor = color;
    m_swatch->SelectColor(color);
}

void CUIFColorChooserDlg::SetPageOne(int red, int green, int blue)
{
    m_page1->hexagon->SelectColor(red, green, blue);
    m_page1->greys->SelectColor(red, green, blue);
}

void CUIFColorChooserDlg::SetPageTwo(int red, int green, int blue)
{
    m_page2->Setup(red, green, blue);
}

QString CUIFColorChooserDlg::ColorText(COLORREF color)
{
    return QStringLiteral("RGB (%1, %2, %3)").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color));
}

void CUIFColorChooserDlg::CopyColor() const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ColorText(m_newColor));
}

// --- eyedropper ------------------------------------------------------------------------

QWidget* CUIFColorChooserDlg::CreatePickerOverlay()
{
    return new CUIFScreenPickerWnd(this);
}

BOOL CUIFColorChooserDlg::PickFromScreen()
{
    if (m_picking)
        return FALSE;
    // Without the overlay nothing could end the picking: do not start it.
    m_overlay = CreatePickerOverlay();
    if (!m_overlay)
        return FALSE;
    m_picking = TRUE;
    m_quitDuringPicking = FALSE;
    m_remembered = m_newColor;
    m_overlay->show();
    m_overlay->raise();
    m_overlay->activateWindow();
    m_overlay->setFocus();
    m_overlay->grabKeyboard();
    // In front of every other filter: a quit request ends the picking first.
    qApp->installEventFilter(this);

    QEventLoop loop;
    m_loop = &loop;
    if (m_picking) // the overlay's showing may already have ended it
        loop.exec();
    m_loop = nullptr;

    if (!m_watchingKeys)
        qApp->removeEventFilter(this);
    if (m_overlay) {
        m_overlay->releaseKeyboard();
        delete m_overlay.data();
    }
    m_picking = FALSE;
    // The quit request reaches the application now.
    if (m_quitDuringPicking)
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    return TRUE;
}

void CUIFColorChooserDlg::OnPickerMove(QPoint global)
{
    if (!m_picking)
        return;
    const QRgb pixel = GetUIFEnvironment().PixelAt(global);
    SetNewColor(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    if (m_overlay) {
        // The overlay covers the swatch: it shows the new colour there.
        const QWidget* swatch = GetSwatch();
        m_overlay->update(QRect(m_overlay->mapFromGlobal(swatch->mapToGlobal(QPoint(0, 0))), swatch->size()));
    }
}

void CUIFColorChooserDlg::OnPickerClick()
{
    if (!m_picking)
        return;
    EndPicking(FALSE);
    SetPageOne(GetRValue(m_newColor), GetGValue(m_newColor), GetBValue(m_newColor));
    SetPageTwo(GetRValue(m_newColor), GetGValue(m_newColor), GetBValue(m_newColor));
}

void CUIFColorChooserDlg::EndPicking(BOOL restore)
{
    if (!m_picking)
        return;
    if (restore)
        SetNewColor(m_remembered);
    m_picking = FALSE;
    if (m_loop)
        m_loop->quit();
}

// --- keys and quit requests ----------------------------------------------------------------

void CUIFColorChooserDlg::showEvent(QShowEvent* event)
{
    if (!m_watchingKeys) {
        qApp->installEventFilter(this);
        m_watchingKeys = TRUE;
    }
    CUIFDialog::showEvent(event);
}

void CUIFColorChooserDlg::hideEvent(QHideEvent* event)
{
    if (m_watchingKeys && !m_picking)
        qApp->removeEventFilter(this);
    m_watchingKeys = FALSE;
    CUIFDialog::hideEvent(event);
}

bool CUIFColorChooserDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && m_picking) {
        m_quitDuringPicking = TRUE;
        EndPicking(FALSE);
        return true; // posted again once the picking has ended
    }
    if (event->type() == QEvent::KeyPress && m_watchingKeys) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Copies, and leaves the key to the control that has it.
        if (widget && widget->window() == this && (key->modifiers() & Qt::ControlModifier)
            && (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert))
            CopyColor();
    }
    return CUIFDialog::eventFilter(watched, event);
}
