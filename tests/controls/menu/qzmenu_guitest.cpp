#include "MenuTestSupport.h"

#include "controls/GdiHelpers.h"
#include "controls/menu/QZMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace menutest;

namespace {

class QZMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMenuResource(kMenuId, sampleMenu());
        menu.SetImageMaskColor(0xFFFFFF);
        ASSERT_TRUE(menu.LoadMenu(kMenuId));
    }

    // Opens a popup offscreen and waits until it shows.
    static void open(QMenu* popup)
    {
        popup->popup(QPoint(50, 50));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    }

    static QColor pixel(const QImage& img, QPoint p) { return QColor(img.pixel(p)); }

    // The menu's bar over a window's content, as the main window holds it;
    // null when the window does not show.
    QMenuBar* showInDialog(QDialog& dialog)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->setMenuBar(menu.GetMenuBar());
        layout->addWidget(new QLabel(QStringLiteral("content")));
        dialog.resize(400, 200);
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog) ? menu.GetMenuBar() : nullptr;
    }

    QZMenu menu;
};

TEST_F(QZMenuTest, LoadsAMenuBarOfPlainItemsOverOwnerDrawnPopups)
{
    ASSERT_NE(menu.GetMenuBar(), nullptr);
    EXPECT_TRUE(menu.IsMenuBar());
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetItemAction(0)->text(), "&File");
    EXPECT_EQ(menu.Records()[0]->flags, UINT(MF_BYPOSITION | MF_POPUP));

    QZMenu* file = menu.GetSubMenuAt(0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(QZMenu::IsMenuInGlobalList(file));
    EXPECT_FALSE(QZMenu::IsMenuInGlobalList(&menu)); // the bar is not a popup
    EXPECT_EQ(file->GetMenuItemCount(), 6);
    EXPECT_EQ(file->GetMenuItemID(0), kNew);
    EXPECT_EQ(qfu::commandId(file->GetItemAction(5)), kExit);
    // Two separators, two records of their own, each with command 0.
    EXPECT_EQ(file->GetMenuItemID(3), 0u);
    EXPECT_EQ(file->Records()[3]->flags, UINT(MF_SEPARATOR | MF_OWNERDRAW));
    EXPECT_EQ(file->Records()[4]->flags, UINT(MF_SEPARATOR | MF_OWNERDRAW));
    EXPECT_NE(file->Records()[3], file->Records()[4]);
    EXPECT_TRUE(file->Records()[0]->flags & MF_OWNERDRAW);

    QZMenu* view = menu.GetSubMenuAt(1);
    EXPECT_TRUE(view->GetMenuState(kOrganize, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(kBurn, MF_BYCOMMAND) & MF_GRAYED); // found in a sub-menu
    EXPECT_EQ(menu.GetMenuState(4242, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(menu.GetSubMenuAt(2)->GetSubMenuAt(1)->GetMenuItemID(0), kAddPhotos);
    EXPECT_FALSE(menu.LoadMenu(999)); // no such resource
}

// A right click on the menu bar's empty part offers nothing: a dialog (the
// main window is one) showed Qt's "What's This?" there, which explained
// nothing.
TEST_F(QZMenuTest, ARightClickOnTheMenuBarOpensNoMenu)
{
    QDialog dialog;
    QMenuBar* bar = showInDialog(dialog);
    ASSERT_TRUE(bar);
    const QPoint empty(bar->width() - 10, bar->height() / 2);
    ASSERT_EQ(bar->actionAt(empty), nullptr);

    QStringList popups;
    QTimer::singleShot(300, [&popups] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* a : popup->actions())
                popups << a->text();
            popup->close();
        }
    });
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, bar->mapTo(&dialog, empty));
    QTest::qWait(400);
    EXPECT_TRUE(popups.isEmpty()) << qPrintable(popups.join(' '));
}

TEST_F(QZMenuTest, AcceleratorsAreAlignedBehindTheWidestLabel)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    const QFontMetrics fm(QApplication::font("QMenu"));
    const int widest = fm.horizontalAdvance("E&xit") > fm.horizontalAdvance("&New Project")
                           ? fm.horizontalAdvance("E&xit") : fm.horizontalAdvance("&New Project");
    for (int i : {0, 1, 2}) {
        const QString text = file->Records()[i]->text;
        const QString label = text.section('\t', 0, 0);
        EXPECT_GE(fm.horizontalAdvance(label), widest + fm.horizontalAdvance(' ')) << text.toStdString();
        EXPECT_TRUE(label.trimmed() == label.left(label.trimmed().size()));
    }
    EXPECT_TRUE(file->Records()[0]->text.endsWith("\tCtrl+N"));
    EXPECT_EQ(file->Records()[5]->text, "E&xit");
}

TEST_F(QZMenuTest, SetItemTextByPositionAndByCommand)
{
    QZMenu* organize = menu.GetSubMenuAt(2);
    EXPECT_TRUE(organize->SetItemText(0, "Neues &Album", MF_BYPOSITION));
    QString text;
    EXPECT_TRUE(organize->GetItemText(0, text, MF_BYPOSITION));
    EXPECT_EQ(text, "Neues &Album");
    EXPECT_EQ(organize->GetItemAction(0)->text(), "Neues &Album");
    EXPECT_FALSE(organize->SetItemText(2, "x", MF_BYPOSITION)); // two items only
    EXPECT_FALSE(organize->GetItemText(7, text, MF_BYPOSITION));

    // By command from the top: the first holder depth first. kSave is in File
    // (position 0 of the bar) and again in Organize > More; File wins.
    EXPECT_TRUE(menu.SetItemText(kSave, "&Speichern", MF_BYCOMMAND));
    EXPECT_TRUE(menu.GetSubMenuAt(0)->GetItemText(kSave, text, MF_BYCOMMAND));
    EXPECT_EQ(text, "&Speichern");
    EXPECT_TRUE(menu.GetSubMenuAt(2)->GetSubMenuAt(1)->GetItemText(1, text, MF_BYPOSITION));
    EXPECT_EQ(text, "Again");
    // Deeper commands are found too; unknown ones are not.
    EXPECT_TRUE(menu.SetItemText(kAddPhotos, "&Fotos...", MF_BYCOMMAND));
    EXPECT_TRUE(menu.GetItemText(kAddPhotos, text, MF_BYCOMMAND));
    EXPECT_EQ(text, "&Fotos...");
    EXPECT_FALSE(menu.SetItemText(4242, "x", MF_BYCOMMAND));

    // The top level by position renames the menu bar's item.
    EXPECT_TRUE(menu.SetItemText(0, "&Datei", MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuBar()->actions().at(0)->text(), "&Datei");
}

TEST_F(QZMenuTest, ToolbarImagesGoToTheCommandsOfTheMenu)
{
    // The image list is the process's: other tests may have filled it already.
    const int before = int(QZMenu::MenuImageList().size());
    int fresh = 0;
    for (UINT command : {kNew, kOpen, kAddPhotos})
        fresh += QZMenu::FindCommandImage(command) < 0 ? 1 : 0;
    RegisterToolbarResource(kToolbarId, sampleToolbar({kNew, 0, kOpen, 4242, kAddPhotos},
                                                      {Qt::red, Qt::green, Qt::blue, Qt::magenta}));
    EXPECT_TRUE(menu.LoadToolbarImages(kToolbarId));
    QZMenu* file = menu.GetSubMenuAt(0);
    const int newImage = file->Records()[0]->image;
    ASSERT_GE(newImage, 0);
    EXPECT_EQ(QZMenu::FindCommandImage(kNew), newImage);
    EXPECT_EQ(QZMenu::ImageCommandTable().mid(newImage, 4), QList<UINT>(4, kNew));
    // Separators have no cell: Open shows the second cell, Add Photos the fourth.
    const QImage open = QZMenu::MenuImageList()[file->Records()[1]->image];
    EXPECT_EQ(QColor(open.pixel(5, 5)), QColor(Qt::green));
    EXPECT_EQ(qAlpha(open.pixel(0, 0)), 0); // white is the mask
    const QImage photos = QZMenu::MenuImageList()[QZMenu::FindCommandImage(kAddPhotos)];
    EXPECT_EQ(QColor(photos.pixel(5, 5)), QColor(Qt::magenta));
    EXPECT_EQ(QZMenu::FindCommandImage(4242), -1); // not in the menu
    // Faded variant: lighter, same shape.
    const QImage faded = QZMenu::MenuImageList()[newImage + 1];
    EXPECT_EQ(QColor(faded.pixel(5, 5)), ToQColor(LightenColor(RGB(255, 0, 0), 0.3)));
    EXPECT_EQ(qAlpha(faded.pixel(0, 0)), 0);
    EXPECT_EQ(file->Records()[2]->image, -1); // Save has no button

    // Loading again (as a language switch does) keeps one set of images.
    const int after = int(QZMenu::MenuImageList().size());
    EXPECT_EQ(after - before, 4 * fresh);
    ASSERT_TRUE(menu.LoadMenu(kMenuId));
    EXPECT_TRUE(menu.LoadToolbarImages(kToolbarId));
    EXPECT_EQ(int(QZMenu::MenuImageList().size()), after);
    EXPECT_EQ(menu.GetSubMenuAt(0)->Records()[0]->image, newImage);
    EXPECT_FALSE(menu.LoadToolbarImages(4711)); // no such toolbar
}

TEST_F(QZMenuTest, ItemsMeasureFromTheirTextsAndSeparatorsThreePixels)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    QMenu* popup = file->GetMenu();
    open(popup);
    EXPECT_EQ(popup->actionGeometry(file->GetItemAction(3)).height(), 3);
    EXPECT_EQ(popup->actionGeometry(file->GetItemAction(4)).height(), 3);
    EXPECT_GE(popup->actionGeometry(file->GetItemAction(0)).height(), 22);
    MEASUREITEMSTRUCT mis;
    mis.itemData = file->Records()[5];
    mis.font = popup->font();
    file->MeasureItem(&mis);
    EXPECT_EQ(int(mis.itemWidth), QFontMetrics(popup->font()).horizontalAdvance("E&xit") + 31);
    popup->hide();
}

// The longest text leaves room before the menu's edge (the German
// "Bildformat: 16 x 9 (Breitbild)" once touched it): every item is at least
// as wide as its text, where it starts, and a margin.
TEST_F(QZMenuTest, TheLongestTextLeavesRoomBeforeTheEdge)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    QMenu* popup = file->GetMenu();
    ASSERT_TRUE(file->SetItemText(0, QStringLiteral("Bildformat: 16 x 9 (Breitbild)"), MF_BYPOSITION));
    open(popup);
    const QFontMetrics fm(popup->font());
    for (QAction* a : popup->actions()) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        const QString label = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        EXPECT_GE(popup->actionGeometry(a).width(), 31 + fm.horizontalAdvance(label) + 8) << qPrintable(label);
    }
    popup->hide();
}

TEST_F(QZMenuTest, DrawsTheFlatLookWithImageColumnChecksAndSeparators)
{
    RegisterToolbarResource(kToolbarId, sampleToolbar({kNew}, {Qt::red}));
    ASSERT_TRUE(menu.LoadToolbarImages(kToolbarId));
    QZMenu* file = menu.GetSubMenuAt(0);
    QMenu* popup = file->GetMenu();
    open(popup);
    QImage shot = popup->grab().toImage();
    const COLORREF column = LightenColor(GetSysColor(COLOR_BTNFACE), 0.25);
    const COLORREF background = DarkenColor(GetSysColor(COLOR_WINDOW), 0.02);
    const QRect exitRect = popup->actionGeometry(file->GetItemAction(5));
    EXPECT_EQ(pixel(shot, exitRect.topLeft() + QPoint(2, 2)), ToQColor(column));
    EXPECT_EQ(pixel(shot, QPoint(exitRect.left() + 25, exitRect.top() + 1)), ToQColor(background));
    // The separator: the column, then an etched line from 7 pixels right of it.
    const QRect sep = popup->actionGeometry(file->GetItemAction(3));
    EXPECT_EQ(pixel(shot, QPoint(sep.left() + 2, sep.top() + 1)), ToQColor(column));
    EXPECT_EQ(pixel(shot, QPoint(sep.left() + 40, sep.top() + 1)), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(pixel(shot, QPoint(sep.left() + 40, sep.top() + 2)), ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // New has an image: its faded variant sits at (4, y) in the column.
    const QRect newRect = popup->actionGeometry(file->GetItemAction(0));
    const int y = newRect.top() + (newRect.height() - 14) / 2;
    EXPECT_EQ(pixel(shot, QPoint(newRect.left() + 4 + 5, y + 5)), ToQColor(LightenColor(RGB(255, 0, 0), 0.3)));

    // Hovering an item fills it with the light highlight, framed, and lifts the image.
    QTest::mouseMove(popup, newRect.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->activeAction() == file->GetItemAction(0); }));
    shot = popup->grab().toImage();
    const COLORREF hoverFill = LightenColor(GetSysColor(COLOR_HIGHLIGHT), 0.85);
    EXPECT_EQ(pixel(shot, newRect.topLeft()), ToQColor(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(pixel(shot, QPoint(newRect.right() - 3, newRect.center().y())), ToQColor(hoverFill));
    EXPECT_EQ(pixel(shot, QPoint(newRect.left() + 3 + 5, y - 1 + 5)), QColor(Qt::red));
    popup->hide();
}

TEST_F(QZMenuTest, CheckedItemsWithoutImageShowACheckMarkOrARadioBullet)
{
    QZMenu* view = menu.GetSubMenuAt(1);
    QMenu* popup = view->GetMenu();
    QAction* organize = view->GetItemAction(0);
    QAction* menus = view->GetItemAction(1);
    open(popup);
    const QImage shot = popup->grab().toImage();
    const QRect r = popup->actionGeometry(organize);
    const QRect cell(r.left() + 1, r.top() + 1, 20, r.height() - 2);
    const QColor fill = ToQColor(LightenColor(GetSysColor(COLOR_HIGHLIGHT), 0.85));
    const QColor mark = ToQColor(GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(pixel(shot, cell.topLeft()), ToQColor(GetSysColor(COLOR_HIGHLIGHT))); // framed
    EXPECT_EQ(pixel(shot, cell.topLeft() + QPoint(2, 2)), fill);
    const int x0 = cell.left() + cell.width() / 2 - 3, y0 = cell.top() + cell.height() / 2 - 3;
    // The tick: column 2 starts at row 4, column 6 at row 0, each two pixels long.
    EXPECT_EQ(pixel(shot, QPoint(x0 + 2, y0 + 4)), mark);
    EXPECT_EQ(pixel(shot, QPoint(x0 + 2, y0 + 5)), mark);
    EXPECT_EQ(pixel(shot, QPoint(x0 + 2, y0 + 3)), fill);
    EXPECT_EQ(pixel(shot, QPoint(x0 + 6, y0)), mark);
    // An unchecked item shows the plain column.
    const QRect m = popup->actionGeometry(menus);
    EXPECT_EQ(pixel(shot, m.topLeft() + QPoint(3, 3)), ToQColor(LightenColor(GetSysColor(COLOR_BTNFACE), 0.25)));
    popup->hide();

    // In an exclusive group the check is a 6 x 6 bullet.
    auto* group = new QActionGroup(popup);
    organize->setActionGroup(group);
    menus->setCheckable(true);
    menus->setActionGroup(group);
    open(popup);
    const QImage radio = popup->grab().toImage();
    EXPECT_EQ(pixel(radio, QPoint(x0 + 2, y0 + 2)), mark); // inside the bullet
    EXPECT_EQ(pixel(radio, QPoint(x0 + 6, y0)), fill);     // no tick stroke there
    popup->hide();
}

TEST_F(QZMenuTest, AGrayedItemIgnoresTheMouse)
{
    QZMenu* view = menu.GetSubMenuAt(1);
    QMenu* popup = view->GetMenu();
    open(popup);
    const QRect burn = popup->actionGeometry(view->GetItemAction(2));
    const QImage before = popup->grab().toImage().copy(burn);
    QTest::mouseMove(popup, burn.center());
    QTest::qWait(50);
    EXPECT_EQ(popup->grab().toImage().copy(burn), before);
    popup->hide();
}

TEST_F(QZMenuTest, PlainActionsAddedLaterAreOwnerDrawnAtTheNextOpening)
{
    QZMenu* organize = menu.GetSubMenuAt(2);
    QAction* plain = organize->GetMenu()->addAction("&Blank Slide");
    qfu::setCommandId(plain, 32836);
    organize->GetMenu()->insertAction(organize->GetItemAction(0), new QAction(organize->GetMenu()));
    organize->GetItemAction(0)->setSeparator(true);
    EXPECT_EQ(organize->RecordOf(plain), nullptr);
    open(organize->GetMenu());
    const MenuItemRecord* r = organize->RecordOf(plain);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, "&Blank Slide");
    EXPECT_EQ(r->command, 32836u);
    EXPECT_TRUE(r->flags & MF_OWNERDRAW);
    ASSERT_EQ(organize->Records().size(), 4);
    EXPECT_TRUE(organize->Records()[0]->flags & MF_SEPARATOR);
    EXPECT_EQ(organize->Records()[1]->command, kNewAlbum);
    organize->GetMenu()->hide();
}

TEST_F(QZMenuTest, MnemonicsAnswerTheFirstItemWithAmpersandAndTheCharacter)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    EXPECT_EQ(QZMenu::FindMnemonicItem('x', MF_POPUP, file), LRESULT(MAKELONG(5, 2)));
    EXPECT_EQ(QZMenu::FindMnemonicItem('X', MF_POPUP, file), LRESULT(MAKELONG(5, 2)));
    EXPECT_EQ(QZMenu::FindMnemonicItem('o', MF_POPUP, file), LRESULT(MAKELONG(1, 2)));
    EXPECT_EQ(QZMenu::FindMnemonicItem('q', MF_POPUP, file), 0);
    EXPECT_EQ(QZMenu::FindMnemonicItem('x', 0, file), 0);
    EXPECT_EQ(QZMenu::FindMnemonicItem('x', MF_POPUP, nullptr), 0);
    file->SetItemText(1, "&Save as", MF_BYPOSITION);
    EXPECT_EQ(QZMenu::FindMnemonicItem('s', MF_POPUP, file), LRESULT(MAKELONG(1, 2))); // first wins
}

// Escape closes an open menu and leaves the keyboard on the menu bar, on the
// entry of that menu: the entry shows it, as it shows an open menu. The bar
// showed nothing, so the keyboard seemed lost while the next arrow still
// opened a menu.
TEST_F(QZMenuTest, TheKeyboardsEntryOnTheMenuBarIsHighlighted)
{
    QDialog dialog;
    QMenuBar* bar = showInDialog(dialog);
    ASSERT_TRUE(bar);
    QAction* view = bar->actions().at(1);
    const QRect entry = bar->actionGeometry(view);
    // The entry's pixels that differ from its idle look.
    const QImage idle = bar->grab(entry).toImage();
    auto changed = [&] {
        const QImage now = bar->grab(entry).toImage();
        int n = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                n += now.pixel(x, y) != idle.pixel(x, y);
        return n;
    };

    QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    const int open = changed();
    EXPECT_GT(open, entry.width() * entry.height() / 4) << "an open menu's entry is highlighted";
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(bar->activeAction(), view) << "the keyboard stays on the menu's entry";
    EXPECT_GT(changed(), entry.width() * entry.height() / 4) << "and the entry shows it";
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(changed(), 0) << "given back, the bar looks idle";
}

TEST_F(QZMenuTest, ChosenCommandsAreReportedOnceByEachMenuAbove)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    QSignalSpy fileSpy(file, &QZMenu::commandTriggered);
    QMenu* popup = file->GetMenu();
    open(popup);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(file->GetItemAction(1)).center());
    ASSERT_EQ(fileSpy.size(), 1);
    EXPECT_EQ(fileSpy.at(0).at(0).toUInt(), kOpen);

    // A typed mnemonic runs its item.
    open(popup);
    QTest::keyClick(popup, Qt::Key_X);
    ASSERT_EQ(fileSpy.size(), 2);
    EXPECT_EQ(fileSpy.at(1).at(0).toUInt(), kExit);
}

// Two items with one access key: the key steps from one to the other and
// runs neither; Enter runs the one chosen. A key of one item runs it.
TEST_F(QZMenuTest, ASharedAccessKeyChoosesAndEnterRuns)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    file->SetItemText(1, "&Save as", MF_BYPOSITION);
    QSignalSpy spy(file, &QZMenu::commandTriggered);
    QMenu* popup = file->GetMenu();
    QAction* saveAs = file->GetItemAction(1);
    ASSERT_NE(saveAs, nullptr);
    open(popup);
    QAction* other = nullptr;
    for (QAction* a : popup->actions())
        if (a != saveAs && a->text().toLower().contains("&s"))
            other = a;
    ASSERT_NE(other, nullptr) << "the sample menu has a second item on S";
    QTest::keyClick(popup, Qt::Key_S);
    EXPECT_EQ(popup->activeAction(), saveAs);
    QTest::keyClick(popup, Qt::Key_S);
    EXPECT_EQ(popup->activeAction(), other);
    QTest::keyClick(popup, Qt::Key_S);
    EXPECT_EQ(popup->activeAction(), saveAs);
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), qfu::commandId(saveAs));
}

// A key whose first item is greyed runs the one item on that key that can
// run, as a key of one item does; a key of greyed items alone does nothing.
TEST_F(QZMenuTest, AKeyPassesOverAGreyedItemToTheOneThatCanRun)
{
    QZMenu* file = menu.GetSubMenuAt(0);
    file->SetItemText(1, "&Save as", MF_BYPOSITION);
    QAction* saveAs = file->GetItemAction(1);
    ASSERT_NE(saveAs, nullptr);
    QSignalSpy spy(file, &QZMenu::commandTriggered);
    QMenu* popup = file->GetMenu();
    open(popup);
    saveAs->setEnabled(false);
    QTest::keyClick(popup, Qt::Key_S);
    ASSERT_EQ(spy.size(), 1) << "the key ran nothing";
    EXPECT_EQ(spy.at(0).at(0).toUInt(), kSave);

    QZMenu* view = menu.GetSubMenuAt(1);
    QSignalSpy viewSpy(view, &QZMenu::commandTriggered);
    QMenu* viewPopup = view->GetMenu();
    open(viewPopup);
    QTest::keyClick(viewPopup, Qt::Key_B); // "&Burn DVD view" is greyed
    EXPECT_EQ(viewSpy.size(), 0);
    EXPECT_TRUE(viewPopup->isVisible());
    viewPopup->hide();
}

TEST_F(QZMenuTest, DestroyingReleasesPopupsButKeepsImages)
{
    RegisterToolbarResource(kToolbarId, sampleToolbar({kNew}, {Qt::red}));
    ASSERT_TRUE(menu.LoadToolbarImages(kToolbarId));
    const int images = int(QZMenu::MenuImageList().size());
    QPointer<QMenu> popup = menu.GetSubMenuAt(0)->GetMenu();
    QZMenu* file = menu.GetSubMenuAt(0);
    const QWidget* handle = file->GetSafeHmenu();
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(QZMenu::IsMenuHandleInGlobalList(handle));
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
    EXPECT_TRUE(menu.Records().isEmpty());
    EXPECT_EQ(int(QZMenu::MenuImageList().size()), images);
    EXPECT_FALSE(menu.DestroyMenu());
}

TEST_F(QZMenuTest, AMenuMayBeDestroyedFromItsOwnCommand)
{
    // A language switch is chosen from the menu and rebuilds the menu.
    QZMenu* file = menu.GetSubMenuAt(0);
    QObject::connect(&menu, &QZMenu::commandTriggered, [this](UINT) {
        menu.DestroyMenu();
        menu.LoadMenu(kMenuId);
    });
    QMenu* popup = file->GetMenu();
    // Opened through the bar, so the bar reports the command too.
    menu.GetMenuBar()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.GetMenuBar()));
    popup->popup(QPoint(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(file->GetItemAction(0)).center());
    QTest::qWait(10);
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_NE(menu.GetSubMenuAt(0), nullptr);
}

} // namespace
