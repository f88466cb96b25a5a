#include "app/core/CommandIds.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "app/settings/RegValueStore.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/dropdown/DropDownListBox.h"
#include "controls/menu/QZMenu.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "album/organise/PageEditorNew.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QMap>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Counts the language-change messages an object receives.
struct LanguageMessageCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CMessageEvent::eventType()
            && static_cast<CMessageEvent*>(e)->message() == WM_LANGUAGE_CHANGED)
            ++count;
        return false;
    }
};

UINT commandOf(const QString& file)
{
    for (const LanguageEntry& e : GetLanguageTable())
        if (e.fileName == file)
            return UINT(e.commandId);
    return 0;
}

QString firstMenuTitle(CMainFrameDlg& w)
{
    return w.GetMenu()->GetMenuBar()->actions().value(0)->text();
}

// The Create menu's item for the first video file output.
QString firstVideoFileItem(CMainFrameDlg& w)
{
    const QAction* a = qfu::findAction(w.GetMenu()->GetMenuBar(), ID_PROFILE_GROUP_FIRST);
    return a ? a->text() : QString();
}

// The items whose access key (the letter after '&') an item before them
// already has: the key reaches only the first of them at once.
QStringList sharingAnAccessKey(const QList<QAction*>& items)
{
    QStringList shared;
    QSet<QChar> keys;
    for (const QAction* a : items) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString text = a->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        const QChar key = text.at(amp + 1).toLower();
        if (keys.contains(key))
            shared << text;
        keys.insert(key);
    }
    return shared;
}

// Menu bar titles: Alt with a shared letter could open only the first.
QStringList titlesSharingAnAccessKey(CMainFrameDlg& w)
{
    return sharingAnAccessKey(w.GetMenu()->GetMenuBar()->actions());
}

// Every menu's items that share an access key, "Menu: item" (sub-menus too).
QStringList itemsSharingAnAccessKey(const QMenu* menu, const QString& path)
{
    QStringList shared;
    for (const QString& item : sharingAnAccessKey(menu->actions()))
        shared << path + QStringLiteral(": ") + item;
    for (const QAction* a : menu->actions())
        if (a->menu())
            shared << itemsSharingAnAccessKey(a->menu(), path + QStringLiteral(" > ") + a->text());
    return shared;
}

// Every item of the menu bar, sub-menus too, by its command (a sub-menu by
// the command of its first item, with "p"), as it reads now. The Language
// menu's entries are the languages' own names, the same in every language,
// and the blank image's colour swatches carry their colours, not words.
void collectItemTexts(const QMenu* menu, QMap<QString, QString>& texts)
{
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (const QMenu* sub = a->menu()) {
            const QList<QAction*> inside = sub->actions();
            if (!inside.isEmpty())
                texts.insert(QString::number(qfu::commandId(inside.first())) + QLatin1Char('p'), a->text());
            if (!inside.isEmpty() && qfu::commandId(inside.first()) == ID_LANGUAGE_AUTO)
                continue;
            collectItemTexts(sub, texts);
        } else if (qfu::commandId(a) != 0
                   && (qfu::commandId(a) < ID_BLANK_COLOR_FIRST || qfu::commandId(a) > ID_BLANK_COLOR_LAST)) {
            texts.insert(QString::number(qfu::commandId(a)), a->text());
        }
    }
}

QMap<QString, QString> itemTexts(CMainFrameDlg& w)
{
    QMap<QString, QString> texts;
    for (const QAction* a : w.GetMenu()->GetMenuBar()->actions())
        if (a->menu()) {
            texts.insert(a->text(), a->text());
            collectItemTexts(a->menu(), texts);
        }
    return texts;
}

QStringList itemsSharingAnAccessKey(CMainFrameDlg& w)
{
    QStringList shared;
    for (const QAction* a : w.GetMenu()->GetMenuBar()->actions())
        if (a->menu())
            shared << itemsSharingAnAccessKey(a->menu(), a->text());
    return shared;
}

} // namespace

TEST(MainWindowLanguage, SwitchingRetranslatesTheWindowAndPersists)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
    GetLanguageSettings().SetLanguageAuto(0);
    GetAppSettings()->m_window.m_bMaximized = 0;
    CDVDProject::GetAVOutputProfileManager().InitProfileManager();
    CMainFrameDlg w;
    ASSERT_TRUE(w.OnInitDialog());
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(firstMenuTitle(w), QStringLiteral("&File"));
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(0), QStringLiteral("Output Format:"));
    EXPECT_EQ(titlesSharingAnAccessKey(w).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_TRUE(firstVideoFileItem(w).startsWith(QStringLiteral("Create "))) << firstVideoFileItem(w).toStdString();

    const QMap<QString, QString> english = itemTexts(w);

    LanguageMessageCounter counter;
    w.GetOrganiseView()->installEventFilter(&counter);
    const UINT german = commandOf(QStringLiteral("lang_deu.ini"));
    ASSERT_NE(german, 0u);
    ASSERT_TRUE(w.OnCommand(german));
    QApplication::processEvents();

    EXPECT_EQ(counter.count, 1) << "every page hears of the switch";
    EXPECT_EQ(firstMenuTitle(w), QStringLiteral("&Datei"));
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(0), QStringLiteral("Ausgabeformat:"));
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(3), QStringLiteral("Gesamt: 0 Alben, 0 Fotos"));
    EXPECT_EQ(w.GetOutputFormatButton()->text(), QStringLiteral("DVD-Video-Disc"));
    // Every output's name shows whole in the status bar's button, the longer
    // German ones too.
    CDropDownButton* format = w.GetOutputFormatButton();
    ASSERT_GT(format->GetListBox()->GetCount(), 5);
    for (int i = 0; i < format->GetListBox()->GetCount(); ++i) {
        const QString name = format->GetListBox()->GetText(i);
        EXPECT_GE(format->width(), format->WidthFor(name)) << name.toStdString();
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Unbenannt - Glennary Vivoduvevevo"));
    EXPECT_EQ(titlesSharingAnAccessKey(w).join(QStringLiteral(", ")).toStdString(), "")
        << "each menu opens with its own Alt key";
    EXPECT_EQ(itemsSharingAnAccessKey(w).join(QStringLiteral("\n")).toStdString(), "")
        << "each item has its own key in its menu";
    // No item keeps its English text, the Recent Files menu's stand-in for an
    // empty list too; only words that German shares are left as they are.
    const QSet<QString> sameInGerman = {QStringLiteral("&Album"), QStringLiteral("&Website")};
    const QMap<QString, QString> inGerman = itemTexts(w);
    QStringList untranslated;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (inGerman.value(it.key()) == it.value() && !sameInGerman.contains(it.value()))
            untranslated << it.key() + QStringLiteral(" ") + it.value();
    EXPECT_EQ(untranslated.join(QStringLiteral("\n")).toStdString(), "") << "each item reads in German";
    // The video file items read as the disc items above them do: verb last.
    EXPECT_TRUE(firstVideoFileItem(w).endsWith(QStringLiteral(" erstellen"))) << firstVideoFileItem(w).toStdString();

    const QString dir = qEnvironmentVariable("QFU_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        w.resize(1200, 800);
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/main-window-de.png")));
    }

    // The choice is what the next start loads.
    {
        CRegValueStore store(HKEY_CURRENT_USER, QString::fromLatin1(LANGUAGE_SETTINGS_KEY));
        ASSERT_TRUE(GetLanguageSettings().Save(store));
    }
    CLanguageSettings next;
    CRegValueStore store(HKEY_CURRENT_USER, QString::fromLatin1(LANGUAGE_SETTINGS_KEY));
    ASSERT_TRUE(next.Load(store));
    EXPECT_EQ(next.GetLangIniFile(), QStringLiteral("lang_deu.ini"));
    EXPECT_EQ(next.GetLanguageAuto(), 0);

    // And back.
    ASSERT_TRUE(w.OnCommand(commandOf(QStringLiteral("lang_eng.ini"))));
    QApplication::processEvents();
    EXPECT_EQ(firstMenuTitle(w), QStringLiteral("&File"));
}
