// The main window at its least size (790 x 590): every page of the album
// editor, reached by clicking its tab, keeps its controls apart and its lists
// tall enough for a few rows (the sheet scrolls what does not fit). Smaller
// still, as a large scale factor makes it, the views scroll to every control.
#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/PageMenu.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "support/TestEnv.h"
#include "MainFrameInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWheelEvent>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct MinSizeFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    std::unique_ptr<CMainFrameDlg> w;
    AlbumEditorDlg* editor = nullptr;
    qsizetype lastShown = 0; // controls the last check saw on screen

    void SetUp() override
    {
        GetDVDProject()->NewProject();
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 790;
        GetAppSettings()->m_window.m_nHeight = 590;
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        w->resize(w->minimumSize());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        editor = w->GetOrganiseView()->GetAlbumEditor();
    }
    void TearDown() override
    {
        w.reset();
        GetDVDProject()->NewProject();
    }
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // The part of control on screen: its rectangle cut by every ancestor up
    // to top (global coordinates).
    static QRect shownRect(const QWidget* control, const QWidget* top)
    {
        QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
        for (const QWidget* p = control->parentWidget(); p && p != top->parentWidget(); p = p->parentWidget())
            r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        return r;
    }
    static bool isControl(const QWidget* c)
    {
        if (auto* label = qobject_cast<const QLabel*>(c))
            return !label->text().isEmpty() || label->pixmap().isNull() == false;
        return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c)
               || qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QComboBox*>(c)
               || qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QSlider*>(c);
    }
    // A control inside another control (a spin box's edit, a list's editor)
    // belongs to it.
    static bool insideControl(const QWidget* c, const QWidget* top)
    {
        for (const QWidget* p = c->parentWidget(); p && p != top; p = p->parentWidget())
            if (isControl(p))
                return true;
        return false;
    }
    // Every control of page shown on screen: none overlaps another, and each
    // list with rows to show has room for a few of them.
    void expectUsable(QWidget* page, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->isVisible()) << page->metaObject()->className() << " sheet shown " << page->parentWidget()->isVisible();
        struct Shown {
            QWidget* control;
            QRect rect;
        };
        QList<Shown> shown;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w.get()) || !isControl(c) || insideControl(c, page))
                continue;
            const QRect r = shownRect(c, page);
            if (!r.isEmpty())
                shown.append({c, r});
        }
        lastShown = shown.size();
        auto describe = [](const QWidget* c) {
            QString text;
            if (auto* l = qobject_cast<const QLabel*>(c))
                text = l->text();
            else if (auto* b = qobject_cast<const QAbstractButton*>(c))
                text = b->text();
            return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(c->metaObject()->className()), text).toStdString();
        };
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].rect.intersects(shown[j].rect))
                    << describe(shown[i].control) << " over " << describe(shown[j].control);
        for (QWidget* c : page->findChildren<QAbstractItemView*>()) {
            auto* view = static_cast<QAbstractItemView*>(c);
            if (!view->isVisibleTo(w.get()) || !view->model() || view->model()->rowCount(view->rootIndex()) < 2)
                continue;
            const int row = view->visualRect(view->model()->index(0, 0, view->rootIndex())).height();
            if (row <= 0)
                continue;
            const int wanted = row < 30 ? 3 : row < 100 ? 2 : 1;
            EXPECT_GE(view->viewport()->height(), std::min(wanted, view->model()->rowCount(view->rootIndex())) * row)
                << describe(view) << " rows of " << row << " px";
        }
    }
    void clickAlbum(int i)
    {
        CMyListBoxA* list = editor->GetAlbumList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetItemRect(i).center());
        settle();
        ASSERT_EQ(editor->GetActiveAlbumIndex(), i);
    }
    void clickTab(CTabStrip* tabs, int i)
    {
        tabs->repaint();
        const QRect r = tabs->GetTabHitRect(i);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, r.center());
        settle();
        ASSERT_EQ(tabs->GetCurSel(), i);
    }
};

TEST_F(MinSizeFixture, EveryAlbumPageIsUsableAtTheLeastWindowSize)
{
    ASSERT_EQ(w->size(), QSize(790, 590));
    const QString dir = qfutest::freshDir(QStringLiteral("photos"));
    editor->SetActiveAlbumIndex(-1);
    CDVDAlbumImage* photos = editor->CreatePhotoAlbum(QStringLiteral("Photos"));
    for (int i = 0; i < 4; ++i) {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString photo = dir + QStringLiteral("/p%1.jpg").arg(i);
        img.save(photo);
        photos->AddDVDImage(new CDVDImage(photos, photo));
    }
    editor->SetActiveAlbumIndex(-1);
    editor->CreateVideoAlbum(QStringLiteral("Clips"));
    settle();

    clickAlbum(0);
    CTabStrip* photoTabs = editor->GetPhotoTabStrip();
    for (int i = 0; i < photoTabs->GetTabCount(); ++i) {
        clickTab(photoTabs, i);
        expectUsable(editor->GetPhotoSheet()->GetPage(editor->GetPhotoSheet()->GetCurrentPage()), QStringLiteral("photo page %1").arg(i));
        EXPECT_GT(lastShown, 0) << i;
    }
    clickAlbum(1);
    CTabStrip* videoTabs = editor->GetVideoTabStrip();
    for (int i = 0; i < videoTabs->GetTabCount(); ++i) {
        clickTab(videoTabs, i);
        expectUsable(editor->GetVideoSheet()->GetPage(editor->GetVideoSheet()->GetCurrentPage()), QStringLiteral("video page %1").arg(i));
    }
}

TEST_F(MinSizeFixture, TheMenuAndBurnViewsAreUsableAtTheLeastWindowSize)
{
    ASSERT_EQ(w->size(), QSize(790, 590));
    editor->SetActiveAlbumIndex(-1);
    editor->CreatePhotoAlbum(QStringLiteral("Photos"));
    settle();
    for (const int view : {int(CMainFrameDlg::ViewMenus), int(CMainFrameDlg::ViewBurn)}) {
        w->OnButtonBarNotify(view, 0);
        settle();
        expectUsable(w->GetPageContainer().GetPage(view), QStringLiteral("view %1").arg(view));
        EXPECT_GT(lastShown, 0) << view;
    }
}

// The window as small as a 1600 x 1000 screen at QT_SCALE_FACTOR=2 makes it
// (800 x 500, less the title bar and the panel): below the window's least
// size. The menu and burn views keep their layouts and their area scrolls,
// by the wheel, to each of their controls; the menu canvas keeps a size to
// work on.
struct SmallWindowFixture : MinSizeFixture {
    QScrollArea* area = nullptr;

    void SetUp() override
    {
        MinSizeFixture::SetUp();
        w->setMinimumSize(0, 0);
        w->resize(800, 440);
        settle();
        editor->SetActiveAlbumIndex(-1);
        editor->CreatePhotoAlbum(QStringLiteral("Photos"));
        settle();
    }
    void showView(int view)
    {
        mainframetest::showView(*w, view);
        settle();
        QWidget* page = w->GetPageContainer().GetPage(view);
        area = nullptr;
        for (QWidget* p = page->parentWidget(); p; p = p->parentWidget())
            if (auto* a = qobject_cast<QScrollArea*>(p))
                area = a;
    }
    void wheel(QPoint delta)
    {
        QWidget* port = area->viewport();
        const QPointF at(port->width() / 2.0, port->height() / 2.0);
        QWheelEvent e(at, port->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(port, &e);
        settle();
    }
    // The control on screen whole, or, when it is larger than the area, as
    // much of it as the area shows; nothing covers its middle.
    bool wholeAndOnTop(QWidget* c) const
    {
        const QRect shown = shownRect(c, w.get());
        if (shown.size() != c->size().boundedTo(area->viewport()->size()))
            return false;
        QWidget* hit = w->childAt(w->mapFromGlobal(shown.center()));
        return hit && (hit == c || c->isAncestorOf(hit));
    }
    // Scrolls with the wheel from the top left until the control is whole
    // on screen and nothing covers it.
    bool reach(QWidget* c)
    {
        for (int i = 0; i < 30; ++i) {
            wheel(QPoint(0, 120));
            wheel(QPoint(120, 0));
        }
        for (int across = 0; across < 6; ++across) {
            for (int down = 0; down < 20; ++down) {
                if (wholeAndOnTop(c))
                    return true;
                wheel(QPoint(0, -120));
            }
            for (int i = 0; i < 30; ++i)
                wheel(QPoint(0, 120));
            wheel(QPoint(-120, 0));
        }
        return wholeAndOnTop(c);
    }
    void expectEveryControlReachable(QWidget* page, int atLeast)
    {
        int reached = 0;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w.get()) || !isControl(c) || insideControl(c, page))
                continue;
            EXPECT_TRUE(reach(c)) << c->metaObject()->className() << " " << qfu::controlId(c) << " at "
                                  << c->mapTo(page, QPoint(0, 0)).y();
            ++reached;
        }
        EXPECT_GE(reached, atLeast);
    }
};

TEST_F(SmallWindowFixture, TheBurnViewScrollsToEachOfItsControls)
{
    showView(CMainFrameDlg::ViewBurn);
    ASSERT_NE(area, nullptr);
    CPageBurn* page = w->GetBurnView()->GetPageBurn();
    // The page keeps its size; the area is smaller.
    EXPECT_EQ(page->size(), QSize(760, 470));
    EXPECT_LT(area->viewport()->height(), 470);
    expectEveryControlReachable(page, 6);
}

TEST_F(SmallWindowFixture, TheMenuViewKeepsACanvasToWorkOnAndScrollsToEachOfItsControls)
{
    showView(CMainFrameDlg::ViewMenus);
    ASSERT_NE(area, nullptr);
    CPageMenu* page = w->GetMenuView();
    CMenuCanvas* canvas = page->Canvas();
    for (const int correction : {1, 2}) { // 4:3, then 16:9
        GetDVDProject()->GetOptionsData()->nCorrection = correction;
        page->LayoutControls();
        settle();
        EXPECT_GE(canvas->height(), 250) << correction;
        EXPECT_GE(canvas->width(), 380) << correction;
    }
    // Its labels and template list; the canvas, the tab strip and the
    // option pages below it are drawn controls.
    expectEveryControlReachable(page, 3);
    EXPECT_TRUE(reach(canvas));
    EXPECT_TRUE(reach(page->findChild<CTabStrip*>()));
}

} // namespace
