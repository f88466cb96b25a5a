#include "../MessageRecorder.h"

#include "controls/buttonbar/CoolButtonBar.h"
#include "support/TestEnv.h"
#include "platform/ui/ControlIds.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using controlstest::MessageRecorder;

namespace {

constexpr UINT WM_VIEW_BUTTON_CLICK = 0x783;
constexpr int kBarControl = 1241;

// Four pictures of a bar of three 100 x 40 buttons, each state in its own colour.
QList<QImage> statePictures(const QList<QColor>& colours)
{
    QList<QImage> out;
    for (const QColor& c : colours) {
        QImage img(300, 40, QImage::Format_RGB32);
        img.fill(c);
        out.append(img);
    }
    return out;
}

const QList<QColor> kColours{QColor(128, 128, 128), QColor(255, 255, 0), QColor(255, 0, 0), QColor(40, 40, 40)};
const QRect kRects[3] = {QRect(0, 0, 100, 40), QRect(100, 0, 100, 40), QRect(200, 0, 100, 40)};
const QString kTips[3] = {"Organize", "Menus", "Burn"};

class CoolButtonBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(400, 100);
        placeholder = new QLabel("placeholder", &owner);
        qfu::setControlId(placeholder, kBarControl);
        const QList<QImage> pics = statePictures(kColours);
        ASSERT_TRUE(bar.Init(3, kRects, pics.constData(), kTips));
        ASSERT_TRUE(bar.SubclassDlgItem(kBarControl, &owner));
        bar.SetNotifyMessage(&owner, WM_VIEW_BUTTON_CLICK);
        placeholder->setGeometry(0, 0, bar.GetSize().width(), bar.GetSize().height());
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    QColor at(int button) const
    {
        const QImage shot = placeholder->grab().toImage();
        return QColor(shot.pixel(kRects[button].center()));
    }

    QList<WPARAM> clicks() const
    {
        QList<WPARAM> out;
        for (const auto& r : owner.of(WM_VIEW_BUTTON_CLICK))
            out.append(r.wParam);
        return out;
    }

    MessageRecorder owner;
    QLabel* placeholder = nullptr;
    CCoolButtonBar bar;
};

TEST_F(CoolButtonBarTest, AClickInsideButtonTwoNotifiesTwoExactlyOnce)
{
    QTest::mouseClick(placeholder, Qt::LeftButton, {}, kRects[2].center());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks(), QList<WPARAM>{2});
    EXPECT_EQ(owner.of(WM_VIEW_BUTTON_CLICK)[0].lParam, 0);
}

TEST_F(CoolButtonBarTest, PressAndReleaseOnDifferentButtonsIsNoClick)
{
    QTest::mousePress(placeholder, Qt::LeftButton, {}, kRects[0].center());
    QTest::mouseMove(placeholder, kRects[1].center());
    QTest::mouseRelease(placeholder, Qt::LeftButton, {}, kRects[1].center());
    QTest::mouseClick(placeholder, Qt::LeftButton, {}, QPoint(350, 20)); // outside every button
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicks().isEmpty());
}

TEST_F(CoolButtonBarTest, ADisabledButtonNotifiesNothingAndShowsTheDisabledPicture)
{
    bar.DisableButton(1, TRUE);
    EXPECT_FALSE(bar.IsButtonEnabled(1));
    EXPECT_EQ(at(1), kColours[3]);
    EXPECT_EQ(at(0), kColours[0]);
    QTest::mouseClick(placeholder, Qt::LeftButton, {}, kRects[1].center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicks().isEmpty());
    QTest::mouseMove(placeholder, kRects[1].center());
    EXPECT_EQ(at(1), kColours[3]); // no highlight either

    bar.EnableButton(1, TRUE);
    QTest::mouseClick(placeholder, Qt::LeftButton, {}, kRects[1].center());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks(), QList<WPARAM>{1});

    bar.DisableAllButtons(TRUE);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at(i), kColours[3]);
    bar.EnableAllButtons(FALSE);
    EXPECT_TRUE(bar.IsButtonEnabled(2));
}

TEST_F(CoolButtonBarTest, HoverAndPressSwitchPictures)
{
    EXPECT_EQ(at(0), kColours[0]);
    QTest::mouseMove(placeholder, kRects[0].center());
    EXPECT_EQ(at(0), kColours[1]);
    EXPECT_EQ(at(1), kColours[0]);
    QTest::mousePress(placeholder, Qt::LeftButton, {}, kRects[0].center());
    EXPECT_EQ(at(0), kColours[2]);
    QTest::mouseRelease(placeholder, Qt::LeftButton, {}, kRects[0].center());
    EXPECT_EQ(at(0), kColours[1]);
    QTest::mouseMove(placeholder, kRects[2].center());
    EXPECT_EQ(at(0), kColours[0]);
    EXPECT_EQ(at(2), kColours[1]);
}

TEST_F(CoolButtonBarTest, OnBitmapChangedWhileShownRepaintsWithTheNewPictures)
{
    bar.DisableButton(2, FALSE);
    const QList<QColor> skin2{QColor(0, 0, 200), QColor(0, 200, 0), QColor(200, 0, 200), QColor(10, 10, 10)};
    const QList<QImage> pics = statePictures(skin2);
    const QString tips[3] = {"A", "B", "C"};
    EXPECT_TRUE(bar.OnBitmapChanged(3, kRects, pics.constData(), tips));
    EXPECT_EQ(at(0), skin2[0]);
    EXPECT_EQ(at(2), skin2[3]); // still disabled
    bar.EnableToolTip(0);
    EXPECT_EQ(bar.GetToolTip(1), "B");
}

TEST_F(CoolButtonBarTest, PicturesFromFilesAndSizeFromThePictures)
{
    const QString dir = qfutest::freshDir("skin");
    const QList<QImage> pics = statePictures(kColours);
    QString paths[4];
    const char* names[4] = {"normal.bmp", "highlighted.bmp", "clicked.bmp", "disabled.bmp"};
    for (int s = 0; s < 4; ++s) {
        paths[s] = dir + "/" + names[s];
        ASSERT_TRUE(pics[s].save(paths[s]));
    }
    CCoolButtonBar fromFiles;
    EXPECT_TRUE(fromFiles.Init(3, kRects, paths, kTips));
    EXPECT_EQ(fromFiles.GetSize(), QSize(300, 40));
    EXPECT_EQ(fromFiles.GetStateBitmap(CCoolButtonBar::STATE_CLICKED).pixelColor(5, 5), kColours[2]);

    paths[0] = dir + "/missing.bmp";
    CCoolButtonBar broken;
    EXPECT_FALSE(broken.Init(3, kRects, paths, kTips));
    EXPECT_EQ(broken.GetSize(), QSize(300, 40)); // from the button rectangles
}

TEST_F(CoolButtonBarTest, PicturesFromFilesAreDrawnAndReplacedWhileShown)
{
    // Files are decoded when first drawn: the shown bar draws them, and a
    // reload with other files while shown draws the new ones.
    const QString dir = qfutest::freshDir("skinfiles");
    const QList<QColor> second{QColor(0, 0, 255), QColor(0, 255, 0), QColor(0, 128, 0), QColor(0, 0, 64)};
    QString first[4], next[4];
    const QList<QImage> pics = statePictures(kColours), others = statePictures(second);
    for (int s = 0; s < 4; ++s) {
        first[s] = dir + QStringLiteral("/a%1.png").arg(s);
        next[s] = dir + QStringLiteral("/b%1.png").arg(s);
        ASSERT_TRUE(pics[s].save(first[s]));
        ASSERT_TRUE(others[s].save(next[s]));
    }
    ASSERT_TRUE(bar.Init(3, kRects, first, kTips));
    bar.DisableButton(2, TRUE);
    EXPECT_EQ(at(0), kColours[0]);
    EXPECT_EQ(at(2), kColours[3]);
    ASSERT_TRUE(bar.OnBitmapChanged(3, kRects, next, kTips));
    EXPECT_FALSE(bar.IsButtonEnabled(2));
    EXPECT_EQ(at(0), second[0]);
    EXPECT_EQ(at(2), second[3]);
    EXPECT_EQ(bar.GetStateBitmap(CCoolButtonBar::STATE_HIGHLIGHTED).pixelColor(5, 5), second[1]);

    // A file that is no picture counts as missing.
    QFile junk(dir + "/junk.png");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    QString broken[4] = {junk.fileName(), next[1], next[2], next[3]};
    CCoolButtonBar other;
    EXPECT_FALSE(other.Init(3, kRects, broken, kTips));
    EXPECT_TRUE(other.GetStateBitmap(CCoolButtonBar::STATE_NORMAL).isNull());
    EXPECT_EQ(other.GetStateBitmap(CCoolButtonBar::STATE_CLICKED).pixelColor(5, 5), second[2]);
}

TEST_F(CoolButtonBarTest, InitWithMoreThanAHundredButtonsIsCut)
{
    QList<QRect> rects;
    QStringList tips;
    for (int i = 0; i < 150; ++i) {
        rects.append(QRect(i * 2, 0, 2, 40));
        tips.append(QString::number(i));
    }
    const QList<QImage> pics = statePictures(kColours);
    CCoolButtonBar big;
    big.Init(150, rects.constData(), pics.constData(), tips.constData());
    EXPECT_EQ(big.GetButtonCount(), CCoolButtonBar::kMaxButtons);
    EXPECT_EQ(big.GetButtonRect(99), QRect(198, 0, 2, 40));
    EXPECT_EQ(big.HitTest(QPoint(250, 5)), -1);
    big.Init(-3, rects.constData(), pics.constData(), tips.constData());
    EXPECT_EQ(big.GetButtonCount(), 0);
}

TEST_F(CoolButtonBarTest, ToolTipsFromTheTipsOrFromStringIds)
{
    EXPECT_TRUE(bar.GetToolTip(0).isEmpty()); // off until enabled
    bar.EnableToolTip(0);
    EXPECT_EQ(bar.GetToolTip(2), "Burn");
    QHelpEvent help(QEvent::ToolTip, kRects[1].center(), placeholder->mapToGlobal(kRects[1].center()));
    QCoreApplication::sendEvent(placeholder, &help);
    EXPECT_EQ(QToolTip::text(), "Menus");
    QToolTip::hideText();

    CCoolButtonBar::SetStringLoader([](UINT id) { return QString("string %1").arg(id); });
    bar.EnableToolTip(212);
    EXPECT_EQ(bar.GetToolTip(0), "string 212");
    EXPECT_EQ(bar.GetToolTip(2), "string 214");
    CCoolButtonBar::SetStringLoader({});
}

TEST_F(CoolButtonBarTest, TheBarOutlivesTheWindowsThatShowIt)
{
    {
        MessageRecorder page;
        auto* control = new QLabel(&page);
        qfu::setControlId(control, 245);
        EXPECT_TRUE(bar.SubclassDlgItem(245, &page)); // moves from the first window
        EXPECT_EQ(bar.GetWnd(), control);
        EXPECT_FALSE(bar.SubclassDlgItem(999, &page));
    }
    EXPECT_EQ(bar.GetWnd(), nullptr);
    bar.DisableButton(0, TRUE); // nothing to draw on: no harm
    EXPECT_TRUE(bar.SubclassDlgItem(kBarControl, &owner));
    EXPECT_EQ(at(0), kColours[3]);
    QTest::mouseClick(placeholder, Qt::LeftButton, {}, kRects[1].center());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks(), QList<WPARAM>{1});
}

// The keyboard: Tab brings the focus to the bar (its first enabled button
// highlighted), the arrows move over enabled buttons only, Space and Enter
// press the button, Tab leaves the bar again.
TEST_F(CoolButtonBarTest, TheKeyboardReachesMovesOverAndPressesTheButtons)
{
    auto* before = new QLineEdit(&owner);
    auto* after = new QLineEdit(&owner);
    before->setGeometry(0, 50, 100, 24);
    after->setGeometry(200, 50, 100, 24);
    QWidget::setTabOrder(before, placeholder);
    QWidget::setTabOrder(placeholder, after);
    before->show();
    after->show();
    QApplication::setActiveWindow(&owner);
    before->setFocus();
    bar.DisableButton(1, TRUE);

    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(placeholder->hasFocus());
    EXPECT_EQ(bar.GetKeyboardButton(), 0);
    EXPECT_EQ(at(0), kColours[1]); // highlighted
    QTest::keyClick(placeholder, Qt::Key_Right);
    EXPECT_EQ(bar.GetKeyboardButton(), 2); // the disabled one is passed over
    QTest::keyClick(placeholder, Qt::Key_Right);
    EXPECT_EQ(bar.GetKeyboardButton(), 2); // no wrap
    QTest::keyClick(placeholder, Qt::Key_Space);
    QTest::keyClick(placeholder, Qt::Key_Left);
    QTest::keyClick(placeholder, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks(), (QList<WPARAM>{2, 0}));

    QTest::keyClick(placeholder, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(bar.GetKeyboardButton(), -1);
    EXPECT_EQ(at(0), kColours[0]);
}

} // namespace
