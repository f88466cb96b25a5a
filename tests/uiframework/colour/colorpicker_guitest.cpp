// The colour picker control driven with real mouse and key events: cells
// chosen by a press, presses between cells, keys at the limits, and controls
// with no extent to read a value from.

#include "uiframework/colour/ColorPickerCtrl.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/support/KnownColours.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct Picker {
    explicit Picker(int type, QSize size)
    {
        UseKnownColours();
        ctrl.SetType(type);
        ctrl.resize(size);
        ctrl.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    }
    CUIFColorPickerCtrl ctrl;
    QSignalSpy clicks{&ctrl, &CUIFColorPickerCtrl::clicked};
};
} // namespace

TEST(ColorPicker, APressOnACellTakesItsColourAndAPressBetweenCellsNothing)
{
    for (int type : {int(CUIFColorPickerCtrl::ColorHexagon), int(CUIFColorPickerCtrl::GreyHexagons)}) {
        Picker p(type, type == CUIFColorPickerCtrl::ColorHexagon ? QSize(222, 200) : QSize(222, 44));
        const QList<CUIFColorHexCell> cells = p.ctrl.Cells();
        const CUIFColorHexCell& cell = cells[5];
        QTest::mouseClick(&p.ctrl, Qt::LeftButton, {}, QPoint(cell.x, cell.y));
        EXPECT_EQ(p.ctrl.GetColor(), cell.color);
        EXPECT_EQ(p.clicks.count(), 1);
        EXPECT_EQ(p.ctrl.SelectedCell(), 5);

        QTest::mouseClick(&p.ctrl, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(p.ctrl.GetColor(), cell.color) << "no cell there";
        EXPECT_EQ(p.clicks.count(), 1);
    }
}

TEST(ColorPicker, TheFieldTakesHueAndSaturationFromThePoint)
{
    Picker p(CUIFColorPickerCtrl::HueSaturation, QSize(200, 100));
    QTest::mouseClick(&p.ctrl, Qt::LeftButton, {}, QPoint(50, 25));
    double h, l, s;
    p.ctrl.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, 0.25);
    EXPECT_DOUBLE_EQ(s, 0.75);
    EXPECT_DOUBLE_EQ(l, 0.5);
    EXPECT_EQ(p.clicks.count(), 1);
}

TEST(ColorPicker, KeysStepByAFiftiethAndStopAtTheLimits)
{
    Picker p(CUIFColorPickerCtrl::LuminanceBar, QSize(30, 110));
    p.ctrl.setFocus();
    p.ctrl.SetHLS(0, 1.0, 0, FALSE);
    QTest::keyClick(&p.ctrl, Qt::Key_Up);
    EXPECT_EQ(p.clicks.count(), 0) << "already at the top";
    QTest::keyClick(&p.ctrl, Qt::Key_Down);
    double h, l, s;
    p.ctrl.GetHLS(&h, &l, &s);
    EXPECT_NEAR(l, 0.95, 1e-9);
    EXPECT_EQ(p.clicks.count(), 1);
}

TEST(ColorPicker, AControlWithNoExtentChangesNothing)
{
    // A field of no width, a field of no height and a luminance bar too low
    // for a range: a press changes no value and tells nothing.
    struct Row { int type; QSize size; };
    const Row rows[] = {{CUIFColorPickerCtrl::HueSaturation, QSize(0, 40)},
                        {CUIFColorPickerCtrl::HueSaturation, QSize(40, 0)},
                        {CUIFColorPickerCtrl::LuminanceBar, QSize(30, 10)}};
    for (const Row& row : rows) {
        QWidget host;
        host.resize(100, 100);
        auto* ctrl = new CUIFColorPickerCtrl(&host);
        ctrl->SetType(row.type);
        ctrl->setGeometry(QRect(QPoint(10, 10), row.size));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QSignalSpy clicks(ctrl, &CUIFColorPickerCtrl::clicked);
        ctrl->SetHLS(0.3, 0.4, 0.6, FALSE);
        const COLORREF before = ctrl->GetColor();
        QTest::mouseClick(ctrl, Qt::LeftButton, {}, QPoint(0, 0));
        double h, l, s;
        ctrl->GetHLS(&h, &l, &s);
        EXPECT_EQ(clicks.count(), 0) << row.size.width() << "x" << row.size.height();
        EXPECT_EQ(ctrl->GetColor(), before);
        EXPECT_DOUBLE_EQ(l, 0.4);
        EXPECT_DOUBLE_EQ(h, 0.3);
    }
}

TEST(ColorPicker, TheSelectedCellIsFramed)
{
    Picker p(CUIFColorPickerCtrl::GreyHexagons, QSize(222, 44));
    const QList<CUIFColorHexCell> cells = p.ctrl.Cells();
    p.ctrl.SelectColor(cells[8].color);
    EXPECT_EQ(p.ctrl.SelectedCell(), 8);
    const QImage img = p.ctrl.grab().toImage();
    // The inner black frame around the cell, and its fill inside.
    const CUIFColorHexCell& c = cells[8];
    EXPECT_EQ(img.pixelColor(c.x, c.y), QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
    bool blackAbove = false;
    for (int y = c.y - c.size / 2 - 2; y < c.y; ++y)
        blackAbove = blackAbove || img.pixelColor(c.x, y) == QColor(0, 0, 0);
    EXPECT_TRUE(blackAbove) << "the selection frame";
}

TEST(ColorPicker, OnEightBitDisplaysCellsFillWithTheHostPalettesNearestEntry)
{
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment use(env);
    for (int depth : {8, 32}) {
        env.colorDepth = depth;
        Picker p(CUIFColorPickerCtrl::GreyHexagons, QSize(222, 44));
        p.ctrl.SetPalette({RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)});
        const CUIFColorHexCell cell = p.ctrl.Cells()[7]; // 150 grey
        ASSERT_EQ(cell.color, RGB(150, 150, 150));
        const QColor drawn = p.ctrl.grab().toImage().pixelColor(cell.x, cell.y);
        EXPECT_EQ(drawn, depth == 8 ? QColor(128, 128, 128) : QColor(150, 150, 150)) << depth << " bits";
        EXPECT_EQ(p.ctrl.Cells()[7].color, RGB(150, 150, 150)) << "the cell keeps its own colour";
    }
}
