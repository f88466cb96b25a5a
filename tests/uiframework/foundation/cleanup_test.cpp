// The library clean-up runs every step, twice safely, and leaves every holder
// usable; a desktop palette change reloads the colours and redraws.

#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/support/KnownColours.h"

#include <QImage>
#include <QPainter>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class LibraryCleanUp : public ::testing::Test {
protected:
    void SetUp() override { UseKnownColours(); }
    void TearDown() override
    {
        CUIFVisualManager::SetDefaultManager(nullptr);
        UseKnownColours();
    }

    // Uses every holder once: the look, the glyphs and the strips' buffers.
    static void UseEverything()
    {
        QImage canvas(20, 20, QImage::Format_ARGB32);
        QPainter p(&canvas);
        CUIFMenuGlyphs::Draw(&p, CUIFMenuGlyphs::kCheck, QPoint(0, 0));
    }
};

TEST_F(LibraryCleanUp, ReleasesEveryHolderAndRunsTwiceSafely)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    UseEverything();
    ASSERT_TRUE(CUIFMenuGlyphs::IsInitialized());
    ASSERT_TRUE(CUIFImageStrip::HasDrawingBuffers());
    ASSERT_TRUE(theGlobalState.IsInitialised());

    CleanUpUILibrary();
    EXPECT_FALSE(theGlobalState.IsInitialised());
    EXPECT_FALSE(CUIFMenuGlyphs::IsInitialized());
    EXPECT_FALSE(CUIFImageStrip::HasDrawingBuffers());
    CleanUpUILibrary(); // nothing left to release: no harm

    // The next use fills everything again, in the look still registered.
    UseEverything();
    EXPECT_TRUE(theGlobalState.IsInitialised());
    EXPECT_TRUE(CUIFMenuGlyphs::IsInitialized());
    EXPECT_TRUE(CUIFVisualManager::GetActiveManager()->IsKindOf(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)));
}

TEST_F(LibraryCleanUp, LeavesAManagerTheApplicationMade)
{
    CUIFVisualManager::SetDefaultManager(nullptr);
    auto* own = new CUIFVisualManager(FALSE);
    ASSERT_EQ(CUIFVisualManager::GetActiveManager(), own);
    CleanUpUILibrary();
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), own);
    CUIFVisualManager::DestroyAutoManager(FALSE);
}

TEST_F(LibraryCleanUp, APaletteChangeReloadsColoursAndRedrawsGlyphs)
{
    UseEverything();
    ASSERT_TRUE(CUIFMenuGlyphs::IsInitialized());
    ASSERT_EQ(theGlobalState.faceColor, RGB(192, 192, 192));

    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(pal);

    EXPECT_EQ(theGlobalState.faceColor, RGB(10, 20, 30));
    EXPECT_FALSE(CUIFMenuGlyphs::IsInitialized()); // drawn again in the new colours
}

} // namespace
