#include "controls/numeric/NumericControls.h"

#include "controls/ControlStrings.h"
#include "controls/DrawHelpers.h"
#include "controls/numeric/NumberFormat.h"
#include "platform/ui/GdiHelpers.h"
#include "platform/ui/PromptService.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// --- digits -------------------------------------------------------------------

CDigitSpinCtrl::CDigitSpinCtrl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDigitSpinCtrl::SetText(const QString& s)
{
    text = s;
    update();
}

void CDigitSpinCtrl::SetIntText(int v, BOOL keepFormat, const QString& fmt)
{
    floatMode = false;
    if (keepFormat)
        format = fmt;
    SetText(QString::asprintf(format.toLatin1().constData(), v));
}

void CDigitSpinCtrl::SetFloatText(float v, BOOL keepFormat, const QString& fmt)
{
    floatMode = true;
    if (keepFormat)
        format = fmt;
    SetText(QString::asprintf(format.toLatin1().constData(), double(v)));
}

int CDigitSpinCtrl::SegmentCode(QChar c)
{
    static const int digits[10] = {0xFC, 0x60, 0xDA, 0xF2, 0x66, 0xB6, 0xBE, 0xE0, 0xFE, 0xF6};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return digits[c.unicode() - '0'];
    if (c == QLatin1Char('-'))
        return 0x02;
    if (c == QLatin1Char('.'))
        return 0x100;
    if (c == QLatin1Char(':'))
        return 0x101;
    return 0;
}

void CDigitSpinCtrl::ComputeMetrics()
{
    if (metricsValid)
        return;
    int h = height();
    if (marginOn)
        h -= margin - 2;
    thickness = std::max(1, int(h * 0.06));
    segmentLength = std::max(1, int(h * 0.35));
    penWidth = thickness;
    metricsValid = true;
}

QString CDigitSpinCtrl::PaddedText() const
{
    QString s = text;
    const int pad = std::min(40, int(minChars - s.size()));
    if (pad > 0)
        s.prepend(QString(pad, QLatin1Char(' ')));
    return s;
}

QList<int> CDigitSpinCtrl::CellPositions() const
{
    const QString s = PaddedText();
    QList<int> xs;
    int x = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (i > 0) {
            if (s[i] == QLatin1Char(':'))
                x += thickness + segmentLength;
            else if (s[i - 1] == QLatin1Char(':'))
                x += segmentLength + 1;
            else
                x += segmentLength + 4 * thickness;
        }
        xs.append(x);
    }
    return xs;
}

void CDigitSpinCtrl::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    CBufferedDC buffered(&screen, rect());
    QPainter& p = buffered.dc();
    p.fillRect(rect(), ToQColor(background));
    ComputeMetrics();
    const QString s = PaddedText();
    const QList<int> xs = CellPositions();
    const int t = thickness;
    const int L = segmentLength;
    const QColor lit = ToQColor(colour);
    const QColor unlit = customUnlit ? ToQColor(unlitColour)
                                     : QColor(lit.red() / 3, lit.green() / 3, lit.blue() / 3);
    auto segments = [&](int x, int code, const QColor& c) {
        p.setPen(QPen(c, penWidth, Qt::SolidLine, Qt::FlatCap));
        if (code == 0x100) {
            p.drawLine(x + 2 * t, 2 * L + 4 * t, x + L / 2, 2 * L + 4 * t);
            return;
        }
        if (code == 0x101) {
            p.drawLine(x + 4 * t, L, x + L / 2 + 2 * t, L);
            p.drawLine(x + 4 * t, 2 * L + t, x + L / 2 + 2 * t, 2 * L + t);
            return;
        }
        if (code & 0x80) p.drawLine(x + 2 * t, t, x + L, t);
        if (code & 0x40) p.drawLine(x + L + t, 2 * t, x + L + t, L + 2 * t);
        if (code & 0x20) p.drawLine(x + L + t, L + 4 * t, x + L + t, 2 * L + 3 * t);
        if (code & 0x10) p.drawLine(x + 2 * t, 2 * L + 4 * t, x + L, 2 * L + 4 * t);
        if (code & 0x08) p.drawLine(x + t, L + 4 * t, x + t, 2 * L + 3 * t);
        if (code & 0x04) p.drawLine(x + t, 2 * t, x + t, L + 2 * t);
        if (code & 0x02) p.drawLine(x + 2 * t, L + 3 * t, x + L, L + 3 * t);
    };
    for (int i = 0; i < s.size(); ++i) {
        if (showUnlit && s[i] != QLatin1Char(':'))
            segments(xs[i], 0xFE, unlit);
        const int code = SegmentCode(s[i]);
        if (code)
            segments(xs[i], code, lit);
    }
}

void CDigitSpinCtrl::mousePressEvent(QMouseEvent* e)
{
    lastX = int(e->position().x());
    if (e->button() == Qt::LeftButton)
        leftDragging = true;
    else if (e->button() == Qt::RightButton)
        rightDragging = true;
}

void CDigitSpinCtrl::mouseMoveEvent(QMouseEvent* e)
{
    if ((!leftDragging && !rightDragging) || !mouseEnabled)
        return;
    const int x = int(e->position().x());
    const int dx = x - lastX;
    lastX = x;
    lastDelta = dx;
    value += leftDragging ? float(dx) : float(dx) * 0.01f;
    ClampAndShow();
}

void CDigitSpinCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    const float step = floatMode ? 0.01f : 1.0f;
    if (e->button() == Qt::LeftButton && leftDragging) {
        if (lastDelta == 0 && mouseEnabled) {
            value -= step;
            ClampAndShow();
        }
        lastDelta = 0;
        leftDragging = false;
    } else if (e->button() == Qt::RightButton && rightDragging) {
        if (lastDelta == 0 && mouseEnabled) {
            value += step;
            ClampAndShow();
        }
        lastDelta = 0;
        rightDragging = false;
    }
}

void CDigitSpinCtrl::ClampAndShow()
{
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
    if (floatMode)
        SetFloatText(value, FALSE, QStringLiteral("%.2f"));
    else
        SetIntText(int(value), FALSE, QStringLiteral("%.3d"));
}

// --- number spin edit -------------------------------------------------------------

CNumberSpinEdit::CNumberSpinEdit(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    // The arrows share the height the owner gives the control (its buddy's).
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFixedWidth(16);
        arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        arrow->setIconSize(QSize(8, 6));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { OnDeltaPos(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { OnDeltaPos(-1); });
}

void CNumberSpinEdit::SetRange(double min, double max, double step)
{
    m_minimum = min;
    m_maximum = max;
    m_step = step;
    if (step == 0.0)
        return;
    m_spinRange = int(std::min(32767.0, std::fabs((max - min) / step)));
    SetSpinPos(GetValue());
}

QString CNumberSpinEdit::FormatValue(double v) const
{
    return FormatNumberValue(v, m_decimals, m_trimZeros);
}

QLineEdit* CNumberSpinEdit::ShowValue(double v)
{
    if (!m_buddy)
        return nullptr;
    m_buddy->setText(m_format.isEmpty() ? FormatValue(v) : QString::asprintf(m_format.toLatin1().constData(), v));
    return m_buddy;
}

void CNumberSpinEdit::SetValue(double v)
{
    ShowValue(v);
    SetSpinPos(v);
}

double CNumberSpinEdit::GetValue() const
{
    return m_buddy ? ReadCNumber(m_buddy->text().toLatin1().constData()) : 0.0;
}

void CNumberSpinEdit::SetSpinPos(double v)
{
    if (m_maximum == m_minimum)
        return;
    if (v < m_minimum)
        m_pos = 0;
    else if (v > m_maximum)
        m_pos = m_spinRange;
    else
        m_pos = int((v - m_minimum) / (m_maximum - m_minimum) * m_spinRange + 0.5);
}

void CNumberSpinEdit::OnDeltaPos(int delta)
{
    double v = GetValue() + delta * m_step;
    if (delta < 0) {
        const double m = std::max(v, m_minimum);
        const double tolerance = std::max(std::fabs(m) * 1e-9, 1e-9);
        if (m_minimum - v > tolerance)
            v = m_wrap ? m_maximum : m_minimum;
    } else {
        const double m = std::max(v, m_maximum);
        const double tolerance = std::max(std::fabs(m) * 1e-9, 1e-9);
        if (v - m_maximum > tolerance)
            v = m_wrap ? m_minimum : m_maximum;
    }
    ShowValue(v);
    SetSpinPos(v);
    emit valueChanged(v);
}

// --- exchange ------------------------------------------------------------------------

BOOL DDX_DoubleRange(QLineEdit* edit, bool save, double& value, const QString& range)
{
    if (!edit)
        return FALSE;
    const bool active = edit->isVisible() && edit->isEnabled();
    if (save) {
        double parsed = 0.0;
        if (!ParseDouble(edit->text().left(31), &parsed)) {
            if (active) {
                AfxMessageBox(LoadControlString(61713), MB_OK | MB_ICONEXCLAMATION);
                edit->setFocus();
                return FALSE;
            }
        } else {
            value = parsed;
        }
    } else {
        edit->setText(QString::asprintf("%.*g", 3, value));
    }
    if (range.isEmpty())
        return TRUE;
    QString message;
    if (!CheckDoubleRange(value, range, &message) && save && active) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        edit->setFocus();
        return FALSE;
    }
    return TRUE;
}
