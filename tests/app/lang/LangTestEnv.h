#pragma once
// A private installation content folder for language tests: QFU_CONTENT_DIR
// points at a fresh folder with a "lang" folder inside, and the language
// record names the file the test writes. Everything is put back afterwards.

#include "app/settings/LanguageSettings.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace langtest {

class ContentFolder {
public:
    ContentFolder()
        : m_root(qfutest::freshDir(QStringLiteral("content")))
        , m_previousFile(GetLanguageSettings().GetLangIniFile())
        , m_previousAuto(GetLanguageSettings().GetLanguageAuto())
    {
        QDir(m_root).mkpath(QStringLiteral("lang"));
        qputenv("QFU_CONTENT_DIR", m_root.toUtf8());
    }
    ~ContentFolder()
    {
        qunsetenv("QFU_CONTENT_DIR");
        GetLanguageSettings().SetLangIniFile(m_previousFile);
        GetLanguageSettings().SetLanguageAuto(m_previousAuto);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    QString root() const { return m_root; }
    QString langPath(const QString& name) const { return m_root + QStringLiteral("/lang/") + name; }

    // Writes a file of the lang folder (UTF-8 text as given).
    void writeLang(const QString& name, const QByteArray& text) const
    {
        QFile f(langPath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    // Writes the file and makes it the current language file.
    void useLang(const QString& name, const QByteArray& text) const
    {
        writeLang(name, text);
        GetLanguageSettings().SetLangIniFile(name);
    }

private:
    QString m_root;
    QString m_previousFile;
    int m_previousAuto;
};

} // namespace langtest
