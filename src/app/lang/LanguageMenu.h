#pragma once
// Language choice at run time: the View > Language menu lists every language
// file of the installation by the language's own name, plus "Auto Selected",
// which follows the system's default language. A choice changes the language
// record (CLanguageSettings), then the main window re-translates itself and
// every window below it re-translates on WM_LANGUAGE_CHANGED.
//
// The main window owns the handlers; this module gives it the parts:
//   start-up:      BuildLanguageMenu(GetLanguageMenu(menuBar));
//                  FollowSystemLanguageAtStart(mainWindow);
//   ID_LANGUAGE_AUTO: SelectLanguageAuto(mainWindow);
//   ID_LANGUAGE_FIRST..ID_LANGUAGE_LAST: SelectLanguage(id, mainWindow);
//   menu opening:  UpdateLanguageMenuChecks(languageMenu);
//   its own WM_LANGUAGE_CHANGED handler: TranslateDialog(this, 102),
//                  ReloadSkinsForLanguage(), rebuild the menu bar and call
//                  BuildLanguageMenu again, renew the caption and status panes.

#include "app/core/CommandIds.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;
class QZMenu;

// Languages the menu can list: one per command id of the range.
inline constexpr int kMaxLanguageEntries = int(ID_LANGUAGE_LAST - ID_LANGUAGE_FIRST + 1);

struct LanguageEntry {
    int commandId = 0;   // ID_LANGUAGE_FIRST + the entry's index
    QString fileName;    // the language file's name as found on disk ("lang_eng.ini")
    QString displayName; // "Language" of section "General" in that file
};

// The languages listed by the last BuildLanguageMenu, in menu order.
const QList<LanguageEntry>& GetLanguageTable();

// The Language sub-menu: the sixth popup of the menu bar (View), and in it the
// fourteenth item; null when the menu bar or either popup is missing.
QMenu* GetLanguageMenu(QMenuBar* menuBar);
QMenu* GetLanguageMenu(QZMenu* menuBar);

// Rebuilds the language table and appends one item per language file to
// languageMenu: every "lang_???.ini" of the language folder (three characters,
// matched without case) that names its language, in name order, up to
// kMaxLanguageEntries. Without a menu nothing is listed. An item is checked at
// once when it is the current language file and the language is automatic.
// Returns the number of entries.
int BuildLanguageMenu(QMenu* languageMenu);

// The check marks of the language menu: "Auto Selected" while the language is
// automatic, a language item when its file is the current language file
// (compared without case).
BOOL IsLanguageAutoChecked();
BOOL IsLanguageItemChecked(UINT commandId);
void UpdateLanguageMenuChecks(QMenu* languageMenu);

// Command ID_LANGUAGE_FIRST + i: the language of table entry i becomes the current one
// (automatic choice off) and the change is announced (NotifyLanguageChanged).
// FALSE, and nothing changes, for an id outside the table or the range.
BOOL SelectLanguage(UINT commandId, QWidget* mainWindow);

// "Auto Selected": the automatic choice goes on, and the system's language
// (GetSystemDefaultLangID, as "0x%04X") is looked up in section "LANGUAGE" of
// <lang folder>/language_lookup.ini; a listed file becomes the current
// language file, otherwise the current one stays. Then the change is
// announced.
void SelectLanguageAuto(QWidget* mainWindow);

// At start-up, with the automatic choice on: the windows were just built in
// the recorded language, so they are translated again (SelectLanguageAuto)
// only when the system's language has another file than the recorded one -
// a pass over every window, the skins and the menu bar costs a tenth of the
// start-up.
void FollowSystemLanguageAtStart(QWidget* mainWindow);

// The file the lookup file names for a language id; empty when none.
QString LookupLanguageFile(WORD languageId);

// Puts Qt's own texts in the new language (ApplyQtTranslations), then sends
// WM_LANGUAGE_CHANGED (0x12d8, 0, 0) to the main window and to every
// descendant of it that receives messages, under the wait cursor.
void NotifyLanguageChanged(QWidget* mainWindow);

// Reloads both skins from the current language's skin file (GetSkinFileName):
// the secondary skin first, then the main skin.
void ReloadSkinsForLanguage();

// The translators' credits: "\r\n", then for every listed language
// "<language> translation version <version> : <translator>\r\n\r\n" from
// section "General" of its file (a missing value adds nothing).
QString BuildTranslatorsText();
// Shows BuildTranslatorsText in target (a text edit or label); nothing for null.
void FillTranslatorsText(QWidget* target);
