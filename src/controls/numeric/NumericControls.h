#pragma once
// CDigitSpinCtrl: a text of seven-segment digits drawn with a pen (green on
// black by default) whose value the mouse changes: a left-button drag adds the
// horizontal movement, a right-button drag a hundredth of it; a left click
// without movement steps down, a right click steps up (1, or 0.01 in float
// mode), always kept between minimum and maximum.
//
// CNumberSpinEdit: up and down arrows over a buddy edit that holds a real
// number with a minimum, a maximum and a step, shown with a number of decimals.
//
// DDX_DoubleRange: exchange of a real number with an edit, checked against an
// interval text (see NumberFormat.h).

#include "platform/core/WinTypes.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>


class QToolButton;

class CDigitSpinCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CDigitSpinCtrl(QWidget* parent = nullptr);

    void SetText(const QString& s);
    void SetIntText(int v, BOOL keepFormat, const QString& fmt);
    void SetFloatText(float v, BOOL keepFormat, const QString& fmt);
    QString GetText() const { return text; }
    // Bits 7..1 top, upper right, lower right, bottom, lower left, upper left,
    // middle; 0x100 the decimal point, 0x101 the colon, 0 nothing.
    static int SegmentCode(QChar c);
    // The x of each character's cell (after padding to minChars).
    QList<int> CellPositions() const;
    QString PaddedText() const;
    int Thickness() const { return thickness; }
    int SegmentLength() const { return segmentLength; }
    void ComputeMetrics();

    // Set by the owner directly.
    float minimum = 0.0f;
    float maximum = 100.0f;
    float value = 0.0f;
    int minChars = 0;
    COLORREF background = 0;
    COLORREF colour = 0x64FF64;
    COLORREF unlitColour = 0;
    BOOL customUnlit = FALSE;
    bool showUnlit = true;
    bool mouseEnabled = true;
    bool marginOn = true;
    unsigned short margin = 10;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void ClampAndShow();

    QString text = QStringLiteral("0");
    QString format = QStringLiteral("%.3d");
    int lastDelta = 0;
    int lastX = 0;
    int penWidth = 1;
    int segmentLength = 1;
    int thickness = 1;
    bool metricsValid = false;
    bool leftDragging = false;
    bool rightDragging = false;
    bool floatMode = false;
};

class CNumberSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit CNumberSpinEdit(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange(double min, double max, double step);
    void SetValue(double v);
    double GetValue() const;
    QLineEdit* ShowValue(double v);
    void SetSpinPos(double v);
    int GetSpinPos() const { return m_pos; }
    int GetSpinRange() const { return m_spinRange; }
    void SetDecimals(int n) { m_decimals = n; }
    void SetFormat(const char* fmt) { m_format = fmt ? QString::fromUtf8(fmt) : QString(); }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    void SetTrimZeros(bool trim) { m_trimZeros = trim; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }
    QString FormatValue(double v) const;
    // An arrow press: delta steps up (positive) or down.
    void OnDeltaPos(int delta);

signals:
    void valueChanged(double v);

private:
    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    int m_spinRange = 100;
    int m_pos = 0;
    int m_decimals = -1;
    QString m_format;
    bool m_trimZeros = true;
    bool m_wrap = false;
};

// save: reads the edit into value; FALSE (message shown, focus on the edit)
// when a visible, enabled edit holds no number or a number outside range.
// Loading shows value with three significant digits. range may be empty.
BOOL DDX_DoubleRange(QLineEdit* edit, bool save, double& value, const QString& range);
