// The effect format and its one renderer: documents, keyframes, variables,
// the shipped title and credit effects, and frames that are the same from
// any thread.

#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "mediaplatform/effects/EffectPlayer.h"
#include "platform/core/Paths.h"
#include "platform/media/CxImage.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace effects;

namespace {

QString content()
{
    return QStringLiteral(QFU_SOURCE_CONTENT);
}

struct ListedEffect {
    QString name;
    QString file;
    int duration;
};

// Reads an effect list the way the effect pages do: count, then item n by id.
std::vector<ListedEffect> readList(const QString& list, const QString& folder)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(list.toUtf8().constData())) << list.toStdString();
    const pugi::xml_node root = doc.select_node("//effect").node();
    const int count = root.attribute("count").as_int();
    std::vector<ListedEffect> out;
    for (int n = 0; n < count; ++n) {
        const std::string xpath = "//effect/item[@id='" + std::to_string(n) + "']";
        const pugi::xml_node item = doc.select_node(xpath.c_str()).node();
        EXPECT_TRUE(item) << n;
        out.push_back({QString::fromUtf8(item.attribute("name").value()),
                       folder + "/" + QString::fromUtf8(item.child_value()), item.attribute("duration").as_int()});
    }
    return out;
}

QHash<QString, QString> vars(const QString& text)
{
    return {{"mytitle", text}, {"font_size", "60"}, {"backgroundColor", "0x102040"}, {"font_color", "0xffcc00"}};
}

int countNear(const QImage& img, QRgb colour, int tol)
{
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const QRgb p = img.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tol && std::abs(qGreen(p) - qGreen(colour)) <= tol
                && std::abs(qBlue(p) - qBlue(colour)) <= tol)
                ++n;
        }
    return n;
}

} // namespace

TEST(EffectFormat, ShippedTitleAndCreditEffectsLoadAndDrawTheirText)
{
    const auto titles = readList(content() + "/title/titles.xml", content() + "/title/effects");
    const auto credits = readList(content() + "/credit/credits.xml", content() + "/credit/effects");
    ASSERT_GE(titles.size(), 3u);
    ASSERT_GE(credits.size(), 3u);
    std::vector<ListedEffect> all = titles;
    all.insert(all.end(), credits.begin(), credits.end());
    for (const ListedEffect& e : all) {
        QString error;
        auto doc = EffectDocument::load(e.file, vars("Holiday 2024"), &error);
        ASSERT_TRUE(doc) << e.file.toStdString() << " " << error.toStdString();
        EXPECT_FALSE(doc->layers().empty());
        EXPECT_GT(e.duration, 0);
        EffectPlayer player(doc, QSize(360, 288), 25, 6);
        EXPECT_EQ(player.frameCount(), 150);
        // Somewhere in the sequence the yellow text shows.
        int best = 0;
        for (int k = 0; k < 150; k += 10) {
            QImage f;
            player.renderFrame(k, f);
            EXPECT_EQ(f.size(), QSize(360, 288));
            best = std::max(best, countNear(f, qRgb(255, 204, 0), 40));
        }
        EXPECT_GT(best, 20) << e.name.toStdString();
    }
}

TEST(EffectFormat, ShippedEffectsWriteTheTextReadablyInTheChosenColours)
{
    // Every title and credit effect with the texts users type (two lines with
    // umlauts, one line of 60 characters) in the album's default colours
    // (white on black) and in yellow on dark blue, on 16:9 and 4:3 frames:
    // the text's pixels stand out from what lies under them and stay inside
    // the picture. The text's pixels are found by drawing the same frame
    // once more without the text.
    auto titles = readList(content() + "/title/titles.xml", content() + "/title/effects");
    const auto credits = readList(content() + "/credit/credits.xml", content() + "/credit/effects");
    titles.insert(titles.end(), credits.begin(), credits.end());
    const QString texts[] = {QStringLiteral("Grüße aus Köln\nSommer 2026"),
                             QStringLiteral("Sommerferien an der Ostsee mit Oma, Opa und Hund Bärbel 2026")};
    struct Colours {
        const char* font;
        const char* background;
        QRgb rgb;
    } colours[] = {{"0xffffff", "0x000000", qRgb(255, 255, 255)}, {"0xffcc00", "0x102040", qRgb(255, 204, 0)}};
    const QSize sizes[] = {QSize(1024, 576), QSize(768, 576)};
    for (const ListedEffect& e : titles)
        for (const QString& text : texts)
            for (const Colours& c : colours)
                for (const QSize size : sizes) {
                    auto player = [&](const QString& t) {
                        const QHash<QString, QString> v{{"mytitle", t},
                                                        {"font_size", "36"},
                                                        {"backgroundColor", c.background},
                                                        {"font_color", c.font}};
                        return EffectPlayer(EffectDocument::load(e.file, v, nullptr), size, 25);
                    };
                    const EffectPlayer with = player(text);
                    const EffectPlayer without = player(QStringLiteral(" "));
                    // 70 % into the effect every shipped text stands whole.
                    const int k = with.frameCount() * 7 / 10;
                    QImage a, b;
                    with.renderFrame(k, a);
                    without.renderFrame(k, b);
                    int inked = 0, legible = 0;
                    QRect box;
                    for (int y = 0; y < a.height(); ++y)
                        for (int x = 0; x < a.width(); ++x) {
                            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                            const bool changed = std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24
                                                 || std::abs(qBlue(p) - qBlue(q)) > 24;
                            if (!changed)
                                continue;
                            box |= QRect(x, y, 1, 1);
                            if (std::abs(qRed(p) - qRed(c.rgb)) > 48 || std::abs(qGreen(p) - qGreen(c.rgb)) > 48
                                || std::abs(qBlue(p) - qBlue(c.rgb)) > 48)
                                continue;
                            ++inked;
                            if (std::abs(qGray(c.rgb) - qGray(q)) >= 80)
                                ++legible;
                        }
                    const std::string what = e.name.toStdString() + " " + c.font + " " + std::to_string(size.width())
                                             + (text.contains('\n') ? " two lines" : " one long line");
                    ASSERT_GT(inked, 400) << what;
                    EXPECT_GE(legible, inked * 9 / 10) << what << ": " << legible << " of " << inked;
                    EXPECT_GE(box.left(), 2) << what;
                    EXPECT_LE(box.right(), size.width() - 3) << what;
                    EXPECT_GE(box.top(), 2) << what;
                    EXPECT_LE(box.bottom(), size.height() - 3) << what;
                }
}

TEST(EffectFormat, KeyframesInterpolateWithTimesFromStartEndAndShare)
{
    const QByteArray xml = R"(<effect duration="4">
      <background color="#000000"/>
      <rect x="0.5" y="0.5" w="1" h="1" color="#ffffff">
        <key at="0" opacity="0"/>
        <key at="1s" opacity="1"/>
        <key at="-1s" opacity="1"/>
        <key at="100%" opacity="0"/>
      </rect>
    </effect>)";
    auto doc = EffectDocument::parse(xml, QString(), {});
    ASSERT_TRUE(doc);
    EffectPlayer player(doc, QSize(16, 16), 10);
    auto level = [&](int k) {
        QImage f;
        player.renderFrame(k, f);
        return qRed(f.pixel(8, 8));
    };
    EXPECT_EQ(level(0), 0);
    EXPECT_NEAR(level(5), 128, 3);
    EXPECT_EQ(level(20), 255);
    EXPECT_NEAR(level(35), 128, 3);
    // The record's duration stretches the middle, not the one-second fades.
    EffectPlayer longer(doc, QSize(16, 16), 10, 8);
    QImage f;
    longer.renderFrame(5, f);
    EXPECT_NEAR(qRed(f.pixel(8, 8)), 128, 3);
    longer.renderFrame(70, f);
    EXPECT_EQ(qRed(f.pixel(8, 8)), 255);
}

TEST(EffectFormat, VariablesFillAttributesAndFileDefaultsApply)
{
    const QByteArray xml = R"(<effect duration="1">
      <var name="backgroundColor" default="0x00ff00"/>
      <background color="{backgroundColor}"/>
    </effect>)";
    QImage f;
    EffectPlayer(EffectDocument::parse(xml, QString(), {}), QSize(8, 8), 25).renderFrame(0, f);
    EXPECT_EQ(f.pixel(1, 1), qRgb(0, 255, 0));
    EffectPlayer(EffectDocument::parse(xml, QString(), {{"backgroundColor", "0x123456"}}), QSize(8, 8), 25)
        .renderFrame(0, f);
    EXPECT_EQ(f.pixel(1, 1), qRgb(0x12, 0x34, 0x56));
}

TEST(EffectFormat, ATextOfManyLinesStaysInsideTheFrame)
{
    // Eleven large lines standing in the middle of frames of several shapes:
    // the text shrinks to the safe height, the rows at the frame's edges stay
    // dark.
    QString lines = QStringLiteral("Sommerferien");
    for (int i = 1; i <= 10; ++i)
        lines += QStringLiteral("\nZeile %1").arg(i);
    struct Row {
        QSize size;
    } rows[] = {{QSize(720, 576)}, {QSize(1024, 576)}, {QSize(320, 240)}};
    for (const Row& row : rows) {
        const QByteArray xml = R"(<effect duration="2">
          <var name="mytitle" default=""/>
          <text text="{mytitle}" font="DejaVu Sans" size="100" color="#ffffff"/>
        </effect>)";
        QImage f;
        EffectPlayer(EffectDocument::parse(xml, QString(), {{"mytitle", lines}}), row.size, 25).renderFrame(10, f);
        int top = -1, bottom = -1;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (qGray(f.pixel(x, y)) > 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        ASSERT_GE(top, 0) << row.size.width();
        EXPECT_GT(top, f.height() / 40) << row.size.width();
        EXPECT_LT(bottom, f.height() - f.height() / 40) << row.size.width();
    }
}

TEST(EffectFormat, ColoursParseWithShade)
{
    EXPECT_EQ(parseColour("0xff8000"), QColor(255, 128, 0));
    EXPECT_EQ(parseColour("#102030*2"), QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(parseColour("#ffffff*0.5"), QColor(128, 128, 128));
    EXPECT_FALSE(parseColour("nonsense").isValid());
    EXPECT_EQ(colourVariable(RGB(255, 128, 0)), "0xff8000");
}

TEST(EffectFormat, BrokenDocumentsAreRefused)
{
    QString error;
    EXPECT_FALSE(EffectDocument::parse("<notaneffect/>", QString(), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(EffectDocument::parse("<effect", QString(), {}, &error));
    EXPECT_FALSE(EffectDocument::load("/nonexistent/x.xml", {}, &error));
}

// Numbers outside what a sparkle layer holds are brought into its range,
// never converted as they are (a negative seed or a count of 1e300 has no
// integer).
TEST(EffectFormat, SparkleNumbersOutOfRangeAreClamped)
{
    struct Case {
        const char* count;
        const char* seed;
        int wantCount;
        unsigned wantSeed;
    } cases[] = {
        {"90", "7", 90, 7u},
        {"1e300", "-7", 2000, 0u},
        {"-5", "1e20", 0, 4294967295u},
        {"nan", "inf", 40, 1u}, // not numbers: the defaults
    };
    for (const Case& c : cases) {
        const QByteArray xml = QByteArray("<effect duration=\"1\"><sparkles count=\"") + c.count
            + "\" seed=\"" + c.seed + "\"/></effect>";
        const auto doc = EffectDocument::parse(xml, QString(), {});
        ASSERT_TRUE(doc) << xml.constData();
        ASSERT_EQ(doc->layers().size(), 1u);
        EXPECT_EQ(doc->layers().front().count, c.wantCount) << xml.constData();
        EXPECT_EQ(doc->layers().front().seed, c.wantSeed) << xml.constData();
    }
}

TEST(EffectFormat, RecordVariablesFollowTheEditorRules)
{
    TITLE_EFFECT_RECORD r;
    ZeroRecord(r);
    r.clrFont = RGB(255, 128, 0);
    r.clrBackground = RGB(1, 2, 3);
    for (int size : {20, 150}) {
        r.nFontSize = size;
        EXPECT_FALSE(recordVariables(r, "x").contains("font_size")) << size;
    }
    for (int size : {21, 149}) {
        r.nFontSize = size;
        EXPECT_EQ(recordVariables(r, "x").value("font_size"), QString::number(size));
    }
    auto v = recordVariables(r, "Default");
    EXPECT_EQ(v.value("mytitle"), "Default");
    EXPECT_EQ(v.value("font_color"), "0xff8000");
    EXPECT_EQ(v.value("backgroundColor"), "0x010203");
    std::strcpy(r.szText, "Line one\nLine two");
    EXPECT_EQ(recordVariables(r, "Default").value("mytitle"), "Line one\nLine two");
}

TEST(EffectFormat, FramesAreTheSameFromAnyThread)
{
    auto doc = EffectDocument::load(content() + "/title/effects/starry_night.xml", vars("Summer"));
    ASSERT_TRUE(doc);
    EffectPlayer player(doc, QSize(320, 240), 25, 4);
    std::vector<QImage> serial(100), parallel(100);
    for (int k = 0; k < 100; ++k)
        player.renderFrame(k, serial[size_t(k)]);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int k = t; k < 100; k += 4)
                player.renderFrame(k, parallel[size_t(k)]);
        });
    for (auto& th : threads)
        th.join();
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(serial[size_t(k)], parallel[size_t(k)]) << k;
}

TEST(EffectFormat, OverlayDrawsOnAFrameAndLoops)
{
    const QByteArray xml = R"(<effect duration="1">
      <rect x="0.1" y="0.1" w="0.2" h="0.2" color="#ff0000"/>
    </effect>)";
    EffectPlayer player(EffectDocument::parse(xml, QString(), {}), QSize(100, 100), 10);
    QImage frame(200, 200, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    player.overlay(25, frame); // wraps to frame 5
    EXPECT_EQ(frame.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(150, 150), qRgb(0, 0, 255));
}

TEST(AlbumEffectFrames, TitleFramesComeOneByOneAndThemeDrawsOverAFrame)
{
    CAlbumEffect effect;
    TITLE_EFFECT_RECORD* title = effect.GetTitleRecord();
    title->bEnabled = 1;
    title->nDuration = 2;
    const QString file = content() + "/title/effects/elegant_fade.xml";
    std::strncpy(title->szMoviePath, file.toUtf8().constData(), sizeof title->szMoviePath - 1);
    effect.SetDefaultText("Album", "Program", "web");
    ASSERT_TRUE(effect.Init(160, 120, 25));
    ASSERT_TRUE(effect.StartTitleEffect());
    EXPECT_EQ(effect.GetTitleFrameCount(), 50);
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(effect.GetOneTitleFrame(), nullptr) << i;
    EXPECT_EQ(effect.GetOneTitleFrame(), nullptr);
    effect.StopTitleEffect();
    EXPECT_FALSE(effect.StartCreditEffect()); // no credits enabled

    // A theme: a red corner square over every photo frame.
    const QString dir = qfutest::freshDir("theme");
    QFile fx(dir + "/corner.xml");
    ASSERT_TRUE(fx.open(QIODevice::WriteOnly));
    fx.write(R"(<effect duration="1"><rect x="0.05" y="0.05" w="0.1" h="0.1" color="#ff0000"/></effect>)");
    fx.close();
    QFile th(dir + "/corner_theme.xml");
    ASSERT_TRUE(th.open(QIODevice::WriteOnly));
    th.write(R"(<theme name="Corner" effect="corner.xml"/>)");
    th.close();
    _ALBUM_THEME theme;
    ASSERT_TRUE(CAlbumEffect::ParseAlbumTheme(dir + "/corner_theme.xml", &theme, content()));
    EXPECT_EQ(theme.strName, "Corner");
    EXPECT_EQ(theme.strMoviePath, dir + "/corner.xml");
    effect.SetTheme(theme);
    ASSERT_TRUE(effect.StartEffect());
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(Qt::green);
    CxImage frame(photo);
    ASSERT_TRUE(effect.AddEffect(&frame, 0));
    EXPECT_EQ(frame.GetImage().pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(frame.GetImage().pixel(100, 100), qRgb(0, 255, 0));
    effect.StopEffect();
}

// A project keeps the absolute paths of its effect files, so one made by an
// installation elsewhere names folders this one does not have: the theme is
// then found by its file name among the shipped themes, as titles are, and a
// name that is not shipped leaves the album without its overlay.
TEST(AlbumTheme, AThemeStoredByAnotherInstallationIsFoundByItsName)
{
    const struct {
        const char* stored;
        bool found;
    } rows[] = {
        {"/nonexistent-install/share/glennary/theme/effects/cinema.xml", true},
        {"C:\\Glennary\\theme\\effects\\cinema.xml", true},
        {"/nonexistent-install/share/glennary/theme/effects/no_such_theme.xml", false},
    };
    for (const auto& row : rows) {
        const QString stored = QString::fromUtf8(row.stored);
        const QString resolved = resolveThemeEffectFile(stored);
        if (row.found) {
            EXPECT_EQ(resolved, qfu::joinPath(qfu::contentDir(), "theme/effects/cinema.xml")) << row.stored;
        } else {
            EXPECT_TRUE(resolved.isEmpty()) << row.stored;
        }

        CAlbumEffect effect;
        _ALBUM_THEME theme;
        theme.strFilePath = QFileInfo(stored).path() + "/../cinema.xml";
        theme.strName = "Cinema";
        theme.strMoviePath = stored;
        effect.SetTheme(theme);
        auto player = makeThemePlayer(effect, QSize(160, 120), 25);
        ASSERT_EQ(player != nullptr, row.found) << row.stored;
        if (!player)
            continue;
        // The cinema theme's letterbox bars cover the top and bottom of the photo.
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(Qt::green);
        player->overlay(0, frame);
        EXPECT_EQ(frame.pixel(80, 2), qRgb(0, 0, 0)) << row.stored;
        EXPECT_EQ(frame.pixel(80, 117), qRgb(0, 0, 0)) << row.stored;
        EXPECT_EQ(frame.pixel(80, 60), qRgb(0, 255, 0)) << row.stored;
    }
}

// A theme's preview picture is read through the photos' guarded loader: a
// large picture arrives at about the size the theme page shows it, and a
// picture that is not one leaves no preview.
TEST(AlbumTheme, ThePreviewIsReadThroughTheGuardedLoader)
{
    const QString dir = qfutest::freshDir();
    QImage big(2000, 1500, QImage::Format_RGB32);
    big.fill(Qt::darkMagenta);
    ASSERT_TRUE(big.save(dir + "/big.png"));
    QFile broken(dir + "/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\xff'));
    broken.close();
    const struct {
        const char* preview;
        QSize expected;
    } rows[] = {{"big.png", QSize(320, 240)}, {"broken.png", QSize()}, {"none.png", QSize()}};
    for (const auto& row : rows) {
        QFile th(dir + "/theme.xml");
        ASSERT_TRUE(th.open(QIODevice::WriteOnly));
        th.write(QStringLiteral("<theme name=\"T\" effect=\"t.xml\" preview=\"%1\"/>").arg(row.preview).toUtf8());
        th.close();
        _ALBUM_THEME theme;
        ASSERT_TRUE(CAlbumEffect::ParseAlbumTheme(dir + "/theme.xml", &theme, dir));
        if (row.expected.isValid()) {
            EXPECT_EQ(theme.preview.size(), row.expected) << row.preview;
        } else {
            EXPECT_TRUE(theme.preview.isNull()) << row.preview;
        }
        if (!theme.preview.isNull()) {
            EXPECT_EQ(QColor(theme.preview.pixel(10, 10)), QColor(Qt::darkMagenta));
        }
    }
}
