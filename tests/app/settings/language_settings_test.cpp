#include "app/settings/ARRegistry.h"
#include "app/settings/LanguageSettings.h"
#include "app/settings/RegValueStore.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using qfu::RegistryStore;

using qfutest::fileBytes;

namespace {

class LanguageSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { removeKey(); }
    void TearDown() override { removeKey(); }

    static void removeKey()
    {
        CARRegistryHolder holder(TRUE);
        holder.Create(FALSE, FALSE)->DeleteKey(LANGUAGE_SETTINGS_KEY, FALSE);
    }

    // Writes raw values into the language key, as an older or foreign writer could have.
    static void put(const QString& name, DWORD type, const QByteArray& bytes)
    {
        RegistryStore& s = RegistryStore::defaultStore();
        HKEY key = nullptr;
        ASSERT_EQ(s.createKey(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        ASSERT_EQ(s.setValue(key, name, type, reinterpret_cast<const BYTE*>(bytes.constData()), DWORD(bytes.size())),
                  ERROR_SUCCESS);
        s.closeKey(key);
    }

    static QByteArray stored(const QString& name, DWORD* type)
    {
        RegistryStore& s = RegistryStore::defaultStore();
        HKEY key = nullptr;
        if (s.openKey(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        QByteArray buf(1024, '\0');
        DWORD size = DWORD(buf.size());
        const LONG rc = s.queryValue(key, name, type, reinterpret_cast<BYTE*>(buf.data()), &size);
        s.closeKey(key);
        return rc == ERROR_SUCCESS ? buf.left(size) : QByteArray("<absent>");
    }

    static QByteArray dword(DWORD v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
};

// A record that counts its hooks, to see the order Load and Save run them in.
class HookedLanguage : public CLanguageSettings {
public:
    void OnBeforeLoad(bool ok) override { calls << QStringLiteral("beforeLoad:%1").arg(ok); }
    void OnAfterLoad(bool ok) override { calls << QStringLiteral("afterLoad:%1").arg(ok); }
    void OnBeforeSave(bool ok) override { calls << QStringLiteral("beforeSave:%1").arg(ok); }
    void OnAfterSave(bool ok) override { calls << QStringLiteral("afterSave:%1").arg(ok); }
    QStringList calls;
};

// A store where every value fails, and that counts what it was asked.
class FailingStore : public CValueStore {
public:
    std::unique_ptr<CValueStore> CreateChild(const QString&) override { return nullptr; }
    bool ContinueOnError() override { return continueOnError; }
    BOOL ExchangeBinaryValue(const QString&, void*, DWORD, bool) override { return fail(); }
    BOOL ExchangeStringValue(const QString&, char*, DWORD&, bool) override { return fail(); }
    BOOL ExchangeDoubleValue(const QString&, double&, bool) override { return fail(); }
    BOOL ExchangeBoolValue(const QString&, bool&, bool) override { return fail(); }
    BOOL ExchangeUInt32Value(const QString&, DWORD&, bool) override { return fail(); }
    BOOL ExchangeInt32Value(const QString&, LONG&, bool) override { return fail(); }
    BOOL fail()
    {
        ++asked;
        return FALSE;
    }
    bool continueOnError = true;
    int asked = 0;
};

TEST_F(LanguageSettingsTest, NoKeyKeepsTheDefaults)
{
    HookedLanguage lang;
    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    EXPECT_FALSE(lang.Load(store));
    EXPECT_EQ(lang.GetLanguage(), "auto");
    EXPECT_EQ(lang.GetLangIniFile(), "lang_eng.ini");
    EXPECT_EQ(lang.GetLanguageAuto(), 1);
    EXPECT_EQ(lang.calls, (QStringList{"beforeLoad:0", "afterLoad:0"}));
    EXPECT_EQ(stored("language", nullptr), "<no key>") << "loading creates nothing";
}

TEST_F(LanguageSettingsTest, AMissingValueAloneFallsBack)
{
    put("language", REG_SZ, QByteArray("de", 3));
    put("LanguageAuto", REG_DWORD, dword(0));
    CLanguageSettings lang;
    lang.SetLangIniFile("lang_fra.ini");
    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    EXPECT_TRUE(lang.Load(store));
    EXPECT_EQ(lang.GetLanguage(), "de");
    EXPECT_EQ(lang.GetLangIniFile(), "lang_eng.ini");
    EXPECT_EQ(lang.GetLanguageAuto(), 0);
}

TEST_F(LanguageSettingsTest, StoredStringsReadExactly)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"200 characters", QByteArray(200, 'l') + '\0', QString(200, 'l')},
        {"exactly 128 bytes with zero", QByteArray(127, 'm') + '\0', QString(127, 'm')},
        {"129 bytes with zero", QByteArray(128, 'n') + '\0', QString(128, 'n')},
        {"no terminating zero", QByteArray("lang_deu.ini"), "lang_deu.ini"},
        {"long without zero", QByteArray(300, 'o'), QString(300, 'o')},
        {"zero inside", QByteArray("lang_ita.ini\0junk", 17), "lang_ita.ini"},
        {"UTF-8", QByteArray("lang_\xc3\xa9.ini") + '\0', QStringLiteral("lang_é.ini")},
    };
    for (const Case& c : cases) {
        put("LangIniFile", REG_SZ, c.bytes);
        CLanguageSettings lang;
        CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
        EXPECT_TRUE(lang.Load(store)) << c.what;
        EXPECT_EQ(lang.GetLangIniFile(), c.expected) << c.what;
    }
}

TEST_F(LanguageSettingsTest, SaveAndLoadRoundTrip)
{
    HookedLanguage picked;
    picked.SetLangIniFile("lang_deu.ini");
    picked.SetLanguageAuto(0);
    {
        CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
        EXPECT_TRUE(picked.Save(store));
    }
    EXPECT_EQ(picked.calls, (QStringList{"beforeSave:1", "afterSave:1"}));
    DWORD type = 0;
    EXPECT_EQ(stored("LangIniFile", &type), QByteArray("lang_deu.ini", 13));
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(stored("LanguageAuto", &type), dword(0));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(stored("language", &type), QByteArray("auto", 5));

    // The next start: a second store over the same folder stands for it.
    CLanguageSettings next;
    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    EXPECT_TRUE(next.Load(store));
    EXPECT_EQ(next.GetLangIniFile(), "lang_deu.ini");
    EXPECT_EQ(next.GetLanguageAuto(), 0);
    EXPECT_EQ(next.GetLanguage(), "auto");
}

TEST_F(LanguageSettingsTest, ResetRestoresDefaultsAndLeavesTheStoreAlone)
{
    CLanguageSettings lang;
    lang.SetLangIniFile("lang_jpn.ini");
    lang.SetLanguageAuto(0);
    lang.SetLanguage("ja");
    {
        CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
        ASSERT_TRUE(lang.Save(store));
    }
    const QString file = RegistryStore::defaultStore().filePath(HKEY_CURRENT_USER);
    const QByteArray before = fileBytes(file);

    FailingStore counting;
    EXPECT_TRUE(lang.Exchange(true, counting, true, true));
    EXPECT_EQ(counting.asked, 0);
    EXPECT_EQ(lang.GetLanguage(), "auto");
    EXPECT_EQ(lang.GetLangIniFile(), "lang_eng.ini");
    EXPECT_EQ(lang.GetLanguageAuto(), 1);

    lang.SetLangIniFile("lang_jpn.ini");
    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    ASSERT_TRUE(store.BeginWrite());
    EXPECT_TRUE(lang.Exchange(true, store, true, true));
    EXPECT_TRUE(store.EndWrite());
    EXPECT_EQ(lang.GetLangIniFile(), "lang_eng.ini");
    EXPECT_EQ(fileBytes(file), before);
}

TEST_F(LanguageSettingsTest, FailuresFollowTheContinueFlag)
{
    CLanguageSettings lang;
    lang.SetLanguage("xx");
    lang.SetLangIniFile("lang_xx.ini");
    lang.SetLanguageAuto(0);

    FailingStore going;
    EXPECT_TRUE(lang.Exchange(true, going, false, false)) << "a load goes on with defaults";
    EXPECT_EQ(going.asked, 3);
    EXPECT_EQ(lang.GetLanguage(), "auto");
    EXPECT_EQ(lang.GetLangIniFile(), "lang_eng.ini");
    EXPECT_EQ(lang.GetLanguageAuto(), 1);
    EXPECT_FALSE(lang.Exchange(true, going, true, false)) << "a save reports the failure";
    EXPECT_EQ(going.asked, 6);

    FailingStore stopping;
    stopping.continueOnError = false;
    lang.SetLanguage("yy");
    EXPECT_FALSE(lang.Exchange(false, stopping, false, false));
    EXPECT_EQ(stopping.asked, 1);
    EXPECT_EQ(lang.GetLanguage(), "yy");
}

TEST_F(LanguageSettingsTest, SaveIntoAKeyThatCannotBeMadeChangesNothing)
{
    const QString file = RegistryStore::defaultStore().filePath(HKEY_CURRENT_USER);
    const QByteArray before = fileBytes(file);
    CLanguageSettings lang;
    CRegValueStore badPath(HKEY_CURRENT_USER, "Software\\\\Broken");
    EXPECT_FALSE(lang.Save(badPath));
    CRegValueStore tooLong(HKEY_CURRENT_USER, "Software\\" + QString(251, 'x'));
    EXPECT_FALSE(lang.Save(tooLong));
    EXPECT_FALSE(lang.Load(tooLong));
    EXPECT_EQ(fileBytes(file), before);
    // 259 bytes is the longest name kept.
    CRegValueStore justFits(HKEY_CURRENT_USER, "Software\\" + QString(250, 'x'));
    EXPECT_TRUE(lang.Save(justFits));
    CARRegistryHolder holder(TRUE);
    EXPECT_TRUE(holder.Create(FALSE, FALSE)->DeleteKey("Software\\" + QString(250, 'x'), FALSE));
}

TEST_F(LanguageSettingsTest, OneRecordForTheProgram)
{
    EXPECT_EQ(&GetLanguageSettings(), &GetLanguageSettings());
    EXPECT_EQ(GetLanguageSettings().GetLangIniFile(), "lang_eng.ini");
}

// ---- the other values a registry store keeps ----

class Inner : public CSettingsRecord {
public:
    BOOL Exchange(bool, CValueStore& store, bool bSave, bool bReset) override
    {
        if (bReset)
            return TRUE;
        return store.ExchangeInt("Level", level, bSave);
    }
    int level = 0;
};

TEST_F(LanguageSettingsTest, RegistryStoreValueForms)
{
    {
        CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
        ASSERT_TRUE(store.BeginWrite());
        BYTE b = 200;
        signed char c = -3;
        WORD w = 65000;
        short s = -30000;
        DWORD u = 0xfedcba98;
        bool flag = true;
        double d = 2.5;
        Inner inner;
        inner.level = 9;
        EXPECT_TRUE(store.ExchangeByte("Byte", b, true));
        EXPECT_TRUE(store.ExchangeChar("Char", c, true));
        EXPECT_TRUE(store.ExchangeWord("Word", w, true));
        EXPECT_TRUE(store.ExchangeShort("Short", s, true));
        EXPECT_TRUE(store.ExchangeUInt("UInt", u, true));
        EXPECT_TRUE(store.ExchangeBoolValue("Flag", flag, true));
        EXPECT_TRUE(store.ExchangeDoubleValue("Double", d, true));
        EXPECT_TRUE(store.ExchangeRecord("Inner", inner, true));
        EXPECT_TRUE(store.EndWrite());
    }
    DWORD type = 0;
    EXPECT_EQ(stored("Char", &type), dword(DWORD(-3)));
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(stored("Flag", &type), dword(1));
    EXPECT_EQ(stored("Double", &type).size(), 8);
    EXPECT_EQ(type, DWORD(REG_BINARY));

    CRegValueStore store(HKEY_CURRENT_USER, LANGUAGE_SETTINGS_KEY);
    ASSERT_TRUE(store.BeginRead());
    BYTE b = 0;
    signed char c = 0;
    WORD w = 0;
    short s = 0;
    DWORD u = 0;
    bool flag = false;
    double d = 0;
    Inner inner;
    EXPECT_TRUE(store.ExchangeByte("Byte", b, false));
    EXPECT_TRUE(store.ExchangeChar("Char", c, false));
    EXPECT_TRUE(store.ExchangeWord("Word", w, false));
    EXPECT_TRUE(store.ExchangeShort("Short", s, false));
    EXPECT_TRUE(store.ExchangeUInt("UInt", u, false));
    EXPECT_TRUE(store.ExchangeBoolValue("Flag", flag, false));
    EXPECT_TRUE(store.ExchangeDoubleValue("Double", d, false));
    EXPECT_TRUE(store.ExchangeRecord("Inner", inner, false));
    EXPECT_EQ(b, 200);
    EXPECT_EQ(c, -3);
    EXPECT_EQ(w, 65000);
    EXPECT_EQ(s, -30000);
    EXPECT_EQ(u, 0xfedcba98u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(inner.level, 9);

    // Failed reads leave their targets alone; a double needs exactly 8 bytes.
    short untouched = 5;
    EXPECT_FALSE(store.ExchangeShort("Missing", untouched, false));
    EXPECT_EQ(untouched, 5);
    double notDouble = 1.5;
    EXPECT_FALSE(store.ExchangeDoubleValue("UInt", notDouble, false));
    EXPECT_EQ(notDouble, 1.5);
    EXPECT_TRUE(store.EndRead());
    EXPECT_FALSE(store.ExchangeUInt("UInt", u, false)) << "closed store";
}

} // namespace
