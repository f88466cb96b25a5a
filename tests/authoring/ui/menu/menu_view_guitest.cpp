// The menu view with real widgets and real mouse and keyboard events: the
// canvas moving texts, the text page on several texts, the music page's size
// rule, the navigator, and the preview playing the menu with its music (a
// null sound output) and turning pages.

#include "authoring/menu/MenuFixtures.h"

#include "app/core/Globals.h"
#include "authoring/ui/menu/DiscMenuNavigator.h"
#include "authoring/ui/menu/preview/VideoPreviewPage.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/ui/menu/MenuImagePage.h"
#include "authoring/ui/menu/MenuMusicPage.h"
#include "authoring/ui/menu/MenuPreviewPage.h"
#include "authoring/menu/MenuTemplates.h"
#include "authoring/ui/menu/MenuTextPage.h"
#include "authoring/ui/menu/PageMenu.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "controls/ColorPalettePopup.h"
#include "controls/ColorPickerButton.h"
#include "controls/FontPreviewCombo.h"
#include "controls/lists/OwnerDrawListBox.h"
#include "controls/preview/PreviewControl.h"
#include "controls/tabstrip/TabStrip.h"
#include "mediaplatform/audio/MusicPlayer.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/DesktopChild.h"
#include "uiframework/support/XvfbSession.h"

#include <QCheckBox>
#include <QProcess>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

// The null sound output, remembering what it was asked to play.
struct PlayLog {
    QList<QStringList> played;
};

class RecordingPlayer : public IMusicPlayer {
public:
    RecordingPlayer(PlayLog* log, double speed) : m_log(log), m_inner(CreateNullMusicPlayer(speed)) {}
    void Play(const QStringList& files, std::function<void()> ended) override
    {
        m_log->played << files;
        m_inner->Play(files, std::move(ended));
    }
    void Stop() override { m_inner->Stop(); }
    bool IsPlaying() const override { return m_inner->IsPlaying(); }
    qint64 PositionMs() const override { return m_inner->PositionMs(); }

private:
    PlayLog* m_log;
    std::unique_ptr<IMusicPlayer> m_inner;
};

// A sound output that fails as soon as it starts, as a broken one does.
class FailingPlayer : public IMusicPlayer {
public:
    void Play(const QStringList&, std::function<void()> ended) override
    {
        m_playing = true;
        QTimer::singleShot(0, &m_context, [this, ended = std::move(ended)] {
            m_playing = false;
            ended();
        });
    }
    void Stop() override { m_playing = false; }
    bool IsPlaying() const override { return m_playing; }
    qint64 PositionMs() const override { return 0; }
    QString ErrorText() const override { return QStringLiteral("Failed to connect: Connection refused"); }

private:
    QObject m_context;
    bool m_playing = false;
};

// A check box or radio button is pressed on its box.
void clickBox(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

class MenuView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldPrompts = qfu::SetPromptService(&prompts);
        m_oldPlayer = SetMusicPlayerFactory([this] { return std::make_unique<RecordingPlayer>(&playLog, speed); });
        FreeMenuTemplateList();
    }
    void TearDown() override
    {
        view.reset();
        theDVDMenu.SetProject(nullptr);
        FreeMenuTemplateList();
        SetMusicPlayerFactory(m_oldPlayer);
        qfu::SetPromptService(m_oldPrompts);
    }
    // The program's project with albums, and the view on it.
    void makeView(int albums)
    {
        makeUnshownView(albums);
        view->OnInitDialog();
        view->show();
        QTest::qWait(20);
    }
    // A view of one photo album and a video album of the clip ffmpeg makes
    // from lavfiSource, played from the menu preview: Menu, then album key 2.
    // Returns the preview's control bar (null after a failure).
    CPreviewControl* playVideoAlbumFromMenu(const QString& lavfiSource, const QStringList& encoderArgs)
    {
        makeUnshownView(1);
        const QString clip = dir + "/clip.mp4";
        QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", lavfiSource, "-t", "3", "-c:v", "mpeg4"};
        EXPECT_EQ(qfutest::runTool("ffmpeg", args << encoderArgs << clip), 0);
        CDVDAlbumMovie* clips = GetDVDProject()->AllocMovieAlbum(nullptr);
        if (!clips->InsertVideoFile(clip, QString(), nullptr, 0)) {
            ADD_FAILURE() << "the clip cannot be read";
            return nullptr;
        }
        GetDVDProject()->AddAlbum(clips);
        view->PrepareDiscMenu();
        view->OnInitDialog();
        view->show();
        QTest::qWait(20);
        CPreviewControl* bar = view->PreviewPage()->GetPreviewControl();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(6).center()); // Menu
        CMenuPreviewWnd* preview = view->PreviewWindow();
        if (!QTest::qWaitFor([preview] { return preview->FrameCount() > 0; }, 15000) || !bar->IsButtonEnabled(10)) {
            ADD_FAILURE() << "the menu does not play";
            return nullptr;
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(10).center()); // 2: the video album
        return bar;
    }
    // The view as the main window leaves it at start-up: the template list
    // and the disc menu prepared, the rest not made.
    void makeUnshownView(int albums)
    {
        dir = qfutest::freshDir("view");
        CDVDProject* p = GetDVDProject();
        p->NewProject();
        p->GetOptionsData()->bPAL = 1;
        p->GetOptionsData()->nCorrection = 1;
        p->SetMenuTemplateName("19basic.xml");
        for (int i = 0; i < albums; ++i) {
            CDVDAlbumImage* a = p->AllocImageAlbum(nullptr);
            a->Set_strAlbumName(QStringLiteral("Album %1").arg(i + 1));
            a->Set_nOneDuration(-1, 1);
            a->Set_nTwoDuration(-1, 1);
            a->AddDVDImage(new CDVDImage(a, menutest::writePhoto(dir, i)));
            p->AddAlbum(a);
        }
        view = std::make_unique<CPageMenu>(site);
        view->resize(1000, 640);
        view->PrepareDiscMenu();
    }
    // The canvas's text objects.
    static QList<CMenuText*> texts(bool albumsOnly)
    {
        QList<CMenuText*> out;
        for (CMenuObject* o : *theDVDMenu.GetObjectPtrList())
            if (auto* t = dynamic_cast<CMenuText*>(o);
                t && (dynamic_cast<CMenuAlbumText*>(o) || (!albumsOnly && dynamic_cast<CMenuTitleText*>(o))))
                out << t;
        return out;
    }
    // The Music page of a one-album menu view with the Basic template's loop
    // added through Add and selected.
    CMenuMusicPage* musicPageWithTheLoopChosen()
    {
        makeView(1);
        SendMessage(view.get(), WM_MENU_PAGE_COMMAND, 0, 0);
        CMenuMusicPage* page = view->MusicPage();
        prompts.answerOpenFile({menutest::templateFile("19basic/music.mp3")});
        QTest::mouseClick(qfu::findControl<QPushButton>(page, IDC_MENU_ADD), Qt::LeftButton);
        if (page->List()->count() == 1)
            page->List()->setCurrentRow(0);
        return page;
    }
    static CMenuTitleText* title()
    {
        for (CMenuObject* o : *theDVDMenu.GetObjectPtrList())
            if (auto* t = dynamic_cast<CMenuTitleText*>(o))
                return t;
        return nullptr;
    }

    qfu::CScriptedPrompts prompts;
    PlayLog playLog;
    double speed = 1.0;
    QString dir;
    qfutest::RecordingViewSite site{*GetDVDProject()};
    std::unique_ptr<CPageMenu> view;

private:
    qfu::IPromptService* m_oldPrompts = nullptr;
    MusicPlayerFactory m_oldPlayer;
};

TEST_F(MenuView, StartsOnThePreviewTabWithTheProjectsTemplateSelected)
{
    makeView(3);
    EXPECT_EQ(view->Tabs()->GetCurSel(), 4);
    EXPECT_TRUE(view->Canvas()->isVisible());
    EXPECT_FALSE(view->PreviewWindow()->isVisible());
    EXPECT_TRUE(view->PreviewPage()->isVisible());
    ASSERT_GE(view->TemplateList()->count(), 6);
    const auto* entry =
        reinterpret_cast<const MenuTemplateEntry*>(view->TemplateList()->GetItemData(view->TemplateList()->GetCurSel()));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->xmlPath.endsWith("19basic.xml"));
    // Idle: only Menu and Play.
    CPreviewControl* bar = view->PreviewPage()->GetPreviewControl();
    for (int code = 1; code <= 17; ++code)
        EXPECT_EQ(bar->IsButtonEnabled(code) != FALSE, code == 6 || code == 7) << code;

    // Picking another template switches the menu and names it in the project.
    int party = -1;
    for (int i = 0; i < view->TemplateList()->count(); ++i)
        if (reinterpret_cast<const MenuTemplateEntry*>(view->TemplateList()->GetItemData(i))->xmlPath.endsWith(
                "00party.xml"))
            party = i;
    ASSERT_GE(party, 0);
    QListWidget* list = view->TemplateList();
    // The pictures fill the list's width beside its vertical scroll bar,
    // with nothing to scroll sideways.
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->visualItemRect(list->item(0)).width(), list->viewport()->width());
    const QRect item = list->visualItemRect(list->item(party));
    list->scrollToItem(list->item(party));
    site.statusTexts.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(party)).center());
    EXPECT_EQ(GetDVDProject()->GetMenuTemplateName(), "00party.xml") << item.y();
    EXPECT_TRUE(theDVDMenu.GetXMLFile().endsWith("00party.xml"));
    EXPECT_EQ(theDVDMenu.GetMaxAlbumCountPerPage(), 4);
    // While the menu was switched the status bar said so, through the view's
    // site, and was given back afterwards.
    ASSERT_FALSE(site.statusTexts.isEmpty());
    EXPECT_EQ(site.statusTexts.first(), "Init DVD Menu Data...");
    EXPECT_EQ(site.status, QString());
}

// The status bar's disc-use estimate counts the menu's pages only on a disc
// with a menu: switching the menu off or on, or picking a template with
// another number of pages, must have the main window count again (it stayed
// at the old figure until some other edit).
TEST_F(MenuView, MenuChangesThatMoveTheSizeEstimateAreReported)
{
    struct Case {
        const char* what;
        std::function<void(CPageMenu&)> act;
    };
    const Case cases[] = {
        {"Use DVD Menu switched", [](CPageMenu& v) {
             SendMessage(&v, WM_MENU_PAGE_COMMAND, 3, 0);
             clickBox(v.Navigator()->UseMenuBox());
         }},
        {"another template", [](CPageMenu& v) {
             QListWidget* list = v.TemplateList();
             int party = -1;
             for (int i = 0; i < list->count(); ++i)
                 if (reinterpret_cast<const MenuTemplateEntry*>(v.TemplateList()->GetItemData(i))
                         ->xmlPath.endsWith("00party.xml"))
                     party = i;
             ASSERT_GE(party, 0);
             list->scrollToItem(list->item(party));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(party)).center());
             ASSERT_TRUE(theDVDMenu.GetXMLFile().endsWith("00party.xml"));
         }},
    };
    for (const Case& c : cases) {
        makeView(7);
        const int before = site.editsCommitted;
        c.act(*view);
        EXPECT_GT(site.editsCommitted, before) << c.what;
        view.reset();
    }
}

TEST_F(MenuView, PreparedAtStartAndCompletedWhenFirstShown)
{
    makeUnshownView(7);
    // Prepared: the list with the project's template selected, the template
    // bound to the disc menu with its page length, no page laid out and no
    // option page made.
    EXPECT_FALSE(view->IsInitialised());
    ASSERT_GE(view->TemplateList()->count(), 6);
    const auto* entry =
        reinterpret_cast<const MenuTemplateEntry*>(view->TemplateList()->GetItemData(view->TemplateList()->GetCurSel()));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->xmlPath.endsWith("19basic.xml"));
    EXPECT_TRUE(theDVDMenu.GetXMLFile().endsWith("19basic.xml"));
    EXPECT_EQ(theDVDMenu.GetProject(), GetDVDProject());
    EXPECT_EQ(theDVDMenu.GetObjectPtrList(), nullptr);
    EXPECT_EQ(view->MusicPage(), nullptr);
    EXPECT_EQ(view->PreviewWindow(), nullptr);
    const int pages = theDVDMenu.GetPageCount();
    const qint64 pageMs = theDVDMenu.GetPageDurationMs();
    EXPECT_EQ(pages, 2); // 7 albums, 6 a page

    // A project change and a language change before the first show reach the
    // view without its pages; the pages read the project when made.
    const QString picture = menutest::writePhoto(dir, 9);
    GetDVDProject()->GetDiscMenuBackgroundImages() << picture;
    SendMessage(view.get(), WM_PROJECT_CHANGED, 0, 0);
    SendMessage(view.get(), WM_LANGUAGE_CHANGED, 0, 0);
    SendMessage(view.get(), WM_DISPLAY_OPTIONS_CHANGED, 0, 0);
    view->resize(1100, 700);
    EXPECT_FALSE(view->IsInitialised());

    // The first show completes the view before it appears, as a view set up
    // at start-up would show.
    view->show();
    QTest::qWait(20);
    ASSERT_TRUE(view->IsInitialised());
    ASSERT_NE(view->ImagePage(), nullptr);
    ASSERT_EQ(view->ImagePage()->List()->count(), 1);
    EXPECT_EQ(view->ImagePage()->List()->item(0)->text(), picture);
    EXPECT_EQ(view->Tabs()->GetCurSel(), 4);
    EXPECT_TRUE(view->PreviewPage()->isVisible());
    EXPECT_TRUE(view->Canvas()->isVisible());
    ASSERT_NE(theDVDMenu.GetObjectPtrList(), nullptr);
    EXPECT_EQ(texts(true).size(), theDVDMenu.GetMaxAlbumCountPerPage());
    EXPECT_EQ(theDVDMenu.GetPageCount(), pages);
    EXPECT_EQ(theDVDMenu.GetPageDurationMs(), pageMs);
    // Laid out for the size it has now, the canvas inside the TV box.
    EXPECT_TRUE(view->TvBox().contains(view->Canvas()->geometry()));
    EXPECT_GT(view->TemplateList()->geometry().right(), 1000);
}

// The template list is filled at start-up: a language switch, before the
// view was ever shown or after, names its entries in the new language. The
// template's own title on the menu follows as well (it stood in English in
// the German program), also when the switch comes before the first show.
TEST_F(MenuView, TemplateNamesAndTitleFollowALanguageSwitch)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
    struct Reset {
        ~Reset() { discmenu::SetMenuTemplateTranslator(nullptr); }
    } reset;
    discmenu::SetMenuTemplateTranslator(&LookupDictionary);
    makeUnshownView(1);
    auto nameOf = [this](const char* file) {
        for (int i = 0; i < view->TemplateList()->count(); ++i) {
            const auto* entry = reinterpret_cast<const MenuTemplateEntry*>(view->TemplateList()->GetItemData(i));
            if (entry && entry->xmlPath.endsWith(QLatin1String(file)))
                return view->TemplateList()->item(i)->text();
        }
        return QString();
    };
    EXPECT_EQ(nameOf("19basic.xml"), "Basic");
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "before the first show");
        if (shown) {
            view->show();
            QTest::qWait(20);
            ASSERT_TRUE(view->IsInitialised());
        }
        GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
        SendMessage(view.get(), WM_LANGUAGE_CHANGED, 0, 0);
        EXPECT_EQ(nameOf("19basic.xml"), "Schlicht");
        EXPECT_EQ(view->TemplateList()->item(0)->toolTip(), view->TemplateList()->item(0)->text());
        if (shown) {
            ASSERT_TRUE(title());
            EXPECT_EQ(title()->GetText(), "Meine Fotoalben");
        } else {
            // The template read at start-up is read again: the menu the first
            // show lays out, and a disc made without the view ever shown,
            // carry the title in the new language (a German disc said "Our
            // Vacation" when the system's language was followed at start).
            const auto read = theDVDMenu.TemplateCopy();
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->title.text.toStdString(), "Meine Fotoalben");
        }
        GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
        SendMessage(view.get(), WM_LANGUAGE_CHANGED, 0, 0);
        EXPECT_EQ(nameOf("19basic.xml"), "Basic");
        if (shown) {
            ASSERT_TRUE(title());
            EXPECT_EQ(title()->GetText(), "My Photo Albums");
        }
    }
    GetLanguageSettings().SetLangIniFile(previous);
}

TEST_F(MenuView, AnOptionPageAskedForBeforeTheFirstShowSetsTheViewUp)
{
    makeUnshownView(1);
    SendMessage(view.get(), WM_MENU_PAGE_COMMAND, 0, 0);
    ASSERT_TRUE(view->IsInitialised());
    EXPECT_EQ(view->Tabs()->GetCurSel(), 0);
    EXPECT_FALSE(view->MusicPage()->isHidden());
    EXPECT_TRUE(view->PreviewPage()->isHidden());
}

TEST_F(MenuView, CanvasDragsMoveTextsByMenuUnitsAtAnySize)
{
    makeView(3);
    CMenuCanvas* canvas = view->Canvas();
    // 384 x 288: one pixel is two menu units.
    canvas->setGeometry(20, 20, 384, 288);
    QTest::qWait(10);
    CMenuTitleText* t = title();
    ASSERT_NE(t, nullptr);
    const QPoint before = t->GetTextPosition();
    const QPoint at = canvas->MenuToClient(t->GetTextRect()).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    EXPECT_EQ(view->Tabs()->GetCurSel(), 2); // the Edit tab shows the text
    QTest::mouseMove(canvas, at + QPoint(1, 1));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(1, 1));
    EXPECT_EQ(title()->GetTextPosition(), before + QPoint(2, 2));
    const _DiscMenuFont* rec = GetDVDProject()->GetTitleFont();
    EXPECT_EQ(rec->bCustom, 1);
    EXPECT_EQ(QPoint(rec->x, rec->y), before + QPoint(2, 2));
    // The record keeps the text's look, not a blank one.
    EXPECT_EQ(QString::fromUtf8(rec->szFaceName), "DejaVu Sans");
    EXPECT_EQ(rec->clrText, RGB(255, 255, 255));
    EXPECT_TRUE(GetDVDProject()->Get_bMenuEncodeDirty());

    // Twice the menu's size: a slow drag of one pixel at a time still moves
    // the text, a unit every two pixels.
    canvas->setGeometry(0, 0, 1536, 1152);
    QTest::qWait(10);
    const QPoint start = title()->GetTextPosition();
    const QPoint p0 = canvas->MenuToClient(title()->GetTextRect()).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, p0);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(canvas, p0 + QPoint(i, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, p0 + QPoint(10, 0));
    EXPECT_EQ(title()->GetTextPosition(), start + QPoint(5, 0));

    // A click without moving selects and changes nothing.
    GetDVDProject()->ClearAllDirty();
    const QPoint p1 = canvas->MenuToClient(title()->GetTextRect()).center();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, p1);
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(canvas->Selection().size(), 1u);
}

// A text dragged past the canvas's edge stops at the menu picture's edge:
// dragged off, it could not be clicked again and was missing on the disc.
TEST_F(MenuView, ADraggedTextStaysOnTheMenuPicture)
{
    makeView(3);
    CMenuCanvas* canvas = view->Canvas();
    canvas->setGeometry(20, 20, 384, 288);
    QTest::qWait(10);
    ASSERT_NE(title(), nullptr);
    const QPoint at = canvas->MenuToClient(title()->GetTextRect()).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    // Far past the right and bottom edges (the widget keeps the mouse).
    QTest::mouseMove(canvas, at + QPoint(600, 500));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(600, 500));
    const QRect r = title()->GetTextRect();
    EXPECT_TRUE(QRect(0, 0, 768, 576).contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_GE(r.right(), 760); // at the edge, not left where it was
    EXPECT_GE(r.bottom(), 568);
    // It can be clicked and dragged back.
    const QPoint again = canvas->MenuToClient(r).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, again);
    EXPECT_EQ(canvas->Selection().size(), 1u);
    QTest::mouseMove(canvas, again - QPoint(700, 600));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, again - QPoint(700, 600));
    const QRect back = title()->GetTextRect();
    EXPECT_TRUE(QRect(0, 0, 768, 576).contains(back));
    EXPECT_LE(back.left(), 8);
    EXPECT_LE(back.top(), 8);
    // The record holds the place the disc uses.
    const _DiscMenuFont* rec = GetDVDProject()->GetTitleFont();
    EXPECT_EQ(QPoint(rec->x, rec->y), title()->GetTextPosition());
}

TEST_F(MenuView, TextPageAppliesFontSizeAndColoursToEverySelectedText)
{
    makeView(3);
    CMenuCanvas* canvas = view->Canvas();
    QList<CMenuText*> albums = texts(true);
    ASSERT_GE(albums.size(), 2);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(albums[0]->GetTextRect()).center());
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier,
                      canvas->MenuToClient(albums[1]->GetTextRect()).center());
    ASSERT_EQ(canvas->Selection().size(), 2u);
    CMenuTextPage* page = view->TextPage();
    ASSERT_TRUE(page->isVisible());
    // Several texts: the text itself cannot be edited.
    EXPECT_FALSE(page->TextEdit()->isEnabled());
    EXPECT_TRUE(page->SizeEdit()->isEnabled());

    const int serif = page->FontCombo()->findText("DejaVu Serif");
    ASSERT_GE(serif, 0);
    page->FontCombo()->setCurrentIndex(serif);
    page->SizeEdit()->setValue(30);
    prompts.answerColour(RGB(255, 0, 0));
    QTest::mouseClick(page->FontColorButton(), Qt::LeftButton);
    ASSERT_TRUE(page->FontColorButton()->Palette());
    QTest::mouseClick(page->FontColorButton()->Palette()->OtherButton(), Qt::LeftButton);
    QTest::qWait(20); // the picked colour arrives as a posted message
    prompts.answerColour(RGB(0, 0, 255));
    QTest::mouseClick(page->ShadowColorButton(), Qt::LeftButton);
    ASSERT_TRUE(page->ShadowColorButton()->Palette());
    QTest::mouseClick(page->ShadowColorButton()->Palette()->OtherButton(), Qt::LeftButton);
    QTest::qWait(20);
    // Shadow off: its size can no longer be set, every text loses it.
    clickBox(page->ShadowBox());
    EXPECT_FALSE(page->ShadowSizeEdit()->isEnabled());

    for (const CMenuText* t : canvas->Selection()) {
        EXPECT_EQ(t->GetFontFaceName(), "DejaVu Serif");
        EXPECT_EQ(t->GetFontSize(), 30);
        EXPECT_EQ(t->GetFontColor(), RGB(255, 0, 0));
        EXPECT_EQ(t->GetShadowColor(), RGB(0, 0, 255));
        EXPECT_FALSE(t->HasShadow());
    }
    for (int i = 0; i < 2; ++i) {
        const _DiscMenuFont* f = GetDVDProject()->GetAlbum(i)->GetAlbumMenuFont();
        EXPECT_EQ(f->bCustom, 1);
        EXPECT_EQ(QString::fromUtf8(f->szFaceName), "DejaVu Serif");
        EXPECT_EQ(f->nFontSize, 30);
        EXPECT_EQ(f->clrText, RGB(255, 0, 0));
        EXPECT_EQ(f->bShadow, 0);
        // The text stays where it was.
        EXPECT_EQ(QPoint(f->x, f->y), canvas->Selection()[size_t(i)]->GetTextPosition());
    }
    EXPECT_EQ(GetDVDProject()->GetAlbum(0)->Get_strAlbumName(), "Album 1");

    // One text: its text is edited, and the album is renamed.
    const QPoint at = canvas->MenuToClient(title()->GetTextRect()).center();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    ASSERT_TRUE(page->TextEdit()->isEnabled());
    page->TextEdit()->selectAll();
    QTest::keyClicks(page->TextEdit(), "Our Summer");
    EXPECT_EQ(GetDVDProject()->GetMenuTitleText(), "Our Summer");
    EXPECT_EQ(title()->GetText(), "Our Summer");

    // Visibility: a switch that changes asks for a new parse.
    GetDVDProject()->ClearAllDirty();
    clickBox(page->VisibilityBox(IDC_MENU_SHOW_THUMBNAIL));
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->bShowAlbumThumbnail, 0);
    EXPECT_TRUE(GetDVDProject()->Get_bDirty());
    QTest::qWait(30);
    for (CMenuObject* o : *theDVDMenu.GetObjectPtrList())
        EXPECT_EQ(dynamic_cast<CMenuThumbnail*>(o), nullptr);
}

// An edited text keeps the place the template gave it: a longer centred title
// grows to both sides (it ran off the menu's right edge, and stayed there
// once stored), a larger album title stays centred under its picture.
TEST_F(MenuView, AnEditedTextKeepsItsCentre)
{
    makeView(2);
    CMenuCanvas* canvas = view->Canvas();
    ASSERT_TRUE(title());
    const QRect before = title()->GetTextRect();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(before).center());
    CMenuTextPage* page = view->TextPage();
    ASSERT_TRUE(page->TextEdit()->isEnabled());
    page->TextEdit()->selectAll();
    // Typed key by key: every key applies the text, and the title must not
    // creep by rounding on the way.
    QTest::keyClicks(page->TextEdit(), "Summer at the Lake");
    const QRect typed = title()->GetTextRect();
    EXPECT_GT(typed.width(), before.width() + 40);
    EXPECT_LE(std::abs(typed.center().x() - before.center().x()), 1);
    EXPECT_LE(std::abs(typed.center().y() - before.center().y()), 1);
    EXPECT_GE(typed.left(), 0);
    EXPECT_LE(typed.right(), discmenu::kMenuWidth);
    // Stored so, it stays so when the menu is laid out again.
    theDVDMenu.SetStatus(0);
    theDVDMenu.ParseMenu(0);
    ASSERT_TRUE(title());
    EXPECT_LE(std::abs(title()->GetTextRect().center().x() - before.center().x()), 1);

    CMenuText* album = texts(true).value(0);
    ASSERT_TRUE(album);
    const QRect small = album->GetTextRect();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(small).center());
    ASSERT_EQ(canvas->Selection().size(), 1u);
    page->SizeEdit()->setValue(page->SizeEdit()->value() + 12);
    album = canvas->Selection()[0];
    EXPECT_GT(album->GetTextRect().height(), small.height());
    EXPECT_LE(std::abs(album->GetTextRect().center().x() - small.center().x()), 1);
    EXPECT_LE(std::abs(album->GetTextRect().center().y() - small.center().y()), 1);
}

TEST_F(MenuView, MusicPageRefusesFilesItCannotUseAndKeepsTheMenuMusic)
{
    makeView(2);
    SendMessage(view.get(), WM_MENU_PAGE_COMMAND, 0, 0);
    CMenuMusicPage* page = view->MusicPage();
    ASSERT_TRUE(page->isVisible());
    // Refused, each with its message: a WAV file of exactly 307,200 bytes,
    // and an ".mp3" big enough that holds no sound.
    const QString small = dir + "/small.wav";
    const QString noise = dir + "/noise.mp3";
    QByteArray noiseBytes(400000, '\0');
    for (int i = 0; i < noiseBytes.size(); ++i)
        noiseBytes[i] = char((unsigned(i) * 7919u + unsigned(i) / 13u) & 0xffu);
    for (const auto& [path, bytes] : {std::pair{small, QByteArray(307200, '\0')}, std::pair{noise, noiseBytes}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString loop = menutest::templateFile("19basic/music.mp3");
    prompts.answerOpenFile({small, noise, loop});
    QTest::mouseClick(qfu::findControl<QPushButton>(page, IDC_MENU_ADD), Qt::LeftButton);
    const QList<qfu::CScriptedPrompts::Call> boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    int n = 0;
    for (const QString& path : {small, noise}) {
        const qfu::CScriptedPrompts::Call& box = boxes[n++];
        EXPECT_EQ(box.text, "The file " + path + " is corrupt or the size is too small.");
        EXPECT_EQ(box.caption, "Invalid File");
        EXPECT_EQ(box.icon, UINT(MB_ICONEXCLAMATION));
    }
    // The other file went in: list, project, settings.
    ASSERT_EQ(page->List()->count(), 1);
    EXPECT_EQ(page->List()->item(0)->text(), loop);
    EXPECT_EQ(GetDVDProject()->GetDiscMenuBackgroundMusic(), QStringList{loop});
    EXPECT_TRUE(page->PlayButton()->isEnabled());

    // Playing it shows the play time; hiding the view stops it.
    QTest::mouseClick(page->PlayButton(), Qt::LeftButton);
    EXPECT_TRUE(page->IsPlaying());
    EXPECT_EQ(page->PlayButton()->text(), "Stop[00:00/00:20]");
    view->hide();
    EXPECT_FALSE(page->IsPlaying());
    EXPECT_EQ(page->PlayButton()->text(), "Play");
    EXPECT_EQ(CMenuMusicPage::PlayTimeText(75000, 180), "Stop[01:15/03:00]");

    // Duration: fixed seconds.
    view->show();
    clickBox(page->FixedRadio());
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->bFixedMenuDuration, 1);
    EXPECT_TRUE(page->DurationEdit()->isEnabled());

    // Deleting the only entry leaves Delete and Play off.
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(page->List()->count(), 0);
    EXPECT_FALSE(page->DeleteButton()->isEnabled());
    EXPECT_FALSE(page->PlayButton()->isEnabled());
}

TEST_F(MenuView, NavigatorFollowsTheRecordAndMarksOnlyRealChanges)
{
    makeView(1);
    _PROJECT_OPTIONS_DATA* o = GetDVDProject()->GetOptionsData();
    o->bUseDVDMenu = 0;
    o->nPlaybackMode = 5;
    CDiscMenuNavigator* nav = view->Navigator();
    nav->Load();
    EXPECT_FALSE(nav->ActionList()->isEnabled());
    EXPECT_FALSE(nav->PlayAfterMenuBox()->isEnabled());
    EXPECT_EQ(nav->ActionList()->currentIndex(), 1);
    SendMessage(view.get(), WM_MENU_PAGE_COMMAND, 3, 0);
    clickBox(nav->UseMenuBox());
    EXPECT_EQ(o->bUseDVDMenu, 1);
    EXPECT_TRUE(nav->ActionList()->isEnabled());
    o->nPlaybackMode = -1;
    nav->Load();
    EXPECT_EQ(nav->ActionList()->currentIndex(), -1);
    GetDVDProject()->ClearAllDirty();
    o->nPlaybackMode = 2;
    nav->Load();
    nav->ActionList()->setCurrentIndex(2);
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(CMenuPreviewPage::PlayPositionText(75000), "01:02:30");
}

// Each of the navigator's choices reads whole in its list in English and in
// German ("...after the last albu" before), and the page stays centred; the
// font list's sample follows the language.
TEST_F(MenuView, NavigatorChoicesAndTheFontSampleFollowTheLanguage)
{
    makeView(1);
    view->show();
    QTest::qWait(20);
    CDiscMenuNavigator* nav = view->Navigator();
    QComboBox* list = nav->ActionList();
    const QString previous = GetLanguageSettings().GetLangIniFile();
    for (const char* file : {"lang_eng.ini", "lang_deu.ini", "lang_eng.ini"}) {
        SCOPED_TRACE(file);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(file));
        NotifyLanguageChanged(view.get());
        ASSERT_EQ(list->count(), 4);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), field.width()) << qPrintable(list->itemText(i));
        EXPECT_LE(list->geometry().right(), nav->width());
        const QWidget* area = view->Tabs();
        EXPECT_NEAR(nav->geometry().center().x(), area->geometry().center().x(), 2);
        // The Edit page's font list writes its sample in the language too.
        CFontPreviewCombo* fonts = view->TextPage()->FontCombo();
        EXPECT_EQ(fonts->m_strSample, QString::fromLatin1(file) == "lang_deu.ini" ? "Beispiel" : "Sample");
        EXPECT_EQ(fonts->MaxSampleWidth(), [&] {
            int widest = 0;
            for (int i = 0; i < fonts->count(); ++i)
                widest = std::max(widest, QFontMetrics(fonts->PreviewFont(fonts->itemText(i))).horizontalAdvance(fonts->m_strSample));
            return widest;
        }());
    }
    GetLanguageSettings().SetLangIniFile(previous);
}

// A video album played from the menu preview: the remote's clock counts its
// play time, as for a slideshow (it stood at 00:00:00).
TEST_F(MenuView, TheClockCountsWhileAVideoAlbumPlays)
{
    CPreviewControl* bar = playVideoAlbumFromMenu(QStringLiteral("testsrc2=size=160x120:rate=25"), {});
    ASSERT_NE(bar, nullptr);
    CMenuVideoPreviewPage* video = view->VideoPage();
    ASSERT_TRUE(QTest::qWaitFor([video] { return video->IsPlaying(); }, 5000));
    // A second into the three-second clip, still playing it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return video->IsPlaying() && video->isVisible() && bar->PlayTime() >= QStringLiteral("00:00:01"); },
        15000))
        << bar->PlayTime().toStdString();
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 8);
}

// A clip played from the menu preview keeps its shape, with black bars, as
// the disc shows it: a white portrait clip has bars at the sides, a white
// very wide one above and below (it was stretched over the whole TV).
TEST_F(MenuView, AVideoAlbumPlaysInItsOwnShapeWithBars)
{
    struct Case {
        const char* size;
        bool barsAtTheSides;
    };
    for (const Case c : {Case{"90x160", true}, Case{"320x60", false}}) {
        SCOPED_TRACE(c.size);
        ASSERT_NE(playVideoAlbumFromMenu(QStringLiteral("color=white:size=%1:rate=25").arg(c.size), {"-q:v", "2"}),
                  nullptr);
        CMenuVideoPreviewPage* video = view->VideoPage();
        ASSERT_TRUE(QTest::qWaitFor([video] { return video->isVisible() && video->FrameCount() > 0; }, 15000));
        const QImage shown = video->grab().toImage();
        ASSERT_GT(shown.width(), 100);
        const int w = shown.width(), h = shown.height();
        const auto grey = [&](int x, int y) { return qGray(shown.pixel(x, y)); };
        EXPECT_GT(grey(w / 2, h / 2), 200);
        if (c.barsAtTheSides) {
            EXPECT_LT(grey(2, h / 2), 40);
            EXPECT_LT(grey(w - 3, h / 2), 40);
            EXPECT_GT(grey(w / 2, 2), 200);
        } else {
            EXPECT_LT(grey(w / 2, 2), 40);
            EXPECT_LT(grey(w / 2, h - 3), 40);
            EXPECT_GT(grey(2, h / 2), 200);
        }
        SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 8);
        view.reset();
    }
}

// The preview plays the current page with the menu's music through a null
// sound output, and the user clicks through the pages with the mouse and
// the control bar.
TEST_F(MenuView, PreviewPlaysTheMenuWithItsMusicAndTurnsPages)
{
    makeView(7);
    CPreviewControl* bar = view->PreviewPage()->GetPreviewControl();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(6).center()); // Menu
    CMenuPreviewWnd* preview = view->PreviewWindow();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_FALSE(view->Canvas()->isVisible());
    EXPECT_TRUE(preview->IsMenuPlaying());
    ASSERT_TRUE(waitFor([preview] { return preview->FrameCount() > 0; }));
    ASSERT_FALSE(playLog.played.isEmpty());
    // No music of its own: the template's loop.
    EXPECT_TRUE(playLog.played.last().first().endsWith("19basic/music.mp3"));
    // Menu playing: the album keys of the six albums of page 1 only.
    EXPECT_TRUE(bar->IsButtonEnabled(14));
    EXPECT_FALSE(bar->IsButtonEnabled(15));
    const QImage frame = preview->CurrentFrame();
    EXPECT_EQ(frame.size(), QSize(768, 576));

    // The next-page button, clicked on the picture.
    QRect next;
    for (CMenuObject* o : *theDVDMenu.GetObjectPtrList())
        if (auto* b = dynamic_cast<CMenuButton*>(o); b && b->GetButtonID() == CMenuButton::Next)
            next = b->GetRect();
    ASSERT_FALSE(next.isEmpty());
    const double sx = preview->width() / 768.0, sy = preview->height() / 576.0;
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(int(next.center().x() * sx), int(next.center().y() * sy)));
    EXPECT_EQ(theDVDMenu.GetCurrentPage(), 1);
    EXPECT_TRUE(preview->IsMenuPlaying());
    EXPECT_EQ(preview->m_nSelectedButton, 0);

    // The arrows: from album 7 to the previous-page button, then OK.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(2).center());
    EXPECT_EQ(preview->m_nSelectedButton, 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(5).center());
    EXPECT_EQ(theDVDMenu.GetCurrentPage(), 0);
    EXPECT_TRUE(preview->IsMenuPlaying());

    // An album key plays that album; at its end the player is back on the
    // menu ("Back to menu").
    preview->SetSpeed(20);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(11).center()); // album 3
    EXPECT_EQ(view->CurrentPreviewAlbum(), 2);
    EXPECT_TRUE(preview->IsAlbumPlaying());
    EXPECT_FALSE(preview->IsMenuPlaying());
    ASSERT_TRUE(waitFor([preview] { return preview->IsMenuPlaying(); }));

    // Stop: the canvas is back, only Menu and Play on.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(8).center());
    EXPECT_FALSE(preview->IsMenuPlaying());
    EXPECT_TRUE(view->Canvas()->isVisible());
    EXPECT_TRUE(bar->IsButtonEnabled(6) && !bar->IsButtonEnabled(8));
}

// The control bar's keys take no focus: after a click on Play the keyboard
// stayed where it was, at the program's start on the view bar at the top,
// whose Space then opened another view while the menu played on.
TEST_F(MenuView, SpaceAfterAClickOnPlayStaysInTheMenuView)
{
    makeView(2);
    // The main window's part: a button beside the view holds the keyboard.
    QWidget window;
    window.resize(1000, 700);
    auto* outside = new QPushButton(QStringLiteral("Outside"), &window);
    outside->setGeometry(0, 0, 100, 30);
    view->setParent(&window);
    view->move(0, 40);
    view->show();
    int outsidePressed = 0;
    QObject::connect(outside, &QPushButton::clicked, [&] { ++outsidePressed; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == outside; }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    CPreviewControl* bar = view->PreviewPage()->GetPreviewControl();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ButtonRect(7).center()); // Play
    CMenuPreviewWnd* preview = view->PreviewWindow();
    ASSERT_TRUE(waitFor([preview] { return preview->IsMenuPlaying() && preview->FrameCount() > 0; }));
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(view->isAncestorOf(keys));
    QTest::keyClick(keys, Qt::Key_Space);
    EXPECT_EQ(outsidePressed, 0);
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 8);
    view->setParent(nullptr); // the fixture deletes the view
}

// Without music of its own the menu loops with the program's silence, and a
// project that plays the slideshow after the menu goes on to album 1 once
// the music has played.
TEST_F(MenuView, TheMenuGoesOnToTheSlideshowWhenItsMusicEnds)
{
    speed = 50; // the null output runs through the music fast
    makeView(2);
    GetDVDProject()->GetOptionsData()->bPlaySlideshowAfterPlayingMenu = 1;
    CMenuPreviewWnd* preview = view->PreviewWindow();
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 6, 0);
    ASSERT_TRUE(preview->IsMenuPlaying());
    ASSERT_TRUE(waitFor([preview] { return preview->IsAlbumPlaying(); }));
    EXPECT_EQ(view->CurrentPreviewAlbum(), 0);
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 8, 0);
    EXPECT_FALSE(preview->IsAlbumPlaying());
}

// A template with a moving background: the preview's pictures move.
TEST_F(MenuView, APageOverAMovingBackgroundPlaysMovingPictures)
{
    makeView(2);
    ASSERT_TRUE(theDVDMenu.ChangeTemplate(menutest::templateFile("85Aurora.xml")));
    CMenuPreviewWnd* preview = view->PreviewWindow();
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 6, 0);
    ASSERT_TRUE(preview->IsMenuPlaying());
    ASSERT_TRUE(waitFor([preview] { return preview->FrameCount() >= 2; }));
    const QImage a = preview->CurrentFrame();
    ASSERT_TRUE(waitFor([preview] { return preview->FrameCount() >= 12; }));
    const QImage b = preview->CurrentFrame();
    EXPECT_EQ(a.size(), QSize(768, 576));
    EXPECT_NE(a, b);
    SendMessage(view.get(), WM_PREVIEW_NAVIGATE, 8, 0);
    EXPECT_FALSE(preview->IsMenuPlaying());
}

// Moving the highlight: album buttons 0 to n - 1, then previous (n), then
// next (n + 1, also on a page without previous).
TEST_F(MenuView, TheHighlightMovesOverAlbumAndPageButtons)
{
    makeView(8);
    ASSERT_TRUE(theDVDMenu.ChangeTemplate(menutest::templateFile("80Cinema.xml"))); // 3 albums a page
    CMenuPreviewWnd* preview = view->PreviewWindow();
    auto next = [preview](int from) {
        preview->m_nSelectedButton = from;
        preview->SelectNextMenuButton();
        return preview->m_nSelectedButton;
    };
    auto prev = [preview](int from) {
        preview->m_nSelectedButton = from;
        preview->SelectPrevMenuButton();
        return preview->m_nSelectedButton;
    };
    // Page 1: three albums and only a next-page button.
    EXPECT_EQ(next(2), 4);
    EXPECT_EQ(prev(4), 2);
    EXPECT_EQ(next(4), 4);
    // Page 2: three albums and both page buttons.
    theDVDMenu.SetCurrentPage(1);
    EXPECT_EQ(next(2), 3);
    EXPECT_EQ(next(3), 4);
    EXPECT_EQ(next(4), 4);
    EXPECT_EQ(prev(4), 3);
    EXPECT_EQ(prev(0), 0);
    // Activating index 2 on page 2 plays album 6 (page x 3 + 2): here a
    // photo album, played in the window.
    preview->SetSpeed(20);
    preview->m_nSelectedButton = 2;
    preview->ActivateMenuButton();
    EXPECT_TRUE(preview->IsAlbumPlaying());
    preview->StopPlayback();
    // Index 3 is the previous page.
    preview->m_nSelectedButton = 3;
    preview->ActivateMenuButton();
    EXPECT_EQ(theDVDMenu.GetCurrentPage(), 0);
    EXPECT_TRUE(preview->IsMenuPlaying());
    preview->StopPlayback();
}

// A double-click on the menu's title puts the keys into the Edit page's text
// field with the words selected: what is typed becomes the title.
TEST_F(MenuView, ADoubleClickOnTheTitleTypesItOnTheCanvas)
{
    makeView(2);
    CMenuCanvas* canvas = view->Canvas();
    ASSERT_TRUE(title());
    const QPoint at = canvas->MenuToClient(title()->GetTextRect()).center();
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    CMenuTextPage* page = view->TextPage();
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(page->TextEdit()->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "Our Holiday");
    EXPECT_EQ(GetDVDProject()->GetMenuTitleText(), "Our Holiday");
    EXPECT_EQ(title()->GetText(), "Our Holiday");
}

// A title typed away to nothing is the template's title again, on the canvas
// as on the disc, and in the middle where the typed one stood: the canvas
// showed nothing, and the next layout put the template's title with its left
// edge at that middle.
TEST_F(MenuView, AnEmptiedTitleShowsTheTemplatesTitleInItsPlace)
{
    makeView(2);
    CMenuCanvas* canvas = view->Canvas();
    ASSERT_TRUE(title());
    const QString templateTitle = title()->GetText();
    ASSERT_FALSE(templateTitle.isEmpty());
    const QPoint middle = title()->GetTextRect().center();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(title()->GetTextRect()).center());
    CMenuTextPage* page = view->TextPage();
    ASSERT_TRUE(page->TextEdit()->isEnabled());
    page->TextEdit()->selectAll();
    QTest::keyClicks(page->TextEdit(), "A Rather Longer Title Of Ours");
    ASSERT_EQ(GetDVDProject()->GetMenuTitleText(), "A Rather Longer Title Of Ours");
    page->TextEdit()->selectAll();
    QTest::keyClick(page->TextEdit(), Qt::Key_Backspace);
    EXPECT_EQ(GetDVDProject()->GetMenuTitleText(), "");
    ASSERT_TRUE(title());
    EXPECT_EQ(title()->GetText(), templateTitle);
    EXPECT_NEAR(title()->GetTextRect().center().x(), middle.x(), 2);
    // Laid out again (as the disc's pages are): the same text in the same place.
    view->hide();
    QTest::qWait(20);
    view->show();
    QTest::qWait(50);
    ASSERT_TRUE(title());
    EXPECT_EQ(title()->GetText(), templateTitle);
    EXPECT_NEAR(title()->GetTextRect().center().x(), middle.x(), 2);
    EXPECT_NEAR(title()->GetTextRect().center().y(), middle.y(), 2);
}

// The canvas drops its selection when the page is laid out again (a
// visibility switch on the Edit page) or when it is shown again (the user
// went to another view and came back). The Edit page then no longer offers
// the old text: its fields stood enabled with the old words, and what the
// user typed there went nowhere.
TEST_F(MenuView, TheEditPageLetsGoOfATextTheCanvasNoLongerSelects)
{
    const std::pair<const char*, std::function<void(CPageMenu&)>> drops[] = {
        {"a visibility switch", [](CPageMenu& v) { clickBox(v.TextPage()->VisibilityBox(IDC_MENU_SHOW_ALBUM_INDEX)); }},
        {"the view shown again",
         [](CPageMenu& v) {
             v.hide();
             QTest::qWait(20);
             v.show();
         }},
    };
    for (const auto& [what, drop] : drops) {
        SCOPED_TRACE(what);
        makeView(2);
        CMenuCanvas* canvas = view->Canvas();
        ASSERT_TRUE(title());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(title()->GetTextRect()).center());
        CMenuTextPage* page = view->TextPage();
        ASSERT_TRUE(page->isVisible());
        ASSERT_TRUE(page->TextEdit()->isEnabled());
        const QString before = GetDVDProject()->GetMenuTitleText();
        drop(*view);
        QTest::qWait(50); // the new layout is asked for by a posted message
        EXPECT_TRUE(canvas->Selection().empty());
        EXPECT_FALSE(page->TextEdit()->isEnabled());
        EXPECT_FALSE(page->SizeEdit()->isEnabled());
        // Clicking the title again edits it once more.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(title()->GetTextRect()).center());
        ASSERT_TRUE(page->TextEdit()->isEnabled());
        page->TextEdit()->selectAll();
        QTest::keyClicks(page->TextEdit(), "Again");
        EXPECT_EQ(GetDVDProject()->GetMenuTitleText(), "Again") << qPrintable(before);
        view.reset();
    }
}

// The Play button shows the play time whole while the music plays, in
// English and in German ("topp[00:01/00:0" before), beside the list.
TEST_F(MenuView, MusicPlayTimeReadsWholeInEachLanguage)
{
    CMenuMusicPage* page = musicPageWithTheLoopChosen();
    view->show();
    ASSERT_EQ(page->List()->count(), 1);
    for (const char* file : {"lang_eng.ini", "lang_deu.ini"}) {
        SCOPED_TRACE(file);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(file));
        NotifyLanguageChanged(view.get());
        QTest::mouseClick(page->PlayButton(), Qt::LeftButton);
        ASSERT_TRUE(page->IsPlaying());
        QPushButton* play = page->PlayButton();
        EXPECT_TRUE(play->text().contains("[00:00/00:20]")) << qPrintable(play->text());
        EXPECT_GE(play->width(), play->sizeHint().width()) << qPrintable(play->text());
        EXPECT_GT(play->geometry().left(), page->List()->geometry().right());
        EXPECT_LE(play->geometry().right(), page->width());
        QTest::mouseClick(play, Qt::LeftButton); // stops
        EXPECT_FALSE(page->IsPlaying());
    }
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
    NotifyLanguageChanged(view.get());
}

// Background music the sound output fails on: Play says why and is Play again.
TEST_F(MenuView, MusicPlayWhenTheSoundOutputFailsSaysWhy)
{
    SetMusicPlayerFactory([] { return std::make_unique<FailingPlayer>(); });
    CMenuMusicPage* page = musicPageWithTheLoopChosen();
    ASSERT_EQ(page->List()->count(), 1);
    prompts.answerMessageBox(IDOK);
    QTest::mouseClick(page->PlayButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).isEmpty(); }, 5000));
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "The music cannot be played: Failed to connect: Connection refused");
    EXPECT_EQ(boxes[0].icon, UINT(MB_ICONEXCLAMATION));
    EXPECT_FALSE(page->IsPlaying());
    EXPECT_EQ(page->PlayButton()->text(), "Play");
}

// The program's default menu music stands in until the user adds music:
// the user's file replaces it.
TEST_F(MenuView, AddedMusicReplacesTheDefaultMenuMusic)
{
    makeView(1);
    GetDVDProject()->GetDiscMenuBackgroundMusic() = QStringList{GetDefaultMusicFile()};
    SendMessage(view.get(), WM_MENU_PAGE_COMMAND, 0, 0);
    CMenuMusicPage* page = view->MusicPage();
    page->Reload();
    ASSERT_EQ(page->List()->count(), 1);
    const QString loop = menutest::templateFile("19basic/music.mp3");
    prompts.answerOpenFile({loop});
    QTest::mouseClick(qfu::findControl<QPushButton>(page, IDC_MENU_ADD), Qt::LeftButton);
    EXPECT_EQ(GetDVDProject()->GetDiscMenuBackgroundMusic(), QStringList{loop});
    ASSERT_EQ(page->List()->count(), 1);
    EXPECT_EQ(page->List()->item(0)->text(), loop);
    // A second file of the user's joins the first.
    const QString other = menutest::templateFile("00party/music.mp3");
    prompts.answerOpenFile({other});
    QTest::mouseClick(qfu::findControl<QPushButton>(page, IDC_MENU_ADD), Qt::LeftButton);
    EXPECT_EQ(GetDVDProject()->GetDiscMenuBackgroundMusic(), (QStringList{loop, other}));
}


// The title typed on the canvas with the real mouse and keyboard: this test
// program runs itself again on an Xvfb display managed by openbox (the child
// case shows the view and tells the title as it changes), xdotool
// double-clicks on the title and types. The release that ends the
// double-click must leave the title's words selected, so the typing replaces
// them.
constexpr const char* kMenuDesktopChild = "QFU_MENU_DESKTOP_CHILD";

using qfutest::SayLine;

TEST_F(MenuView, DesktopChildShowsTheTitleAsItIsTyped)
{
    if (!std::getenv(kMenuDesktopChild))
        GTEST_SKIP() << "runs as the child of MenuViewRealInput";
    makeView(1);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    ASSERT_TRUE(title());
    CMenuCanvas* canvas = view->Canvas();
    const QPoint at = canvas->mapToGlobal(canvas->MenuToClient(title()->GetTextRect()).center());
    SayLine(QStringLiteral("READY %1 %2").arg(at.x()).arg(at.y()));
    QString last;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < uiftest::kWaitMs) {
        const QString now = GetDVDProject()->GetMenuTitleText();
        const QString state = QStringLiteral("STATE focus=%1 title=%2")
                                  .arg(view->TextPage()->TextEdit()->hasFocus())
                                  .arg(now);
        if (state != last)
            SayLine(last = state);
        if (now.endsWith(QStringLiteral("Holiday")))
            break;
        QTest::qWait(20);
    }
    SayLine(QStringLiteral("END title=%1").arg(GetDVDProject()->GetMenuTitleText()));
}

TEST(MenuViewRealInput, ADoubleClickOnTheTitleAndTypingReplacesIt)
{
    const uiftest::DesktopTools tools;
    if (!tools.Present())
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    QProcess child;
    QString display, seen;
    const QString ready = qfutest::StartDesktopChildAndWaitFor(
        child, display, kMenuDesktopChild, QStringLiteral("MenuView.DesktopChildShowsTheTitleAsItIsTyped"),
        QStringLiteral("READY "), seen);
    ASSERT_FALSE(ready.isEmpty()) << qPrintable(seen);
    const auto doX = [&](const QStringList& args) {
        return uiftest::XDoTool(tools.xdotool, display, args).has_value();
    };
    ASSERT_TRUE(doX({QStringLiteral("mousemove"), QStringLiteral("--sync"), ready.section(u' ', 1, 1),
                     ready.section(u' ', 2, 2), QStringLiteral("click"), QStringLiteral("--repeat"),
                     QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    ASSERT_TRUE(uiftest::WaitForLine(child, QStringLiteral("STATE focus=1"), seen).size() > 0) << qPrintable(seen);
    ASSERT_TRUE(doX({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("Our Holiday")}));
    EXPECT_EQ(uiftest::WaitForLine(child, QStringLiteral("END "), seen), QStringLiteral("END title=Our Holiday"))
        << qPrintable(seen);
    EXPECT_TRUE(child.waitForFinished(uiftest::kWaitMs));
}

} // namespace
