#include "app/lang/LangText.h"
#include "app/lang/StringTable.h"
#include "LangTestEnv.h"

#include <gtest/gtest.h>

TEST(LangText, LoadLangStringPrefersTheFileAndFallsBackToTheProgramsText)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[STRING]\n"
                                    "156=Gesamt : %d Alben, %d Fotos\n"
                                    "57539=\n"
                                    "145=Zeile eins\\nZeile zwei\\tTab\n");
    EXPECT_EQ(LoadLangString(156), "Gesamt : %d Alben, %d Fotos");
    // Present but empty: the program's own text.
    ASSERT_FALSE(LoadResString(57539).isEmpty());
    EXPECT_EQ(LoadLangString(57539), LoadResString(57539));
    // Escapes become a line feed and a tab.
    EXPECT_EQ(LoadLangString(145), "Zeile eins\nZeile zwei\tTab");
    EXPECT_EQ(LoadLangString(145).split('\n').size(), 2);
    // Absent from the file: the program's text; absent everywhere: empty.
    EXPECT_EQ(LoadLangString(154), "My Slideshow");
    EXPECT_EQ(LoadLangString(4), "");
}

TEST(LangText, AMissingLanguageFileLeavesTheProgramsTexts)
{
    langtest::ContentFolder content;
    GetLanguageSettings().SetLangIniFile("lang_xxx.ini");
    EXPECT_EQ(LoadLangString(154), "My Slideshow");
    EXPECT_EQ(LookupDictionary("Burn now"), "Burn now");
    EXPECT_EQ(GetSkinFileName(), "wmq_en.xml");
    EXPECT_EQ(GetLangValue("STRING", "154"), "");
}

TEST(LangText, DictionaryAndSkinName)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[DICTIONARY]\n"
                                    "Burn now=Jetzt brennen\n"
                                    "Keep \\n raw=Roh \\n bleibt\n"
                                    "Empty=\n"
                                    "[WMQ_SKIN]\n"
                                    "XML=wmq_de.xml\n");
    EXPECT_EQ(LookupDictionary("Burn now"), "Jetzt brennen");
    EXPECT_EQ(LookupDictionary("burn NOW"), "Jetzt brennen"); // keys match without case
    EXPECT_EQ(LookupDictionary("Keep \\n raw"), "Roh \\n bleibt"); // no escapes here
    EXPECT_EQ(LookupDictionary("Empty"), "Empty");
    EXPECT_EQ(LookupDictionary("Not listed"), "Not listed");
    EXPECT_EQ(LookupDictionary(""), "");
    EXPECT_EQ(GetSkinFileName(), "wmq_de.xml");

    content.useLang("lang_two.ini", "[General]\nLanguage=Two\n");
    EXPECT_EQ(GetSkinFileName(), "wmq_en.xml");
}

TEST(LangText, TheCurrentFileIsReadOnEveryCall)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[STRING]\n142=Eins\n");
    EXPECT_EQ(LoadLangString(142), "Eins");
    content.writeLang("lang_tst.ini", "[STRING]\n142=Zwei\n");
    EXPECT_EQ(LoadLangString(142), "Zwei");
    content.useLang("lang_drei.ini", "[STRING]\n142=Drei\n");
    EXPECT_EQ(LoadLangString(142), "Drei");
    EXPECT_EQ(GetCurrentLangFilePath(), content.langPath("lang_drei.ini"));
}

TEST(StringTable, IdsAscendAndEveryIdHasText)
{
    const QList<UINT> ids = ResStringIds();
    ASSERT_FALSE(ids.isEmpty());
    for (qsizetype i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1], ids[i]);
    for (UINT id : ids)
        EXPECT_FALSE(LoadResString(id).isEmpty()) << id;
    EXPECT_EQ(LoadResString(143), "%s - %s");
    EXPECT_EQ(LoadResString(57351),
              "A new version is available.\nVersion:%d.%02d\nBuild:%d\nPlease download it by clicking the following link "
              "and upgrade.");
    EXPECT_EQ(LoadResString(1), "");
}
