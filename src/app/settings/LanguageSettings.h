#pragma once
// The persisted language choice: which language file the translator reads and
// whether the language follows the system's. One instance for the whole run
// (GetLanguageSettings), loaded at start-up and saved at exit from
// HKEY_CURRENT_USER LANGUAGE_SETTINGS_KEY through a CRegValueStore.

#include "app/settings/SettingsRecord.h"

#include <QString>

// The key that holds the language record, below HKEY_CURRENT_USER.
inline constexpr const char* LANGUAGE_SETTINGS_KEY = "Software\\Orrivane Vivoduvevevo";

class CLanguageSettings : public CSettingsRecord {
public:
    CLanguageSettings();

    // "language", "LangIniFile" (strings) and "LanguageAuto" (int). A value
    // that cannot be read takes its default; a missing key leaves the record
    // as it was (Load then returns FALSE).
    BOOL Exchange(bool bContinueOnError, CValueStore& store, bool bSave, bool bReset) override;

    // Kept and persisted; nothing else reads it. Default "auto".
    QString GetLanguage() const { return m_strLanguage; }
    void SetLanguage(const QString& language) { m_strLanguage = language; }
    // File name of the language file in the installation's lang folder.
    // Default "lang_eng.ini".
    QString GetLangIniFile() const { return m_strLangIniFile; }
    void SetLangIniFile(const QString& fileName) { m_strLangIniFile = fileName; }
    // Nonzero when the language follows the system's. Default 1.
    int GetLanguageAuto() const { return m_nLanguageAuto; }
    void SetLanguageAuto(int automatic) { m_nLanguageAuto = automatic; }

private:
    void SetDefaults();

    QString m_strLanguage;
    QString m_strLangIniFile;
    int m_nLanguageAuto = 1;
};

// The one language record of the program.
CLanguageSettings& GetLanguageSettings();
