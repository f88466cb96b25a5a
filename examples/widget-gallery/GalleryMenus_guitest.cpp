// The gallery's menus as its windows build them, in English and German: no
// two entries of one menu share an access key (Alt+A opened "Anordnen" and
// never "Ansicht"), and every shortcut names its keys in the language.

#include "GalleryFrame.h"
#include "GalleryInput.h"
#include "GalleryMenus.h"
#include "GalleryStrings.h"
#include "GalleryThemes.h"
#include "GalleryToolbars.h"
#include "GalleryWindow.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/customize/CustomizeSheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

// Every menu under menu (itself included) with the path that leads to it.
void Walk(const CUIFMenu& menu, const QString& path, QList<QPair<QString, const CUIFMenu*>>& out)
{
    out.append({path, &menu});
    for (const CUIFMenuItem& item : menu.items)
        if (item.subMenu) {
            QString text = item.text;
            ParseTearOffTag(text);
            Walk(*item.subMenu, path + QStringLiteral(" > ") + text, out);
        }
}

// Failures for the menus of one menu bar: shared access keys, English key
// names in German shortcuts.
void CheckMenus(const CUIFMenu& bar, const QString& name)
{
    QList<QPair<QString, const CUIFMenu*>> menus;
    Walk(bar, name, menus);
    const bool german = GetGalleryLanguage() == QLatin1String("de");
    for (const auto& [path, menu] : menus) {
        QMap<QChar, QString> keys;
        for (const CUIFMenuItem& item : menu->items) {
            if (item.IsSeparator())
                continue;
            QString text = item.text;
            ParseTearOffTag(text);
            const QChar key = CUIFToolbarButton::MnemonicOf(text).toUpper();
            if (!key.isNull()) {
                EXPECT_FALSE(keys.contains(key)) << qPrintable(path) << ": \"" << qPrintable(keys.value(key))
                                                 << "\" and \"" << qPrintable(text) << "\" share " << qPrintable(QString(key));
                keys.insert(key, text);
            }
            if (german) {
                for (const char* english : {"Ctrl", "Shift", "Del"})
                    EXPECT_FALSE(item.accelText.contains(QLatin1String(english)))
                        << qPrintable(path) << ": " << qPrintable(item.accelText);
            }
        }
    }
}

class GalleryMenusTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { SetGalleryLanguage(QString::fromLatin1(GetParam())); }
    void TearDown() override { SetGalleryLanguage(QStringLiteral("en")); }
};

TEST_P(GalleryMenusTest, EveryMenuHasDistinctAccessKeys)
{
    GalleryInput input;
    {
        GalleryWindow window;
        input.TakeShortcuts(window);
        ASSERT_TRUE(window.GetMenuBar() && window.GetMenuBar()->GetDefaultMenu());
        CheckMenus(*window.GetMenuBar()->GetDefaultMenu(), QStringLiteral("menu bar"));
        CheckMenus(window.Menus()->MainMenu(), QStringLiteral("Menu button"));
        CheckMenus(window.Menus()->ContextMenu(), QStringLiteral("context menu"));
    }
    GalleryMdiWindow mdi;
    ASSERT_TRUE(mdi.GetMenuBar() && mdi.GetMenuBar()->GetDefaultMenu());
    CheckMenus(*mdi.GetMenuBar()->GetDefaultMenu(), QStringLiteral("MDI menu bar"));
}

TEST_P(GalleryMenusTest, NoControlSharesAnAccessKeyWithTheBars)
{
    // Alt and the key of a menu or a toolbar button opens that, so a control
    // with the same key could not be reached from the keyboard.
    GalleryInput input;
    GalleryWindow window;
    ASSERT_TRUE(window.GetMenuBar() && window.GetMenuBar()->GetDefaultMenu());
    QMap<QChar, QString> menus;
    for (const CUIFMenuItem& item : window.GetMenuBar()->GetDefaultMenu()->items)
        if (const QChar key = CUIFToolbarButton::MnemonicOf(item.text).toUpper(); !key.isNull())
            menus.insert(key, item.text);
    ASSERT_FALSE(menus.isEmpty());
    // A toolbar button's key comes next, before the controls.
    for (const CUIFToolBar* bar : window.findChildren<CUIFToolBar*>()) {
        if (bar == window.GetMenuBar())
            continue;
        for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ0123456789"))
            if (const CUIFToolbarButton* b = bar->FindMnemonic(c); b && !menus.contains(c))
                menus.insert(c, b->strText);
    }
    QStringList texts;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy())
            texts << l->text();
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        texts << g->title();
    for (const QString& text : texts) {
        const QChar key = CUIFToolbarButton::MnemonicOf(text).toUpper();
        EXPECT_FALSE(!key.isNull() && menus.contains(key))
            << "\"" << qPrintable(text) << "\" and the menu \"" << qPrintable(menus.value(key)) << "\"";
    }
}

// Qt moves the focus among the controls of one window that share an access
// key instead of pressing one (Alt+P only moved it between "Push" and "Add
// page"): every control of the window, its docked panes' too, has a key of
// its own.
TEST_P(GalleryMenusTest, NoTwoControlsShareAnAccessKey)
{
    GalleryInput input;
    GalleryWindow window;
    QMap<QChar, QStringList> keys;
    auto add = [&keys, &window](const QWidget* w, const QString& text) {
        if (w->window() != &window)
            return; // a floating pane is a window of its own
        const QChar key = CUIFToolbarButton::MnemonicOf(text).toUpper();
        if (!key.isNull())
            keys[key] << text + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                             QLatin1Char(')');
    };
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        add(b, b->text());
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy())
            add(l, l->text());
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        add(g, g->title());
    ASSERT_FALSE(keys.isEmpty());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << qPrintable(QString(it.key())) << ": "
                                        << qPrintable(it.value().join(QStringLiteral(", ")));
}

// Every entry's text under menu, depth first.
void Texts(const CUIFMenu& menu, QStringList& out)
{
    for (const CUIFMenuItem& item : menu.items) {
        if (item.IsSeparator())
            continue;
        QString text = item.text;
        ParseTearOffTag(text);
        out << text;
        if (item.subMenu)
            Texts(*item.subMenu, out);
    }
}

QStringList MenuBarTexts(const QString& language)
{
    SetGalleryLanguage(language);
    GalleryInput input;
    GalleryWindow window;
    QStringList texts;
    if (window.GetMenuBar() && window.GetMenuBar()->GetDefaultMenu())
        Texts(*window.GetMenuBar()->GetDefaultMenu(), texts);
    SetGalleryLanguage(QStringLiteral("en"));
    return texts;
}

TEST(GalleryMenusGerman, NoEntryKeepsItsEnglishText)
{
    const QStringList english = MenuBarTexts(QStringLiteral("en"));
    const QStringList german = MenuBarTexts(QStringLiteral("de"));
    ASSERT_EQ(german.size(), english.size());
    ASSERT_FALSE(english.isEmpty());
    // The same word in both languages, or no word at all.
    const QStringList same = {QStringLiteral("&Zoom")};
    for (qsizetype i = 0; i < english.size(); ++i) {
        const bool hasWord = english[i].contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")));
        if (hasWord && !same.contains(english[i])) {
            EXPECT_NE(german[i], english[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryMenusTest, ::testing::Values("en", "de"));

} // namespace

// View > Customize... (and the bars menu's and the chevron's Customize...)
// did nothing in the MDI gallery: its menus ran the command, but nothing
// opened the sheet. Both windows open it over themselves, and their bars
// are in customise mode until it closes.
TEST(GalleryCustomizeCommand, OpensTheSheetInBothWindows)
{
    GalleryInput input;
    const auto check = [](CUIFFrameWnd& frame) {
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // The command as the View menu's entry sends it.
        EXPECT_TRUE(frame.OnCommand(GalleryToolbars::kCustomize));
        CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->parentWidget(), &frame);
        EXPECT_TRUE(GetToolbarOptions().customizeMode);
        sheet->close();
        QApplication::processEvents();
        EXPECT_EQ(CUIFToolbarCustomize::Current(), nullptr);
        EXPECT_FALSE(GetToolbarOptions().customizeMode);
    };
    {
        SCOPED_TRACE("single-document gallery");
        GalleryWindow window;
        check(window);
    }
    SCOPED_TRACE("MDI gallery");
    GalleryMdiWindow mdi;
    check(mdi);
}

// The frame's toolbar dragged off its row and closed with its floating
// frame's close button did not come back through the bars menu (a right click
// on the menu bar): the entry stayed checked, its first choice hid the bar
// inside the hidden frame and the second showed it there, out of sight.
TEST(GalleryBarsMenu, AClosedFloatingToolbarComesBackAtTheFirstChoice)
{
    constexpr UINT kFirstBarEntry = 40200; // the bars menu's first toolbar
    GalleryInput input;
    GalleryWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QList<CUIFToolBar*> bars = window.GetControlBars();
    bars.removeAll(window.GetMenuBar());
    ASSERT_FALSE(bars.isEmpty());
    CUIFToolBar* bar = bars.first();
    CUIFMiniDockFrameWnd* mini = window.FloatToolBar(bar, window.mapToGlobal(QPoint(300, 300)));
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mini));
    mini->close(); // its close button
    QApplication::processEvents();
    ASSERT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.OnCommand(kFirstBarEntry));
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(mini->isVisible());
    // And the next choice hides it with its frame.
    EXPECT_TRUE(window.OnCommand(kFirstBarEntry));
    QApplication::processEvents();
    EXPECT_FALSE(mini->isVisible());
}

// The logo strip down the menu bar's menus wrote "Glenn" in the two-item
// Arrange menu: the name kept the strip's full size and was cut. It gets
// smaller until it fits between the strip's margins, and is left out where
// even the smallest size would cut it.
TEST(GalleryMenuLogo, TheNameFitsTheStripOrIsLeftOut)
{
    const QFont base = theGlobalState.boldFont;
    const struct {
        QSize strip;
        bool shown;
        bool fullSize;
    } rows[] = {
        {{22, 300}, true, true},  // File
        {{22, 70}, true, false},  // Arrange: two items and the tear-off strip
        {{22, 50}, true, false},
        {{22, 20}, false, false}, // no room for any size
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.strip.height());
        const std::optional<QFont> font = GalleryLogoFont(base, row.strip);
        ASSERT_EQ(font.has_value(), row.shown);
        if (!font)
            continue;
        EXPECT_LE(QFontMetrics(*font).horizontalAdvance(GalleryLogoText()), row.strip.height() - 12);
        EXPECT_EQ(font->pixelSize() == row.strip.width() - 8, row.fullSize);
    }
}
