// The theme page and the title and credit effect pages: choosing a theme
// updates the album and the preview, the page's text, font size and colour
// reach the effect, a title frame is deterministic and follows its text, and
// the shipped themes draw over photos.

#include "../OrganiseFixture.h"

#include "album/editor/MyListBoxA.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/theme/AlbumThemeDlg.h"
#include "album/theme/TitleEffectPage.h"
#include "controls/ColorPalettePopup.h"
#include "controls/ColorPickerButton.h"
#include "controls/tabstrip/TabStrip.h"
#include "controls/video/VideoFrameStatic.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/core/Paths.h"
#include "mediaplatform/effects/AlbumEffectPlayers.h"
#include "mediaplatform/effects/EffectDocument.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/LanguageSettings.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "support/ExifJpeg.h"
#include "support/LanguageRecordGuard.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

struct ThemeFixture : OrganiseFixture {
    CDVDAlbumImage* album = nullptr;
    CAlbumThemeDlg* page = nullptr;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        album = editor->CreatePhotoAlbum(QStringLiteral("Summer"));
        editor->SelectAlbumObject(album);
        editor->SelectAlbumTab(2);
        QApplication::processEvents();
        page = editor->GetPhotoSheet()->GetThemePage();
        ASSERT_TRUE(page && page->isVisible());
    }
};

QImage titleFrame(const TITLE_EFFECT_RECORD& record, double seconds)
{
    CAlbumEffect effect;
    *effect.GetTitleRecord() = record;
    effect.GetTitleRecord()->bEnabled = 1;
    auto player = effects::makeSequencePlayer(effect, effects::Sequence::Title, QSize(360, 288), 25);
    QImage frame;
    player->renderFrame(int(seconds * 25), frame);
    return frame;
}

TEST(ThemePreviewBox, FitsFourToThree)
{
    EXPECT_EQ(CAlbumThemeDlg::ThemePreviewBox(QSize(400, 200)), QRect(QPoint(66, 0), QPoint(332, 199)));
    EXPECT_EQ(CAlbumThemeDlg::ThemePreviewBox(QSize(400, 400)), QRect(QPoint(0, 50), QPoint(399, 349)));
}

TEST(ShippedThemes, EveryThemeParsesAndDrawsOverAPhoto)
{
    const QString folder = qfu::contentDir() + "/theme";
    const QStringList files = QDir(folder).entryList({"*.xml"}, QDir::Files);
    ASSERT_GE(files.size(), 4);
    for (const QString& f : files) {
        _ALBUM_THEME theme;
        ASSERT_TRUE(CAlbumEffect::ParseAlbumTheme(folder + "/" + f, &theme, qfu::contentDir())) << f.toStdString();
        EXPECT_FALSE(theme.strName.isEmpty());
        QString error;
        auto doc = effects::EffectDocument::load(theme.strMoviePath, {}, &error);
        ASSERT_TRUE(doc) << f.toStdString() << " " << error.toStdString();
        effects::EffectPlayer player(doc, QSize(320, 240), 20);
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(QColor(120, 160, 200));
        QImage over = photo.copy();
        player.overlay(player.frameCount() / 2, over);
        EXPECT_NE(over, photo) << f.toStdString() << ": the theme draws nothing";
        // A theme decorates the photo; most of it stays visible.
        int kept = 0;
        for (int y = 0; y < 240; y += 4)
            for (int x = 0; x < 320; x += 4)
                kept += over.pixel(x, y) == photo.pixel(x, y);
        EXPECT_GT(kept, 60 * 80 / 3) << f.toStdString();
    }
}

// A 160 x 120 JPEG, its left third red and the rest blue.
QByteArray sidewaysJpeg()
{
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 230));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 53; ++x)
            img.setPixel(x, y, qRgb(230, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 95);
    return bytes;
}

bool reddish(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 100;
}
bool bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 100;
}

// The preview and the tiles show the selected album's photo as the show
// does: a photo turned with Rotate Right and a camera photo turned by its
// EXIF orientation stand upright (their red third on top), and a widescreen
// project's picture is 16:9.
TEST_F(ThemeFixture, ThePreviewAndTheTilesShowThePhotoAsTheShowDoes)
{
    const QString dir = qfutest::freshDir("theme-photos");
    const QByteArray jpeg = sidewaysJpeg();
    const QString turnedPath = dir + "/turned.jpg", cameraPath = dir + "/camera.jpg";
    for (const auto& [path, bytes] : {std::pair{turnedPath, jpeg},
                                      std::pair{cameraPath, qfutest::WithExifThumbnail(jpeg, jpeg, 6)}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto addAlbum = [this](const QString& name, const QString& path, int rotation) {
        editor->SetActiveAlbumIndex(-1);
        CDVDAlbumImage* a = editor->CreatePhotoAlbum(name);
        a->AddDVDImage(new CDVDImage(a, path, rotation));
        a->Set_pCurrentImage(a->GetDVDImage(0));
    };
    addAlbum(QStringLiteral("Turned"), turnedPath, 90);
    addAlbum(QStringLiteral("Camera"), cameraPath, 0);
    editor->SelectAlbumTab(2);
    QApplication::processEvents();
    ASSERT_EQ(list->GetCount(), 3);

    auto show = [this](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetItemRect(row).center());
        QApplication::processEvents();
        page->Tick();
        QApplication::processEvents();
        return page->GetPreview()->GetFrame();
    };
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QImage frame = show(row);
        ASSERT_FALSE(frame.isNull());
        EXPECT_NEAR(double(frame.width()) / frame.height(), 4.0 / 3.0, 0.02);
        const int x = frame.width() / 2;
        EXPECT_TRUE(reddish(frame.pixel(x, frame.height() / 8)));
        EXPECT_TRUE(bluish(frame.pixel(x, frame.height() * 7 / 8)));
        const QImage tile = page->GetThemeList()->item(0)->icon().pixmap(160, 120).toImage();
        ASSERT_EQ(tile.size(), QSize(160, 120));
        EXPECT_TRUE(reddish(tile.pixel(80, 15)));
        EXPECT_TRUE(bluish(tile.pixel(80, 105)));
    }

    // A widescreen project: the page shown again shows the picture at 16:9.
    GetDVDProject()->GetOptionsData()->nCorrection = 2;
    CTabStrip* tabs = editor->GetPhotoTabStrip();
    for (const int tab : {0, 2}) {
        tabs->repaint();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->GetTabHitRect(tab).center());
        QApplication::processEvents();
    }
    ASSERT_TRUE(page->isVisible());
    page->Tick();
    QApplication::processEvents();
    const QImage wide = page->GetPreview()->GetFrame();
    ASSERT_FALSE(wide.isNull());
    EXPECT_NEAR(double(wide.width()) / wide.height(), 16.0 / 9.0, 0.02);
    EXPECT_TRUE(reddish(wide.pixel(wide.width() / 2, wide.height() / 8)));
    EXPECT_EQ(page->GetThemeList()->item(0)->icon().pixmap(160, 120).size(), QSize(160, 90));
}

TEST_F(ThemeFixture, ChoosingAThemeUpdatesTheAlbumAndItsPreview)
{
    QListWidget* list = page->GetThemeList();
    ASSERT_GE(list->count(), 5); // "No Theme" and the shipped themes
    EXPECT_EQ(list->item(0)->text(), "No Theme");
    EXPECT_EQ(page->GetCurrentLabel()->text(), "Current theme: No Theme");
    const QRect r = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(album->GetAlbumEffect().HasAlbumTheme());
    const QString name = album->GetAlbumEffect().GetTheme()->strName;
    EXPECT_EQ(name, list->item(2)->text());
    EXPECT_EQ(page->GetCurrentLabel()->text(), "Current theme: " + name);
    EXPECT_TRUE(album->Get_bDirty());
    EXPECT_EQ(page->PreviewKind(), 1);
    page->Tick();
    QApplication::processEvents();
    EXPECT_TRUE(page->GetPreview()->HasFrame());
    // Back to no theme.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(album->GetAlbumEffect().HasAlbumTheme());
    EXPECT_EQ(page->GetCurrentLabel()->text(), "Current theme: No Theme");
}

// The program starts in the language of its last session and follows the
// system's afterwards: the themes' and the effects' names were left in the
// first language, on a page otherwise in the second.
TEST_F(ThemeFixture, ThemeAndEffectNamesFollowALanguageSwitch)
{
    qfutest::LanguageRecordGuard keep;
    QListWidget* list = page->GetThemeList();
    QComboBox* effects = page->GetTitlePage()->EffectCombo();
    ASSERT_GE(list->count(), 2);
    ASSERT_GE(effects->count(), 2);
    const QString theme = page->Themes().first()->strName;
    const QString effect = page->GetTitlePage()->Effects().first().name;
    effects->setCurrentIndex(1);
    for (const char* file : {"lang_deu.ini", "lang_eng.ini"}) {
        SCOPED_TRACE(file);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(file));
        SendMessage(page, WM_LANGUAGE_CHANGED, 0, 0);
        SendMessageToDescendants(page, WM_LANGUAGE_CHANGED, 0, 0, true);
        QApplication::processEvents(); // the page's captions follow a posted message
        EXPECT_EQ(list->item(1)->text(), LookupDictionary(theme));
        EXPECT_EQ(effects->itemText(0), LookupDictionary(effect));
        EXPECT_EQ(effects->currentIndex(), 1) << "the choice stays";
    }
    EXPECT_EQ(list->item(1)->text(), theme);
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    EXPECT_NE(LookupDictionary(theme), theme) << "the German file names the theme";
    EXPECT_NE(LookupDictionary(effect), effect) << "the German file names the effect";
}

// "Aktuelles Thema: Goldener Rahmen" is wider than the theme list: the label
// takes room from the preview's caption row and shows the name whole, beside
// the elapsed time, in each language and for each theme.
TEST_F(ThemeFixture, TheCurrentThemeShowsWholeBesideTheElapsedTime)
{
    qfutest::LanguageRecordGuard keep;
    QListWidget* list = page->GetThemeList();
    QLabel* current = page->GetCurrentLabel();
    auto* elapsed = qfu::findControl<QLabel>(page, CAlbumThemeDlg::kElapsedId);
    ASSERT_NE(elapsed, nullptr);
    for (const char* file : {"lang_deu.ini", "lang_eng.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(file));
        SendMessage(page, WM_LANGUAGE_CHANGED, 0, 0);
        SendMessageToDescendants(page, WM_LANGUAGE_CHANGED, 0, 0, true);
        QApplication::processEvents();
        for (int row = 0; row < list->count(); ++row) {
            SCOPED_TRACE(std::string(file) + " row " + std::to_string(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            ASSERT_EQ(list->currentRow(), row);
            ASSERT_TRUE(current->text().endsWith(list->item(row)->text())) << current->text().toStdString();
            const int needed = current->fontMetrics().horizontalAdvance(current->text());
            EXPECT_GE(current->contentsRect().width(), needed) << current->text().toStdString();
            EXPECT_TRUE(page->rect().contains(current->geometry()));
            EXPECT_FALSE(current->geometry().intersects(elapsed->geometry()));
            EXPECT_GE(elapsed->contentsRect().width(),
                      elapsed->fontMetrics().horizontalAdvance(elapsed->text()));
        }
    }
}

TEST_F(ThemeFixture, TextSizeAndColourReachTheEffect)
{
    CTitleEffectPage* title = page->GetTitlePage();
    ASSERT_GE(title->Effects().size(), 6);
    // On the box itself (the control is wider than its box and text).
    QTest::mouseClick(title->EnableBox(), Qt::LeftButton, {}, QPoint(8, title->EnableBox()->height() / 2));
    EXPECT_EQ(album->GetAlbumEffect().GetTitleRecord()->bEnabled, 1);
    title->TextEdit()->setFocus();
    QTest::keyClicks(title->TextEdit(), "Hello");
    EXPECT_STREQ(album->GetAlbumEffect().GetTitleRecord()->szText, "Hello");
    title->EffectCombo()->setCurrentIndex(4);
    EXPECT_EQ(QString::fromUtf8(album->GetAlbumEffect().GetTitleRecord()->szMoviePath),
              title->Effects()[4].moviePath);
    EXPECT_EQ(title->DurationEdit()->value(), title->Effects()[4].duration);

    prompts.answerColour(RGB(255, 128, 0));
    QTest::mouseClick(title->FontColourButton(), Qt::LeftButton);
    ASSERT_TRUE(title->FontColourButton()->Palette());
    QTest::mouseClick(title->FontColourButton()->Palette()->OtherButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(album->GetAlbumEffect().GetTitleRecord()->clrFont, RGB(255, 128, 0));

    struct Case {
        int size;
        bool passed;
    } cases[] = {{20, false}, {21, true}, {149, true}, {150, false}};
    for (const Case& c : cases) {
        title->FontSizeEdit()->setValue(c.size);
        const TITLE_EFFECT_RECORD& r = *album->GetAlbumEffect().GetTitleRecord();
        EXPECT_EQ(r.nFontSize, c.size);
        const auto vars = effects::recordVariables(r, QString());
        EXPECT_EQ(vars.contains("font_size"), c.passed) << c.size;
        if (c.passed) {
            EXPECT_EQ(vars.value("font_size"), QString::number(c.size));
        }
        EXPECT_EQ(vars.value("font_color"), "0xff8000");
        EXPECT_EQ(vars.value("mytitle"), "Hello");
    }
    // The title preview plays the page's effect, then the theme again.
    QTest::mouseClick(title->PreviewButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(page->PreviewKind(), 2);
}

TEST(TitleFrames, TheFrameAtOneSecondIsDeterministicAndFollowsTheText)
{
    const auto items = CTitleEffectPage::LoadEffectList(qfu::contentDir() + "/title/titles.xml", TRUE);
    ASSERT_FALSE(items.isEmpty());
    for (const TITLE_EFFECT_ITEM& item : items) {
        TITLE_EFFECT_RECORD r;
        ZeroRecord(r);
        CAlbumEffect::SetDefaultRecord(r);
        r.nDuration = 5;
        r.nFontSize = 60;
        std::strcpy(r.szText, "Hello");
        std::strncpy(r.szMoviePath, item.moviePath.toUtf8().constData(), sizeof r.szMoviePath - 1);
        const QImage a = titleFrame(r, 2.5);
        const QImage b = titleFrame(r, 2.5);
        EXPECT_EQ(a, b) << item.name.toStdString();
        std::strcpy(r.szText, "Goodbye");
        EXPECT_NE(titleFrame(r, 2.5), a) << item.name.toStdString();
    }
    // The frame at 1.0 s of "Hello" with the first effect.
    TITLE_EFFECT_RECORD r;
    ZeroRecord(r);
    CAlbumEffect::SetDefaultRecord(r);
    std::strcpy(r.szText, "Hello");
    std::strncpy(r.szMoviePath, items[1].moviePath.toUtf8().constData(), sizeof r.szMoviePath - 1);
    const QImage hello = titleFrame(r, 1.0);
    EXPECT_EQ(titleFrame(r, 1.0), hello);
    std::strcpy(r.szText, "World");
    EXPECT_NE(titleFrame(r, 1.0), hello);
}

// Counts the paints of a widget that reach a rectangle.
struct PaintWatch : QObject {
    QRect area;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->region().intersects(area))
            ++paints;
        return false;
    }
};

// The album list names the album's theme: a theme clicked on the page draws
// the album's row again at once (it used to say "no theme" until reopened).
TEST_F(ThemeFixture, AChosenThemeIsDrawnInTheAlbumListAtOnce)
{
    CMyListBoxA* albums = editor->GetAlbumList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(albums->window()));
    QApplication::processEvents();
    PaintWatch watch;
    watch.area = albums->GetItemRect(0);
    albums->viewport()->installEventFilter(&watch);
    QListWidget* list = page->GetThemeList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ASSERT_TRUE(album->GetAlbumEffect().HasAlbumTheme());
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.paints > 0; }, 2000));
    albums->viewport()->removeEventFilter(&watch);
}

// The album list names the theme as the theme page does: in German,
// "Thema: Goldener Rahmen", not the theme file's English name.
TEST_F(ThemeFixture, TheAlbumListNamesTheThemeInTheCurrentLanguage)
{
    qfutest::LanguageRecordGuard keep;
    QListWidget* list = page->GetThemeList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(album->GetAlbumEffect().HasAlbumTheme());
    const QString name = album->GetAlbumEffect().GetTheme()->strName;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    ASSERT_NE(LookupDictionary(name), name);
    EXPECT_EQ(CMyListBoxA::ThemeLine(*album),
              LoadLangString(IDS_ALBUM_THEME_FORMAT).replace(QStringLiteral("%s"), LookupDictionary(name)));
}

} // namespace
