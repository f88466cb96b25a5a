// The caption bar: its height, the places of text, image and button, the
// button's states and command, the right click, and its background.

#include "uiframework/bars/CaptionBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/support/KnownColours.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kDetails = 0x9001;

struct Caption {
    Caption(int width = 400)
    {
        UseKnownColours();
        bar.resize(width, 10);
        bar.RecalcLayout();
        bar.resize(width, bar.GetCurrentHeight());
    }
    void Show()
    {
        bar.resize(bar.width(), bar.GetCurrentHeight());
        bar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    int Right(const QRect& r) const { return r.left() + r.width(); }
    CUIFCaptionBar bar;
};

QImage Square(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
}

} // namespace

TEST(CaptionBar, WithAnyTextItIsTheTextHeightPlus14HighAndTheTextStartsFourPixelsIn)
{
    Caption c;
    c.bar.SetText(QStringLiteral("Photos were added to the album."));
    c.bar.resize(400, c.bar.GetCurrentHeight());
    const int tm = QFontMetrics(c.bar.BarFont()).height();
    EXPECT_EQ(c.bar.GetCurrentHeight(), tm + 14);
    const QRect client = c.bar.ClientRect();
    EXPECT_EQ(c.bar.TextRect().left(), 4);
    EXPECT_LE(std::abs(c.bar.TextRect().center().y() - client.center().y()), 1) << "vertically centred";

    c.bar.fixedHeight = 30;
    c.bar.RecalcLayout();
    EXPECT_EQ(c.bar.GetCurrentHeight(), 30);
}

TEST(CaptionBar, AButtonAloneOnItsSideTouchesTheEdge)
{
    Caption right;
    right.bar.SetButton(QStringLiteral("Details"), kDetails, CUIFCaptionBar::AlignRight);
    right.bar.resize(400, right.bar.GetCurrentHeight());
    EXPECT_EQ(right.Right(right.bar.ButtonRect()), 400);

    Caption left;
    left.bar.SetButton(QStringLiteral("Details"), kDetails, CUIFCaptionBar::AlignLeft);
    left.bar.resize(400, left.bar.GetCurrentHeight());
    EXPECT_EQ(left.bar.ButtonRect().left(), 0);
    // An active button has room for its triangle.
    const int label = QFontMetrics(left.bar.BarFont()).horizontalAdvance(QStringLiteral("Details"));
    EXPECT_EQ(left.bar.ButtonRect().width(), label + 8 + 10);
}

TEST(CaptionBar, ATextBetweenAnImageAndAButtonStopsSpacingBeforeEach)
{
    Caption c(300);
    c.bar.SetImage(Square(16));
    c.bar.SetButton(QStringLiteral("Details"), kDetails, CUIFCaptionBar::AlignRight);
    c.bar.SetText(QString(QStringLiteral("A very long message ")).repeated(10));
    c.bar.resize(300, c.bar.GetCurrentHeight());
    EXPECT_EQ(c.bar.ImageRect().left(), 4);
    EXPECT_EQ(c.bar.TextDrawRect().left(), c.Right(c.bar.ImageRect()) + 4);
    EXPECT_EQ(c.Right(c.bar.TextDrawRect()), c.bar.ButtonRect().left() - 4);
}

TEST(CaptionBar, CentredImageButtonAndTextLineUpFromTheMiddle)
{
    Caption c;
    c.bar.SetImage(Square(16), CUIFCaptionBar::AlignCenter);
    c.bar.SetButton(QStringLiteral("Go"), 0, CUIFCaptionBar::AlignCenter);
    c.bar.SetText(QStringLiteral("Centred"), CUIFCaptionBar::AlignCenter);
    c.bar.resize(400, c.bar.GetCurrentHeight());
    const QFontMetrics fm(c.bar.BarFont());
    const int button = fm.horizontalAdvance(QStringLiteral("Go")) + 8;
    const int text = fm.boundingRect(c.bar.ClientRect(), Qt::TextExpandTabs, QStringLiteral("Centred")).width();
    const int start = 200 - 16 / 2 - button / 2 - text / 2;
    EXPECT_EQ(c.bar.ImageRect().left(), start);
    EXPECT_EQ(c.bar.ButtonRect().left(), start + 16 + 4);
    EXPECT_EQ(c.bar.TextRect().left(), start + 16 + 4 + button + 4);
}

TEST(CaptionBar, AnActiveButtonTracksThePointerAndRunsItsCommandOnThePress)
{
    Caption c;
    c.bar.SetButton(QStringLiteral("Details"), kDetails, CUIFCaptionBar::AlignRight);
    QList<UINT> commands;
    c.bar.commandSink = [&commands](UINT id) { commands << id; };
    c.Show();
    const QPoint on = c.bar.ButtonRect().center();
    QTest::mouseMove(&c.bar, on);
    EXPECT_TRUE(c.bar.IsButtonHot());
    QTest::mousePress(&c.bar, Qt::LeftButton, {}, on);
    EXPECT_TRUE(c.bar.IsButtonPressed());
    EXPECT_EQ(commands, QList<UINT>{kDetails}) << "on the press";
    QTest::mouseRelease(&c.bar, Qt::LeftButton, {}, on);
    EXPECT_FALSE(c.bar.IsButtonPressed());
    EXPECT_EQ(commands.size(), 1);

    for (bool disable : {true, false}) {
        // Disabled, or without a command: a label only.
        if (disable)
            c.bar.EnableButton(FALSE);
        else
            c.bar.SetButton(QStringLiteral("Details"), 0, CUIFCaptionBar::AlignRight);
        const QPoint label = c.bar.ButtonRect().center();
        QTest::mouseMove(&c.bar, label);
        EXPECT_FALSE(c.bar.IsButtonHot());
        QTest::mouseClick(&c.bar, Qt::LeftButton, {}, label);
        EXPECT_EQ(commands.size(), 1);
    }
}

TEST(CaptionBar, ARightClickAsksForTheMenuExceptWhileCustomising)
{
    Caption c;
    c.bar.SetText(QStringLiteral("Text"));
    c.Show();
    QSignalSpy asked(&c.bar, &CUIFCaptionBar::contextMenuAsked);
    QTest::mouseClick(&c.bar, Qt::RightButton, {}, QPoint(50, 10));
    EXPECT_EQ(asked.count(), 1);
    GetToolbarOptions().customizeMode = TRUE;
    QTest::mouseClick(&c.bar, Qt::RightButton, {}, QPoint(50, 10));
    GetToolbarOptions().customizeMode = FALSE;
    EXPECT_EQ(asked.count(), 1);
}

TEST(CaptionBar, TheBackgroundIsTheBarShadowUnlessTheBarHasAColour)
{
    Caption c;
    c.bar.SetText(QStringLiteral("Text"));
    c.Show();
    const QPoint inside(c.bar.width() - 3, c.bar.height() / 2);
    EXPECT_EQ(c.bar.grab().toImage().pixelColor(inside), QColor(128, 128, 128));
    c.bar.backgroundColor = RGB(10, 20, 30);
    EXPECT_EQ(c.bar.grab().toImage().pixelColor(inside), QColor(10, 20, 30));
    EXPECT_EQ(c.bar.grab().toImage().pixelColor(c.bar.width() / 2, 1), QColor(192, 192, 192)) << "border strip";
}
