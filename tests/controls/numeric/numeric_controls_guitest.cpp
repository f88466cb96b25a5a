// The seven-segment display and the spin edit with real mouse input.

#include "controls/numeric/NumericControls.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(DigitSpin, PadsAndPlacesColonPointAndDigits)
{
    CDigitSpinCtrl digits;
    digits.resize(200, 48);
    digits.ComputeMetrics();
    const int t = digits.Thickness();
    const int L = digits.SegmentLength();
    EXPECT_EQ(t, int((48 - 8) * 0.06));
    EXPECT_EQ(L, int((48 - 8) * 0.35));
    digits.minChars = 4;
    digits.SetText(QStringLiteral("7"));
    EXPECT_EQ(digits.PaddedText(), QStringLiteral("   7"));
    digits.minChars = 0;
    digits.SetText(QStringLiteral("01:02.50"));
    const QList<int> xs = digits.CellPositions();
    const int digit = L + 4 * t;
    EXPECT_EQ(xs[1] - xs[0], digit);
    EXPECT_EQ(xs[2] - xs[1], t + L);   // the colon
    EXPECT_EQ(xs[3] - xs[2], L + 1);   // the digit after it
    EXPECT_EQ(xs[5] - xs[4], digit);   // the point advances like a digit
    EXPECT_EQ(CDigitSpinCtrl::SegmentCode(QLatin1Char('8')), 0xFE);
    EXPECT_EQ(CDigitSpinCtrl::SegmentCode(QLatin1Char(':')), 0x101);
    EXPECT_EQ(CDigitSpinCtrl::SegmentCode(QLatin1Char('x')), 0);
}

TEST(DigitSpin, ClicksStepWithinTheRangeAndDragsAddTheMovement)
{
    CDigitSpinCtrl digits;
    digits.resize(200, 48);
    digits.show();
    digits.value = 0;
    QTest::mouseClick(&digits, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(digits.value, 0.0f);
    EXPECT_EQ(digits.GetText(), QStringLiteral("000"));
    digits.value = 100;
    QTest::mouseClick(&digits, Qt::RightButton, {}, QPoint(50, 20));
    EXPECT_EQ(digits.value, 100.0f);
    digits.value = 10;
    QTest::mousePress(&digits, Qt::RightButton, {}, QPoint(50, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 20), digits.mapToGlobal(QPointF(100, 20)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&digits, &move);
    QTest::mouseRelease(&digits, Qt::RightButton, {}, QPoint(100, 20));
    EXPECT_FLOAT_EQ(digits.value, 10.5f);
    EXPECT_EQ(digits.GetText(), QStringLiteral("010"));
}

TEST(NumberSpinEdit, RangeStepsWrapAndFormat)
{
    QLineEdit buddy;
    CNumberSpinEdit spin;
    spin.SetBuddy(&buddy);
    spin.SetDecimals(2);
    spin.SetRange(0, 1, 0.0001);
    EXPECT_EQ(spin.GetSpinRange(), 10000);
    spin.SetRange(0, 10, 0.0001);
    EXPECT_EQ(spin.GetSpinRange(), 32767);
    spin.SetRange(0, 10, 0.5);
    spin.SetValue(2.5);
    EXPECT_EQ(buddy.text(), QStringLiteral("2.5"));
    EXPECT_EQ(spin.GetSpinPos(), 5);
    spin.SetValue(0);
    spin.OnDeltaPos(-1);
    EXPECT_EQ(buddy.text(), QStringLiteral("0"));
    spin.SetWrap(true);
    spin.OnDeltaPos(-1);
    EXPECT_EQ(buddy.text(), QStringLiteral("10"));
    CNumberSpinEdit alone;
    EXPECT_EQ(alone.GetValue(), 0.0);
    EXPECT_EQ(alone.ShowValue(3), nullptr);
}
