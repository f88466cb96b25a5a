#include "app/lang/LangText.h"

#include "app/lang/IniFile.h"
#include "app/lang/StringTable.h"
#include "app/settings/LanguageSettings.h"
#include "platform/core/Paths.h"

QString GetLangFolder()
{
    return qfu::joinPath(qfu::contentDir(), QStringLiteral("lang"));
}

QString GetCurrentLangFileName()
{
    return GetLanguageSettings().GetLangIniFile();
}

BOOL IsLanguageAuto()
{
    return GetLanguageSettings().GetLanguageAuto() != 0 ? TRUE : FALSE;
}

QString GetCurrentLangFilePath()
{
    return qfu::joinPath(GetLangFolder(), GetCurrentLangFileName());
}

QString UnescapeLangText(QString text, bool tabs)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    if (tabs)
        text.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return text;
}

QString GetLangValue(const QString& section, const QString& key)
{
    return UnescapeLangText(ReadIniString(GetCurrentLangFilePath(), section, key));
}

QString LoadLangString(UINT id)
{
    const QString text = GetLangValue(QStringLiteral("STRING"), QString::number(id));
    if (!text.isEmpty())
        return text;
    return LoadResString(id);
}

QString LookupDictionary(const QString& text)
{
    if (text.trimmed().isEmpty())
        return text;
    const QString value = ReadIniString(GetCurrentLangFilePath(), QStringLiteral("DICTIONARY"), text);
    return value.isEmpty() ? text : value;
}

QString GetSkinFileName()
{
    const QString name = ReadIniString(GetCurrentLangFilePath(), QStringLiteral("WMQ_SKIN"), QStringLiteral("xml"));
    return name.isEmpty() ? QString::fromLatin1(kDefaultSkinFileName) : name;
}
