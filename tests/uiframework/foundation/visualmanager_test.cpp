#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/WinXPVisualManager.h"

#include <gtest/gtest.h>

namespace {

// Looks that count their live objects, so a test sees creation and deletion.
class CCountedXPLook : public CUIFWinXPVisualManager {
    UIF_DECLARE_DYNCREATE(CCountedXPLook)
public:
    CCountedXPLook() { ++live, ++made; }
    ~CCountedXPLook() override { --live; }
    static inline int live = 0;
    static inline int made = 0;
};
UIF_IMPLEMENT_DYNCREATE(CCountedXPLook, CUIFWinXPVisualManager)

class CCountedClassicLook : public CUIFVisualManager {
    UIF_DECLARE_DYNCREATE(CCountedClassicLook)
public:
    CCountedClassicLook() { ++live; }
    ~CCountedClassicLook() override { --live; }
    static inline int live = 0;
};
UIF_IMPLEMENT_DYNCREATE(CCountedClassicLook, CUIFVisualManager)

// A class with a record that is not a look.
class CNotALook : public CUIFObject {
    UIF_DECLARE_DYNCREATE(CNotALook)
};
UIF_IMPLEMENT_DYNCREATE(CNotALook, CUIFObject)

class VisualManager : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        CUIFVisualManager::SetDefaultManager(nullptr); // classic look, none current
        CCountedXPLook::made = 0;
        ASSERT_EQ(CCountedXPLook::live, 0);
        ASSERT_EQ(CCountedClassicLook::live, 0);
    }
};

TEST_F(VisualManager, DefaultClassIsMadeOnceOnDemandAndReturned)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CCountedXPLook));
    EXPECT_EQ(CCountedXPLook::made, 0); // nothing until the first drawing request

    CUIFVisualManager* first = CUIFVisualManager::GetActiveManager();
    CUIFVisualManager* again = CUIFVisualManager::GetActiveManager();
    EXPECT_EQ(first, again);
    EXPECT_EQ(CCountedXPLook::made, 1);
    EXPECT_EQ(first->GetRuntimeClass(), UIF_RUNTIME_CLASS(CCountedXPLook));
    EXPECT_TRUE(first->IsKindOf(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)));
    EXPECT_TRUE(first->autoDelete);
}

TEST_F(VisualManager, WindowsXPLookWithoutThemeAnswersAsTheOfficeLook)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    ASSERT_EQ(look->GetRuntimeClass(), UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));

    EXPECT_FALSE(look->IsWinXPThemeOpen());
    // The colour update made on creation found no theme: shadow images wanted.
    EXPECT_TRUE(look->prepareShadowImages);
    // Office values it keeps, classic tasks-pane values it takes back.
    EXPECT_TRUE(look->look2000);
    EXPECT_EQ(look->menuShadowDepth, 4);
    EXPECT_TRUE(look->flatButtons);
    EXPECT_FALSE(look->embossDisabledImages);
    EXPECT_EQ(look->popupMenuBorderSize, 1);
    EXPECT_EQ(look->tasksPaneMarginV, 12);
    EXPECT_EQ(look->tasksCaptionMinHeight, 25);
    EXPECT_TRUE(look->tasksActiveCaptions);

    // A freshly constructed one has had no colour update yet.
    CUIFWinXPVisualManager temporary(TRUE);
    EXPECT_FALSE(temporary.prepareShadowImages);
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), look);
}

TEST_F(VisualManager, SettingAnotherClassReplacesTheCurrentLook)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CCountedXPLook));
    CUIFVisualManager::GetActiveManager();
    ASSERT_EQ(CCountedXPLook::live, 1);

    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CCountedClassicLook));
    EXPECT_EQ(CCountedXPLook::live, 0);
    EXPECT_EQ(CCountedClassicLook::live, 0); // made lazily
    EXPECT_EQ(CUIFVisualManager::GetActiveManager()->GetRuntimeClass(),
              UIF_RUNTIME_CLASS(CCountedClassicLook));

    CUIFVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CCountedClassicLook::live, 0);
    EXPECT_EQ(CUIFVisualManager::GetActiveManager()->GetRuntimeClass(),
              UIF_RUNTIME_CLASS(CUIFVisualManager));
}

TEST_F(VisualManager, ClassThatIsNotALookIsIgnored)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CCountedXPLook));
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();

    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CNotALook));
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), look);

    CleanUpUILibrary(); // the default class is still the counted look
    EXPECT_EQ(CUIFVisualManager::GetActiveManager()->GetRuntimeClass(),
              UIF_RUNTIME_CLASS(CCountedXPLook));
}

TEST_F(VisualManager, LookThatCannotBeMadeFallsBackToClassic)
{
    static const CUIFRuntimeClass abstractLook{"CAbstractLook", UIF_RUNTIME_CLASS(CUIFVisualManager),
                                               nullptr};
    CUIFVisualManager::SetDefaultManager(&abstractLook);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetRuntimeClass(), UIF_RUNTIME_CLASS(CUIFVisualManager));
    EXPECT_TRUE(look->autoDelete);
}

TEST_F(VisualManager, CleanUpDestroysTheMadeLookOnceAndDrawingMakesItAgain)
{
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CCountedXPLook));
    CUIFVisualManager::GetActiveManager();

    CleanUpUILibrary();
    EXPECT_EQ(CCountedXPLook::live, 0);
    CleanUpUILibrary(); // nothing left to release
    EXPECT_EQ(CCountedXPLook::live, 0);

    CUIFVisualManager::GetActiveManager();
    EXPECT_EQ(CCountedXPLook::live, 1);
    EXPECT_EQ(CCountedXPLook::made, 2);
}

TEST_F(VisualManager, LookMadeByTheApplicationSurvivesCleanUp)
{
    auto* own = new CCountedClassicLook; // becomes current: none was
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), own);
    EXPECT_FALSE(own->autoDelete);

    CleanUpUILibrary();
    EXPECT_EQ(CCountedClassicLook::live, 1);
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), own);

    CUIFVisualManager::DestroyAutoManager(FALSE);
    EXPECT_EQ(CCountedClassicLook::live, 0);
}

TEST_F(VisualManager, OnlyTheCurrentLookClearsTheSlotWhenDeleted)
{
    CUIFVisualManager* current = CUIFVisualManager::GetActiveManager();
    {
        CUIFVisualManager temporary(TRUE);
        CCountedClassicLook second; // another is current: it stays out
        EXPECT_EQ(CUIFVisualManager::GetActiveManager(), current);
    }
    EXPECT_EQ(CUIFVisualManager::GetActiveManager(), current);
}

TEST(RuntimeClass, DerivationFollowsTheBaseChain)
{
    const CUIFRuntimeClass* xp = UIF_RUNTIME_CLASS(CUIFWinXPVisualManager);
    EXPECT_TRUE(xp->IsDerivedFrom(xp));
    EXPECT_TRUE(xp->IsDerivedFrom(UIF_RUNTIME_CLASS(CUIFVisualManagerXP)));
    EXPECT_TRUE(xp->IsDerivedFrom(UIF_RUNTIME_CLASS(CUIFObject)));
    EXPECT_FALSE(UIF_RUNTIME_CLASS(CUIFVisualManager)->IsDerivedFrom(xp));
    EXPECT_FALSE(xp->IsDerivedFrom(nullptr));
    EXPECT_STREQ(xp->m_lpszClassName, "CUIFWinXPVisualManager");
    EXPECT_EQ(UIF_RUNTIME_CLASS(CUIFObject)->CreateObject(), nullptr);
}

} // namespace
