// The gallery's shortcuts: written once in English, shown with the key names
// of the user's language, and read back from either form.

#include "GalleryInput.h"

#include "uiframework/foundation/FrameworkStrings.h"

#include <gtest/gtest.h>

namespace {

class GalleryShortcuts : public ::testing::Test {
protected:
    void TearDown() override { SetUIFLanguage(QStringLiteral("en")); }
};

TEST_F(GalleryShortcuts, ShownWithTheKeyNamesOfTheLanguage)
{
    struct Row {
        const char* language;
        const char* written;
        const char* shown;
    };
    const Row rows[] = {
        {"en", "Ctrl+X", "Ctrl+X"},
        {"en", "Shift+F5", "Shift+F5"},
        {"de", "Ctrl+X", "Strg+X"},
        {"de", "Ctrl+Shift+F", "Strg+Umschalt+F"},
        {"de", "Shift+F5", "Umschalt+F5"},
        {"de", "F5", "F5"},
        {"de", "$(HomeFolder)", "$(HomeFolder)"}, // no shortcut: as it is
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(SetUIFLanguage(QString::fromLatin1(r.language)));
        EXPECT_EQ(GalleryShortcutText(QString::fromLatin1(r.written)), QString::fromUtf8(r.shown))
            << r.language << " " << r.written;
    }
}

TEST_F(GalleryShortcuts, ReadBackFromTheShownText)
{
    // The menus hold the shown text; the table of keys is made from it.
    ASSERT_TRUE(SetUIFLanguage(QStringLiteral("de")));
    UIFAccel english, german;
    ASSERT_TRUE(ParseGalleryShortcut(QStringLiteral("Ctrl+Shift+F"), english));
    ASSERT_TRUE(ParseGalleryShortcut(GalleryShortcutText(QStringLiteral("Ctrl+Shift+F")), german));
    EXPECT_EQ(german, english);
    EXPECT_EQ(german.fVirt, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(german.key, WORD('F'));
    UIFAccel none;
    EXPECT_FALSE(ParseGalleryShortcut(QStringLiteral("Hyper+F"), none));
    EXPECT_FALSE(ParseGalleryShortcut(QStringLiteral("Ctrl+F25"), none));
}

} // namespace
