#include "app/lang/IniFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QString writeIni(const QByteArray& bytes)
{
    const QString path = QDir(qfutest::freshDir(QStringLiteral("ini"))).filePath(QStringLiteral("t.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

const QByteArray kIni = "; a comment line\r\n"
                        "[General]\r\n"
                        "Language = English \r\n"
                        "[string]\r\n"
                        "101=&About %s ...\r\n"
                        "102=\r\n"
                        "103=\"quoted value\"\r\n"
                        "104='single'\r\n"
                        "105=\"only opening\r\n"
                        "106=a=b=c\r\n"
                        "  Key With Blanks  =  x  \r\n"
                        "101=second wins never\r\n"
                        "no equals sign here\r\n"
                        "[Other]\r\n"
                        "101=other section\r\n"
                        "[STRING]\r\n"
                        "201=from the repeated section\r\n";

} // namespace

TEST(IniFile, SectionsAndKeysMatchWithoutCaseAndTheFirstKeyWins)
{
    const QString path = writeIni(kIni);
    struct { const char* section; const char* key; const char* want; } cases[] = {
        {"STRING", "101", "&About %s ..."},
        {"String", "101", "&About %s ..."},
        {"general", "LANGUAGE", "English"},
        {"STRING", "103", "quoted value"},
        {"STRING", "104", "single"},
        {"STRING", "105", "\"only opening"},
        {"STRING", "106", "a=b=c"},
        {"STRING", "key with blanks", "x"},
        {"OTHER", "101", "other section"},
        {"STRING", "201", "from the repeated section"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIniString(path, c.section, c.key), QString::fromUtf8(c.want)) << c.section << "/" << c.key;
}

TEST(IniFile, AbsentAndEmptyValues)
{
    const QString path = writeIni(kIni);
    EXPECT_EQ(ReadIniString(path, "STRING", "102", "dflt"), "");
    EXPECT_EQ(ReadIniString(path, "STRING", "999", "dflt"), "dflt");
    EXPECT_EQ(ReadIniString(path, "NOPE", "101", "dflt"), "dflt");
    EXPECT_EQ(ReadIniString(path, "STRING", "no equals sign here", "dflt"), "dflt");
    EXPECT_EQ(ReadIniString(path + ".missing", "STRING", "101", "dflt"), "dflt");
    EXPECT_EQ(ReadIniKeys(path, "string"),
              QStringList({"101", "102", "103", "104", "105", "106", "Key With Blanks", "101", "201"}));
}

TEST(IniFile, ValuesAreCutToTheBuffer)
{
    const QByteArray longValue(9000, 'v');
    const QString path = writeIni("[STRING]\n1=" + longValue + "\n2=" + QByteArray(8191, 'w') + "\n");
    EXPECT_EQ(ReadIniString(path, "STRING", "1").size(), 8191);
    EXPECT_EQ(ReadIniString(path, "STRING", "2").size(), 8191);
    EXPECT_EQ(ReadIniString(path, "STRING", "1", {}, 1024).size(), 1023);
    // A cut never leaves half of a character that needs two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString p2 = writeIni("[S]\nk=" + QByteArray(8190, 'a') + emoji.toUtf8() + "\n");
    EXPECT_EQ(ReadIniString(p2, "S", "k").size(), 8190);
}

TEST(IniFile, ReadsUtf8WithOrWithoutMarkAndUtf16WithMark)
{
    const QString text = QString::fromUtf8("[DICTIONARY]\nPreview=Vorschau \xC3\xBC\n");
    EXPECT_EQ(ReadIniString(writeIni(text.toUtf8()), "DICTIONARY", "Preview"), QString::fromUtf8("Vorschau \xC3\xBC"));
    EXPECT_EQ(ReadIniString(writeIni("\xEF\xBB\xBF" + text.toUtf8()), "dictionary", "preview"),
              QString::fromUtf8("Vorschau \xC3\xBC"));
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray wide = utf16.encode(text);
    EXPECT_EQ(ReadIniString(writeIni(wide), "DICTIONARY", "Preview"), QString::fromUtf8("Vorschau \xC3\xBC"));
}

TEST(IniFile, AnEditedOrReplacedFileIsReadAgain)
{
    const QString path = writeIni("[S]\nk=one\n");
    EXPECT_EQ(ReadIniString(path, "S", "k"), "one");
    EXPECT_EQ(ReadIniString(path, "S", "k"), "one");
    // Replaced by a file of the same size, written beside it and renamed over
    // it (as editors and installers save).
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[S]\nk=two\n");
        ASSERT_TRUE(f.commit());
    }
    EXPECT_EQ(ReadIniString(path, "S", "k"), "two");
    // Edited in place to another length.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[S]\nk=three\nj=x\n");
    }
    EXPECT_EQ(ReadIniString(path, "S", "k"), "three");
    EXPECT_EQ(ReadIniKeys(path, "S"), QStringList({"k", "j"}));
    // Gone: the defaults.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ReadIniString(path, "S", "k", "absent"), "absent");
    EXPECT_TRUE(ReadIniKeys(path, "S").isEmpty());
}

TEST(IniFile, NamesBeyondAsciiMatchWithoutCase)
{
    const QString path = writeIni(QString::fromUtf8("[W\xC3\xB6rter]\n\xC3\x84pfel=apples\n").toUtf8());
    EXPECT_EQ(ReadIniString(path, QString::fromUtf8("w\xC3\x96RTER"), QString::fromUtf8("\xC3\xA4PFEL")), "apples");
}
