// The pages of the photo configuration dialog: pan and zoom (drag, copy and
// paste, the display shape), image processing, text look, caption font and
// transition.
#include "PhotoConfigFixture.h"

#include "app/settings/AppSettings.h"
#include "support/LanguageRecordGuard.h"
#include "app/settings/LanguageSettings.h"
#include "controls/FontPreviewCombo.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "controls/numeric/NumericControls.h"
#include "platform/ui/ControlIds.h"

#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QCheckBox>

#include <QComboBox>
#include <QRawFont>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pctest;

namespace {
QPushButton* findCopy(QWidget* page)
{
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (qfu::controlId(b, 0) == 1486)
            return b;
    return nullptr;
}

// Where the slider's handle is drawn.
QPoint handleCentre(QSlider* slider)
{
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.singleStep = slider->singleStep();
    opt.pageStep = slider->pageStep();
    opt.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider).center();
}

// The share of the picture in the photo's own red.
double photoShare(const QImage& picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return picture.isNull() ? 0.0 : double(red) / (picture.width() * picture.height());
}

// The share of the pixels that differ clearly between two pictures of a size.
double changedShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
            changed += d > 60;
        }
    return double(changed) / (a.width() * a.height());
}
} // namespace

// Each zoom and rotation slider sits at its value as loaded (the still
// preset, or a photo's stored positions when the dialog opens), so the first
// key on a slider steps from there.
TEST_F(PhotoConfigFixture, TheZoomAndRotateSlidersStartAtTheLoadedValues)
{
    CDVDImage* a = addPhoto("a.jpg");
    CDVDImage* b = addPhoto("b.jpg");
    a->Set_nPanZoom(0);
    _tagPhotoPanZoomSaveParam stored;
    stored.end = {10, 0, 200, -90};
    b->Set_nPanZoom(-2, &stored);
    open(b);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomCustomPage* custom = dlg->CustomPanZoomPage();
    using V = CPanZoomCustomPage::Value;
    EXPECT_EQ(custom->Slider(V::StartZoom)->value(), 100);
    EXPECT_EQ(custom->Slider(V::EndZoom)->value(), 200);
    EXPECT_EQ(custom->Slider(V::StartRotate)->value(), 360);
    EXPECT_EQ(custom->Slider(V::EndRotate)->value(), 270);

    QListWidget* list = dlg->PhotoList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::qWait(20);
    ASSERT_EQ(dlg->GetCurrentImage(), a);
    for (V v : {V::StartZoom, V::EndZoom})
        EXPECT_EQ(custom->Slider(v)->value(), 100) << v;
    for (V v : {V::StartRotate, V::EndRotate})
        EXPECT_EQ(custom->Slider(v)->value(), 360) << v;

    const struct {
        V value;
        const char* after;
    } steps[] = {{V::StartRotate, "1.00"}, {V::StartZoom, "101.00"}, {V::EndRotate, "1.00"}, {V::EndZoom, "101.00"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.value));
        QSlider* slider = custom->Slider(s.value);
        QTest::mouseClick(slider, Qt::LeftButton, {}, handleCentre(slider));
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(custom->Edit(s.value)->text(), QString::fromLatin1(s.after));
    }
}

// The start and end pictures show the photo as the outputs will draw it
// once the pan and zoom page is shown again after an object was added or the
// photo turned on another page, and at once when the navigator turns it.
TEST_F(PhotoConfigFixture, ThePanZoomPicturesFollowObjectsAndTurnsMadeInTheDialog)
{
    CDVDImage* photo = addPhoto("a.jpg", QColor(200, 30, 30));
    photo->Set_nPanZoom(0); // the whole picture, still
    open(photo);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomPositionPreview* start = dlg->CustomPanZoomPage()->StartPreview();
    const QImage bare = start->Rendered();
    ASSERT_GT(photoShare(bare), 0.97);
    const auto leftEdge = [&] {
        const QImage& r = start->Rendered();
        return r.pixelColor(2, r.height() / 2);
    };

    clickTab(CPhotoConfigDlg::PageText);
    typeText(QPoint(200, 200), QStringLiteral("WWWWWW"));
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 1);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    EXPECT_GT(changedShare(start->Rendered(), bare), 0.003);

    clickTab(CPhotoConfigDlg::PageProcess);
    QPushButton* rotateRight = nullptr;
    for (QPushButton* b : dlg->ProcessPage()->findChildren<QPushButton*>())
        if (qfu::controlId(b, 0) == 1395)
            rotateRight = b;
    ASSERT_TRUE(rotateRight);
    QTest::mouseClick(rotateRight, Qt::LeftButton);
    ASSERT_EQ(photo->Get_nRotateAngle(), 90);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    // Upright now: bands of the album's colour beside it.
    EXPECT_LT(leftEdge().red(), 100);

    clickNavigator(CPhotoConfigDlg::NavRotateRight);
    ASSERT_EQ(photo->Get_nRotateAngle(), 180);
    EXPECT_GT(leftEdge().red(), 150);
}

TEST_F(PhotoConfigFixture, DraggingTheStartPreviewPansUpToItsLimit)
{
    CDVDImage* photo = addPhoto("a.jpg");
    photo->Set_nPanZoom(0);
    open(photo);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomCustomPage* custom = dlg->CustomPanZoomPage();
    CPanZoomPositionPreview* start = custom->StartPreview();
    ASSERT_TRUE(start->IsPreviewEnabled());
    const int y = start->height() / 2;
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(0, y));
    QTest::mouseMove(start, QPoint(start->width() / 2, y));
    QTest::mouseMove(start, QPoint(start->width(), y));
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(start->width(), y));
    EXPECT_DOUBLE_EQ(start->m_params.start.dPanX, 100.0);
    EXPECT_DOUBLE_EQ(custom->Spin(CPanZoomCustomPage::StartPanX)->GetValue(), 100.0);
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(0, y));
    QTest::mouseMove(start, QPoint(start->width() / 3, y));
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(start->width() / 3, y));
    EXPECT_DOUBLE_EQ(start->m_params.start.dPanX, 100.0); // clamped
}

TEST_F(PhotoConfigFixture, PositionsCopiedOnOnePhotoPasteOnAnother)
{
    CDVDImage* a = addPhoto("a.jpg");
    CDVDImage* b = addPhoto("b.jpg");
    open(a);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomCustomPage* custom = dlg->CustomPanZoomPage();
    QTest::mouseClick(dlg->PanZoomPage()->CustomRadio(), Qt::LeftButton);
    custom->Spin(CPanZoomCustomPage::StartPanX)->SetValue(-30.5);
    custom->Spin(CPanZoomCustomPage::EndZoom)->SetValue(180);
    custom->Spin(CPanZoomCustomPage::EndRotate)->SetValue(12.25);
    QTest::mouseClick(findCopy(custom), Qt::LeftButton);
    // Photo b follows the album: its page is off, but Paste is offered.
    QListWidget* list = dlg->PhotoList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::qWait(20);
    ASSERT_EQ(dlg->GetCurrentImage(), b);
    EXPECT_FALSE(custom->StartPreview()->IsPreviewEnabled());
    EXPECT_TRUE(custom->PasteButton()->isEnabled());
    QTest::mouseClick(custom->PasteButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg->PanZoomPage()->CustomRadio()->isChecked());
    dlg->accept();
    ASSERT_TRUE(a->GetpPhotoPanZoomSaveParam());
    ASSERT_TRUE(b->GetpPhotoPanZoomSaveParam());
    EXPECT_EQ(*a->GetpPhotoPanZoomSaveParam(), *b->GetpPhotoPanZoomSaveParam());
    EXPECT_DOUBLE_EQ(b->GetpPhotoPanZoomSaveParam()->start.dPanX, -30.5);
    EXPECT_DOUBLE_EQ(b->GetpPhotoPanZoomSaveParam()->end.dZoom, 180.0);
}

TEST_F(PhotoConfigFixture, ValuesOutOfTheirRangesAreKeptAtTheEndAndTheRangeMessageSaysSo)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomCustomPage* custom = dlg->CustomPanZoomPage();
    QTest::mouseClick(dlg->PanZoomPage()->CustomRadio(), Qt::LeftButton);
    // The application object takes LC_NUMERIC from the environment, and the
    // fields show their numbers with a '.': the table runs again under a
    // decimal comma (a German desktop) when such a locale is installed.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::vector<std::string> locales{numeric};
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            locales.push_back(name);
            break;
        }
    std::setlocale(LC_NUMERIC, numeric.c_str());
    struct Restore {
        std::string numeric;
        ~Restore() { std::setlocale(LC_NUMERIC, numeric.c_str()); }
    } restore{numeric};
    struct Case {
        int value;
        const char* typed;
        const char* message; // empty: none
        double kept;
        const char* shown;
    };
    const Case cases[] = {
        {CPanZoomCustomPage::StartPanX, "150",
         "Pan X limit to is out of range. The valid value range is [-100.00, 100.00].", 100.0, "100.00"},
        {CPanZoomCustomPage::EndPanY, "-40.5", "", -40.5, "-40.5"},
        {CPanZoomCustomPage::EndZoom, "5",
         "Zoom Factor limit to is out of range. The valid value range is [20.00, 500.00].", 20.0, "20.00"},
        {CPanZoomCustomPage::StartRotate, "-400",
         "Rotate Factor limit to is out of range. The valid value range is [-360.00, 360.00].", -360.0, "-360.00"},
        {CPanZoomCustomPage::StartPanY, "12", "", 12.0, "12"},
        // Text that is no number leaves the value as it was.
        {CPanZoomCustomPage::StartPanY, "x", "Please enter a number.", 12.0, "12.00"},
    };
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        std::setlocale(LC_NUMERIC, locale.c_str());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            prompts.clear();
            QLineEdit* edit = custom->Edit(c.value);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            if (*c.message)
                prompts.answerMessageBox(IDOK);
            QTest::keyClick(edit, Qt::Key_Return);
            const auto told = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
            if (*c.message) {
                ASSERT_EQ(told.size(), 1);
                EXPECT_EQ(told[0].text, QString::fromLatin1(c.message));
            } else {
                EXPECT_TRUE(told.isEmpty());
            }
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
            _tagPhotoPanZoomSaveParam save;
            custom->GetSaveParam(nullptr, &save);
            const double values[] = {save.start.dPanX, save.start.dPanY, save.end.dPanX, save.end.dPanY,
                                     save.start.dZoom, save.end.dZoom, save.start.dRotate, save.end.dRotate};
            EXPECT_DOUBLE_EQ(values[c.value], c.kept);
        }
        // The spin's arrows step by the value's step and stop at the range's end.
        CNumberSpinEdit* zoom = custom->Spin(CPanZoomCustomPage::EndZoom);
        QTest::mouseClick(zoom->UpButton(), Qt::LeftButton);
        EXPECT_EQ(custom->Edit(CPanZoomCustomPage::EndZoom)->text(), QStringLiteral("21.00"));
        CNumberSpinEdit* pan = custom->Spin(CPanZoomCustomPage::StartPanX);
        QTest::mouseClick(pan->UpButton(), Qt::LeftButton);
        EXPECT_EQ(custom->Edit(CPanZoomCustomPage::StartPanX)->text(), QStringLiteral("100.00"));
        QTest::mouseClick(pan->DownButton(), Qt::LeftButton);
        EXPECT_EQ(custom->Edit(CPanZoomCustomPage::StartPanX)->text(), QStringLiteral("99.50"));
    }
}

TEST_F(PhotoConfigFixture, TheSkinsResetBarsPutOnePositionBackAndFollowTheCustomChoice)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomCustomPage* custom = dlg->CustomPanZoomPage();
    CCoolButtonBar* startBar = GetUiResources()->m_barPhotoEditResetStart;
    CCoolButtonBar* endBar = GetUiResources()->m_barPhotoEditResetEnd;
    ASSERT_EQ(startBar->GetWnd(), custom->ResetStartHost());
    ASSERT_EQ(endBar->GetWnd(), custom->ResetEndHost());
    // Off while the album's movement is chosen.
    EXPECT_FALSE(startBar->IsButtonEnabled(0));
    QTest::mouseClick(dlg->PanZoomPage()->CustomRadio(), Qt::LeftButton);
    ASSERT_TRUE(startBar->IsButtonEnabled(0));

    custom->Spin(CPanZoomCustomPage::StartPanX)->SetValue(30);
    custom->Spin(CPanZoomCustomPage::EndPanX)->SetValue(40);
    QTest::mouseClick(custom->ResetStartHost(), Qt::LeftButton, {}, startBar->GetButtonRect(0).center());
    QApplication::processEvents(); // the bar posts its click
    _tagPhotoPanZoomSaveParam save;
    custom->GetSaveParam(nullptr, &save);
    EXPECT_DOUBLE_EQ(save.start.dPanX, _tagPhotoPanZoomSaveParam().start.dPanX);
    EXPECT_DOUBLE_EQ(save.end.dPanX, 40.0);
    QTest::mouseClick(custom->ResetEndHost(), Qt::LeftButton, {}, endBar->GetButtonRect(0).center());
    QApplication::processEvents();
    custom->GetSaveParam(nullptr, &save);
    EXPECT_DOUBLE_EQ(save.end.dPanX, _tagPhotoPanZoomSaveParam().end.dPanX);
    dlg->reject();
    dlg.reset();
    EXPECT_EQ(startBar->GetWnd(), nullptr); // given back with the dialog
}

TEST_F(PhotoConfigFixture, AWideProjectPreviewsIn16By9WithGreyBands)
{
    project->GetOptionsData()->nCorrection = 2;
    CDVDImage* photo = addPhoto("a.jpg", QColor(200, 30, 30));
    photo->Set_nPanZoom(0);
    open(photo);
    clickTab(CPhotoConfigDlg::PagePanZoom);
    CPanZoomPositionPreview* start = dlg->CustomPanZoomPage()->StartPreview();
    start->resize(240, 180);
    dlg->CustomPanZoomPage()->PreparePictures();
    QRect area;
    start->GetDisplayRect(QRect(0, 0, 240, 180), &area);
    EXPECT_EQ(area, QRect(0, 22, 240, 135));
    EXPECT_EQ(start->Rendered().size(), QSize(240, 135));
    const QImage shown = start->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(120, 5)), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(QColor(shown.pixel(120, 175)), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_GT(QColor(shown.pixel(120, 90)).red(), 150);
}

TEST_F(PhotoConfigFixture, ProcessingSlidersResetsAndTheMarkAtTheSwitch)
{
    EXPECT_EQ(CPhotoEditOperProcessPage::ValueFromPosition(CPhotoEditOperProcessPage::Brightness, 0), -255);
    EXPECT_EQ(CPhotoEditOperProcessPage::ValueFromPosition(CPhotoEditOperProcessPage::Contrast, 200), 100);
    EXPECT_EQ(CPhotoEditOperProcessPage::ValueFromPosition(CPhotoEditOperProcessPage::Gamma, 37), 37);
    CDVDImage* a = addPhoto("a.jpg");
    CDVDImage* b = addPhoto("b.jpg");
    _tagPhotoIntensityParam p;
    p.nBrightness = 40;
    p.nGamma = 70;
    p.nCyanRed = 30;
    p.nMagentaGreen = -10;
    a->Set_pPhotoIntensityParam(&p);
    open(a);
    clickTab(CPhotoConfigDlg::PageProcess);
    CPhotoEditOperProcessPage* page = dlg->ProcessPage();
    EXPECT_EQ(page->Slider(CPhotoEditOperProcessPage::Brightness)->value(), 295);
    const QImage before = canvas()->WorkingImage().GetImage();
    page->ResetLevels();
    const _tagPhotoIntensityParam* now = a->Get_pPhotoIntensityParam();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->nBrightness, 0);
    EXPECT_EQ(now->nGamma, 50);
    EXPECT_EQ(now->nCyanRed, 30);
    EXPECT_EQ(now->nMagentaGreen, -10);
    EXPECT_EQ(now->nYellowBlue, 0);
    EXPECT_NE(canvas()->WorkingImage().GetImage().pixel(10, 10), before.pixel(10, 10));
    // Auto exposure through its check box; the canvas and the flag follow.
    QTest::mouseClick(page->AutoExposureCheck(), Qt::LeftButton);
    EXPECT_TRUE(a->Get_bAutoAdjustExposure());
    a->UpdateCookie();
    QSlider* contrast = page->Slider(CPhotoEditOperProcessPage::Contrast);
    contrast->setFocus();
    QTest::keyClick(contrast, Qt::Key_Right);
    EXPECT_TRUE(a->HasPendingChanges());
    QListWidget* list = dlg->PhotoList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::qWait(20);
    EXPECT_EQ(dlg->GetCurrentImage(), b);
    EXPECT_FALSE(a->HasPendingChanges());
    EXPECT_EQ(page->Slider(CPhotoEditOperProcessPage::Brightness)->value(), 255);
}

TEST_F(PhotoConfigFixture, TextLookStylesAndSizes)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageText);
    CPhotoTextPage* page = dlg->TextPage();
    canvas()->AddDefaultText();
    CDVDImageText* text = textOf(*photo, 0);
    ASSERT_TRUE(canvas()->IsTextSelected());
    // A size of 500 is kept as 500.
    page->SizeSpin()->setValue(500);
    EXPECT_EQ(text->GetDVDImageTextFont().nFontSize, 500);
    page->SizeSpin()->setValue(40);
    // "B" makes the selected text bold.
    QTest::mouseClick(page->BoldCheck(), Qt::LeftButton);
    EXPECT_TRUE(text->GetDVDImageTextFont().bBold);
    // A style changes the selected text's effect but not its face or size.
    const QString face = QString::fromUtf8(text->GetDVDImageTextFont().szFaceName);
    CTextEffectListBox* styles = page->StyleList();
    int texture = -1;
    for (int i = 0; i < styles->count() && texture < 0; ++i)
        if (styles->Style(i)->brush.nType == 2)
            texture = i;
    ASSERT_GE(texture, 0);
    QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(styles->item(texture)).center());
    EXPECT_EQ(text->GetDVDImageTextFont().effect.brush.nType, 2);
    EXPECT_EQ(text->GetDVDImageTextFont().nFontSize, 40);
    EXPECT_EQ(QString::fromUtf8(text->GetDVDImageTextFont().szFaceName), face);
    // With nothing selected a double click adds a text in that style.
    canvas()->SelectObject(nullptr);
    // A double click follows a press on the same item.
    const QPoint first = styles->visualItemRect(styles->item(0)).center();
    QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(styles->viewport(), Qt::LeftButton, {}, first);
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 2);
    EXPECT_EQ(textOf(*photo, 1)->GetDVDImageTextFont().effect.brush.nType, styles->Style(0)->brush.nType);
    dlg->accept();
    EXPECT_EQ(GetAppSettings()->m_textFont.m_font.nRecentStyle, 0);
}

// The text page's font list writes its sample in the user's language.
TEST_F(PhotoConfigFixture, TheFontSampleIsInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    open(addPhoto("a.jpg"));
    clickTab(CPhotoConfigDlg::PageText);
    EXPECT_EQ(dlg->TextPage()->FaceCombo()->m_strSample.toStdString(), "Beispiel");
    dlg->reject();
}

// The caption page's macro menu names the macros as the text page's does, in
// the user's language, and its items still add their macros.
TEST_F(PhotoConfigFixture, TheCaptionMacroMenuIsInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    open(addPhoto("a.jpg"));
    clickTab(CPhotoConfigDlg::PageSubtitle);
    CPhotoEditOperSubtitlePage* page = dlg->SubtitlePage();
    QPushButton* button = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (qfu::controlId(b, 0) == 1315)
            button = b;
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = page->MacroMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QStringList macros;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            macros << a->text();
    ASSERT_EQ(macros.size(), 11);
    macros = macros.mid(2);
    QStringList onTextPage;
    for (QAction* a : dlg->TextPage()->MacroMenu()->actions())
        onTextPage << a->text();
    EXPECT_EQ(macros.join(u'|').toStdString(), onTextPage.join(u'|').toStdString());
    EXPECT_EQ(macros.first().toStdString(), "$[F]  =>  Dateiname mit Endung");
    EXPECT_EQ(macros.last().toStdString(), "$[D]  =>  Vollständiger Pfad");

    QAction* number = menu->actions().at(9); // "$[p]"
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(number).center());
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(page->CaptionEdit()->text(), QStringLiteral("$[p]"));
    dlg->reject();
}

TEST_F(PhotoConfigFixture, TheAlbumCaptionFontChangesOnlyWhenModifyIsTicked)
{
    CDVDImage* photo = addPhoto("a.jpg");
    CDVDSubtitleFont font = album->GetDVDSubtitleFont();
    font.Set_nFontSize(40);
    album->SetDVDSubtitleFont(font);
    open(photo);
    CPhotoEditOperSubtitlePage* page = dlg->SubtitlePage();
    EXPECT_EQ(page->SizeSpin()->value(), 36);
    EXPECT_FALSE(page->SizeSpin()->isEnabled());
    dlg->accept();
    EXPECT_EQ(album->GetDVDSubtitleFont().Get_nFontSize(), 40);

    open(photo);
    page = dlg->SubtitlePage();
    QTest::mouseClick(page->ModifyCheck(), Qt::LeftButton);
    EXPECT_TRUE(page->SizeSpin()->isEnabled());
    page->SizeSpin()->setValue(20);
    // Two "$[p]" items append the macro twice; "Apply to all" asks first.
    page->RunCommand(CPhotoEditOperSubtitlePage::ID_MACRO_FIRST + 6);
    page->RunCommand(CPhotoEditOperSubtitlePage::ID_MACRO_FIRST + 6);
    EXPECT_EQ(page->CaptionEdit()->text(), QStringLiteral("$[p]$[p]"));
    prompts.answerMessageBox(IDNO);
    page->RunCommand(CPhotoEditOperSubtitlePage::ID_APPLY_ALL);
    EXPECT_TRUE(photo->Get_strOrgSubtilte().isEmpty());
    dlg->accept();
    EXPECT_EQ(album->GetDVDSubtitleFont().Get_nFontSize(), 20);
    EXPECT_EQ(photo->Get_strOrgSubtilte(), QStringLiteral("$[p]$[p]"));
}

TEST_F(PhotoConfigFixture, TheCaptionFontListHoldsEveryInstalledTrueTypeAndOpenTypeFileAndTheUsersOwn)
{
    // A font the user installed for themselves (fontconfig's per-user folder).
    const QString own = qfutest::tempHome() + QStringLiteral("/.local/share/fonts/MyOwnFont.ttf");
    QDir().mkpath(QFileInfo(own).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), own));
    CDVDImage* photo = addPhoto("a.jpg");
    CDVDSubtitleFont font = album->GetDVDSubtitleFont();
    font.Set_strFontFileName(QStringLiteral("/nowhere/Gone.ttf"));
    album->SetDVDSubtitleFont(font);
    open(photo);
    CPhotoEditOperSubtitlePage* page = dlg->SubtitlePage();
    QComboBox* fonts = page->FontCombo();
    // Each entry shows the face's name and keeps its file.
    QStringList listed;
    for (int i = 0; i < fonts->count(); ++i)
        listed << fonts->itemData(i, Qt::ToolTipRole).toString();
    EXPECT_TRUE(listed.contains(own));
    EXPECT_TRUE(listed.contains(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
    // OpenType with PostScript outlines, from another folder than the first.
    EXPECT_TRUE(listed.contains(QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf")));
    for (const QString& f : listed)
        EXPECT_FALSE(f.endsWith(QStringLiteral(".pfb"))) << f.toStdString(); // Type 1 is not offered
    EXPECT_EQ(listed.removeDuplicates(), 0);
    // The album's font is not installed: nothing is picked for it.
    EXPECT_EQ(fonts->currentIndex(), -1);
    QTest::mouseClick(page->ModifyCheck(), Qt::LeftButton);
    dlg->accept();
    EXPECT_EQ(album->GetDVDSubtitleFont().Get_strFontFileName(), QStringLiteral("/nowhere/Gone.ttf"));

    // Picked from the list, the user's own font becomes the album's.
    open(photo);
    page = dlg->SubtitlePage();
    QTest::mouseClick(page->ModifyCheck(), Qt::LeftButton);
    page->FontCombo()->setCurrentIndex(page->FontCombo()->findData(own, Qt::ToolTipRole));
    dlg->accept();
    EXPECT_EQ(album->GetDVDSubtitleFont().Get_strFontFileName(), own);
    QFile::remove(own);
}

TEST_F(PhotoConfigFixture, DurationsAndAnUnknownTransitionName)
{
    CDVDImage* a = addPhoto("a.jpg");
    CDVDImage* b = addPhoto("b.jpg");
    a->Set_strTransName(QStringLiteral("Gone[Nowhere]"));
    open(a);
    CPhotoDurationPage* page = dlg->DurationPage();
    EXPECT_TRUE(page->AlbumRadio()->isChecked());
    EXPECT_FALSE(page->TransitionSpin()->isEnabled());
    QTest::mouseClick(page->CustomRadio(), Qt::LeftButton);
    page->TransitionSpin()->setValue(0);
    page->PhotoSpin()->setValue(0);
    EXPECT_EQ(page->PhotoSpin()->value(), 1); // both zero: the photo keeps one second
    EXPECT_EQ(page->TransitionSpin()->maximum(), 99);
    QListWidget* list = dlg->PhotoList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::qWait(20);
    ASSERT_EQ(dlg->GetCurrentImage(), b);
    EXPECT_EQ(a->Get_nOneDurationOwn(), 0);
    EXPECT_EQ(a->Get_nTwoDurationOwn(), 1);
    EXPECT_EQ(a->Get_strTransName(), QStringLiteral("Gone[Nowhere]"));
}

TEST_F(PhotoConfigFixture, ClipArtStylesFilesAndSizes)
{
    const QString ini = base + "/artclip.ini";
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Base]\nStyleCount=3\n[Style1]\nName=One\nPath=one\n[Style2]\nName=Two\n[Style3]\nName=Three\nPath=three\n");
    f.close();
    const QList<CClipArtPage::Style> styles = CClipArtPage::ReadStyles(ini);
    ASSERT_EQ(styles.size(), 2);
    EXPECT_EQ(styles[1].name, QStringLiteral("Three"));
    EXPECT_TRUE(CClipArtPage::ReadStyles(base + "/missing.ini").isEmpty());
    QDir().mkpath(base + "/one");
    for (const char* name : {"a.WMF", "b.emf", "c.png", "d.svg"}) {
        QFile file(base + "/one/" + name);
        file.open(QIODevice::WriteOnly);
    }
    const QStringList files = CClipArtPage::StyleFiles(base + "/one");
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].endsWith("a.WMF"));
    EXPECT_TRUE(files[1].endsWith("b.emf"));
    EXPECT_EQ(CClipArtPage::FittedSize(QSize(400, 200)), QSize(120, 60));
    EXPECT_EQ(CClipArtPage::FittedSize(QSize(10, 40)), QSize(30, 120));

    // Double clicks cascade by 20 from (40, 40) inside the frame.
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageClipArt);
    CClipArtPage* page = dlg->ClipArtPage();
    EXPECT_EQ(page->NextPosition(), QPoint(40, 40));
    ASSERT_TRUE(page->PlaceItem(0));
    EXPECT_EQ(page->NextPosition(), QPoint(60, 60));
    auto* placed = photo->GetImageSpriteArray().GetAt(0);
    EXPECT_EQ(placed->Get_ptRefPosition(), canvas()->ToReference(QPoint(40, 40)));
    // A picture file chosen with "More...".
    const QString png = makeJpeg(base + "/pick.jpg", 400, 200, Qt::blue);
    prompts.answerOpenFile({png});
    page->OnMore();
    ASSERT_EQ(photo->GetImageSpriteArray().GetSize(), 2);
    EXPECT_EQ(photo->GetImageSpriteArray().GetAt(1)->Get_szRefSize(), canvas()->ToReference(QSize(120, 60)));
    // A file that is gone adds nothing.
    EXPECT_FALSE(canvas()->AddPicture(base + "/gone.svg", 10, 10, 20, 20));
}

// The number beside each processing slider takes a typed value: Return or
// leaving the field moves the slider and changes the photo; a number past
// the range goes to its end.
TEST_F(PhotoConfigFixture, ATypedBrightnessMovesTheSliderAndThePhoto)
{
    CDVDImage* photo = addPhoto("a.jpg");
    open(photo);
    clickTab(CPhotoConfigDlg::PageProcess);
    CPhotoEditOperProcessPage* page = dlg->ProcessPage();
    QLineEdit* field = page->ValueField(CPhotoEditOperProcessPage::Brightness);
    ASSERT_TRUE(field->isEnabled());
    struct Case {
        const char* typed;
        int value;
    } cases[] = {{"40", 40}, {"-300", -255}, {"9999", 255}, {"-12", -12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(page->Slider(CPhotoEditOperProcessPage::Brightness)->value(),
                  CPhotoEditOperProcessPage::PositionFromValue(CPhotoEditOperProcessPage::Brightness, c.value));
        EXPECT_EQ(field->text(), QString::number(c.value));
        const _tagPhotoIntensityParam* now = photo->Get_pPhotoIntensityParam();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->nBrightness, c.value);
    }
}

// The caption font list names faces, not files: the album's font file shows
// as its family, and storing the choice keeps the file.
TEST_F(PhotoConfigFixture, TheCaptionFontListNamesFacesAndKeepsTheFile)
{
    CDVDImage* photo = addPhoto("a.jpg");
    const QString file = album->GetDVDSubtitleFont().Get_strFontFileName();
    if (file.isEmpty() || !QFileInfo::exists(file))
        GTEST_SKIP() << "no TrueType font on this machine";
    open(photo);
    clickTab(CPhotoConfigDlg::PageSubtitle);
    CPhotoEditOperSubtitlePage* page = dlg->SubtitlePage();
    QComboBox* fonts = page->FontCombo();
    ASSERT_GT(fonts->count(), 0);
    for (int i = 0; i < fonts->count(); ++i) {
        EXPECT_FALSE(fonts->itemText(i).contains(QLatin1Char('/'))) << qPrintable(fonts->itemText(i));
        EXPECT_FALSE(fonts->itemText(i).endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive));
    }
    const QRawFont raw(file, 12);
    ASSERT_TRUE(raw.isValid());
    EXPECT_TRUE(fonts->currentText().startsWith(raw.familyName())) << qPrintable(fonts->currentText());
    EXPECT_EQ(fonts->itemData(fonts->currentIndex(), Qt::ToolTipRole).toString(), file);
    QTest::mouseClick(page->ModifyCheck(), Qt::LeftButton);
    dlg->accept();
    EXPECT_EQ(album->GetDVDSubtitleFont().Get_strFontFileName(), file);
}
