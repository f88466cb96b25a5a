// The disc-menu engine: templates, pages, objects, drawing, button areas and
// the still pictures of a VCD menu.

#include "MenuFixtures.h"

#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/menu/engine/MenuEncoder.h"
#include "authoring/menu/engine/MenuPainter.h"
#include "authoring/menu/engine/MenuStill.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace discmenu;

namespace {

// The album buttons of page, as the DVD numbers them.
std::vector<MenuButtonArea> albumButtons(const MenuPage& page)
{
    std::vector<MenuButtonArea> out;
    for (const MenuButtonArea& b : page.Buttons())
        if (b.kind == MenuButtonArea::Album)
            out.push_back(b);
    return out;
}

// A user's font record (set by dragging a text or changing its font): face,
// size, colour and place.
_DiscMenuFont userFont(const char* face, int size, COLORREF colour, int x, int y)
{
    _DiscMenuFont f{};
    f.bCustom = 1;
    qstrncpy(f.szFaceName, face, sizeof f.szFaceName);
    f.nFontSize = size;
    f.clrText = colour;
    f.x = x;
    f.y = y;
    return f;
}

} // namespace

TEST(MenuEngine, SevenAlbumsWithSixButtonsAPageMakeTwoPagesTheSecondWithPreviousOnly)
{
    menutest::MenuProject p(7);
    CDVDMenu menu;
    menu.SetProject(p.project.get());
    ASSERT_TRUE(menu.SetTemplateXMLFile(menutest::templateFile("19basic.xml"))) << menu.GetLastError().toStdString();
    ASSERT_TRUE(menu.ParseMenu(0));
    EXPECT_EQ(menu.GetMaxAlbumCountPerPage(), 6);
    EXPECT_EQ(menu.GetPageCount(), 2);

    int albums = 0;
    BOOL previous = TRUE, next = FALSE;
    menu.GetCurrentPageData(albums, previous, next);
    EXPECT_EQ(albums, 6);
    EXPECT_FALSE(previous);
    EXPECT_TRUE(next);

    ASSERT_TRUE(menu.SetCurrentPage(1));
    EXPECT_EQ(menu.GetCurrentPage(), 1);
    menu.GetCurrentPageData(albums, previous, next);
    EXPECT_EQ(albums, 1);
    EXPECT_TRUE(previous);
    EXPECT_FALSE(next);

    // Page 2's objects: the title, album 7's thumbnail and title, the page
    // index and the previous-page button (id 0) - no next-page button.
    const std::vector<CMenuObject*>* objects = menu.GetObjectPtrList();
    ASSERT_NE(objects, nullptr);
    int buttons = 0, albumTexts = 0;
    for (const CMenuObject* o : *objects) {
        if (const auto* b = dynamic_cast<const CMenuButton*>(o)) {
            ++buttons;
            EXPECT_EQ(b->GetButtonID(), CMenuButton::Previous);
        }
        if (const auto* t = dynamic_cast<const CMenuAlbumText*>(o)) {
            ++albumTexts;
            EXPECT_EQ(t->GetAlbumIndex(), 6);
            EXPECT_EQ(t->GetText(), "Album 7");
            EXPECT_EQ(t->DisplayText(), "7. Album 7");
        }
    }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(albumTexts, 1);
    const std::vector<MenuButtonArea> areas = menu.GetCurrentPagePtr()->Buttons();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].kind, MenuButtonArea::Album);
    EXPECT_EQ(areas[1].kind, MenuButtonArea::Previous);

    // Beyond the last page stays on the last page.
    menu.SetCurrentPage(5);
    EXPECT_EQ(menu.GetCurrentPage(), 1);
}

TEST(MenuEngine, PageOneAt720x576IsDeterministicAndMatchesTheReferencePicture)
{
    menutest::MenuProject p(7);
    const MenuTemplate t = menutest::loadTemplate("19basic.xml");
    ASSERT_FALSE(t.name.isEmpty());
    MenuPageInput in;
    in.menuTemplate = &t;
    in.project = p.project.get();
    const std::unique_ptr<MenuPage> page = BuildMenuPage(in);
    const QImage first = RenderMenuPage(*page, QSize(720, 576));
    const QImage second = RenderMenuPage(*BuildMenuPage(in), QSize(720, 576));
    ASSERT_EQ(first.size(), QSize(720, 576));
    EXPECT_EQ(first, second);

    const QString reference = QStringLiteral(QFU_MENU_TEST_DATA) + "/basic_page1_720x576.png";
    if (qEnvironmentVariableIsSet("QFU_WRITE_MENU_REFERENCE")) {
        ASSERT_TRUE(first.save(reference, "PNG"));
        GTEST_SKIP() << "reference written";
    }
    const QImage stored(reference);
    ASSERT_FALSE(stored.isNull()) << reference.toStdString();
    const menutest::PictureDiff d = menutest::comparePictures(first, stored);
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.bigShare, 0.01);
}

TEST(MenuEngine, TextsFollowTheProjectsSwitchesAndFontRecords)
{
    menutest::MenuProject p(3);
    const MenuTemplate t = menutest::loadTemplate("19basic.xml");
    MenuPageInput in;
    in.menuTemplate = &t;
    in.project = p.project.get();

    // The title's text is the project's; empty gives the template's.
    p.project->SetMenuTitleText(QString());
    std::unique_ptr<MenuPage> page = BuildMenuPage(in);
    const auto* title = dynamic_cast<const CMenuTitleText*>(page->pointers.front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "My Photo Albums");

    // A user's record: its face, size, colour and place.
    _DiscMenuFont f = userFont("DejaVu Serif", 30, RGB(255, 0, 0), 100, 200);
    p.project->SetTitleFont(f);
    p.project->SetMenuTitleText("Summer");
    page = BuildMenuPage(in);
    title = dynamic_cast<const CMenuTitleText*>(page->pointers.front());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Summer");
    EXPECT_EQ(title->GetFontFaceName(), "DejaVu Serif");
    EXPECT_EQ(title->GetFontSize(), 30);
    EXPECT_EQ(title->GetFontColor(), RGB(255, 0, 0));
    EXPECT_EQ(title->GetTextPosition(), QPoint(100, 200));

    // Switches: no title, no thumbnails, no index.
    _PROJECT_OPTIONS_DATA* o = p.project->GetOptionsData();
    o->bShowMenuTitle = 0;
    o->bShowAlbumThumbnail = 0;
    o->bShowAlbumIndex = 0;
    page = BuildMenuPage(in);
    for (const CMenuObject* obj : page->pointers) {
        EXPECT_EQ(dynamic_cast<const CMenuTitleText*>(obj), nullptr);
        EXPECT_EQ(dynamic_cast<const CMenuThumbnail*>(obj), nullptr);
        if (const auto* at = dynamic_cast<const CMenuAlbumText*>(obj)) {
            EXPECT_EQ(at->DisplayText(), at->GetText());
        }
    }
    // Without thumbnails each button is its title alone.
    for (const MenuButtonArea& b : albumButtons(*page)) {
        EXPECT_TRUE(b.thumbnail.isEmpty());
        EXPECT_FALSE(b.text.isEmpty());
    }

    // Setting a text changes the project: the album's name.
    for (CMenuObject* obj : page->pointers)
        if (auto* at = dynamic_cast<CMenuAlbumText*>(obj); at && at->GetAlbumIndex() == 1)
            at->SetText("Beach");
    EXPECT_EQ(p.project->GetAlbum(1)->Get_strAlbumName(), "Beach");
}

// A long title and names placed by the template or by a user's record -
// also one kept from the other TV shape - lie whole on the picture at either
// aspect: a title's room (1.4 times its box) reached past both edges of a 4:3
// picture, and a place set on a 16:9 menu ran off a 4:3 one, so the disc's
// menu showed the title cut at both ends.
TEST(MenuEngine, LongTitlesAndNamesStayWholeOnThePictureAtEitherAspect)
{
    menutest::MenuProject p(3);
    const MenuTemplate t = menutest::loadTemplate("19basic.xml");
    p.project->SetMenuTitleText(QStringLiteral("Grüße aus Köln – Übermäßig schöne Sommerreise nach Südtirol"));
    p.project->GetAlbum(0)->Set_strAlbumName(QStringLiteral("Kühe am Fluß und ein sehr langer Name"));
    struct Case {
        const char* what;
        bool wide;
        int recordX; // < 0: placed by the template
    };
    const Case cases[] = {
        {"4:3, template's place", false, -1},     {"16:9, template's place", true, -1},
        {"4:3, place kept from 16:9", false, 67}, {"16:9, place set on it", true, 67},
        {"4:3, far right", false, 700},           {"16:9, far right", true, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _DiscMenuFont f{};
        if (c.recordX >= 0) {
            f = userFont("DejaVu Sans", 44, RGB(255, 255, 255), c.recordX, 40);
            f.bShadow = 1;
            f.nShadowSize = 3;
        }
        p.project->SetTitleFont(f);
        _DiscMenuFont a = f;
        a.nFontSize = 21;
        a.y = 250;
        p.project->GetAlbum(0)->SetAlbumMenuFont(a);

        MenuPageInput in;
        in.menuTemplate = &t;
        in.project = p.project.get();
        in.geometry.wide = c.wide;
        std::unique_ptr<MenuPage> page = BuildMenuPage(in);
        const int width = in.geometry.renderWidth();
        int texts = 0;
        for (const CMenuObject* obj : page->pointers) {
            const auto* text = dynamic_cast<const CMenuText*>(obj);
            if (!text)
                continue;
            ++texts;
            const QRectF r = text->RenderRect();
            EXPECT_GE(r.left(), 0) << text->DisplayText().toStdString();
            EXPECT_LE(r.right(), width) << text->DisplayText().toStdString();
            // Placed by the template, the title is read whole on a TV: inside
            // the action-safe area, 5 % in from each edge.
            if (c.recordX < 0 && dynamic_cast<const CMenuTitleText*>(text)) {
                EXPECT_GE(r.left(), width / 20.0);
                EXPECT_LE(r.right(), width - width / 20.0);
                EXPECT_TRUE(text->DisplayText().endsWith(QChar(0x2026))) << text->DisplayText().toStdString();
            }
        }
        EXPECT_GE(texts, 4); // the title and the three names
    }
}

TEST(MenuEngine, MenuCoordinatesSpanTheWholePictureAtEitherAspect)
{
    MenuGeometry g;
    EXPECT_EQ(g.renderSize(), QSize(768, 576));
    EXPECT_EQ(g.renderToMenu(QRectF(10, 20, 100, 50)), QRect(10, 20, 100, 50));
    g.wide = true;
    EXPECT_EQ(g.renderSize(), QSize(1024, 576));
    EXPECT_EQ(g.designToRender(QRect(0, 0, 768, 576)), QRect(128, 0, 768, 576));
    // 1024 render pixels are 768 menu units.
    EXPECT_EQ(g.renderToMenu(QRectF(0, 0, 1024, 576)), QRect(0, 0, 768, 576));
    EXPECT_DOUBLE_EQ(g.menuToRenderX(384), 512);
}

// Every template of the program: it reads, and on a full page at every TV
// format its buttons lie inside the action-safe area (5 % in from each edge)
// and never overlap - a DVD player could not tell overlapping buttons apart.
TEST(MenuEngine, EveryProgramTemplateHasSeparateButtonsInsideTheSafeArea)
{
    const QStringList files =
        QDir(qfu::contentDir() + "/template").entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 6);
    ASSERT_TRUE(files.contains("19basic.xml"));
    for (const QString& file : files) {
        const MenuTemplate t = menutest::loadTemplate(file);
        ASSERT_FALSE(t.name.isEmpty()) << file.toStdString();
        EXPECT_TRUE(QFile::exists(t.MediaPath(t.previewImage))) << file.toStdString();
        EXPECT_TRUE(QFile::exists(t.MediaPath(t.music))) << file.toStdString();
        if (!t.background.image.isEmpty()) {
            EXPECT_TRUE(QFile::exists(t.MediaPath(t.background.image))) << file.toStdString();
        }
        if (!t.background.video.isEmpty()) {
            EXPECT_TRUE(QFile::exists(t.MediaPath(t.background.video))) << file.toStdString();
        }
        // A project that fills two pages: page 2 of it has both page buttons
        // when there are three pages.
        menutest::MenuProject p(int(t.albumSlots.size()) * 2 + 1, "tpl");
        p.project->GetAlbum(0)->Set_strAlbumName("A rather long album name that has to be cut to fit its place");
        for (bool wide : {false, true})
            for (QSize size : {QSize(720, 576), QSize(720, 480)}) {
                MenuPageInput in;
                in.menuTemplate = &t;
                in.project = p.project.get();
                in.geometry.wide = wide;
                for (int pageIndex : {0, 1}) {
                    in.page = pageIndex;
                    const std::unique_ptr<MenuPage> page = BuildMenuPage(in);
                    const std::vector<QRect> rects = ButtonRectsAt(*page, size);
                    EXPECT_EQ(int(rects.size()), int(t.albumSlots.size()) + (pageIndex == 1 ? 2 : 1))
                        << file.toStdString();
                    const QRect safe(size.width() / 20, size.height() / 20, size.width() * 9 / 10,
                                     size.height() * 9 / 10);
                    for (size_t i = 0; i < rects.size(); ++i) {
                        EXPECT_TRUE(safe.contains(rects[i])) << file.toStdString() << " button " << i;
                        EXPECT_EQ(rects[i].top() % 2, 0);
                        EXPECT_EQ(rects[i].height() % 2, 0);
                        for (size_t j = i + 1; j < rects.size(); ++j)
                            EXPECT_FALSE(rects[i].intersects(rects[j]))
                                << file.toStdString() << " buttons " << i << " and " << j << " wide " << wide
                                << " at " << size.height() << ": " << rects[i].top() << ".." << rects[i].bottom()
                                << " x " << rects[i].left() << ".." << rects[i].right() << " / " << rects[j].top()
                                << ".." << rects[j].bottom() << " x " << rects[j].left() << ".." << rects[j].right();
                    }
                }
            }
    }
}

TEST(MenuEngine, HighlightMasksHaveTwoColoursAndMarkEachButtonInsideItsArea)
{
    menutest::MenuProject p(4);
    const MenuTemplate t = menutest::loadTemplate("19basic.xml");
    MenuPageInput in;
    in.menuTemplate = &t;
    in.project = p.project.get();
    const std::unique_ptr<MenuPage> page = BuildMenuPage(in);
    const QSize size(720, 576);
    const QImage mask = RenderHighlightMask(*page, size, RGB(255, 208, 64));
    ASSERT_EQ(mask.format(), QImage::Format_Indexed8);
    ASSERT_EQ(mask.colorCount(), 2);
    EXPECT_EQ(qAlpha(mask.color(0)), 0);
    EXPECT_EQ(mask.color(1), qRgb(255, 208, 64));
    const std::vector<QRect> rects = ButtonRectsAt(*page, size);
    long long inside = 0, all = 0;
    std::vector<int> perButton(rects.size(), 0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (mask.pixelIndex(x, y) == 1) {
                ++all;
                for (size_t b = 0; b < rects.size(); ++b)
                    if (rects[b].contains(x, y)) {
                        ++inside;
                        ++perButton[b];
                        break;
                    }
            }
    EXPECT_GT(all, 0);
    EXPECT_EQ(inside, all);
    for (int n : perButton)
        EXPECT_GT(n, 100);
}

TEST(MenuEngine, ButtonNeighboursFollowTheGrid)
{
    // Two rows of three, then a page button under the middle.
    const std::vector<QRect> b = {QRect(0, 0, 100, 80),   QRect(150, 0, 100, 80),   QRect(300, 0, 100, 80),
                                  QRect(0, 120, 100, 80), QRect(150, 120, 100, 80), QRect(300, 120, 100, 80),
                                  QRect(170, 240, 60, 40)};
    const auto n = MenuButtonNeighbours(b);
    // up, down, left, right
    EXPECT_EQ(n[0], (std::array<int, 4>{-1, 3, -1, 1}));
    EXPECT_EQ(n[1], (std::array<int, 4>{-1, 4, 0, 2}));
    EXPECT_EQ(n[4], (std::array<int, 4>{1, 6, 3, 5}));
    EXPECT_EQ(n[6][0], 4);
    const QByteArray xml = MenuSpumuxXml(b, "/h.png", "/s.png", true);
    EXPECT_TRUE(xml.contains("<subpictures format=\"PAL\">"));
    EXPECT_TRUE(xml.contains("<button name=\"b5\" x0=\"150\" y0=\"120\" x1=\"249\" y1=\"199\" up=\"b2\" down=\"b7\" "
                             "left=\"b4\" right=\"b6\""))
        << xml.toStdString();
}

// The still form that VCD and SVCD menus use: a picture per page and the
// choices' rectangles, the same choices as the DVD buttons.
TEST(MenuEngine, StillMenuPagesGiveAPicturePerPageWithTheChoicesRectangles)
{
    menutest::MenuProject p(7);
    const MenuTemplate t = menutest::loadTemplate("19basic.xml");
    const std::vector<StillMenuPage> pages = RenderStillMenuPages(t, p.project.get(), QSize(352, 288));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].picture.size(), QSize(352, 288));
    ASSERT_EQ(pages[0].buttons.size(), 7u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pages[0].buttons[size_t(k)].kind, StillMenuButton::Album);
        EXPECT_EQ(pages[0].buttons[size_t(k)].album, k);
    }
    EXPECT_EQ(pages[0].buttons[6].kind, StillMenuButton::Next);
    ASSERT_EQ(pages[1].buttons.size(), 2u);
    EXPECT_EQ(pages[1].buttons[0].album, 6);
    EXPECT_EQ(pages[1].buttons[1].kind, StillMenuButton::Previous);
    for (const StillMenuPage& page : pages)
        for (const StillMenuButton& b : page.buttons)
            EXPECT_TRUE(QRect(0, 0, 352, 288).contains(b.rect));
    // The picture is the page as drawn: the same as the DVD page scaled.
    MenuPageInput in;
    in.menuTemplate = &t;
    in.project = p.project.get();
    const QImage direct = RenderMenuPage(*BuildMenuPage(in), QSize(352, 288));
    EXPECT_EQ(direct, pages[0].picture);
}

TEST(MenuEngine, TemplatesThatCannotBeUsedAreRefusedWithAReason)
{
    const QString dir = qfutest::freshDir("badtpl");
    auto write = [&dir](const QString& name, const QByteArray& text) {
        QFile f(dir + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir + "/" + name;
    };
    MenuTemplate t;
    QString why;
    EXPECT_FALSE(LoadMenuTemplate(write("a.xml", "<template><menu>"), QString(), &t, &why));
    EXPECT_TRUE(why.contains("not XML"));
    EXPECT_FALSE(LoadMenuTemplate(write("b.xml", "<template><menu folder='x'>B</menu></template>"), QString(), &t,
                                  &why));
    EXPECT_TRUE(why.contains("no album slots"));
    ASSERT_TRUE(LoadMenuTemplate(write("c.xml", "<template><menu folder='x'>C</menu><albums>"
                                                "<slot x='10' y='20' width='160' height='120'/></albums></template>"),
                                 dir + "/base", &t, &why));
    EXPECT_EQ(t.mediaFolder, dir + "/base/x/");
    EXPECT_EQ(t.albumSlots.size(), 1);
    EXPECT_EQ(t.albumSlots[0].text, QRect(10 - 18, 20 + 120 + 8, 160 + 36, t.albumSlots[0].text.height()));

    // The menu object keeps its template when a new one cannot be read.
    CDVDMenu menu;
    ASSERT_TRUE(menu.SetTemplateXMLFile(dir + "/c.xml"));
    EXPECT_FALSE(menu.SetTemplateXMLFile(dir + "/a.xml"));
    EXPECT_EQ(menu.GetXMLFile(), dir + "/c.xml");
}

// A template's title reads in the user's language (the page index's format
// is no text to translate); without a translation it is the template's own.
TEST(MenuEngine, ATemplatesTitleIsReadInTheUsersLanguage)
{
    struct Reset {
        ~Reset() { SetMenuTemplateTranslator(nullptr); }
    } reset;
    SetMenuTemplateTranslator(
        [](const QString& text) { return text == "My Photo Albums" ? QStringLiteral("Meine Fotoalben") : text; });
    MenuTemplate t;
    QString why;
    ASSERT_TRUE(LoadMenuTemplate(menutest::templateFile("19basic.xml"), QString(), &t, &why)) << qPrintable(why);
    EXPECT_EQ(t.title.text, "Meine Fotoalben");
    EXPECT_EQ(t.pageIndex.text, "%d / %d");
    CDVDMenu menu;
    ASSERT_TRUE(menu.SetTemplateXMLFile(menutest::templateFile("19basic.xml")));
    EXPECT_EQ(menu.TemplateCopy()->title.text, "Meine Fotoalben");

    SetMenuTemplateTranslator(nullptr);
    ASSERT_TRUE(LoadMenuTemplate(menutest::templateFile("19basic.xml"), QString(), &t, &why));
    EXPECT_EQ(t.title.text, "My Photo Albums");
}

// Each program template's first page, drawn for a project of four albums.
// With QFU_MENU_PICTURES=<folder> the pages are also written there as PNG
// (the documentation's pictures come from here).
TEST(MenuEngine, EveryProgramTemplateDrawsItsFirstPage)
{
    menutest::MenuProject p(8, "pictures");
    const char* names[] = {"Beach", "Mountains", "Birthday", "Garden", "City", "Winter", "Friends", "Lake"};
    for (int i = 0; i < 8; ++i)
        p.project->GetAlbum(i)->Set_strAlbumName(QString::fromLatin1(names[i]));
    const QString out = qEnvironmentVariable("QFU_MENU_PICTURES");
    for (const QString& file :
         QDir(qfu::contentDir() + "/template").entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        const MenuTemplate t = menutest::loadTemplate(file);
        MenuPageInput in;
        in.menuTemplate = &t;
        in.project = p.project.get();
        const std::unique_ptr<MenuPage> page = BuildMenuPage(in);
        const QImage img = RenderMenuPage(*page, QSize(768, 576), 0);
        // Not one colour: the background, thumbnails and texts are there.
        EXPECT_GT(menutest::comparePictures(img, QImage(img.size(), img.format())).mean, 5) << file.toStdString();
        if (!out.isEmpty())
            img.save(out + "/menu-template-" + QFileInfo(file).baseName().toLower() + ".png");
    }
}
