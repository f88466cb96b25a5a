#pragma once
// The texts of the current language: every text the user sees comes from the
// current language file when that file has it, and from the program's own
// English texts otherwise. The current language file is the file named by the
// language record ("LangIniFile", default "lang_eng.ini") in the "lang" folder
// of the installation content. Nothing is cached: each call reads the file
// named by the record at that moment, so a language change takes effect for
// every later call.
//
// Language file sections (section and key names match without case):
//   [STRING]         <string id>=<text>            ("\n" and "\t" stand for a line feed and a tab)
//   [DIALOG_IDD_<d>] title=<caption>, <control id>=<text or [item][item]...>
//   [MENU]           <command id>=<text>, <first command of a popup>p(1)=<popup text>
//   [DICTIONARY]     <English text>=<translation>  (no escapes)
//   [WMQ_SKIN]       xml=<skin file name>          (default "wmq_en.xml")
//   [General]        Language=<name in the language menu>, version=, translator=

#include "platform/core/WinTypes.h"

#include <QString>

// The skin file used when the language file names none.
inline constexpr const char* kDefaultSkinFileName = "wmq_en.xml";

// The installation's language folder: <content>/lang.
QString GetLangFolder();
// The language record's language file name, and whether the language follows
// the system's.
QString GetCurrentLangFileName();
BOOL IsLanguageAuto();
// <lang folder>/<current language file name>.
QString GetCurrentLangFilePath();

// Replaces every two-character sequence "\n" by a line feed and, with tabs,
// every "\t" by a tab.
QString UnescapeLangText(QString text, bool tabs = true);

// The value of key in section of the current language file, unescaped ("\n"
// and "\t"); empty when the key is absent or empty. At most 8191 characters
// (before unescaping).
QString GetLangValue(const QString& section, const QString& key);

// The string of an id: the language file's "STRING" value when not empty,
// else the program's own English text (empty when there is none).
QString LoadLangString(UINT id);

// The translation of a fixed English text from "DICTIONARY", or the text
// itself when the language file has none.
QString LookupDictionary(const QString& text);

// The skin file that goes with the current language ("WMQ_SKIN"/"xml").
QString GetSkinFileName();
