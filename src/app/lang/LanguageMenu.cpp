#include "app/lang/LanguageMenu.h"

#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "app/lang/QtTranslations.h"
#include "app/lang/SystemLanguage.h"
#include "app/settings/LanguageSettings.h"
#include "app/skin/Skin.h"
#include "controls/menu/QZMenu.h"
#include "controls/menu/QZPopupMenu.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>

namespace {

// Room for the language name as the menu shows it.
constexpr int kLanguageNameChars = 1024;
// View is the sixth popup of the menu bar; Language the fourteenth item of View.
constexpr int kViewPopupIndex = 5;
constexpr int kLanguageItemIndex = 13;

QList<LanguageEntry>& table()
{
    static QList<LanguageEntry> entries;
    return entries;
}

QString langFile(const QString& fileName)
{
    return qfu::joinPath(GetLangFolder(), fileName);
}

// The language files in the order the menu lists them: by name, without
// regard to case, as a directory listing of the lang folder would show them.
QStringList languageFiles()
{
    static const QRegularExpression pattern(QStringLiteral("^lang_...\\.ini$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    const QStringList names = QDir(GetLangFolder()).entryList(QDir::Files | QDir::Readable);
    for (const QString& name : names) {
        if (pattern.match(name).hasMatch())
            files << name;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(files.begin(), files.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return files;
}

QAction* appendItem(QMenu* menu, UINT command, const QString& text)
{
    QAction* action = nullptr;
    if (auto* popup = qobject_cast<QZPopupMenu*>(menu); popup && popup->owner())
        action = popup->owner()->AppendMenu(0, command, text);
    if (!action) {
        action = menu->addAction(text);
        qfu::setCommandId(action, command);
    }
    action->setCheckable(true);
    return action;
}

const LanguageEntry* entryOf(UINT commandId)
{
    if (commandId < ID_LANGUAGE_FIRST || commandId > ID_LANGUAGE_LAST)
        return nullptr;
    const qsizetype index = qsizetype(commandId - ID_LANGUAGE_FIRST);
    return index < table().size() ? &table().at(index) : nullptr;
}

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QMenu* popupAt(QWidget* menuWidget, int index)
{
    if (!menuWidget)
        return nullptr;
    const QList<QAction*> items = menuWidget->actions();
    return index < items.size() ? items.at(index)->menu() : nullptr;
}

} // namespace

const QList<LanguageEntry>& GetLanguageTable()
{
    return table();
}

QMenu* GetLanguageMenu(QMenuBar* menuBar)
{
    return popupAt(popupAt(menuBar, kViewPopupIndex), kLanguageItemIndex);
}

QMenu* GetLanguageMenu(QZMenu* menuBar)
{
    return menuBar ? GetLanguageMenu(menuBar->GetMenuBar()) : nullptr;
}

int BuildLanguageMenu(QMenu* languageMenu)
{
    table().clear();
    if (!languageMenu)
        return 0;
    const QString current = GetCurrentLangFileName();
    const bool automatic = IsLanguageAuto();
    for (const QString& fileName : languageFiles()) {
        if (table().size() >= kMaxLanguageEntries)
            break;
        const QString name = ReadIniString(langFile(fileName), QStringLiteral("General"), QStringLiteral("Language"),
                                           QString(), kLanguageNameChars);
        if (name.isEmpty())
            continue;
        LanguageEntry entry;
        entry.commandId = int(ID_LANGUAGE_FIRST) + int(table().size());
        entry.fileName = fileName;
        entry.displayName = name;
        QAction* action = appendItem(languageMenu, UINT(entry.commandId), name);
        action->setChecked(automatic && fileName.compare(current, Qt::CaseInsensitive) == 0);
        table().append(entry);
    }
    return int(table().size());
}

BOOL IsLanguageAutoChecked()
{
    return IsLanguageAuto();
}

BOOL IsLanguageItemChecked(UINT commandId)
{
    const LanguageEntry* entry = entryOf(commandId);
    return entry && entry->fileName.compare(GetCurrentLangFileName(), Qt::CaseInsensitive) == 0;
}

void UpdateLanguageMenuChecks(QMenu* languageMenu)
{
    if (!languageMenu)
        return;
    for (QAction* action : languageMenu->actions()) {
        const UINT id = qfu::commandId(action);
        if (id == ID_LANGUAGE_AUTO) {
            action->setCheckable(true);
            action->setChecked(IsLanguageAutoChecked());
        } else if (id >= ID_LANGUAGE_FIRST && id <= ID_LANGUAGE_LAST) {
            action->setCheckable(true);
            action->setChecked(IsLanguageItemChecked(id));
        }
    }
}

BOOL SelectLanguage(UINT commandId, QWidget* mainWindow)
{
    const LanguageEntry* entry = entryOf(commandId);
    if (!entry)
        return FALSE;
    const QString fileName = entry->fileName;
    WaitCursor wait;
    CLanguageSettings& record = GetLanguageSettings();
    record.SetLanguageAuto(0);
    record.SetLangIniFile(fileName);
    NotifyLanguageChanged(mainWindow);
    return TRUE;
}

QString LookupLanguageFile(WORD languageId)
{
    // "0x%04X": four upper-case hexadecimal digits after "0x".
    const QString key = QStringLiteral("0x") + QStringLiteral("%1").arg(languageId, 4, 16, QLatin1Char('0')).toUpper();
    return ReadIniString(langFile(QStringLiteral("language_lookup.ini")), QStringLiteral("LANGUAGE"), key);
}

void SelectLanguageAuto(QWidget* mainWindow)
{
    WaitCursor wait;
    CLanguageSettings& record = GetLanguageSettings();
    record.SetLanguageAuto(1);
    const QString fileName = LookupLanguageFile(GetSystemDefaultLangID());
    if (!fileName.isEmpty())
        record.SetLangIniFile(fileName);
    NotifyLanguageChanged(mainWindow);
}

void FollowSystemLanguageAtStart(QWidget* mainWindow)
{
    if (!IsLanguageAuto())
        return;
    const QString fileName = LookupLanguageFile(GetSystemDefaultLangID());
    if (fileName.isEmpty() || fileName.compare(GetCurrentLangFileName(), Qt::CaseInsensitive) == 0)
        return;
    SelectLanguageAuto(mainWindow);
}

void NotifyLanguageChanged(QWidget* mainWindow)
{
    ApplyQtTranslations();
    if (!mainWindow)
        return;
    SendMessage(mainWindow, WM_LANGUAGE_CHANGED, 0, 0);
    SendMessageToDescendants(mainWindow, WM_LANGUAGE_CHANGED, 0, 0, true);
}

void ReloadSkinsForLanguage()
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), TRUE);
}

QString BuildTranslatorsText()
{
    QString text = QStringLiteral("\r\n");
    for (const LanguageEntry& entry : table()) {
        const QString path = langFile(entry.fileName);
        const QString section = QStringLiteral("General");
        text += ReadIniString(path, section, QStringLiteral("language"));
        text += QStringLiteral(" translation version ");
        text += ReadIniString(path, section, QStringLiteral("version"));
        text += QStringLiteral(" : ");
        text += ReadIniString(path, section, QStringLiteral("translator"));
        text += QStringLiteral("\r\n\r\n");
    }
    return text;
}

void FillTranslatorsText(QWidget* target)
{
    if (!target)
        return;
    // Qt's text widgets break lines at line feeds alone.
    QString text = BuildTranslatorsText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        rich->setPlainText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else
        target->setWindowTitle(text);
}
