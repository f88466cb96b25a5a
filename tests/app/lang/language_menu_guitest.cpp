#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/SystemLanguage.h"
#include "app/lang/Translator.h"
#include "app/settings/ARRegistry.h"
#include "app/settings/RegValueStore.h"
#include "controls/menu/QZMenu.h"
#include "LangTestEnv.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

QByteArray langFile(const char* name, const char* extra = "")
{
    return QByteArray("[General]\nLanguage=") + name + "\nversion=1.0\ntranslator=T. " + name + "\n" + extra;
}

// Restores the locale default a test changes.
struct LocaleGuard {
    QLocale saved;
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

QStringList texts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->text();
    return out;
}

} // namespace

TEST(LanguageMenu, ListsNamedThreeLetterFilesInNameOrder)
{
    langtest::ContentFolder content;
    content.writeLang("lang_ccc.ini", langFile("Ccc"));
    content.writeLang("lang_aaa.ini", langFile("Aaa"));
    content.writeLang("lang_bbb.ini", "[General]\nversion=2\n"); // names no language
    content.writeLang("LANG_XYZ.INI", langFile("Xyz"));
    content.writeLang("lang_de.ini", langFile("two letters"));
    content.writeLang("lang_deut.ini", langFile("four letters"));
    content.writeLang("lang_aaa.ini.bak", langFile("backup"));
    GetLanguageSettings().SetLangIniFile("lang_ccc.ini");
    GetLanguageSettings().SetLanguageAuto(0);

    QMenu menu;
    qfu::setCommandId(menu.addAction("Auto Selected"), ID_LANGUAGE_AUTO);
    menu.addSeparator();
    EXPECT_EQ(BuildLanguageMenu(&menu), 3);

    const QList<LanguageEntry>& table = GetLanguageTable();
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].fileName, "lang_aaa.ini");
    EXPECT_EQ(table[1].fileName, "lang_ccc.ini");
    EXPECT_EQ(table[2].fileName, "LANG_XYZ.INI"); // as found on disk
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table[i].commandId, 48000 + i);
    EXPECT_EQ(texts(&menu), QStringList({"Auto Selected", "", "Aaa", "Ccc", "Xyz"}));
    EXPECT_EQ(qfu::commandId(menu.actions()[3]), 48001u);
    // Not automatic: nothing is checked while building.
    for (const QAction* a : menu.actions())
        EXPECT_FALSE(a->isChecked());

    UpdateLanguageMenuChecks(&menu);
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[2]->isChecked());
    EXPECT_TRUE(menu.actions()[3]->isChecked());

    // The current file is compared without case.
    GetLanguageSettings().SetLangIniFile("lang_xyz.ini");
    EXPECT_TRUE(IsLanguageItemChecked(48002));
    EXPECT_FALSE(IsLanguageItemChecked(48003));
}

TEST(LanguageMenu, AutomaticChoiceChecksBothItems)
{
    langtest::ContentFolder content;
    content.writeLang("lang_eng.ini", langFile("English"));
    content.writeLang("lang_deu.ini", langFile("Deutsch"));
    GetLanguageSettings().SetLangIniFile("lang_deu.ini");
    GetLanguageSettings().SetLanguageAuto(1);
    QMenu menu;
    qfu::setCommandId(menu.addAction("Auto Selected"), ID_LANGUAGE_AUTO);
    BuildLanguageMenu(&menu);
    EXPECT_TRUE(menu.actions()[1]->isChecked()); // "Deutsch" sorts first
    EXPECT_FALSE(menu.actions()[2]->isChecked());
    UpdateLanguageMenuChecks(&menu);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_TRUE(menu.actions()[1]->isChecked());
}

TEST(LanguageMenu, TheTableStopsAtTheCommandRange)
{
    langtest::ContentFolder content;
    for (int i = 0; i < 125; ++i)
        content.writeLang(QStringLiteral("lang_%1.ini").arg(i, 3, 10, QLatin1Char('0')),
                          langFile(qPrintable(QStringLiteral("L%1").arg(i))));
    QMenu menu;
    EXPECT_EQ(BuildLanguageMenu(&menu), 121);
    EXPECT_EQ(menu.actions().size(), 121);
    EXPECT_EQ(GetLanguageTable().last().commandId, int(ID_LANGUAGE_LAST));
    EXPECT_FALSE(SelectLanguage(ID_LANGUAGE_LAST + 1, nullptr));
    EXPECT_FALSE(SelectLanguage(ID_LANGUAGE_FIRST - 1, nullptr));
}

TEST(LanguageMenu, WithoutAMenuNothingIsListed)
{
    langtest::ContentFolder content;
    content.writeLang("lang_eng.ini", langFile("English"));
    EXPECT_EQ(BuildLanguageMenu(nullptr), 0);
    EXPECT_TRUE(GetLanguageTable().isEmpty());
    EXPECT_EQ(BuildTranslatorsText(), "\r\n");
}

TEST(LanguageMenu, LanguageSubMenuIsTheFourteenthItemOfTheSixthPopup)
{
    QMenuBar bar;
    for (int i = 0; i < 5; ++i)
        bar.addMenu(QStringLiteral("P%1").arg(i));
    QMenu* view = bar.addMenu("View");
    EXPECT_EQ(GetLanguageMenu(&bar), nullptr);
    for (int i = 0; i < 13; ++i)
        view->addAction(QStringLiteral("I%1").arg(i));
    QMenu* language = view->addMenu("Language");
    EXPECT_EQ(GetLanguageMenu(&bar), language);
    EXPECT_EQ(GetLanguageMenu(static_cast<QMenuBar*>(nullptr)), nullptr);
}

TEST(LanguageMenu, TranslatorsCredits)
{
    langtest::ContentFolder content;
    content.writeLang("lang_deu.ini", langFile("Deutsch"));
    content.writeLang("lang_eng.ini", "[General]\nLanguage=English\n");
    QMenu menu;
    BuildLanguageMenu(&menu);
    EXPECT_EQ(BuildTranslatorsText(), "\r\nDeutsch translation version 1.0 : T. Deutsch\r\n\r\n"
                                      "English translation version  : \r\n\r\n");
    QPlainTextEdit edit;
    FillTranslatorsText(&edit);
    EXPECT_EQ(edit.toPlainText(), "\nDeutsch translation version 1.0 : T. Deutsch\n\n"
                                  "English translation version  : \n\n");
    FillTranslatorsText(nullptr);
}

TEST(SystemLanguage, LocalesMapToLanguageIds)
{
    struct { const char* locale; WORD id; } cases[] = {
        {"de_DE", 0x0407}, {"de_AT", 0x0C07}, {"de_CH", 0x0807}, {"en_US", 0x0409}, {"en_GB", 0x0809},
        {"fr_FR", 0x040C}, {"fr_CA", 0x0C0C}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"ja_JP", 0x0411},
        {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"C", 0x0409}, {"de_BE", 0x0407}, {"ru_RU", 0x0419},
        {"sw_KE", 0x0441}, {"yo_NG", 0x0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageIdOfLocale(QLocale(c.locale)), c.id) << c.locale;
}

namespace {

// A stand-in for the main window: translates itself, its menu bar and its
// status text on WM_LANGUAGE_CHANGED, as the main window's handler does.
class FakeMainWindow : public CMessageReceiver<QDialog> {
public:
    explicit FakeMainWindow(QStringList* log)
    {
        menuBar = new QMenuBar(this);
        file = menuBar->addMenu("&File");
        qfu::setCommandId(file->addAction("&New Project"), 57600);
        status = new QLabel(this);
        qfu::setControlId(status, 30900);
        MapMessage(WM_LANGUAGE_CHANGED, [this, log](WPARAM, LPARAM, const QVariant&) {
            log->append("main");
            TranslateDialog(this, 102);
            TranslateMenu(menuBar);
            status->setText(LoadLangString(188));
            return LRESULT(1);
        });
    }
    QMenuBar* menuBar;
    QMenu* file;
    QLabel* status;
};

class FakePage : public CMessageReceiver<QWidget> {
public:
    FakePage(QWidget* parent, QStringList* log)
        : CMessageReceiver<QWidget>(parent)
    {
        label = new QLabel("Album Photo", this);
        qfu::setControlId(label, 1001);
        MapMessage(WM_LANGUAGE_CHANGED, [this, log](WPARAM, LPARAM, const QVariant&) {
            log->append("page");
            TranslateDialog(this, 153);
            return LRESULT(1);
        });
    }
    QLabel* label;
};

const QByteArray kGerman = "[General]\nLanguage=Deutsch\n"
                           "[STRING]\n188=Ausgabeformat:\n"
                           "[MENU]\n57600p=&Datei\n57600=&Neues Projekt\n"
                           "[DIALOG_IDD_102]\ntitle=Hauptfenster\n"
                           "[DIALOG_IDD_153]\n1001=Albumfotos\n";
const QByteArray kEnglish = "[General]\nLanguage=English\n";
const QByteArray kLookup = "[LANGUAGE]\n0x0407=lang_deu.ini\n0x0C07=lang_deu.ini\n0x0409=lang_eng.ini\n";

} // namespace

TEST(LanguageSwitch, ChoosingALanguageReTranslatesTheWindowTreeAndPersists)
{
    langtest::ContentFolder content;
    content.writeLang("lang_deu.ini", kGerman);
    content.writeLang("lang_eng.ini", kEnglish);
    GetLanguageSettings().SetLangIniFile("lang_eng.ini");
    GetLanguageSettings().SetLanguageAuto(1);

    QStringList log;
    FakeMainWindow main(&log);
    auto* page = new FakePage(&main, &log);
    QMenu languages;
    BuildLanguageMenu(&languages);
    ASSERT_EQ(GetLanguageTable().size(), 2);
    ASSERT_EQ(GetLanguageTable()[0].displayName, "Deutsch");

    ASSERT_TRUE(SelectLanguage(48000, &main));

    EXPECT_EQ(log, QStringList({"main", "page"})); // the main window first, then its descendants
    EXPECT_EQ(GetCurrentLangFileName(), "lang_deu.ini");
    EXPECT_FALSE(IsLanguageAuto());
    EXPECT_EQ(main.windowTitle(), "Hauptfenster");
    EXPECT_EQ(main.menuBar->actions()[0]->text(), "&Datei");
    EXPECT_EQ(main.file->actions()[0]->text(), "&Neues Projekt");
    EXPECT_EQ(main.status->text(), "Ausgabeformat:");
    EXPECT_EQ(page->label->text(), "Albumfotos");

    // At exit the record is saved; the next start loads the same choice.
    {
        CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
        ASSERT_TRUE(GetLanguageSettings().Save(store));
    }
    CLanguageSettings nextStart;
    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    ASSERT_TRUE(nextStart.Load(store));
    EXPECT_EQ(nextStart.GetLangIniFile(), "lang_deu.ini");
    EXPECT_EQ(nextStart.GetLanguageAuto(), 0);
    CARRegistryHolder holder(TRUE);
    holder.Create(FALSE, FALSE)->DeleteKey(LANGUAGE_SETTINGS_KEY, FALSE);
}

TEST(LanguageSwitch, AutoFollowsTheSystemLanguageThroughTheLookupFile)
{
    langtest::ContentFolder content;
    LocaleGuard guard;
    content.writeLang("lang_deu.ini", kGerman);
    content.writeLang("lang_eng.ini", kEnglish);
    content.writeLang("language_lookup.ini", kLookup);
    GetLanguageSettings().SetLangIniFile("lang_eng.ini");
    GetLanguageSettings().SetLanguageAuto(0);
    QStringList log;
    FakeMainWindow main(&log);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    SelectLanguageAuto(&main);
    EXPECT_TRUE(IsLanguageAuto());
    EXPECT_EQ(GetCurrentLangFileName(), "lang_deu.ini");
    EXPECT_EQ(main.status->text(), "Ausgabeformat:");
    EXPECT_EQ(log, QStringList({"main"}));
}

TEST(LanguageSwitch, AutoWithAnUnknownSystemLanguageKeepsTheCurrentLanguage)
{
    langtest::ContentFolder content;
    LocaleGuard guard;
    content.writeLang("lang_deu.ini", kGerman);
    content.writeLang("lang_eng.ini", kEnglish);
    content.writeLang("language_lookup.ini", kLookup);
    QStringList log;
    FakeMainWindow main(&log);
    QLocale::setDefault(QLocale(QLocale::Swahili, QLocale::Kenya));

    // First start: the record's default is English, so English it stays.
    GetLanguageSettings().SetLangIniFile("lang_eng.ini");
    GetLanguageSettings().SetLanguageAuto(1);
    SelectLanguageAuto(&main);
    EXPECT_EQ(GetCurrentLangFileName(), "lang_eng.ini");
    EXPECT_TRUE(IsLanguageAuto());
    EXPECT_EQ(main.status->text(), "Output Format:");

    // A language chosen before stays too; only the automatic flag changes.
    GetLanguageSettings().SetLangIniFile("lang_deu.ini");
    GetLanguageSettings().SetLanguageAuto(0);
    SelectLanguageAuto(&main);
    EXPECT_EQ(GetCurrentLangFileName(), "lang_deu.ini");
    EXPECT_TRUE(IsLanguageAuto());

    // Without a lookup file the same.
    QFile::remove(content.langPath("language_lookup.ini"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SelectLanguageAuto(&main);
    EXPECT_EQ(GetCurrentLangFileName(), "lang_deu.ini");
}

// At start-up the windows are already in the recorded language: the
// automatic choice translates them again only when the system's language
// has another file.
TEST(LanguageSwitch, StartUpTranslatesAgainOnlyWhenTheSystemLanguageHasAnotherFile)
{
    langtest::ContentFolder content;
    LocaleGuard guard;
    content.writeLang("lang_deu.ini", kGerman);
    content.writeLang("lang_eng.ini", kEnglish);
    content.writeLang("language_lookup.ini", kLookup);
    QStringList log;
    FakeMainWindow main(&log);
    struct Case {
        const char* recorded;
        int automatic;
        QLocale system;
        const char* after;
        bool translated;
    };
    const Case cases[] = {
        {"lang_deu.ini", 1, QLocale(QLocale::German, QLocale::Austria), "lang_deu.ini", false},
        {"lang_eng.ini", 1, QLocale(QLocale::German, QLocale::Austria), "lang_deu.ini", true},
        {"lang_eng.ini", 1, QLocale(QLocale::Swahili, QLocale::Kenya), "lang_eng.ini", false},
        {"lang_eng.ini", 0, QLocale(QLocale::German, QLocale::Austria), "lang_eng.ini", false},
    };
    for (const Case& c : cases) {
        GetLanguageSettings().SetLangIniFile(c.recorded);
        GetLanguageSettings().SetLanguageAuto(c.automatic);
        QLocale::setDefault(c.system);
        log.clear();
        FollowSystemLanguageAtStart(&main);
        EXPECT_EQ(GetCurrentLangFileName(), c.after) << c.recorded << " " << c.automatic;
        EXPECT_EQ(log.size(), c.translated ? 1 : 0) << c.recorded << " " << c.automatic;
        EXPECT_EQ(IsLanguageAuto(), c.automatic != 0);
    }
}
