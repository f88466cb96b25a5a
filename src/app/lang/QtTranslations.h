#pragma once
// Qt's own texts in the program's language: the file dialogs, the context
// menu of the edit fields and the dialog buttons Qt labels itself. They come
// from Qt's translations (qtbase_<language>.qm in Qt's translations folder)
// for the language of the current language file. That language is the one
// the language lookup file gives the file: the first system language id
// whose entry names it. A file the lookup does not name, or a language Qt
// has no translation for, leaves Qt's texts in English.

#include <QLocale>
#include <QString>

// The language of a language file: that of the first id of the lookup
// file's [LANGUAGE] section whose file is fileName (compared without case);
// QLocale::AnyLanguage when no entry names it.
QLocale::Language LanguageOfLangFile(const QString& fileName);

// Installs Qt's translation for the current language file's language in
// place of the one installed before (none for English). Returns true when
// Qt's texts are now in that language, false (and a log line) when Qt has
// no translation for it here.
bool ApplyQtTranslations();
