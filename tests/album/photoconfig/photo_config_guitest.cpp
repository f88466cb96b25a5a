// The photo configuration dialog as a user drives it: a text in a gradient
// style, clip art, a caption, a brighter picture and a custom pan and zoom,
// kept through saving and reopening; the outputs draw what the canvas shows.
#include "PhotoConfigFixture.h"

#include "platform/ui/Beep.h"
#include "platform/ui/ControlIds.h"
#include "render/slideshow/SlideshowPreviewFrames.h"

#include <QPushButton>

#include <QSlider>

#include <gtest/gtest.h>

using namespace pctest;

namespace {

QColor colourAt(const QImage& image, const QPoint& p)
{
    return QColor(image.pixel(p));
}

} // namespace

TEST_F(PhotoConfigFixture, EditsMadeInTheDialogSurviveSavingAndReopening)
{
    addPhoto("a.jpg");
    CDVDImage* photo = addPhoto("b.jpg");
    addPhoto("c.jpg");
    open(photo);

    // A text "Hello" typed on the canvas, then a gradient style chosen for it.
    clickTab(CPhotoConfigDlg::PageText);
    typeText(QPoint(100, 100), QStringLiteral("Hello"));
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    CDVDImageText* hello = textOf(*photo, 0);
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Get_strText(), QStringLiteral("Hello"));
    EXPECT_EQ(canvas()->GetSelected(), hello);
    CTextEffectListBox* styles = dlg->TextPage()->StyleList();
    ASSERT_GE(styles->count(), 8);
    int gradient = -1;
    for (int i = 0; i < styles->count() && gradient < 0; ++i)
        if (styles->Style(i)->brush.nType == 1)
            gradient = i;
    ASSERT_GE(gradient, 0);
    QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(styles->item(gradient)).center());
    EXPECT_EQ(hello->GetDVDImageTextFont().effect.brush.nType, 1);

    // Clip art by a double click in the clip-art list.
    clickTab(CPhotoConfigDlg::PageClipArt);
    CClipArtListBox* clips = dlg->ClipArtPage()->List();
    ASSERT_GT(clips->count(), 0);
    const QPoint firstClip = clips->visualItemRect(clips->item(0)).center();
    QTest::mouseClick(clips->viewport(), Qt::LeftButton, {}, firstClip);
    QTest::mouseDClick(clips->viewport(), Qt::LeftButton, {}, firstClip);
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 2);
    auto* clip = dynamic_cast<CDVDImageProps*>(photo->GetImageSpriteArray().GetAt(1));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Get_strPathName(), clips->PathAt(0));

    // A caption with a macro.
    clickTab(CPhotoConfigDlg::PageSubtitle);
    QTest::keyClicks(dlg->SubtitlePage()->CaptionEdit(), QStringLiteral("Photo $[p]"));

    // Brightness +50 with the keyboard on its slider.
    clickTab(CPhotoConfigDlg::PageProcess);
    QSlider* brightness = dlg->ProcessPage()->Slider(CPhotoEditOperProcessPage::Brightness);
    brightness->setFocus();
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(brightness, Qt::Key_Right);
    ASSERT_TRUE(photo->Get_pPhotoIntensityParam());
    EXPECT_EQ(photo->Get_pPhotoIntensityParam()->nBrightness, 50);

    // A custom pan and zoom: "Custom", then the start preview dragged right.
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPhotoEditOperPanZoomPage* pz = dlg->PanZoomPage();
    QTest::mouseClick(pz->CustomRadio(), Qt::LeftButton);
    CPanZoomPositionPreview* start = dlg->CustomPanZoomPage()->StartPreview();
    ASSERT_TRUE(start->isVisible());
    const int y = start->height() / 2;
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(10, y));
    QTest::mouseMove(start, QPoint(10 + start->width() / 4, y));
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(10 + start->width() / 4, y));
    const double panX = start->m_params.start.dPanX;
    EXPECT_NEAR(panX, 25.0, 1.0);

    QPushButton* done = nullptr;
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
        if (qfu::controlId(b, 0) == IDOK)
            done = b;
    ASSERT_TRUE(done);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(photo->Get_strOrgSubtilte(), QStringLiteral("Photo $[p]"));
    EXPECT_EQ(photo->Get_nPanZoom(), -2);

    const QString file = base + "/project.gpj";
    ASSERT_TRUE(project->SaveToFile(file));
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(project->OpenFromFile(file, error, missing));
    auto* reopened = dynamic_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    ASSERT_TRUE(reopened);
    CDVDImage* again = reopened->GetDVDImage(1);
    ASSERT_EQ(again->GetImageSpriteArray().GetSize(), 2);
    CDVDImageText* text = textOf(*again, 0);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Get_strText(), QStringLiteral("Hello"));
    EXPECT_EQ(text->GetDVDImageTextFont().effect.brush.nType, 1);
    EXPECT_TRUE(dynamic_cast<CDVDImageProps*>(again->GetImageSpriteArray().GetAt(1)));
    EXPECT_EQ(again->Get_strOrgSubtilte(), QStringLiteral("Photo $[p]"));
    EXPECT_EQ(again->Get_strSubtitle(), QStringLiteral("Photo 2"));
    ASSERT_TRUE(again->Get_pPhotoIntensityParam());
    EXPECT_EQ(again->Get_pPhotoIntensityParam()->nBrightness, 50);
    EXPECT_EQ(again->Get_nPanZoom(), -2);
    ASSERT_TRUE(again->GetpPhotoPanZoomSaveParam());
    EXPECT_NEAR(again->GetpPhotoPanZoomSaveParam()->start.dPanX, panX, 0.01);
    album = reopened;
}

TEST_F(PhotoConfigFixture, TheOutputsDrawWhatTheCanvasShows)
{
    CDVDImage* photo = addPhoto("grey.jpg", QColor(100, 100, 100));
    album->Set_bAutoPanZoom(FALSE);
    album->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
    album->GetAlbumEffect().GetCreditRecord()->bEnabled = 0;
    photo->Set_nPanZoom(0); // the still picture
    open(photo);
    _tagPhotoIntensityParam bright;
    bright.nBrightness = 50;
    photo->Set_pPhotoIntensityParam(&bright);
    canvas()->SetIntensity(photo);
    // A solid text and a clip art, well apart.
    auto* text = new CDVDImageText(photo);
    _DVDImageTextFont font;
    CDVDImageText::SetDefaultTextFontData(font);
    font.bShadowEnable = 0;
    font.nFontSize = 120;
    font.effect.brush.clrSolid = RGB(255, 255, 0);
    text->SetDVDImageTextFont(font);
    text->Set_strText(QString(QChar(0x2588)));
    text->Set_ptPosition(QPoint(60, 60));
    text->SetTextSize();
    photo->AddImageSprite(text);
    const QString heart = CDVDProject::GetExeFilePath() + "/ArtClip/love/heart.svg";
    ASSERT_TRUE(QFileInfo::exists(heart));
    ASSERT_TRUE(canvas()->AddPicture(heart, canvasPoint(QPoint(450, 250)).x(), canvasPoint(QPoint(450, 250)).y(),
                                     canvasPoint(QPoint(650, 450)).x() - canvasPoint(QPoint(450, 250)).x(),
                                     canvasPoint(QPoint(650, 450)).y() - canvasPoint(QPoint(450, 250)).y()));
    canvas()->SelectObject(nullptr);
    canvas()->repaint();
    const QImage shown = canvas()->grab().toImage();

    slideshow::PreviewFrames frames(*album, QSize(720, 540), 1);
    const long long middle = frames.FrameCount() / 2;
    const QImage frame = frames.Draw(middle);
    auto frameAt = [&](QPoint ref) {
        return QPoint(ref.x() * frame.width() / 768, ref.y() * frame.height() / 576);
    };
    const QPoint textCentre = text->Get_ptRefPosition() + QPoint(text->Get_szRefSize().width() / 2,
                                                                    text->Get_szRefSize().height() / 2);
    const struct {
        const char* what;
        QPoint ref;
    } probes[] = {{"text", textCentre}, {"clip art", QPoint(550, 330)}, {"photo", QPoint(380, 500)}};
    for (const auto& p : probes) {
        const QColor a = colourAt(shown, canvasPoint(p.ref));
        const QColor b = colourAt(frame, frameAt(p.ref));
        EXPECT_NEAR(a.red(), b.red(), 24) << p.what;
        EXPECT_NEAR(a.green(), b.green(), 24) << p.what;
        EXPECT_NEAR(a.blue(), b.blue(), 24) << p.what;
    }
    EXPECT_GT(colourAt(frame, frameAt(textCentre)).red(), 220);
    EXPECT_GT(colourAt(frame, frameAt(QPoint(550, 330))).red(), 180);
    EXPECT_LT(colourAt(frame, frameAt(QPoint(550, 330))).green(), 90);
    EXPECT_NEAR(colourAt(frame, frameAt(QPoint(380, 500))).red(), 150, 8); // grey 100 + 50
}

TEST_F(PhotoConfigFixture, StartPageListAndNavigator)
{
    CDVDImage* first = addPhoto("a.jpg");
    CDVDImage* second = addPhoto("b.jpg");
    addPhoto("c.jpg");
    // A start flag other than 0 opens the Transition page.
    open(second, 1);
    EXPECT_EQ(dlg->ShownPage(), CPhotoConfigDlg::PageTransition);
    EXPECT_EQ(dlg->PhotoList()->count(), 3);
    EXPECT_EQ(dlg->PhotoList()->currentRow(), 1);
    // Clicking through items switches once, to the last one, at the next idle pass.
    QListWidget* list = dlg->PhotoList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dlg->GetCurrentImage(), second);
    QTest::qWait(20);
    EXPECT_EQ(dlg->GetCurrentImage(), first);
    EXPECT_FALSE(dlg->IsNavigatorButtonEnabled(CPhotoConfigDlg::NavPrevious));
    clickNavigator(CPhotoConfigDlg::NavNext);
    QTest::qWait(20);
    EXPECT_EQ(dlg->GetCurrentImage(), second);
    clickNavigator(CPhotoConfigDlg::NavRotateRight);
    EXPECT_EQ(second->Get_nRotateAngle(), 90);
    clickTab(CPhotoConfigDlg::PageSubtitle);
    dlg->accept();
    // The page shown is remembered for the next dialog opened with flag 0; 8 would open page 2.
    open(first, 0);
    EXPECT_EQ(dlg->ShownPage(), CPhotoConfigDlg::PageSubtitle);
    dlg->reject();
    // One photo in the subset shows the whole album; two or more only those.
    dlg = std::make_unique<CPhotoConfigDlg>(1);
    dlg->SetAlbum(album);
    dlg->SetCurrentImage(first);
    dlg->m_photoSubset = {2};
    dlg->OnInitDialog();
    EXPECT_EQ(dlg->PhotoList()->count(), 3);
    dlg->m_photoSubset = {0, 2};
    dlg->FillList();
    EXPECT_EQ(dlg->PhotoList()->count(), 2);
}

TEST_F(PhotoConfigFixture, ANavigatorStepPastEitherEndBeepsAndMovesNothing)
{
    CDVDImage* first = addPhoto("a.jpg");
    CDVDImage* second = addPhoto("b.jpg");
    open(first, 1);
    struct Step {
        int button;
        CDVDImage* after;
        int beeps;
    };
    const Step steps[] = {{CPhotoConfigDlg::NavPrevious, first, 1}, {CPhotoConfigDlg::NavFirst, first, 0},
                          {CPhotoConfigDlg::NavNext, second, 0},    {CPhotoConfigDlg::NavNext, second, 1},
                          {CPhotoConfigDlg::NavLast, second, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        const int before = qfu::MessageBeepCount();
        dlg->Navigate(s.button);
        QTest::qWait(20);
        EXPECT_EQ(dlg->GetCurrentImage(), s.after);
        EXPECT_EQ(qfu::MessageBeepCount() - before, s.beeps);
    }
}

TEST_F(PhotoConfigFixture, TheNavigatorIsTheSkinsBarAndItsButtonsFollowThePhoto)
{
    CDVDImage* first = addPhoto("a.jpg");
    CDVDImage* second = addPhoto("b.jpg");
    open(first, 1);
    CCoolButtonBar* bar = GetUiResources()->m_barPhotoEditNavigator;
    ASSERT_EQ(bar->GetWnd(), dlg->NavigatorHost());
    EXPECT_EQ(dlg->NavigatorHost()->size(), bar->GetSize());
    // At the first photo only the steps forward and the rotations are offered.
    const bool atFirst[] = {false, false, true, true, true, true};
    for (int i = 0; i < CPhotoConfigDlg::NavCount; ++i)
        EXPECT_EQ(dlg->IsNavigatorButtonEnabled(i), atFirst[i]) << i;
    // A click on a refused step changes nothing; Last goes to the end, where
    // the steps back are offered instead.
    clickNavigator(CPhotoConfigDlg::NavPrevious);
    QTest::qWait(20);
    EXPECT_EQ(dlg->GetCurrentImage(), first);
    clickNavigator(CPhotoConfigDlg::NavLast);
    QTest::qWait(20);
    EXPECT_EQ(dlg->GetCurrentImage(), second);
    const bool atLast[] = {true, true, false, false, true, true};
    for (int i = 0; i < CPhotoConfigDlg::NavCount; ++i)
        EXPECT_EQ(dlg->IsNavigatorButtonEnabled(i), atLast[i]) << i;
    // The bar is the skin's: the dialog gives it back when it goes.
    dlg.reset();
    EXPECT_EQ(bar->GetWnd(), nullptr);
}

TEST_F(PhotoConfigFixture, EscapeKeepsTheTextAndNeverClosesTheDialog)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    typeText(QPoint(100, 100), QStringLiteral("Keep me"));
    CDVDImageText* text = textOf(*photo, 0);
    ASSERT_TRUE(text);
    // Editing it again and pressing Escape leaves it as it was.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPoint(text->Get_ptRefPosition() + QPoint(5, 5)));
    ASSERT_TRUE(canvas()->IsEditing());
    QTest::keyClicks(canvas()->InplaceEdit(), QStringLiteral(" changed"));
    QTest::keyClick(canvas()->InplaceEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(canvas()->IsEditing());
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    EXPECT_EQ(textOf(*photo, 0)->Get_strText(), QStringLiteral("Keep me"));
    EXPECT_TRUE(dlg->isVisible());
    // Escape in the edit of a new text drops it and leaves the dialog open;
    // an edit still open when the dialog gets Escape ends the same way.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPoint(QPoint(400, 400)));
    QTest::keyClicks(canvas()->InplaceEdit(), QStringLiteral("new"));
    QTest::keyClick(canvas()->InplaceEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPoint(QPoint(400, 400)));
    ASSERT_TRUE(canvas()->IsEditing());
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(canvas()->IsEditing());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    // With no edit open Escape leaves the dialog open too.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(textOf(*photo, 0)->Get_strText(), QStringLiteral("Keep me"));
}

// Dragging an object moves it and leaves the page the user chose; a click
// on it shows its page.
TEST_F(PhotoConfigFixture, DraggingAnObjectKeepsThePageAndAClickShowsItsPage)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageText);
    typeText(QPoint(100, 100), QStringLiteral("Move me"));
    CDVDImageText* text = textOf(*photo, 0);
    ASSERT_TRUE(text);
    clickTab(CPhotoConfigDlg::PageProcess);
    ASSERT_EQ(dlg->ShownPage(), CPhotoConfigDlg::PageProcess);

    const QPoint before = text->Get_ptRefPosition();
    const QPoint from = canvasPoint(before + QPoint(5, 5));
    QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(canvas(), from + QPoint(10 * step, 5 * step));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, from + QPoint(40, 20));
    QApplication::processEvents();
    EXPECT_NE(text->Get_ptRefPosition(), before);
    EXPECT_EQ(dlg->ShownPage(), CPhotoConfigDlg::PageProcess);

    QTest::mouseClick(canvas(), Qt::LeftButton, {}, canvasPoint(text->Get_ptRefPosition() + QPoint(5, 5)));
    QApplication::processEvents();
    EXPECT_EQ(dlg->ShownPage(), CPhotoConfigDlg::PageText);
}
