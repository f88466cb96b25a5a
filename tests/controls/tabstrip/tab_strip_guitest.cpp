// The skinned tab strip: selection by index, hover and click with the
// notification to the parent, and the tooltip rectangles.

#include "controls/ControlStrings.h"
#include "controls/tabstrip/TabStrip.h"
#include "platform/messages/Messages.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

constexpr UINT kNotify = 0x610;

struct Parent : CMessageReceiver<QWidget> {
    QList<WPARAM> picked;
    Parent()
    {
        MapMessage(kNotify, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
            picked << w;
            return 0;
        });
    }
};

// Five small bitmaps in a fresh folder: the caps 10 pixels wide.
TabControlStyle makeStyle()
{
    const QString dir = qfutest::freshDir(QStringLiteral("tabs"));
    TabControlStyle s;
    auto save = [&](const char* name, int w, int h, QColor c) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        img.save(path);
        return path;
    };
    s.background = save("bg.bmp", 40, 29, QColor(230, 235, 245));
    s.left = save("left.bmp", 10, 25, Qt::white);
    s.middle = save("middle.bmp", 4, 25, Qt::white);
    s.right = save("right.bmp", 10, 25, Qt::white);
    s.separator = save("sep.bmp", 2, 16, Qt::gray);
    return s;
}

struct StripFixture : ::testing::Test {
    Parent parent;
    CTabStrip* strip = new CTabStrip(&parent);
    void SetUp() override
    {
        SetControlStringLoader([](UINT id) { return QStringLiteral("tip %1").arg(id); });
        const TabControlStyle style = makeStyle();
        strip->SetSkin(&style);
        for (const char* t : {"Album Photo", "Transition & Music", "Album Theme", "Album Preview"})
            strip->AddTab(QString::fromLatin1(t), 100);
        strip->SetNotifyMessage(kNotify);
        strip->UpdateTabs();
        parent.resize(600, 40);
        strip->setGeometry(0, 0, 600, 29);
        parent.show();
        QApplication::processEvents();
        strip->repaint();
    }
    void TearDown() override { SetControlStringLoader({}); }
};

TEST_F(StripFixture, SelectionWrapsOnlyWhenAsked)
{
    strip->SetCurSel(5);
    EXPECT_EQ(strip->GetCurSel(), 1);
    strip->SetCurSelNoWrap(5);
    EXPECT_EQ(strip->GetCurSel(), 5);
    strip->SetCurSel(-1);
    EXPECT_EQ(strip->GetCurSel(), 3);
    EXPECT_TRUE(parent.picked.isEmpty()) << "setting the selection tells nobody";
}

TEST_F(StripFixture, AClickOnAnotherTabSelectsItAndTellsTheParent)
{
    const QRect third = strip->GetTabHitRect(2);
    ASSERT_FALSE(third.isEmpty());
    QTest::mouseMove(strip, third.center());
    strip->OnMouseMove(third.center());
    EXPECT_EQ(strip->GetHotTab(), 2);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, third.center());
    QApplication::processEvents();
    EXPECT_EQ(strip->GetCurSel(), 2);
    EXPECT_EQ(parent.picked, (QList<WPARAM>{2}));

    // The selected tab again, and a release outside every tab: nothing.
    strip->repaint();
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->GetTabHitRect(2).center());
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(595, 25));
    QApplication::processEvents();
    EXPECT_EQ(strip->GetCurSel(), 2);
    EXPECT_EQ(parent.picked.size(), 1);
}

TEST_F(StripFixture, WithoutANotifyMessageAClickStillSelects)
{
    strip->SetNotifyMessage(0);
    const QPoint p = strip->GetTabHitRect(1).center();
    QTest::mouseRelease(strip, Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_EQ(strip->GetCurSel(), 1);
    EXPECT_TRUE(parent.picked.isEmpty());
}

TEST_F(StripFixture, TooltipsLieLeftOfTheTabsAfterTheSelectedOne)
{
    // The tooltip rectangles do not widen the selected tab by its 16 extra
    // pixels, as they never have.
    EXPECT_EQ(strip->GetTooltipRect(0).left(), strip->GetTabHitRect(0).left() - 2);
    EXPECT_EQ(strip->GetTooltipRect(2).left(), strip->GetTabHitRect(2).left() - 16);
    EXPECT_EQ(strip->GetTooltipText(3), QStringLiteral("tip 100"));
    strip->RemoveAllTabs();
    EXPECT_EQ(strip->GetTabCount(), 0);
    EXPECT_TRUE(strip->GetTooltipText(0).isEmpty());
}

} // namespace
