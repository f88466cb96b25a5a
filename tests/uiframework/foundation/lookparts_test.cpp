// What the classic look draws for bars, status bars and menu items, and the
// answers of the look queries in each look, on known desktop colours.

#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/support/KnownColours.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const QColor kLookCanvas(10, 200, 10);

QImage LookCanvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(kLookCanvas);
    return image;
}

class LookParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        CUIFVisualManager::SetDefaultManager(nullptr);
    }
    void TearDown() override { CUIFVisualManager::SetDefaultManager(nullptr); }
    static CUIFVisualManager* Look() { return CUIFVisualManager::GetActiveManager(); }
};

TEST_F(LookParts, ProgressFillsItsShareAndNothingForAZeroTotal)
{
    QImage image = LookCanvas(100, 10);
    QPainter p(&image);
    Look()->OnDrawStatusBarProgress(&p, nullptr, image.rect(), 200, 50, RGB(255, 0, 0), COLORREF(-1),
                                    COLORREF(-1), FALSE);
    Look()->OnDrawStatusBarProgress(&p, nullptr, image.rect(), 0, 50, RGB(0, 0, 255), COLORREF(-1),
                                    COLORREF(-1), FALSE);
    p.end();
    // 100 x 50 / 200 = 25 columns.
    EXPECT_EQ(Px(image, 24, 5), QColor(255, 0, 0));
    EXPECT_EQ(Px(image, 25, 5), kLookCanvas);
}

TEST_F(LookParts, TheGripperOfAHorizontalBarIsTwoRaisedLinesFourApart)
{
    QImage image = LookCanvas(20, 30);
    QPainter p(&image);
    Look()->OnDrawBarGripper(&p, image.rect(), TRUE, nullptr);
    p.end();
    // Shrunk by 2 at top and bottom: rows 2..27; left = 20 / 2 - 2 = 8, three
    // columns wide (8..10), the second line at 12..14.
    EXPECT_EQ(Px(image, 8, 5), QColor(255, 255, 255));
    EXPECT_EQ(Px(image, 10, 5), QColor(128, 128, 128));
    EXPECT_EQ(Px(image, 12, 5), QColor(255, 255, 255));
    EXPECT_EQ(Px(image, 14, 5), QColor(128, 128, 128));
    EXPECT_EQ(Px(image, 8, 1), kLookCanvas);
    EXPECT_EQ(Px(image, 11, 5), kLookCanvas);
    // The shadow side's corner pixel in the highlight colour.
    EXPECT_EQ(Px(image, 8, 27), QColor(255, 255, 255));

    Look()->SetLook2000(TRUE);
    QImage one = LookCanvas(20, 30);
    QPainter q(&one);
    Look()->OnDrawBarGripper(&q, one.rect(), TRUE, nullptr);
    q.end();
    // One line, shrunk by 3: left = 10 - 1 = 9.
    EXPECT_EQ(Px(one, 9, 5), QColor(255, 255, 255));
    EXPECT_EQ(Px(one, 13, 5), kLookCanvas);
    EXPECT_EQ(Px(one, 9, 2), kLookCanvas);
}

TEST_F(LookParts, StatusPanesAndComboBordersFollowTheirStyle)
{
    QImage image = LookCanvas(10, 10);
    QPainter p(&image);
    Look()->OnDrawStatusBarPaneBorder(&p, nullptr, image.rect(), 0, 0);
    p.end();
    EXPECT_EQ(Px(image, 0, 0), QColor(128, 128, 128)); // sunken
    EXPECT_EQ(Px(image, 9, 9), QColor(255, 255, 255));

    QImage none = LookCanvas(10, 10);
    QPainter q(&none);
    Look()->OnDrawStatusBarPaneBorder(&q, nullptr, none.rect(), 0, 0x100); // no borders
    Look()->OnDrawComboBorder(&q, none.rect(), FALSE, FALSE, FALSE, nullptr); // neither dropped nor hot
    q.end();
    EXPECT_EQ(Px(none, 0, 0), kLookCanvas);
}

TEST_F(LookParts, MenuTextColoursAndQueriesPerLook)
{
    // A highlighted disabled item takes the face colour, not the grey text.
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, TRUE, TRUE), RGB(192, 192, 192));
    EXPECT_EQ(Look()->GetMenuItemTextColor(nullptr, FALSE, TRUE), RGB(128, 128, 128));
    CUIFToolbarButton disabled;
    disabled.nStyle = TBBS_DISABLED;
    EXPECT_EQ(Look()->GetHighlightedMenuItemTextColor(&disabled), RGB(128, 128, 128));

    struct Answers {
        const CUIFRuntimeClass* look;
        BOOL flatMenus;
        int imageMargin, submenuOffset;
        BOOL look2000, sizingEdges, hotTabs;
    } table[] = {
        {nullptr, FALSE, 2, 1, TRUE, TRUE, FALSE},
        {UIF_RUNTIME_CLASS(CUIFVisualManagerXP), TRUE, 3, 0, FALSE, FALSE, FALSE},
        {UIF_RUNTIME_CLASS(CUIFWinXPVisualManager), FALSE, 3, 1, FALSE, FALSE, TRUE},
    };
    for (const Answers& a : table) {
        CUIFVisualManager::SetDefaultManager(a.look);
        CUIFVisualManager* look = Look();
        SCOPED_TRACE(look->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(look->IsFlatMenuLook(), a.flatMenus);
        EXPECT_EQ(look->GetMenuImageMargin(), a.imageMargin);
        EXPECT_EQ(look->GetSubmenuOffset(), a.submenuOffset);
        EXPECT_EQ(look->IsLook2000Supported(), a.look2000);
        EXPECT_EQ(look->HasSizingBarEdges(), a.sizingEdges);
        EXPECT_EQ(look->AlwaysHotTrackTabs(), a.hotTabs);
        EXPECT_EQ(look->GetGrayImageBlendColor(), COLORREF(-1));
        EXPECT_EQ(look->GetDropDownArrowMargin(), 2);
        EXPECT_FALSE(look->IsWinXPThemeOpen());
        EXPECT_EQ(look->GetStandardWinXPTheme(), -1);
        EXPECT_FALSE(look->OnDrawPushButtonWinXP(nullptr, QRect(), nullptr, 0));
    }
}

// The contrast ratio of two colours as readers of text judge it (1 to 21).
double Contrast(COLORREF a, COLORREF b)
{
    auto luminance = [](COLORREF c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(LookParts, InactiveTabTextIsReadableOnTheTabArea)
{
    for (const CUIFRuntimeClass* look :
         {UIF_RUNTIME_CLASS(CUIFVisualManagerXP), UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)}) {
        CUIFVisualManager::SetDefaultManager(look);
        auto* xp = dynamic_cast<CUIFVisualManagerXP*>(Look());
        ASSERT_TRUE(xp);
        SCOPED_TRACE(look->m_lpszClassName);
        EXPECT_GE(Contrast(xp->inactiveTabTextColor, xp->tabAreaColor), 4.5);
        EXPECT_GE(Contrast(xp->inactiveTabTextColor, theGlobalState.barFaceColor), 4.5);
        // Still told apart from the active tab's text.
        EXPECT_NE(xp->inactiveTabTextColor, theGlobalState.barTextColor);
    }
}

} // namespace
