#include "app/skin/Skin.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "SkinTestEnv.h"
#include "../lang/LangTestEnv.h"

#include <gtest/gtest.h>

namespace {

QByteArray barXml(const char* name, const char* folder, int count, int declared = -1, const char* extra = "")
{
    QByteArray xml = QByteArray("<") + name + " folder=\"" + folder
                     + "\" normal=\"n.png\" highlighted=\"h.png\" clicked=\"c.png\" disabled=\"d.png\" button_count=\""
                     + QByteArray::number(count) + "\"" + extra + ">";
    const int n = declared < 0 ? count : declared;
    for (int i = 0; i < n; ++i)
        xml += "<button id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(i * 10) + "\" y=\"2\" width=\"10\" "
               "height=\"20\" tips=\"Tip " + QByteArray::number(i) + "\"/>";
    return xml + "</" + name + ">";
}

QByteArray skinXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<skins><skin folder=\"sk\"/>" + body + "</skins>";
}

const QByteArray kColours = "<window_color main_dlg=\"#010203\" organize_page=\"#0A0B0C\" menu_page=\"30,31,32\" "
                            "burn_page=\"#404142\" photo_configure=\"#505152\" tab_page=\"#606162\"/>";

const QByteArray kTabFull = "<general_tab_control color_normal=\"#102030\" color_select=\"#E97100\" height_off=\"5\" "
                            "height_delta=\"4\" folder=\"tab\" background=\"bg.png\" left=\"l.png\" middle=\"m.png\" "
                            "right=\"r.png\" separator=\"s.png\"/>";

void writeBarBitmaps(const skintest::AppFolder& app, const QString& folder, QSize size)
{
    for (const char* f : {"n.png", "h.png", "c.png", "d.png"})
        app.writeBitmap("sk/" + folder + "/" + f, size);
}

QStringList tipsOf(CCoolButtonBar* bar)
{
    bar->EnableToolTip(0);
    QStringList tips;
    for (int i = 0; i < bar->GetButtonCount(); ++i)
        tips << bar->GetToolTip(i);
    return tips;
}

} // namespace

TEST(Skin, WindowColoursComeFromTheFileAndOtherKindsAreFixed)
{
    skintest::AppFolder app;
    app.writeSkin("c.xml", skinXml(kColours));
    GetSkin().Load(app.root(), "c.xml", FALSE);
    struct { int kind; COLORREF want; } cases[] = {
        {0, RGB(1, 2, 3)},       {1, RGB(10, 11, 12)}, {2, RGB(10, 11, 12)}, {3, RGB(30, 31, 32)},
        {4, RGB(0x40, 0x41, 0x42)}, {5, RGB(0x50, 0x51, 0x52)}, {6, RGB(0x60, 0x61, 0x62)},
        {7, 0xF3E3D6},           {-1, 0xF3E3D6},       {1000, 0xF3E3D6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSkinColor(c.kind), c.want) << c.kind;
    EXPECT_EQ(GetSkin().GetSkinFilePath(), app.root() + "/skins/c.xml");
    EXPECT_EQ(GetSkin().GetSkinFolder(), app.root() + "/skins/sk");

    // A file that can't be read leaves the colours as they were.
    GetSkin().Reload(app.root(), "missing.xml");
    EXPECT_EQ(GetSkinColor(0), RGB(1, 2, 3));
}

TEST(Skin, BarsGetTheirPicturesRectanglesAndTips)
{
    skintest::AppFolder app;
    writeBarBitmaps(app, "main", QSize(300, 24));
    writeBarBitmaps(app, "album", QSize(268, 36));
    app.writeSkin("b.xml", skinXml(barXml("main_button_bar", "main", 3) + barXml("album_button", "album", 2, -1,
                                                                                  " button_height=\"36\"")
                                   + barXml("edit_button", "none", 0)));
    CSkin skin;
    skin.Load(app.root(), "b.xml", FALSE);
    CCoolButtonBar* main = skin.GetMainButtonBar();
    ASSERT_EQ(main->GetButtonCount(), 3);
    EXPECT_EQ(main->GetButtonRect(2), QRect(20, 2, 10, 20));
    EXPECT_EQ(main->GetSize(), QSize(300, 24));
    EXPECT_FALSE(main->GetStateBitmap(CCoolButtonBar::STATE_DISABLED).isNull());
    EXPECT_EQ(tipsOf(main), QStringList({"Tip 0", "Tip 1", "Tip 2"}));
    EXPECT_EQ(skin.GetAlbumButtonBar()->GetButtonCount(), 2);
    EXPECT_EQ(skin.GetAlbumButtonHeight(), 36);
    // "button_count" 0: pictures but no buttons; a bar the file lacks has neither.
    EXPECT_EQ(skin.GetEditButtonBar()->GetButtonCount(), 0);
    EXPECT_EQ(skin.GetBurnButtonBar()->GetButtonCount(), 0);

    // Loading the same file again as a reload leaves the same bar.
    skin.Reload(app.root(), "b.xml");
    EXPECT_EQ(main->GetButtonCount(), 3);
    EXPECT_EQ(main->GetButtonRect(1), QRect(10, 2, 10, 20));
    EXPECT_EQ(tipsOf(main), QStringList({"Tip 0", "Tip 1", "Tip 2"}));
}

TEST(Skin, AButtonCountAboveTheBarsRoomIsClamped)
{
    skintest::AppFolder app;
    writeBarBitmaps(app, "main", QSize(2000, 24));
    app.writeSkin("many.xml", skinXml(barXml("main_button_bar", "main", 150) + barXml("burn_button", "main", 100000, 3)
                                      + barXml("album_button", "main", -4)));
    CSkin skin;
    skin.Load(app.root(), "many.xml", FALSE);
    EXPECT_EQ(skin.GetMainButtonBar()->GetButtonCount(), CSkin::kMaxButtons);
    EXPECT_EQ(skin.GetMainButtonBar()->GetButtonRect(99), QRect(990, 2, 10, 20));
    // Buttons the file does not describe get empty rectangles.
    EXPECT_EQ(skin.GetBurnButtonBar()->GetButtonCount(), CSkin::kMaxButtons);
    EXPECT_EQ(skin.GetBurnButtonBar()->GetButtonRect(50), QRect());
    EXPECT_EQ(skin.GetAlbumButtonBar()->GetButtonCount(), 0);
}

TEST(Skin, TipsListedInTheDictionaryAreTranslated)
{
    langtest::ContentFolder content;
    content.useLang("lang_deu.ini", "[DICTIONARY]\nTip 1=Tipp eins\n");
    skintest::AppFolder app;
    writeBarBitmaps(app, "main", QSize(300, 24));
    app.writeSkin("t.xml", skinXml(barXml("main_button_bar", "main", 3)));
    CSkin skin;
    skin.Load(app.root(), "t.xml", FALSE);
    EXPECT_EQ(tipsOf(skin.GetMainButtonBar()), QStringList({"Tip 0", "Tipp eins", "Tip 2"}));
}

TEST(Skin, TabStyleReloadKeepsFilesTheNewSkinDoesNotName)
{
    skintest::AppFolder app;
    app.writeSkin("full.xml", skinXml(kTabFull));
    app.writeSkin("bg.xml", QByteArray("<skins><skin folder=\"other\"/><general_tab_control folder=\"t2\" "
                                       "background=\"new.png\" color_normal=\"#0000FF\"/></skins>"));
    CSkin skin;
    skin.Load(app.root(), "full.xml", FALSE);
    SkinTabStyle* style = skin.GetTabControlStyle();
    const QString sk = app.root() + "/skins/sk/tab/";
    EXPECT_EQ(style->background, sk + "bg.png");
    EXPECT_EQ(style->separator, sk + "s.png");
    EXPECT_EQ(style->color_normal, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(style->height_off, 5u);
    EXPECT_EQ(style->height_delta, 4u);

    skin.Reload(app.root(), "bg.xml");
    EXPECT_EQ(style->background, app.root() + "/skins/other/t2/new.png");
    EXPECT_EQ(style->left, sk + "l.png");
    EXPECT_EQ(style->middle, sk + "m.png");
    EXPECT_EQ(style->right, sk + "r.png");
    EXPECT_EQ(style->separator, sk + "s.png");
    EXPECT_EQ(style->color_normal, RGB(0, 0, 0xFF));
    EXPECT_EQ(style->color_select, RGB(0xE9, 0x71, 0x00)); // not in the new file: kept
    EXPECT_EQ(style->height_off, 5u);
}
