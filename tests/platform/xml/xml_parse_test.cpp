#include "platform/xml/XMLParse.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QByteArray& text, const QString& name = QStringLiteral("doc.xml"))
{
    const QString path = QDir(qfutest::freshDir(QStringLiteral("xml"))).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

const QByteArray kSkin = R"(<?xml version="1.0" encoding="utf-8"?>
<skins>
  <skin folder="wmq_en"/>
  <window_color main_dlg="#F3E3D6" organize_page="214,227,243" menu_page="0x102030" burn_page="17" bad="#12"/>
  <main_button_bar folder="main" normal="n.png" button_count="3">
    <button id="0" x="0" y="0" width="120" height="64" tips="Organize &amp; edit"/>
    <button id="1" x="120" y="0" width="120" height="64" tips="Menu"/>
    <button id="2" x="240" y="-5" width="0x10" height="abc" tips="Größe"/>
  </main_button_bar>
  <effect count="2"><item id="0" name="Fade">  fade.xml  </item><item id="1"><![CDATA[a<b]]></item></effect>
</skins>
)";

} // namespace

TEST(XMLParse, ReadsAttributesByXPathInEveryNotation)
{
    CXMLParse p;
    ASSERT_TRUE(p.InitXMLParse(writeFile(kSkin)));
    QString s;
    EXPECT_EQ(p.GetElementAttribute("//skins/skin", "folder", s), XML_OK);
    EXPECT_EQ(s, "wmq_en");
    EXPECT_EQ(p.GetElementAttribute("//skins/main_button_bar/button[@id=\"0\"]", "tips", s), XML_OK);
    EXPECT_EQ(s, "Organize & edit");
    EXPECT_EQ(p.GetElementAttribute("//skins/main_button_bar/button[@id=\"2\"]", "tips", s), XML_OK);
    EXPECT_EQ(s, QString::fromUtf8("Größe"));

    int n = 0;
    EXPECT_EQ(p.GetElementAttributeInt("//skins/main_button_bar", "button_count", n), XML_OK);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(p.GetElementAttributeInt("//skins/main_button_bar/button[@id=\"2\"]", "y", n), XML_OK);
    EXPECT_EQ(n, -5);
    EXPECT_EQ(p.GetElementAttributeInt("//skins/main_button_bar/button[@id=\"2\"]", "width", n), XML_OK);
    EXPECT_EQ(n, 16);

    struct { const char* attr; COLORREF want; } colours[] = {
        {"main_dlg", RGB(0xF3, 0xE3, 0xD6)},
        {"organize_page", RGB(214, 227, 243)},
        {"menu_page", 0x102030},
        {"burn_page", 17},
    };
    for (const auto& c : colours) {
        COLORREF v = 0xDEAD;
        EXPECT_EQ(p.GetElementAttributeColor("//skins/window_color", c.attr, v), XML_OK) << c.attr;
        EXPECT_EQ(v, c.want) << c.attr;
    }
}

TEST(XMLParse, FailedReadsReportWhyAndLeaveTheOutputAlone)
{
    CXMLParse p;
    ASSERT_TRUE(p.InitXMLParse(writeFile(kSkin)));
    QString s = "keep";
    int n = 42;
    COLORREF c = 0xABCDEF;
    EXPECT_EQ(p.GetElementAttribute("//skins/nothing", "folder", s), XML_NO_ELEMENT);
    EXPECT_EQ(p.GetElementAttribute("//skins/skin", "missing", s), XML_NO_ATTRIBUTE);
    EXPECT_EQ(p.GetElementAttribute("//skins/[", "folder", s), XML_BAD_PATH);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(p.GetElementAttributeInt("//skins/main_button_bar/button[@id=\"2\"]", "height", n), XML_BAD_VALUE);
    EXPECT_EQ(p.GetElementAttributeInt("//skins/main_button_bar/button[@id=\"9\"]", "x", n), XML_NO_ELEMENT);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(p.GetElementAttributeColor("//skins/window_color", "bad", c), XML_BAD_VALUE);
    EXPECT_EQ(p.GetElementAttributeColor("//skins/window_color", "tab_page", c), XML_NO_ATTRIBUTE);
    EXPECT_EQ(c, 0xABCDEFu);
}

TEST(XMLParse, ElementTextIsTrimmedAndCDataCounts)
{
    CXMLParse p;
    ASSERT_TRUE(p.InitXMLParse(writeFile(kSkin)));
    QString t;
    EXPECT_EQ(p.GetElementText("//effect/item[@id=\"0\"]", t), XML_OK);
    EXPECT_EQ(t, "fade.xml");
    EXPECT_EQ(p.GetElementText("//effect/item[@id=\"1\"]", t), XML_OK);
    EXPECT_EQ(t, "a<b");
    int count = 0;
    EXPECT_EQ(p.GetElementAttributeInt("//effect", "count", count), XML_OK);
    EXPECT_EQ(count, 2);
}

TEST(XMLParse, MissingOrBrokenFilesLeaveNoDocument)
{
    CXMLParse p;
    QString s = "keep";
    EXPECT_EQ(p.GetElementAttribute("//skins/skin", "folder", s), XML_NOT_LOADED);
    EXPECT_FALSE(p.InitXMLParse(QDir(qfutest::freshDir()).filePath("absent.xml")));
    EXPECT_FALSE(p.InitXMLParse(writeFile("<skins><skin folder='x'></skins>")));
    EXPECT_FALSE(p.IsLoaded());
    EXPECT_EQ(p.GetElementAttribute("//skins/skin", "folder", s), XML_NOT_LOADED);
    EXPECT_EQ(s, "keep");
    // A good file after a broken one is read normally.
    ASSERT_TRUE(p.InitXMLParse(writeFile(kSkin)));
    EXPECT_EQ(p.GetElementAttribute("//skins/skin", "folder", s), XML_OK);
    EXPECT_EQ(s, "wmq_en");
}

TEST(XMLParse, NotationsOfIntegersAndColours)
{
    struct { const char* text; bool ok; int value; } ints[] = {
        {"12", true, 12}, {" -7 ", true, -7}, {"0x1F", true, 31}, {"0xFFFFFFFF", true, -1},
        {"", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0}, {"0x1FFFFFFFF", false, 0},
    };
    for (const auto& c : ints) {
        int v = 0;
        EXPECT_EQ(CXMLParse::ParseInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    struct { const char* text; bool ok; COLORREF value; } colours[] = {
        {"#FF0000", true, 0x0000FF}, {"#0000ff", true, 0xFF0000}, {"0,255,0", true, 0x00FF00},
        {"255, 255, 255", true, 0xFFFFFF}, {"4", true, 4}, {"#FFF", false, 0}, {"256,0,0", false, 0},
        {"1,2", false, 0}, {"red", false, 0},
    };
    for (const auto& c : colours) {
        COLORREF v = 0;
        EXPECT_EQ(CXMLParse::ParseColor(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}
