#include "app/settings/LanguageSettings.h"

#include "app/settings/ValueStore.h"

#include <functional>

namespace {

const char* const kDefaultLanguage = "auto";
const char* const kDefaultLangIniFile = "lang_eng.ini";
const int kDefaultLanguageAuto = 1;

} // namespace

CLanguageSettings::CLanguageSettings()
{
    SetDefaults();
}

void CLanguageSettings::SetDefaults()
{
    m_strLanguage = QString::fromLatin1(kDefaultLanguage);
    m_strLangIniFile = QString::fromLatin1(kDefaultLangIniFile);
    m_nLanguageAuto = kDefaultLanguageAuto;
}

BOOL CLanguageSettings::Exchange(bool bContinueOnError, CValueStore& store, bool bSave, bool bReset)
{
    if (bReset) {
        SetDefaults();
        return TRUE;
    }
    BOOL result = TRUE;
    // One value: on failure either stop, fall back to the default (loading) or
    // remember the failure (saving).
    auto one = [&](BOOL ok, const std::function<void()>& setDefault) {
        if (ok)
            return true;
        if (!bContinueOnError)
            return false;
        if (bSave)
            result = FALSE;
        else
            setDefault();
        return true;
    };
    if (!one(store.ExchangeString(QStringLiteral("language"), m_strLanguage, bSave),
             [&] { m_strLanguage = QString::fromLatin1(kDefaultLanguage); }))
        return FALSE;
    if (!one(store.ExchangeString(QStringLiteral("LangIniFile"), m_strLangIniFile, bSave),
             [&] { m_strLangIniFile = QString::fromLatin1(kDefaultLangIniFile); }))
        return FALSE;
    if (!one(store.ExchangeInt(QStringLiteral("LanguageAuto"), m_nLanguageAuto, bSave),
             [&] { m_nLanguageAuto = kDefaultLanguageAuto; }))
        return FALSE;
    return result;
}

CLanguageSettings& GetLanguageSettings()
{
    static CLanguageSettings settings;
    return settings;
}
