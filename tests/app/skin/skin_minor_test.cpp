#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "SkinTestEnv.h"

#include <gtest/gtest.h>

namespace {

QByteArray minorSkin(const QByteArray& minor, const QByteArray& rest = QByteArray())
{
    return "<skins><skin folder=\"sk\"/>" + rest + "<skin_minor>" + minor + "</skin_minor></skins>";
}

QByteArray hints(std::initializer_list<int> ids)
{
    QByteArray xml = "<dialog_hint_bitmap folder=\"hint\">";
    for (int id : ids)
        xml += "<bitmap id=\"" + QByteArray::number(id) + "\" background=\"h" + QByteArray::number(id) + ".png\"/>";
    return xml + "</dialog_hint_bitmap>";
}

QByteArray outputFormats(const char* colours)
{
    QByteArray xml = QByteArray("<output_format_group folder=\"of\" ") + colours + ">";
    for (int i = 0; i < 16; ++i)
        xml += "<bitmap id=\"" + QByteArray::number(i) + "\" file=\"o" + QByteArray::number(i) + ".png\"/>";
    return xml + "</output_format_group>";
}

} // namespace

TEST(SkinMinor, HintPicturesAreCachedPerSlotAndReloaded)
{
    skintest::AppFolder app;
    for (int id : {0, 11})
        app.writeBitmap(QStringLiteral("sk/hint/h%1.png").arg(id), QSize(40 + id, 20));
    app.writeSkin("m.xml", minorSkin(hints({0, 11})));
    CSkinMinor skin;
    skin.Load(app.root(), "m.xml", FALSE);

    const QImage first = skin.m_hintBitmaps.LoadDialogHintBitmap(11);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.width(), 51);
    EXPECT_EQ(skin.m_hintBitmaps.LoadDialogHintBitmap(11).cacheKey(), first.cacheKey());
    // Ids are taken modulo 13: 24 is 11, and so is -2.
    EXPECT_EQ(skin.m_hintBitmaps.LoadDialogHintBitmap(24).cacheKey(), first.cacheKey());
    EXPECT_EQ(skin.m_hintBitmaps.LoadDialogHintBitmap(-2).cacheKey(), first.cacheKey());
    EXPECT_TRUE(skin.m_hintBitmaps.LoadDialogHintBitmap(5).isNull());

    skin.Reload(app.root(), "m.xml");
    const QImage reloaded = skin.m_hintBitmaps.LoadDialogHintBitmap(11);
    EXPECT_FALSE(reloaded.isNull());
    EXPECT_NE(reloaded.cacheKey(), first.cacheKey());

    // A picture that could not be loaded is tried again on the next call.
    app.writeSkin("m.xml", minorSkin(hints({0, 5, 11})));
    app.writeBitmap("sk/hint/h5.png", QSize(10, 10));
    EXPECT_FALSE(skin.m_hintBitmaps.LoadDialogHintBitmap(5).isNull());
}

TEST(SkinMinor, OutputFormatPicturesAndTheColoursOfTheFirstSkin)
{
    skintest::AppFolder app;
    for (int i = 0; i < 16; ++i)
        app.writeBitmap(QStringLiteral("sk/of/o%1.png").arg(i), QSize(46 + i, 30));
    app.writeSkin("a.xml", minorSkin(outputFormats("bk_color=\"#111111\" bk_select_color=\"#222222\" "
                                                   "text_color=\"#333333\" text_select_color=\"#444444\"")));
    app.writeSkin("b.xml", minorSkin(outputFormats("bk_color=\"#AAAAAA\" bk_select_color=\"#BBBBBB\" "
                                                   "text_color=\"#CCCCCC\" text_select_color=\"#DDDDDD\"")));
    CSkinMinor skin;
    CSkinOutputFormatIcons& icons = skin.m_outputFormatIcons;
    EXPECT_EQ(icons.bk_color, 0xE8E8E8u); // defaults before any load
    skin.Load(app.root(), "a.xml", FALSE);
    QImage full, small, full17, small17;
    icons.GetBitmaps(1, &full, &small);
    icons.GetBitmaps(17, &full17, &small17);
    EXPECT_EQ(full.width(), 47);
    EXPECT_EQ(small.size(), QSize(37, 24));
    EXPECT_EQ(full17.cacheKey(), full.cacheKey());
    EXPECT_EQ(small17.cacheKey(), small.cacheKey());
    EXPECT_EQ(icons.bk_color, RGB(0x11, 0x11, 0x11));
    EXPECT_EQ(icons.text_select_color, RGB(0x44, 0x44, 0x44));

    skin.Reload(app.root(), "b.xml");
    EXPECT_EQ(icons.bk_color, RGB(0x11, 0x11, 0x11));
    EXPECT_EQ(icons.text_color, RGB(0x33, 0x33, 0x33));
    icons.GetBitmaps(-15, &full, nullptr);
    EXPECT_EQ(full.width(), 47);
}

TEST(SkinMinor, AlbumListPathsAndVideoFallbacks)
{
    skintest::AppFolder app;
    app.writeSkin("photo_only.xml",
                  minorSkin({}, "<album_list folder=\"al\" normal=\"n.png\" selected=\"s.png\" grayed=\"g.png\" "
                                "selected_video=\"sv.png\"/>"));
    app.writeSkin("no_folder.xml", minorSkin({}, "<album_list normal=\"n.png\" normal_video=\"nv.png\"/>"));
    CSkinMinor skin;
    skin.Load(app.root(), "photo_only.xml", FALSE);
    const QString base = app.root() + "/skins/sk/al/";
    const CSkinAlbumList& list = skin.m_albumList;
    EXPECT_EQ(list.GetNormalBitmapPath(), base + "n.png");
    EXPECT_EQ(list.GetNormalVideoBitmapPath(), base + "n.png");
    EXPECT_EQ(list.GetSelectedVideoBitmapPath(), base + "sv.png");
    EXPECT_EQ(list.GetGrayedVideoBitmapPath(), base + "g.png");

    skin.Reload(app.root(), "no_folder.xml");
    EXPECT_EQ(list.GetNormalBitmapPath(), "");
    EXPECT_EQ(list.GetSelectedBitmapPath(), "");
    EXPECT_EQ(list.GetNormalVideoBitmapPath(), "");
    EXPECT_EQ(list.GetGrayedVideoBitmapPath(), "");

    skin.Reload(app.root(), "absent.xml");
    EXPECT_EQ(list.GetNormalVideoBitmapPath(), "");
}

TEST(SkinMinor, MiscBitmapsFillTheImageLists)
{
    skintest::AppFolder app;
    QByteArray misc = "<misc_bitmap folder=\"misc\">";
    for (int i = 0; i < 19; ++i)
        misc += "<bitmap id=\"" + QByteArray::number(i) + "\" file=\"m" + QByteArray::number(i) + ".png\"/>";
    misc += "</misc_bitmap>";
    app.writeSkin("misc.xml", minorSkin(misc));
    app.writeBitmap("sk/misc/m2.png", QSize(336, 86)); // a strip of three frames
    app.writeBitmap("sk/misc/m6.png", QSize(14, 14));
    app.writeBitmap("sk/misc/m13.png", QSize(13, 13), Qt::white);
    app.writeBitmap("sk/misc/m14.png", QSize(16, 16), QColor(255, 0, 0));
    app.writeBitmap("sk/misc/m0.png", QSize(9, 8), QColor(192, 192, 192));
    CSkinMinor skin;
    skin.Load(app.root(), "misc.xml", FALSE);
    CSkinMiscBitmaps& m = skin.m_miscBitmaps;
    EXPECT_EQ(m.m_list1.GetImageCount(), 3);
    EXPECT_EQ(m.m_list1.GetImageSize(), QSize(112, 86));
    EXPECT_EQ(m.m_list3.GetImageSize(), QSize(14, 14));
    EXPECT_EQ(m.m_list3.GetImageCount(), 1);
    // White is transparent in list 5, pure red (0x0000FF) in list 6.
    ASSERT_EQ(m.m_list5.GetImageCount(), 1);
    EXPECT_EQ(qAlpha(m.m_list5.GetImage(0).pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(m.m_list6.GetImage(0).pixel(5, 5)), 0);
    EXPECT_TRUE(m.m_bitmap1.isNull());
    EXPECT_FALSE(m.m_arrow1.isNull());
    EXPECT_TRUE(m.m_arrow2.isNull());

    // Without bitmap 6 the badge list is 11 x 11.
    QFile::remove(app.path("skins/sk/misc/m6.png"));
    skin.Reload(app.root(), "misc.xml");
    EXPECT_EQ(m.m_list3.GetImageSize(), QSize(11, 11));
    EXPECT_EQ(m.m_list3.GetImageCount(), 0);
}

TEST(SkinMinor, NineteenBarsWithAtMostFiftyButtons)
{
    skintest::AppFolder app;
    for (const char* f : {"n.png", "h.png", "c.png", "d.png"})
        app.writeBitmap(QStringLiteral("sk/bar/") + f, QSize(800, 20));
    auto bar = [](const char* name, int count) {
        QByteArray xml = QByteArray("<") + name + " folder=\"bar\" normal=\"n.png\" highlighted=\"h.png\" "
                         "clicked=\"c.png\" disabled=\"d.png\" button_count=\"" + QByteArray::number(count) + "\">";
        for (int i = 0; i < count; ++i)
            xml += "<button id=\"" + QByteArray::number(i) + "\" x=\"" + QByteArray::number(i * 8)
                   + "\" y=\"0\" width=\"8\" height=\"20\" tips=\"t\"/>";
        return xml + "</" + name + ">";
    };
    app.writeSkin("bars.xml", minorSkin(bar("photo_edit_reset_button", 1) + bar("video_clips_toolbar", 70)
                                        + bar("album_preview_stop_button", 2)));
    CSkinMinor skin;
    skin.Load(app.root(), "bars.xml", FALSE);
    EXPECT_EQ(skin.m_barPhotoEditResetStart->GetButtonCount(), 1);
    EXPECT_EQ(skin.m_barPhotoEditResetEnd->GetButtonCount(), 1);
    EXPECT_NE(skin.m_barPhotoEditResetStart, skin.m_barPhotoEditResetEnd);
    EXPECT_EQ(skin.m_barVideoClipsToolbar->GetButtonCount(), CSkinMinor::kMaxButtons);
    EXPECT_EQ(skin.m_barAlbumPreviewStop->GetButtonCount(), 2);
    EXPECT_EQ(skin.m_barVideoPreviewStop->GetButtonCount(), 2);
    EXPECT_EQ(skin.m_barEncode->GetButtonCount(), 0);
    EXPECT_EQ(skin.m_minorSkinFolder, app.root() + "/skins/sk");
    EXPECT_EQ(skin.GetBar(16), skin.m_barVideoClipsToolbar);
    EXPECT_EQ(skin.GetBar(19), nullptr);

    // A file that can't be opened leaves the bars as they were.
    skin.Reload(app.root(), "gone.xml");
    EXPECT_EQ(skin.m_barVideoClipsToolbar->GetButtonCount(), CSkinMinor::kMaxButtons);
}

TEST(SkinMinor, AHintPictureWidensToItsDialogKeepingItsSignAndOrnaments)
{
    // A 100 x 10 picture: a sign in the left 30 columns, ornaments in the
    // right 40, a plain middle.
    QImage picture(100, 10, QImage::Format_RGB32);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            picture.setPixel(x, y, x < 30 ? qRgb(x * 8, y * 20, 0) : x >= 60 ? qRgb(0, y * 20, x * 2) : qRgb(90, 90, 90));
    const struct {
        int width;
        int expected;
    } cases[] = {{100, 100}, {506, 506}, {828, 828}, {60, 60}, {0, 100}, {-5, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QImage wide = WidenHintBitmap(picture, c.width);
        ASSERT_EQ(wide.size(), QSize(c.expected, 10));
        const int kept = std::min(30, wide.width());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < kept; ++x)
                ASSERT_EQ(wide.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
        if (wide.width() < 100)
            continue;
        // The ornaments end the banner as drawn, and the middle is the plain
        // middle stretched.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(wide.pixel(wide.width() - 40 + x, y), picture.pixel(60 + x, y)) << x << "," << y;
            for (int x = 30; x < wide.width() - 40; ++x)
                ASSERT_EQ(wide.pixel(x, y), qRgb(90, 90, 90)) << x << "," << y;
        }
    }
    EXPECT_TRUE(WidenHintBitmap(QImage(), 300).isNull());
}
