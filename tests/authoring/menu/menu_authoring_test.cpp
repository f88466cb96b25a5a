// The authoring file with a disc menu: the menus of the video manager and
// what follows each album in every playback mode.

#include "MenuFixtures.h"

#include "authoring/encode/DVDAuthorXML.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

struct Authored {
    pugi::xml_document doc;
    QStringList titlePosts;
    QStringList menuPosts;
};

std::unique_ptr<Authored> author(CDVDProject& project, int mode, bool playAfterMenu)
{
    CDVDAuthorXML xml(&project);
    xml.Put_nMenuAlbumButtonCount(6);
    xml.SetMenuPages({{"/w/menu_page_01.mpg", 0, 6, false, true}, {"/w/menu_page_02.mpg", 6, 1, true, false}},
                     playAfterMenu);
    const QByteArray text = xml.BuildXml(mode);
    auto a = std::make_unique<Authored>();
    a->doc.load_buffer(text.constData(), size_t(text.size()));
    for (pugi::xpath_node n : a->doc.select_nodes("//titles/pgc/post"))
        a->titlePosts << QString::fromUtf8(n.node().text().get());
    for (pugi::xpath_node n : a->doc.select_nodes("//vmgm/menus/pgc/post"))
        a->menuPosts << QString::fromUtf8(n.node().text().get());
    return a;
}

} // namespace

TEST(MenuAuthoring, MenusOfThePagesAndWhatFollowsEachAlbumByPlaybackMode)
{
    menutest::MenuProject p(7);
    const auto back = author(*p.project, 0, false);
    EXPECT_STREQ(back->doc.select_node("//vmgm/fpc").node().text().get(), "g1 = 0; jump menu 1;");
    const pugi::xpath_node_set menus = back->doc.select_nodes("//vmgm/menus/pgc");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_STREQ(menus[0].node().attribute("entry").value(), "title");
    EXPECT_STREQ(menus[0].node().child("vob").attribute("file").value(), "/w/menu_page_01.mpg");
    QStringList buttons;
    for (pugi::xml_node b = menus[0].node().child("button"); b; b = b.next_sibling("button"))
        buttons << QString::fromUtf8(b.text().get());
    EXPECT_EQ(buttons, QStringList({"jump title 1;", "jump title 2;", "jump title 3;", "jump title 4;",
                                    "jump title 5;", "jump title 6;", "jump menu 2;"}));
    EXPECT_STREQ(menus[1].node().child("button").text().get(), "jump title 7;");
    EXPECT_STREQ(menus[1].node().child("button").next_sibling("button").text().get(), "jump menu 1;");
    EXPECT_EQ(back->menuPosts, QStringList({"jump cell 1;", "jump cell 1;"}));
    EXPECT_EQ(back->titlePosts[0], "g1 = 1024; call vmgm menu 1;");
    EXPECT_EQ(back->titlePosts[5], "g1 = 6144; call vmgm menu 1;");
    EXPECT_EQ(back->titlePosts[6], "g1 = 1024; call vmgm menu 2;");

    const auto next = author(*p.project, 1, false);
    EXPECT_EQ(next->titlePosts[0], "jump title 2;");
    EXPECT_EQ(next->titlePosts[6], "g1 = 1024; call vmgm menu 1;");
    const auto wrap = author(*p.project, 2, false);
    EXPECT_EQ(wrap->titlePosts[6], "jump title 1;");
    const auto repeat = author(*p.project, 3, false);
    EXPECT_EQ(repeat->titlePosts[3], "jump title 4;");

    // Play the slideshow after the menu: every page goes on to album 1.
    const auto after = author(*p.project, 0, true);
    EXPECT_EQ(after->menuPosts, QStringList({"jump title 1;", "jump title 1;"}));
}

TEST(MenuAuthoring, AWideMenuHasWidescreenAndLetterboxedButtons)
{
    menutest::MenuProject p(2);
    p.project->GetOptionsData()->nCorrection = 2;
    const auto a = author(*p.project, 0, false);
    const pugi::xml_node video = a->doc.select_node("//vmgm/menus/video").node();
    EXPECT_STREQ(video.attribute("aspect").value(), "16:9");
    EXPECT_STREQ(video.attribute("widescreen").value(), "nopanscan");
    const pugi::xpath_node_set streams = a->doc.select_nodes("//vmgm/menus/subpicture/stream");
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_STREQ(streams[0].node().attribute("mode").value(), "widescreen");
    EXPECT_STREQ(streams[1].node().attribute("mode").value(), "letterbox");
}
