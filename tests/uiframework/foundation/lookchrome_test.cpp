// Pixel probes of what each look draws for the chrome bars draw themselves:
// caption buttons, bar border lines, status pane text colours and the frame
// of the outlook bar's scroll arrows.

#include "uiframework/bars/StatusBar.h"
#include "uiframework/docking/SizingBarButton.h"
#include "uiframework/foundation/BarStyle.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/support/KnownColours.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QColor kChromeCanvas(10, 200, 10);
const QColor kBlack(0, 0, 0), kChromeWhite(255, 255, 255), kShadow(128, 128, 128), kFace(192, 192, 192);

QImage ChromeCanvas(int w, int h)
{
    return UIFTestCanvas(w, h, kChromeCanvas);
}

// The first column holding ink (not canvas) inside the rectangle, or -1.
int FirstInkColumn(const QImage& image, const QRect& r)
{
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (Px(image, x, y) != kChromeCanvas)
                return x;
    return -1;
}

class LookChrome : public ::testing::Test {
protected:
    void SetUp() override { UseKnownColours(); }
    void TearDown() override { CUIFVisualManager::SetDefaultManager(nullptr); }
    static CUIFVisualManager* Look(const CUIFRuntimeClass* cls)
    {
        CUIFVisualManager::SetDefaultManager(cls);
        return CUIFVisualManager::GetActiveManager();
    }
};

const CUIFRuntimeClass* const kLooks[] = {UIF_RUNTIME_CLASS(CUIFVisualManager), UIF_RUNTIME_CLASS(CUIFVisualManagerXP),
                                          UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)};

TEST_F(LookChrome, CaptionButtonsFrameByPushedAndHotAndShiftTheGlyphWhenBoth)
{
    struct Row {
        BOOL pushed, focused;
        QColor topLeft, bottomRight;
    } rows[] = {{TRUE, TRUE, kBlack, kChromeWhite}, {TRUE, FALSE, kChromeWhite, kBlack}, {FALSE, TRUE, kChromeWhite, kBlack},
                {FALSE, FALSE, kChromeCanvas, kChromeCanvas}};
    // Without a theme every look frames caption buttons the classic way.
    for (const CUIFRuntimeClass* cls : kLooks) {
        CUIFVisualManager* look = Look(cls);
        for (const Row& r : rows) {
            CUIFSizingBarButton button(CUIFSizingBarButton::kHide);
            button.pos = QPoint(2, 2);
            button.pushed = r.pushed;
            button.focused = r.focused;
            QImage image = ChromeCanvas(20, 20);
            QPainter p(&image);
            p.setPen(Qt::black);
            look->OnDrawCaptionButton(&p, &button, FALSE, FALSE, FALSE);
            p.end();
            const QRect rect = button.GetRect();
            ASSERT_EQ(rect.size(), QSize(CUIFMenuGlyphs::kCell + 5, CUIFMenuGlyphs::kCell + 5));
            EXPECT_EQ(Px(image, rect.left(), rect.top()), r.topLeft) << cls->m_lpszClassName;
            EXPECT_EQ(Px(image, rect.right(), rect.bottom()), r.bottomRight) << cls->m_lpszClassName;
        }
        // The pushed hot glyph sits two pixels right of the plain one.
        CUIFSizingBarButton plain(CUIFSizingBarButton::kHide), both(CUIFSizingBarButton::kHide);
        both.pushed = both.focused = TRUE;
        QImage a = ChromeCanvas(20, 20), b = ChromeCanvas(20, 20);
        QPainter pa(&a), pb(&b);
        pa.setPen(Qt::black);
        pb.setPen(Qt::black);
        look->OnDrawCaptionButton(&pa, &plain, FALSE, FALSE, FALSE);
        look->OnDrawCaptionButton(&pb, &both, FALSE, FALSE, FALSE);
        pa.end();
        pb.end();
        const QRect inside = plain.GetRect().adjusted(1, 1, -1, -1);
        EXPECT_EQ(FirstInkColumn(b, inside.adjusted(1, 1, 0, 0)), FirstInkColumn(a, inside) + 2)
            << cls->m_lpszClassName;
    }
}

TEST_F(LookChrome, CaptionButtonGlyphsFollowOrientationStateAndInk)
{
    CUIFSizingBarButton expand(CUIFSizingBarButton::kExpand);
    EXPECT_EQ(expand.GlyphIndex(TRUE, TRUE, FALSE, FALSE), 2);
    EXPECT_EQ(expand.GlyphIndex(TRUE, FALSE, FALSE, FALSE), 19);
    EXPECT_EQ(expand.GlyphIndex(FALSE, TRUE, FALSE, FALSE), 16);
    EXPECT_EQ(expand.GlyphIndex(FALSE, FALSE, FALSE, FALSE), 0);
    EXPECT_EQ(expand.GlyphIndex(FALSE, FALSE, TRUE, FALSE), 3);
    EXPECT_EQ(expand.GlyphIndex(FALSE, FALSE, TRUE, TRUE), 17);
    EXPECT_EQ(expand.GlyphIndex(TRUE, FALSE, FALSE, TRUE), 43);
    EXPECT_EQ(expand.GlyphIndex(FALSE, TRUE, FALSE, TRUE), 44);
    CUIFSizingBarButton hide(CUIFSizingBarButton::kHide);
    EXPECT_EQ(hide.GlyphIndex(FALSE, FALSE, FALSE, FALSE), 12);
    EXPECT_EQ(hide.GlyphIndex(FALSE, FALSE, FALSE, TRUE), 31);
    hide.hidden = TRUE;
    EXPECT_EQ(hide.GetSize(), QSize(0, 0));
}

TEST_F(LookChrome, BarBorderLinesFollowTheStyleBitsPerLook)
{
    QWidget bar;
    bar.resize(20, 10);
    struct Row {
        const CUIFRuntimeClass* cls;
        DWORD style;
        BOOL docks;
        QColor left, right, row1;
    } rows[] = {
        // Classic: the shadow colour on the left and top (highlight with 3-D), shadow right and bottom.
        {UIF_RUNTIME_CLASS(CUIFVisualManager), CBRS_BORDER_ANY, TRUE, kShadow, kShadow, kChromeCanvas},
        {UIF_RUNTIME_CLASS(CUIFVisualManager), CBRS_BORDER_ANY | CBRS_BORDER_3D, TRUE, kChromeWhite, kShadow, kChromeCanvas},
        // A bar that does not dock gets the shadow and highlight rows along its top.
        {UIF_RUNTIME_CLASS(CUIFVisualManager), CBRS_BORDER_ANY, FALSE, kShadow, kShadow, kChromeWhite},
        // Office: every line in the face colour, no extra rows.
        {UIF_RUNTIME_CLASS(CUIFVisualManagerXP), CBRS_BORDER_ANY, FALSE, kFace, kFace, kChromeCanvas},
        // Windows XP: the classic lines.
        {UIF_RUNTIME_CLASS(CUIFWinXPVisualManager), CBRS_BORDER_ANY, TRUE, kShadow, kShadow, kChromeCanvas},
    };
    for (const Row& r : rows) {
        UIFSetBarStyle(&bar, r.style);
        UIFSetDockContext(&bar, r.docks);
        QImage image = ChromeCanvas(20, 10);
        QPainter p(&image);
        QRect rect = image.rect();
        Look(r.cls)->OnDrawBarBorder(&p, &bar, rect);
        p.end();
        EXPECT_EQ(rect, QRect(1, 1, 18, 8)) << r.cls->m_lpszClassName;
        EXPECT_EQ(Px(image, 0, 5), r.left) << r.cls->m_lpszClassName;
        EXPECT_EQ(Px(image, 19, 5), r.right) << r.cls->m_lpszClassName;
        EXPECT_EQ(Px(image, 10, 1), r.row1) << r.cls->m_lpszClassName;
    }
    UIFSetBarStyle(&bar, 0);
    QImage image = ChromeCanvas(20, 10);
    QPainter p(&image);
    QRect rect = image.rect();
    Look(UIF_RUNTIME_CLASS(CUIFVisualManager))->OnDrawBarBorder(&p, &bar, rect);
    p.end();
    EXPECT_EQ(rect, image.rect());
    EXPECT_EQ(Px(image, 0, 0), kChromeCanvas);
}

TEST_F(LookChrome, StatusPaneTextTakesThePanesOwnColourUnlessDisabled)
{
    CUIFStatusBarPane pane;
    for (const CUIFRuntimeClass* cls : kLooks) {
        CUIFVisualManager* look = Look(cls);
        pane.style = SBPS_NORMAL;
        pane.textColor = COLORREF(-1);
        EXPECT_EQ(look->GetStatusBarPaneTextColor(nullptr, &pane), theGlobalState.buttonTextColor);
        pane.textColor = RGB(200, 0, 0);
        EXPECT_EQ(look->GetStatusBarPaneTextColor(nullptr, &pane), RGB(200, 0, 0));
        pane.style = SBPS_DISABLED;
        EXPECT_EQ(look->GetStatusBarPaneTextColor(nullptr, &pane), theGlobalState.grayTextColor);
    }
}

TEST_F(LookChrome, AStatusBarWritesAPaneInItsOwnColour)
{
    Look(UIF_RUNTIME_CLASS(CUIFVisualManager));
    CUIFStatusBar bar;
    bar.SetIndicators({0, 1});
    bar.resize(300, 22);
    bar.SetPaneText(0, QStringLiteral("WWWWWWWW"));
    ASSERT_TRUE(bar.SetPaneTextColor(0, RGB(220, 0, 0)));
    EXPECT_FALSE(bar.SetPaneTextColor(7, RGB(220, 0, 0)));
    const QImage image = bar.grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < 100 && !red; ++x)
            red = Px(image, x, y) == QColor(220, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(LookChrome, OutlookScrollArrowsAreFramedByTheLook)
{
    CUIFButton arrow;
    arrow.borderStyle = 2; // flat, as the bar's arrows: hot while the mouse is over it
    arrow.resize(16, 16);
    // Office: a dark frame only while hot or pushed.
    CUIFVisualManager* office = Look(UIF_RUNTIME_CLASS(CUIFVisualManagerXP));
    QImage image = ChromeCanvas(16, 16);
    QPainter p(&image);
    QRect rect = image.rect();
    office->OnDrawOutlookScrollButtonBorder(&p, rect, &arrow, 0);
    p.end();
    EXPECT_EQ(Px(image, 0, 0), kChromeCanvas);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(&arrow, &enter);
    ASSERT_TRUE(arrow.IsHighlighted());
    QImage hot = ChromeCanvas(16, 16);
    QPainter q(&hot);
    rect = hot.rect();
    office->OnDrawOutlookScrollButtonBorder(&q, rect, &arrow, 0);
    q.end();
    EXPECT_EQ(Px(hot, 0, 0), kBlack);
    EXPECT_EQ(Px(hot, 15, 15), kBlack);
    EXPECT_EQ(Px(hot, 8, 8), kChromeCanvas);
}

} // namespace
