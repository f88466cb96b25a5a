#pragma once
// Puts the language record (language file, follow the system) back as it was
// when a test that switches languages ends.

#include "app/settings/LanguageSettings.h"

#include <QString>

namespace qfutest {

struct LanguageRecordGuard {
    QString file = GetLanguageSettings().GetLangIniFile();
    int automatic = GetLanguageSettings().GetLanguageAuto();
    ~LanguageRecordGuard()
    {
        GetLanguageSettings().SetLangIniFile(file);
        GetLanguageSettings().SetLanguageAuto(automatic);
    }
};

} // namespace qfutest
