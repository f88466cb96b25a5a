#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/AccelText.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/KeyboardManager.h"

#include "TempStore.h"

#include <gtest/gtest.h>

namespace {

struct TextRow {
    UIFAccel accel;
    const char* english;
    const char* german;
};

// Shortcut texts in both languages: modifiers always Ctrl, Shift, Alt; the
// navigation keys by their own names; Pause the same everywhere.
TEST(UIFAccelText, KeyTextsInEnglishAndGerman)
{
    const TextRow rows[] = {
        {{FVIRTKEY | FCONTROL | FSHIFT, VK_F1 + 4, 1}, "Ctrl+Shift+F5", "Strg+Umschalt+F5"},
        {{FALT, 'A', 1}, "Alt+A", "Alt+A"},
        {{FCONTROL, 27, 1}, "Ctrl+", "Strg+"},
        {{FVIRTKEY | FSHIFT | FALT | FCONTROL, VK_DELETE, 1}, "Ctrl+Shift+Alt+Delete", "Strg+Umschalt+Alt+Entf"},
        {{FVIRTKEY, VK_PRIOR, 1}, "Page up", "Bild-auf"},
        {{FVIRTKEY, VK_NEXT, 1}, "Page down", "Bild-ab"},
        {{FVIRTKEY, VK_HOME, 1}, "Home", "Pos1"},
        {{FVIRTKEY, VK_END, 1}, "End", "Ende"},
        {{FVIRTKEY, VK_INSERT, 1}, "Insert", "Einfg"},
        {{FVIRTKEY | FCONTROL, VK_DOWN, 1}, "Ctrl+Down", "Strg+Nach-unten"},
        {{FVIRTKEY, VK_LEFT, 1}, "Left", "Nach-links"},
        {{FVIRTKEY | FCONTROL, VK_PAUSE, 1}, "Ctrl+Pause", "Strg+Pause"},
        {{FVIRTKEY, VK_RETURN, 1}, "Enter", "Eingabe"},
        {{FVIRTKEY, VK_NUMPAD0 + 7, 1}, "Num 7", "7 (Zehnertastatur)"},
        {{FVIRTKEY | FCONTROL, 0xC0, 1}, "Ctrl+`", "Strg+Ö"},
        {{FVIRTKEY | FCONTROL, 'Z', 1}, "Ctrl+Z", "Strg+Z"},
    };
    for (const TextRow& row : rows) {
        SetUIFLanguage("en");
        EXPECT_EQ(CUIFAccelText(&row.accel).Format(), QString::fromUtf8(row.english));
        SetUIFLanguage("de");
        EXPECT_EQ(CUIFAccelText(&row.accel).Format(), QString::fromUtf8(row.german));
    }
    SetUIFLanguage("en");
    EXPECT_EQ(CUIFAccelText(nullptr).Format(), QString());
}

class UIFKeyboardTest : public UIFTempStoreTest {};

TEST_F(UIFKeyboardTest, TablesAreSavedAndLoaded)
{
    const UIFAccelTable frame{{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY, VK_F1 + 4, 101}, {FALT, 'x', 102}};
    const UIFAccelTable doc{{FVIRTKEY | FSHIFT, VK_INSERT, 200}};
    const QString base = "SOFTWARE\\Maker\\Prog\\WS\\";
    {
        CUIFKeyboardManager keys;
        ASSERT_TRUE(keys.UpdateAcceleratorTable(0, frame));
        ASSERT_TRUE(keys.UpdateAcceleratorTable(130, doc));
        EXPECT_TRUE(keys.SaveState(base));
    }
    // 6 bytes an entry: flags, padding, key, command.
    EXPECT_EQ(Stored(base + "VOVKeyboard-130", "Accelerators"), QByteArray::fromHex("05002d00c800"));

    CUIFKeyboardManager keys;
    keys.SetResourceTable(0, {{FVIRTKEY, 'A', 1}});
    keys.SetResourceTable(130, {{FVIRTKEY, 'B', 2}});
    GetToolbarOptions().nonPermittedCommands = {101};
    EXPECT_TRUE(keys.LoadState(base));
    GetToolbarOptions().nonPermittedCommands.clear();
    UIFAccelTable expected = frame;
    expected[1].cmd = 0; // a shortcut to a command the user may not bind runs nothing
    EXPECT_EQ(*keys.Table(0), expected);
    EXPECT_EQ(*keys.Table(130), doc);

    keys.ResetAll();
    EXPECT_EQ(*keys.Table(0), (UIFAccelTable{{FVIRTKEY, 'A', 1}}));
}

TEST_F(UIFKeyboardTest, StoredTablesOfOddSizeUseTheWholeEntries)
{
    EXPECT_EQ(CUIFKeyboardManager::FromBytes(QByteArray::fromHex("01004100640001")).size(), 1);
    EXPECT_TRUE(CUIFKeyboardManager::FromBytes(QByteArray::fromHex("0100")).isEmpty());
}

TEST(UIFKeyboard, LookupsMatchExactlyAndCopyATableOnce)
{
    SetUIFLanguage("en");
    auto table = std::make_shared<const UIFAccelTable>(
        UIFAccelTable{{FVIRTKEY | FCONTROL, 'K', 7}, {FVIRTKEY | FCONTROL | FSHIFT, VK_F1 + 4, 8}});
    CUIFKeyboardManager::FreeCachedTables();
    const int copies = CUIFKeyboardManager::CacheCopies();
    QString text;
    EXPECT_TRUE(CUIFKeyboardManager::LookupAcceleratorText(8, text, table, true));
    EXPECT_EQ(text, "Ctrl+Shift+F5");
    EXPECT_TRUE(CUIFKeyboardManager::LookupAcceleratorText(7, text, table, true));
    EXPECT_EQ(text, "Ctrl+K");
    EXPECT_EQ(CUIFKeyboardManager::CacheCopies(), copies + 1);
    EXPECT_FALSE(CUIFKeyboardManager::LookupAcceleratorText(9, text, table, true));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(CUIFKeyboardManager::LookupAcceleratorText(7, text, nullptr, true));

    EXPECT_TRUE(CUIFKeyboardManager::IsKeyHandled('K', FVIRTKEY | FCONTROL, table, false));
    EXPECT_FALSE(CUIFKeyboardManager::IsKeyHandled('K', FVIRTKEY | FCONTROL | FSHIFT, table, false));
    EXPECT_FALSE(CUIFKeyboardManager::IsKeyHandled('K', FVIRTKEY | FCONTROL, nullptr, false));
}

TEST(UIFKeyboard, MnemonicCharacters)
{
    EXPECT_EQ(CUIFKeyboardManager::TranslateCharToUpper(0x61, false), UINT('1')); // keypad 1
    EXPECT_EQ(CUIFKeyboardManager::TranslateCharToUpper(0x61, true), 0x61u);
    EXPECT_EQ(CUIFKeyboardManager::TranslateCharToUpper('x', false), UINT('X'));
    EXPECT_EQ(CUIFKeyboardManager::TranslateCharToUpper(0xE4, false), 0xC4u); // ä
}

} // namespace
