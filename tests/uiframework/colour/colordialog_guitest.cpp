// The colour dialog driven with real mouse and key events: copying the
// colour as text, the pages following each other, the edits' round trip,
// the eyedropper over the fake environment's desktop (and a quit request
// while it picks), and the hand-over on displays of few colours.

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/colour/ColorChooserDlg.h"
#include "uiframework/colour/ColorPickerCtrl.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/support/KnownColours.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct DialogTest : ::testing::Test {
    void Open(COLORREF initial)
    {
        UseKnownColours();
        dlg = std::make_unique<CUIFColorChooserDlg>(initial);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    void Type(QSpinBox* edit, int value)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit->findChild<QLineEdit*>(), QString::number(value));
    }
    COLORREF Rgb() const
    {
        const CUIFColorPage2* p = dlg->GetCustomPage();
        return RGB(p->red->value(), p->green->value(), p->blue->value());
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment useEnv{env};
    std::unique_ptr<CUIFColorChooserDlg> dlg;
};

// Counts the quit requests that reach the application and keeps them from it.
struct QuitCatcher : QObject {
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Quit)
            return false;
        ++quits;
        return true;
    }
    int quits = 0;
};

TEST_F(DialogTest, CtrlCAndCtrlInsertCopyTheColourAsText)
{
    Open(RGB(255, 0, 0));
    QGuiApplication::clipboard()->clear();
    CUIFColorPickerCtrl* hexagon = dlg->GetStandardPage()->hexagon;
    hexagon->setFocus();
    QTest::keyClick(hexagon, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("RGB (255, 0, 0)"));

    dlg->SetNewColor(RGB(1, 22, 133));
    QTest::keyClick(hexagon, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("RGB (1, 22, 133)"));
}

TEST_F(DialogTest, AGreyCellGivesItsExactGreyToTheSwatchAndAllSixEdits)
{
    Open(RGB(255, 0, 0));
    CUIFColorPickerCtrl* greys = dlg->GetStandardPage()->greys;
    const CUIFColorHexCell cell = greys->Cells()[4]; // 192 grey
    QTest::mouseClick(greys, Qt::LeftButton, {}, QPoint(cell.x, cell.y));
    EXPECT_EQ(dlg->GetColor(), RGB(192, 192, 192));
    EXPECT_EQ(dlg->GetSwatch()->GetColor(), RGB(192, 192, 192));
    EXPECT_EQ(Rgb(), RGB(192, 192, 192));
    const CUIFColorPage2* p = dlg->GetCustomPage();
    EXPECT_EQ(p->saturation->value(), 0);
    EXPECT_EQ(p->hue->value(), 0);
    EXPECT_EQ(p->luminance->value(), CUIFColorPage2::FractionToValue(192 / 255.0));
    EXPECT_EQ(dlg->GetStandardPage()->hexagon->GetColor(), RGB(192, 192, 192));
}

TEST_F(DialogTest, RgbAndHlsEditsRoundTrip)
{
    Open(RGB(0, 0, 0));
    dlg->GetSheet()->setCurrentIndex(1);
    CUIFColorPage2* p = dlg->GetCustomPage();
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 128, 255), RGB(200, 100, 50), RGB(12, 34, 56),
                                RGB(128, 128, 128), RGB(250, 250, 10)};
    for (COLORREF c : colours) {
        Type(p->red, GetRValue(c));
        Type(p->green, GetGValue(c));
        Type(p->blue, GetBValue(c));
        ASSERT_EQ(Rgb(), c);
        EXPECT_EQ(dlg->GetColor(), c) << "the typed colour is the choice";
        const int h = p->hue->value(), s = p->saturation->value(), l = p->luminance->value();
        // The HLS values typed back give the colour again, to within what a
        // value step means: a 255th of the hue circle moves a channel by up
        // to 6, a 255th of luminance by 1 more.
        Type(p->hue, 0);
        Type(p->hue, h);
        Type(p->saturation, s);
        Type(p->luminance, l);
        EXPECT_EQ(p->hue->value(), h);
        EXPECT_EQ(p->saturation->value(), s);
        EXPECT_EQ(p->luminance->value(), l);
        EXPECT_LE(std::abs(p->red->value() - GetRValue(c)), 7) << std::hex << c;
        EXPECT_LE(std::abs(p->green->value() - GetGValue(c)), 7) << std::hex << c;
        EXPECT_LE(std::abs(p->blue->value() - GetBValue(c)), 7) << std::hex << c;
        EXPECT_EQ(dlg->GetColor(), Rgb());
    }
    // A luminance of 255 is white whatever the hue and saturation.
    Type(p->luminance, 255);
    EXPECT_EQ(dlg->GetColor(), RGB(255, 255, 255));
}

TEST_F(DialogTest, TheEyedropperTakesTheDesktopPixelUnderThePointer)
{
    env.desktop.setPixelColor(100, 50, QColor(10, 20, 30));
    env.desktop.setPixelColor(101, 50, QColor(40, 50, 60));
    Open(RGB(255, 0, 0));
    bool sawOverlay = false;
    QTimer::singleShot(0, [&] {
        QWidget* overlay = dlg->PickerOverlay();
        ASSERT_NE(overlay, nullptr);
        sawOverlay = dlg->IsPicking();
        QTest::mouseMove(overlay, overlay->mapFromGlobal(QPoint(101, 50)));
        EXPECT_EQ(dlg->GetColor(), RGB(40, 50, 60));
        QTest::mouseClick(overlay, Qt::LeftButton, {}, overlay->mapFromGlobal(QPoint(100, 50)));
    });
    QTest::mouseClick(dlg->GetEyedropperButton(), Qt::LeftButton);
    EXPECT_TRUE(sawOverlay);
    EXPECT_FALSE(dlg->IsPicking());
    EXPECT_EQ(dlg->PickerOverlay(), nullptr);
    EXPECT_EQ(dlg->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(Rgb(), RGB(10, 20, 30)) << "the left press passes the colour to the pages";
}

TEST_F(DialogTest, EscDuringPickingPutsBackTheColourOfBefore)
{
    env.desktop.setPixelColor(100, 50, QColor(10, 20, 30));
    Open(RGB(255, 0, 0));
    QTimer::singleShot(0, [&] {
        QWidget* overlay = dlg->PickerOverlay();
        ASSERT_NE(overlay, nullptr);
        QTest::mouseMove(overlay, overlay->mapFromGlobal(QPoint(100, 50)));
        QTest::keyClick(overlay, Qt::Key_A); // other keys are dropped
        EXPECT_TRUE(dlg->IsPicking());
        QTest::keyClick(overlay, Qt::Key_Escape);
    });
    EXPECT_TRUE(dlg->PickFromScreen());
    EXPECT_FALSE(dlg->IsPicking());
    EXPECT_EQ(dlg->GetColor(), RGB(255, 0, 0));
}

TEST_F(DialogTest, AQuitRequestDuringPickingEndsItAndStillReachesTheApplication)
{
    Open(RGB(255, 0, 0));
    QuitCatcher catcher;
    qApp->installEventFilter(&catcher);
    QTimer::singleShot(0, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    EXPECT_TRUE(dlg->PickFromScreen());
    EXPECT_FALSE(dlg->IsPicking());
    EXPECT_EQ(catcher.quits, 0) << "the picking saw it first";
    QCoreApplication::sendPostedEvents(qApp, QEvent::Quit);
    EXPECT_EQ(catcher.quits, 1) << "posted again after the picking";
    qApp->removeEventFilter(&catcher);
}

TEST_F(DialogTest, NoOverlayMeansNoPicking)
{
    struct NoOverlay : CUIFColorChooserDlg {
        using CUIFColorChooserDlg::CUIFColorChooserDlg;
        QWidget* CreatePickerOverlay() override { return nullptr; }
    };
    UseKnownColours();
    NoOverlay dialog(RGB(1, 2, 3));
    EXPECT_FALSE(dialog.PickFromScreen());
    EXPECT_FALSE(dialog.IsPicking());
}

TEST_F(DialogTest, FewerThanEightBitsHandOverToTheDesktopsColourDialog)
{
    env.colorDepth = 4;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerColour(RGB(1, 2, 3));
    CUIFColorChooserDlg dialog(RGB(200, 0, 0));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor).size(), 1);
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::ChooseColor)[0].colour, RGB(200, 0, 0));
}

} // namespace
