#include "app/lang/QtTranslations.h"

#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "app/lang/SystemLanguage.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

QLocale::Language LanguageOfLangFile(const QString& fileName)
{
    const QString lookup = qfu::joinPath(GetLangFolder(), QStringLiteral("language_lookup.ini"));
    const QString section = QStringLiteral("LANGUAGE");
    for (const QString& key : ReadIniKeys(lookup, section)) {
        if (ReadIniString(lookup, section, key).compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const WORD id = key.mid(key.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? 2 : 0).toUShort(&ok, 16);
        if (ok)
            return LanguageOfId(id);
    }
    return QLocale::AnyLanguage;
}

bool ApplyQtTranslations()
{
    // One translator at a time, owned by the application object.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QLocale::Language language = LanguageOfLangFile(GetCurrentLangFileName());
    // Qt's own texts are English: nothing to load for English.
    if (language == QLocale::English)
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (language == QLocale::AnyLanguage
        || !translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        LogPrintf("Qt's own texts stay in English: no Qt translation for %s (%s) in %s.",
                  qUtf8Printable(GetCurrentLangFileName()), qUtf8Printable(QLocale::languageToString(language)),
                  qUtf8Printable(folder));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
