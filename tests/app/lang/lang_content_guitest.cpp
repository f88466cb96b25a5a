// The installed language files and skins, as the build puts them under
// share/glennary: complete, consistent with the program's own texts, and
// switchable at run time.

#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/QtTranslations.h"
#include "app/lang/StringTable.h"
#include "app/lang/SystemLanguage.h"
#include "app/lang/Translator.h"
#include "app/settings/LanguageSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "mediaplatform/pellary/BuiltinTransitions.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "mediaplatform/pellary/Transition.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/xml/XMLParse.h"
#include "support/LanguageRecordGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString langFolder()
{
    return qfu::joinPath(qfu::contentDir(), "lang");
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("%[-0-9.]*l?[dsxXu%]"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    return out;
}

} // namespace

TEST(LanguageContent, EnglishFileHoldsTheProgramsStringTable)
{
    const QString eng = qfu::joinPath(langFolder(), "lang_eng.ini");
    ASSERT_TRUE(QFileInfo::exists(eng)) << qPrintable(eng);
    const QStringList keys = ReadIniKeys(eng, "STRING");
    QList<UINT> fileIds;
    for (const QString& k : keys)
        fileIds << k.toUInt();
    std::sort(fileIds.begin(), fileIds.end());
    EXPECT_EQ(fileIds, ResStringIds());
    for (UINT id : ResStringIds())
        EXPECT_EQ(UnescapeLangText(ReadIniString(eng, "STRING", QString::number(id))), LoadResString(id)) << id;
    EXPECT_EQ(ReadIniString(eng, "WMQ_SKIN", "xml"), "wmq_en.xml");
}

TEST(LanguageContent, EveryLanguageIsCompleteAndKeepsThePlaceholders)
{
    const QString eng = qfu::joinPath(langFolder(), "lang_eng.ini");
    const QStringList files = QDir(langFolder()).entryList({"lang_???.ini"}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    const QStringList menuKeys = ReadIniKeys(eng, "MENU");
    for (const QString& name : files) {
        const QString path = qfu::joinPath(langFolder(), name);
        EXPECT_FALSE(ReadIniString(path, "General", "Language").isEmpty()) << qPrintable(name);
        for (UINT id : ResStringIds()) {
            const QString text = ReadIniString(path, "STRING", QString::number(id));
            EXPECT_FALSE(text.isEmpty()) << qPrintable(name) << " " << id;
            EXPECT_EQ(placeholders(text), placeholders(LoadResString(id))) << qPrintable(name) << " " << id;
        }
        for (const QString& key : menuKeys)
            EXPECT_FALSE(ReadIniString(path, "MENU", key).isEmpty()) << qPrintable(name) << " MENU " << qPrintable(key);
        const QString skin = ReadIniString(path, "WMQ_SKIN", "xml");
        EXPECT_TRUE(QFileInfo::exists(qfu::contentDir() + "/skins/" + skin)) << qPrintable(skin);
    }
}

TEST(LanguageContent, LookupFileNamesInstalledFiles)
{
    const QString lookup = qfu::joinPath(langFolder(), "language_lookup.ini");
    EXPECT_EQ(ReadIniString(lookup, "LANGUAGE", "0x0407"), "lang_deu.ini");
    EXPECT_EQ(ReadIniString(lookup, "LANGUAGE", "0x0C07"), "lang_deu.ini");
    EXPECT_EQ(ReadIniString(lookup, "LANGUAGE", "0x0409"), "lang_eng.ini");
    for (const QString& key : ReadIniKeys(lookup, "LANGUAGE"))
        EXPECT_TRUE(QFileInfo::exists(qfu::joinPath(langFolder(), ReadIniString(lookup, "LANGUAGE", key)))) << qPrintable(key);
}

TEST(SkinContent, EveryBarHasItsFourPicturesAndButtonsInsideThem)
{
    for (const char* skinFile : {"wmq_en.xml", "wmq_de.xml"}) {
        CSkin skin;
        CSkinMinor minor;
        minor.Load(qfu::contentDir(), skinFile, FALSE);
        skin.Load(qfu::contentDir(), skinFile, FALSE);
        QList<CCoolButtonBar*> bars = {skin.GetMainButtonBar(), skin.GetAlbumButtonBar(), skin.GetEditButtonBar(),
                                       skin.GetTransitionButtonBar(), skin.GetBurnButtonBar()};
        for (int i = 0; i < CSkinMinor::kBarCount; ++i)
            bars << minor.GetBar(i);
        for (int b = 0; b < bars.size(); ++b) {
            CCoolButtonBar* bar = bars[b];
            ASSERT_GT(bar->GetButtonCount(), 0) << skinFile << " bar " << b;
            const QSize size = bar->GetSize();
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(bar->GetStateBitmap(CCoolButtonBar::State(s)).size(), size) << skinFile << " bar " << b;
            for (int i = 0; i < bar->GetButtonCount(); ++i)
                EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(bar->GetButtonRect(i))) << skinFile << " bar " << b;
        }
        EXPECT_EQ(skin.GetMainButtonBar()->GetButtonCount(), 3);
        EXPECT_EQ(skin.GetAlbumButtonHeight(), skin.GetAlbumButtonBar()->GetSize().height());
        for (const QString& piece : {skin.GetTabControlStyle()->background, skin.GetTabControlStyle()->left,
                                     skin.GetTabControlStyle()->middle, skin.GetTabControlStyle()->right,
                                     skin.GetTabControlStyle()->separator})
            EXPECT_TRUE(QFileInfo::exists(piece)) << qPrintable(piece);
        for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12})
            EXPECT_FALSE(minor.m_hintBitmaps.LoadDialogHintBitmap(id).isNull()) << id;
        for (int i = 0; i < CSkinOutputFormatIcons::kCount; ++i) {
            QImage full, small;
            minor.m_outputFormatIcons.GetBitmaps(i, &full, &small);
            EXPECT_EQ(full.size(), QSize(46, 30)) << i;
            EXPECT_EQ(small.size(), QSize(37, 24)) << i;
        }
        const CSkinMiscBitmaps& misc = minor.m_miscBitmaps;
        EXPECT_EQ(misc.m_list1.GetImageCount(), 3);
        EXPECT_EQ(misc.m_list4.GetImageCount(), 3);
        EXPECT_EQ(misc.m_list3.GetImageCount(), 4);
        EXPECT_EQ(misc.m_list7.GetImageCount(), 2);
        EXPECT_FALSE(misc.m_arrow1.isNull());
        EXPECT_FALSE(misc.m_bitmap3.isNull());
        for (const QString& tile : {minor.m_albumList.GetNormalBitmapPath(), minor.m_albumList.GetSelectedVideoBitmapPath(),
                                    minor.m_albumList.GetGrayedVideoBitmapPath()}) {
            EXPECT_EQ(QImage(tile).size(), QSize(230, 70)) << qPrintable(tile);
        }
    }
}

namespace {

// The main window as far as a language switch concerns it: its menu bar
// (rebuilt from the same items and translated), its status text and its skins.
class MainWindowStandIn : public CMessageReceiver<QWidget> {
public:
    MainWindowStandIn()
    {
        menuBar = new QMenuBar(this);
        file = menuBar->addMenu("&File");
        qfu::setCommandId(file->addAction("&New Project\t\tCtrl+N"), 57600);
        view = menuBar->addMenu("&View");
        qfu::setCommandId(view->addAction("Or&ganize Photos view"), 32785);
        status = new QLabel(this);
        MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
            TranslateDialog(this, 102);
            ReloadSkinsForLanguage();
            TranslateMenu(menuBar);
            status->setText(QString::asprintf(qPrintable(LoadLangString(156)), 2, 17));
            return LRESULT(1);
        });
    }
    QMenuBar* menuBar;
    QMenu* file;
    QMenu* view;
    QLabel* status;
};

class PageStandIn : public CMessageReceiver<QWidget> {
public:
    explicit PageStandIn(QWidget* parent)
        : CMessageReceiver<QWidget>(parent)
    {
        button = new QLabel("Start Recording", this);
        qfu::setControlId(button, 1410);
        MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) {
            TranslateDialog(this, 308);
            return LRESULT(1);
        });
    }
    QLabel* button;
};

} // namespace

// A language file's language, for Qt's own texts: the lookup file's first
// id that names the file, by its exact id or its primary language.
TEST(LanguageContent, EachFileHasTheLanguageTheLookupGivesIt)
{
    const struct {
        const char* file;
        QLocale::Language language;
    } cases[] = {
        {"lang_deu.ini", QLocale::German},
        {"LANG_DEU.INI", QLocale::German},
        {"lang_eng.ini", QLocale::English},
        {"lang_xyz.ini", QLocale::AnyLanguage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLangFile(c.file), c.language) << c.file;
    EXPECT_EQ(LanguageOfId(0x0C07), QLocale::German);
    EXPECT_EQ(LanguageOfId(0x241A), QLocale::Serbian);
    EXPECT_EQ(LanguageOfId(0x0C0A), QLocale::Spanish);
    EXPECT_EQ(LanguageOfId(0x3FF), QLocale::AnyLanguage);
}

TEST(LanguageContent, SwitchingToGermanAndBack)
{
    qfutest::LanguageRecordGuard guard;
    GetLanguageSettings().SetLangIniFile("lang_eng.ini");
    GetLanguageSettings().SetLanguageAuto(0);
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    const QImage englishBar = GetSkin().GetMainButtonBar()->GetStateBitmap(CCoolButtonBar::STATE_DISABLED);

    MainWindowStandIn main;
    auto* page = new PageStandIn(&main);
    QMenu languages;
    BuildLanguageMenu(&languages);
    UINT german = 0, english = 0;
    for (const LanguageEntry& e : GetLanguageTable()) {
        if (e.fileName == "lang_deu.ini")
            german = UINT(e.commandId);
        if (e.fileName == "lang_eng.ini")
            english = UINT(e.commandId);
    }
    ASSERT_NE(german, 0u);
    ASSERT_TRUE(SelectLanguage(german, &main));

    EXPECT_EQ(main.menuBar->actions()[0]->text(), "&Datei");
    EXPECT_EQ(main.file->actions()[0]->text(), "&Neues Projekt\t\tStrg+N");
    EXPECT_EQ(main.menuBar->actions()[1]->text(), "An&sicht");
    EXPECT_EQ(main.status->text(), "Gesamt: 2 Alben, 17 Fotos");
    EXPECT_EQ(page->button->text(), "Aufnahme starten");
    EXPECT_TRUE(GetSkin().GetSkinFilePath().endsWith("/skins/wmq_de.xml"));
    EXPECT_NE(GetSkin().GetMainButtonBar()->GetStateBitmap(CCoolButtonBar::STATE_DISABLED), englishBar);
    EXPECT_EQ(LookupDictionary("Burn now"), "Jetzt brennen");
    // Message box buttons.
    EXPECT_EQ(LookupDictionary("&Yes"), "&Ja");
    EXPECT_EQ(LookupDictionary("&No"), "&Nein");
    EXPECT_EQ(LookupDictionary("Cancel"), "Abbrechen");
    UpdateLanguageMenuChecks(&languages);
    for (QAction* a : languages.actions())
        EXPECT_EQ(a->isChecked(), qfu::commandId(a) == german);
    // Qt's own texts follow: the edit fields' context menu (built anew at
    // each right click) and the file dialogs.
    QLineEdit edit;
    std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
    EXPECT_TRUE(editMenu->actions()[0]->text().startsWith(QString::fromUtf8("&R\u00fcckg\u00e4ngig")))
        << qPrintable(editMenu->actions()[0]->text());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");

    ASSERT_TRUE(SelectLanguage(english, &main));
    editMenu.reset(edit.createStandardContextMenu());
    EXPECT_TRUE(editMenu->actions()[0]->text().startsWith("&Undo")) << qPrintable(editMenu->actions()[0]->text());
    EXPECT_EQ(main.menuBar->actions()[0]->text(), "&File");
    EXPECT_EQ(main.status->text(), "Total : 2 Albums, 17 Photos");
    EXPECT_EQ(page->button->text(), "Start Recording");
    EXPECT_TRUE(GetSkin().GetSkinFilePath().endsWith("/skins/wmq_en.xml"));
}

// Every name the user picks from a list of the program's content reads in
// German: transitions, pan-and-zoom presets, themes, title and closing
// effects, disc menu templates and clip-art styles; and the titles the disc
// menu templates give a menu.
TEST(LanguageContent, GermanNamesEveryChoiceOfTheContent)
{
    QStringList names;
    std::vector<TransitionFactory> factories(size_t(Pellary_GetPellaryInfo(nullptr, nullptr)));
    Pellary_GetPellaryInfo(nullptr, factories.data());
    for (TransitionFactory f : factories) {
        std::unique_ptr<CTransition> t(f());
        char name[128] = {};
        t->GetName(name, int(sizeof name));
        names << QString::fromUtf8(name);
    }
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
        names << QString::fromUtf8(CPanZoomEx::GetPanZoomType_Preset(i)->name);
    const QDir content(qfu::contentDir());
    static const QRegularExpression nameAttribute(QStringLiteral("<(?:theme|item)\\b[^>]*\\bname=\"([^\"]+)\""));
    static const QRegularExpression menuName(QStringLiteral("<menu\\b[^>]*>([^<]+)</menu>"));
    auto collect = [&](const QString& folder, const QString& pattern, const QRegularExpression& re) {
        const QDir dir(content.filePath(folder));
        for (const QString& file : dir.entryList({pattern}, QDir::Files)) {
            QFile f(dir.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
            const QString text = QString::fromUtf8(f.readAll());
            for (auto it = re.globalMatch(text); it.hasNext();)
                names << it.next().captured(1);
        }
    };
    collect("theme", "*.xml", nameAttribute);
    collect("title", "titles.xml", nameAttribute);
    collect("credit", "credits.xml", nameAttribute);
    collect("template", "*.xml", menuName);
    static const QRegularExpression menuTitle(
        QStringLiteral("<title\\b[^>]*>[^<]*(?:<font\\b[^>]*/>[^<]*)?<text>([^<]+)</text>"));
    collect("template", "*.xml", menuTitle);
    EXPECT_TRUE(names.contains("My Photo Albums"));
    const QString clipArt = content.filePath("ArtClip/artclip.ini");
    const int styles = ReadIniString(clipArt, "Base", "StyleCount").toInt();
    EXPECT_GT(styles, 0);
    for (int i = 1; i <= styles; ++i)
        names << ReadIniString(clipArt, QStringLiteral("Style%1").arg(i), "Name");
    names.removeDuplicates();
    EXPECT_GT(names.size(), 60);

    const QString deu = qfu::joinPath(langFolder(), "lang_deu.ini");
    for (const QString& name : names) {
        ASSERT_FALSE(name.isEmpty());
        EXPECT_FALSE(ReadIniString(deu, "DICTIONARY", name).isEmpty()) << qPrintable(name);
    }
}
