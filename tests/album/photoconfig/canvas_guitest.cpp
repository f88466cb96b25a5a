// The photo edit canvas: geometry, hit order, handle resizing, in-place
// editing, cascading new texts and moving objects to the whole album.
#include "PhotoConfigFixture.h"

#include "platform/ui/ControlIds.h"
#include "support/LanguageRecordGuard.h"
#include "support/RecordingViewSite.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace pctest;

TEST_F(PhotoConfigFixture, FrameFollowsTheProjectAspectAndObjectsScale)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    canvas()->resize(800, 500);
    canvas()->repaint();
    QRect frame = canvas()->FrameRect();
    EXPECT_EQ(frame.height(), 498);
    EXPECT_EQ(frame.width(), 498 * 4 / 3);
    project->GetOptionsData()->nCorrection = 2;
    canvas()->repaint();
    frame = canvas()->FrameRect();
    EXPECT_EQ(frame.width(), 798);
    EXPECT_EQ(frame.height(), int(798 * 0.5625));
    EXPECT_EQ(frame.top(), 1 + (498 - frame.height()) / 2);
    EXPECT_NEAR(canvas()->Factor(), 798.0f / 768.0f, 0.001f);
    // The bands above and below a 16:9 frame keep the canvas grey.
    const QImage shown = canvas()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(400, frame.top() - 5)), QColor(0xDE, 0xDE, 0xDE));
}

TEST_F(PhotoConfigFixture, APhotoTextOverAnAlbumTextIsTheOneClicked)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    auto* shared = new CDVDImageText(nullptr);
    shared->Set_strText("album");
    shared->Set_ptPosition(QPoint(100, 100));
    shared->SetTextSize();
    album->AddImageSprite(shared);
    auto* own = new CDVDImageText(photo);
    own->Set_strText("photo");
    own->Set_ptPosition(QPoint(100, 100));
    own->SetTextSize();
    photo->AddImageSprite(own);
    canvas()->repaint();
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvasPoint(QPoint(110, 110)));
    EXPECT_EQ(canvas()->GetSelected(), own);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvasPoint(QPoint(600, 500)));
    EXPECT_EQ(canvas()->GetSelected(), nullptr);
}

TEST_F(PhotoConfigFixture, OneOutwardStepOnACornerRaisesTheSizeByOnePoint)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    canvas()->AddDefaultText();
    auto* text = textOf(*photo, 0);
    ASSERT_TRUE(text);
    canvas()->repaint();
    const int size = text->GetDVDImageTextFont().nFontSize;
    const QPoint topLeft = text->Get_ptRefPosition();
    QRect bound = text->GetBoundRect(canvas()->Origin());
    // Press the bottom-right handle (the object is selected), one step out.
    const QPoint handle = text->GetHandle(canvas()->Origin(), 5).center();
    QTest::mousePress(canvas(), Qt::LeftButton, {}, handle);
    const int step = int(double(bound.width()) / size) + 1;
    QTest::mouseMove(canvas(), handle + QPoint(step, step));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, handle + QPoint(step, step));
    EXPECT_EQ(text->GetDVDImageTextFont().nFontSize, size + 1);
    EXPECT_EQ(text->Get_ptRefPosition(), topLeft);
    // The page shows the new size.
    QApplication::processEvents();
    EXPECT_EQ(dlg->TextPage()->SizeSpin()->value(), size + 1);
}

TEST_F(PhotoConfigFixture, NewTextsCascadeAndWrapInsideTheFrame)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    QList<QPoint> positions;
    for (int i = 0; i < 35; ++i) {
        canvas()->AddDefaultText();
        positions.append(textOf(*photo, i)->Get_ptRefPosition());
    }
    EXPECT_EQ(positions[0], QPoint(50, 50));
    EXPECT_EQ(positions[1], QPoint(70, 70));
    EXPECT_EQ(positions[23], QPoint(510, 510));
    EXPECT_EQ(positions[24], QPoint(530, 50));   // y back to 50 after 510
    EXPECT_EQ(positions[33], QPoint(710, 230));
    EXPECT_EQ(positions[34], QPoint(50, 250));   // x back to 50 after 710
}

// The first text "Add Text" places shows its whole placeholder inside the
// frame, in every language and every style of the Text page (the German
// placeholder once ran past the photo's right edge and was cut off there).
TEST_F(PhotoConfigFixture, TheFirstNewTextIsWholeInTheFrameInEveryLanguageAndStyle)
{
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLanguageAuto(0);
    CDVDImage* photo = addPhoto("a.jpg");
    for (const char* file : {"lang_eng.ini", "lang_deu.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(file));
        open(photo);
        const int styleCount = dlg->TextPage()->StyleList()->count();
        ASSERT_GE(styleCount, 8);
        for (int style = 0; style < styleCount; ++style) {
            SCOPED_TRACE(std::string(file) + " style " + std::to_string(style));
            open(photo); // a fresh dialog places its first text at the start
            clickTab(CPhotoConfigDlg::PageText);
            CTextEffectListBox* styles = dlg->TextPage()->StyleList();
            styles->scrollToItem(styles->item(style));
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                              styles->visualItemRect(styles->item(style)).center());
            QTest::mouseClick(dlg->TextPage()->AddTextButton(), Qt::LeftButton);
            ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
            CDVDImageText* text = textOf(*photo, 0);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->Get_strText(), LoadLangString(157));
            const QRect box(text->Get_ptRefPosition(), text->Get_szRefSize());
            EXPECT_LE(box.right(), 767) << text->Get_strText().toStdString() << " at size "
                                        << text->GetDVDImageTextFont().nFontSize;
            photo->RemoveImageSprite(text, TRUE);
        }
    }
}

TEST_F(PhotoConfigFixture, ACommittedEmptyTextIsDeleted)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    canvas()->AddDefaultText();
    CDVDImageText* text = textOf(*photo, 0);
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_COPY);
    canvas()->repaint();
    // The default text opens as an empty edit; committed empty it goes.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPoint(text->Get_ptRefPosition() + QPoint(4, 4)));
    ASSERT_TRUE(canvas()->IsEditing());
    EXPECT_TRUE(canvas()->InplaceEdit()->toPlainText().isEmpty());
    QTest::keyClick(canvas()->InplaceEdit(), Qt::Key_Return);
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 0);
    EXPECT_EQ(canvas()->GetSelected(), nullptr);
    // Paste after the copied object was deleted pastes nothing.
    EXPECT_FALSE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_SPRITE_PASTE));
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_PASTE);
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 0);
}

TEST_F(PhotoConfigFixture, ApplyToAllMovesObjectsToTheAlbumOnce)
{
    CDVDImage* photo = addPhoto("a.jpg");
    CDVDImage* other = addPhoto("b.jpg");
    open(photo);
    canvas()->AddDefaultText();
    canvas()->AddDefaultText();
    canvas()->SelectObject(nullptr);
    canvas()->RunCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 0);
    ASSERT_EQ(album->GetImageSpriteArray().GetSize(), 2);
    EXPECT_TRUE(other->HasSprites());
    // An object already applied to all (range 1) is never in two arrays.
    CDVDImageSprite* shared = album->GetImageSpriteArray().GetAt(0);
    EXPECT_EQ(shared->Get_srRange(), CDVDImageSprite::RangeAlbum);
    canvas()->SelectObject(shared);
    canvas()->RunCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    EXPECT_EQ(album->GetImageSpriteArray().GetSize(), 2);
    EXPECT_EQ(photo->GetImageSpriteArray().IndexOf(shared), -1);
    // Deleting an album object removes it from every photo.
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_DELETE);
    EXPECT_EQ(album->GetImageSpriteArray().GetSize(), 1);
    // Z-order commands follow the array's ends.
    canvas()->AddDefaultText();
    canvas()->AddDefaultText();
    CDVDImageSprite* top = photo->GetImageSpriteArray().GetAt(1);
    canvas()->SelectObject(top);
    EXPECT_FALSE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_SPRITE_FRONT));
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_BACK);
    EXPECT_EQ(photo->GetImageSpriteArray().IndexOf(top), 0);
}

TEST_F(PhotoConfigFixture, TheTvAspectItemThatIsSetChangesNothing)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    CDVDAlbumImage* a = album;
    a->Put_bEncodeDirty(FALSE);
    canvas()->RunCommand(CPhotoEditCanvas::ID_ASPECT_4_3);
    EXPECT_FALSE(a->Get_bEncodeDirty());
    EXPECT_TRUE(canvas()->IsCommandChecked(CPhotoEditCanvas::ID_ASPECT_4_3));
    canvas()->RunCommand(CPhotoEditCanvas::ID_ASPECT_16_9);
    EXPECT_EQ(project->GetOptionsData()->nCorrection, 2);
    EXPECT_TRUE(a->Get_bEncodeDirty());
}

// The other views (previews, the menu preview, the TV options page) hear of a
// changed TV aspect or photo scale through the shell's site; an item that is
// already set tells nobody.
TEST_F(PhotoConfigFixture, AChangedAspectOrPhotoScaleIsToldThroughTheSite)
{
    qfutest::RecordingViewSite site{*project};
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    canvas()->SetViewSite(&site);
    canvas()->RunCommand(CPhotoEditCanvas::ID_ASPECT_4_3);
    canvas()->RunCommand(CPhotoEditCanvas::ID_ASPECT_16_9);
    EXPECT_EQ(site.displayChanges, QList<bool>{false});
    const UINT other = canvas()->IsCommandChecked(CPhotoEditCanvas::ID_SCALE_FIT) ? CPhotoEditCanvas::ID_SCALE_FILL
                                                                                   : CPhotoEditCanvas::ID_SCALE_FIT;
    canvas()->RunCommand(other);
    EXPECT_EQ(site.displayChanges, (QList<bool>{false, true}));
    canvas()->RunCommand(other);
    EXPECT_EQ(site.displayChanges, (QList<bool>{false, true}));
}

TEST_F(PhotoConfigFixture, ClipArtDroppedOnTheCanvasLandsAtTheDropPoint)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageClipArt);
    CClipArtPage* page = dlg->ClipArtPage();
    ASSERT_GT(page->List()->count(), 0);
    const QPoint drop = canvas()->Origin() + QPoint(200, 150);
    ASSERT_TRUE(page->DropItem(0, drop));
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    const QRect placed = photo->GetImageSpriteArray().GetAt(0)->GetBoundRect(canvas()->Origin());
    // The picture's 120-pixel box is centred on the pointer's grab point.
    EXPECT_TRUE(placed.contains(drop)) << placed.x() << "," << placed.y();
    EXPECT_LE(std::max(placed.width(), placed.height()), 121);
    // The context menu offers Paste only after a Copy, and ticks the project's settings.
    QMenu* menu = canvas()->ContextMenu();
    ASSERT_TRUE(menu);
    canvas()->SelectObject(nullptr);
    EXPECT_FALSE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_SPRITE_PASTE));
    EXPECT_FALSE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_SPRITE_DELETE));
    EXPECT_TRUE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_ASPECT_16_9));
    EXPECT_TRUE(canvas()->IsCommandChecked(CPhotoEditCanvas::ID_SCALE_FIT));
    canvas()->SelectObject(photo->GetImageSpriteArray().GetAt(0));
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_COPY);
    EXPECT_TRUE(canvas()->IsCommandEnabled(CPhotoEditCanvas::ID_SPRITE_PASTE));
    canvas()->RunCommand(CPhotoEditCanvas::ID_SPRITE_PASTE);
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 2);
}

// Add Text, then a double click on the new text as the windowing system
// delivers it (press, release, press with the double click, release), typing
// through whatever holds the keys, and a click away: the typed text stays,
// each of three times.
TEST_F(PhotoConfigFixture, ADoubleClickedNewTextTakesTheTypingEveryTime)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageText);
    QWindow* window = dlg->windowHandle();
    const QString words[] = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(addTextAndDoubleClickIt(*photo));
        ASSERT_TRUE(canvas()->IsEditing());
        EXPECT_EQ(dlg->focusWidget(), canvas()->InplaceEdit());
        QTest::keyClicks(dlg->focusWidget(), words[i]);
        EXPECT_EQ(canvas()->InplaceEdit()->toPlainText(), words[i]);
        // A click on the canvas away from the edit commits it.
        const QPoint away = canvas()->mapTo(dlg.get(), canvasPoint(QPoint(700, 540)));
        QTest::mouseClick(window, Qt::LeftButton, {}, away);
        QApplication::processEvents();
        EXPECT_FALSE(canvas()->IsEditing());
        ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), i + 1);
        EXPECT_EQ(textOf(*photo, i)->Get_strText(), words[i]);
    }
}

// Shift+Return in the in-place edit starts a new line and keeps the edit
// open, so a text of several lines can be typed; Return alone keeps the text.
// The keys go to the dialog's window as the windowing system delivers them
// (press and release), each to whatever holds the focus then.
TEST_F(PhotoConfigFixture, ShiftReturnStartsANewLineAndReturnKeepsTheText)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageText);
    QWindow* window = dlg->windowHandle();
    ASSERT_TRUE(addTextAndDoubleClickIt(*photo));
    ASSERT_TRUE(canvas()->IsEditing());

    struct Step {
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool editing;
        const char* shown;
    };
    const Step steps[] = {
        {"Greetings", Qt::Key_Return, Qt::ShiftModifier, true, "Greetings\n"},
        {"from the", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, true, "Greetings\nfrom the\n"},
        {"lake", Qt::Key_Return, Qt::NoModifier, false, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        QTest::keyClicks(dlg->focusWidget(), QString::fromLatin1(step.typed));
        QTest::keyClick(window, step.key, step.modifiers);
        QApplication::processEvents();
        ASSERT_EQ(canvas()->IsEditing(), step.editing);
        if (step.editing) {
            EXPECT_EQ(canvas()->InplaceEdit()->toPlainText(), QString::fromLatin1(step.shown));
        }
    }
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    EXPECT_EQ(textOf(*photo, 0)->Get_strText(), QStringLiteral("Greetings\nfrom the\nlake"));
}
