#pragma once
// The system's default language as a language id of the numbering the
// language lookup file uses (the primary language in the low 10 bits, the
// sub-language above them: 0x0407 German (Germany), 0x0C07 German (Austria),
// 0x0409 English (United States)...). It comes from the locale the user runs
// the program in (QLocale(), which follows LANG/LC_* unless the program sets a
// default).

#include "platform/core/WinTypes.h"

#include <QLocale>

// The id of a locale: its language and country when the table knows that
// pair, else the language's default sub-language (0x0400 | primary id), else
// 0 for a language the table does not know. The "C" locale counts as
// English (United States).
WORD LanguageIdOfLocale(const QLocale& locale);

// The id of QLocale(), the user's locale.
WORD GetSystemDefaultLangID();

// The language of an id: the table's language of that exact id, else of its
// primary language (the low 10 bits); QLocale::AnyLanguage for an id the
// table does not know.
QLocale::Language LanguageOfId(WORD id);
