#pragma once
// The photo configuration dialog over an album of the test's own (photos made
// on disk, the program's project), shown offscreen, questions answered by the
// test.

#include "album/photoconfig/ClipArtPage.h"
#include "album/photoconfig/PanZoomCustomPage.h"
#include "album/photoconfig/PhotoConfigDlg.h"
#include "album/photoconfig/PhotoDurationPage.h"
#include "album/photoconfig/PhotoEditCanvas.h"
#include "album/photoconfig/PhotoPanZoomPage.h"
#include "album/photoconfig/PhotoProcessPage.h"
#include "album/photoconfig/PhotoSubtitlePage.h"
#include "album/photoconfig/PhotoTextPage.h"
#include "album/photoconfig/InplaceEdit.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ScriptedPrompts.h"
#include "render/transitions/TransitionCatalogue.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace pctest {

inline QString makeJpeg(const QString& path, int w, int h, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPEG", 95);
    return path;
}

struct PhotoConfigFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString base;
    CDVDProject* project = nullptr;
    CDVDAlbumImage* album = nullptr;
    std::unique_ptr<CPhotoConfigDlg> dlg;

    static void SetUpTestSuite()
    {
        if (GetTransitionList().isEmpty())
            LoadBuiltinTransitions();
    }

    void SetUp() override
    {
        base = qfutest::freshDir("photoconfig");
        project = GetDVDProject();
        project->NewProject();
        project->Put_strTempFilePathBase(base + "/temp");
        project->GetOptionsData()->nCorrection = 1;
        album = new CDVDAlbumImage(project);
        project->AddAlbum(album);
    }
    void TearDown() override
    {
        if (dlg && dlg->isVisible())
            dlg->reject();
        dlg.reset();
        project->NewProject();
    }
    CDVDImage* addPhoto(const QString& name, QColor colour = QColor(100, 100, 100))
    {
        auto* s = new CDVDImage(album, makeJpeg(base + "/Pics/" + name, 320, 240, colour));
        s->ReadFileInfo();
        album->AddDVDImage(s);
        return s;
    }
    void open(CDVDImage* start, int startFlag = 1)
    {
        // The navigator is a bar of the skin.
        if (GetUiResources()->m_barPhotoEditNavigator->GetSize().isEmpty())
            LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
        dlg = std::make_unique<CPhotoConfigDlg>(startFlag);
        dlg->SetAlbum(album);
        dlg->SetCurrentImage(start);
        dlg->OnInitDialog();
        dlg->resize(1000, 720);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        QTest::qWait(20);
    }
    CPhotoEditCanvas* canvas() const { return dlg->Canvas(); }
    // Clicks a button of the navigator bar.
    void clickNavigator(int button)
    {
        CCoolButtonBar* bar = GetUiResources()->m_barPhotoEditNavigator;
        ASSERT_EQ(bar->GetWnd(), dlg->NavigatorHost());
        QTest::mouseClick(dlg->NavigatorHost(), Qt::LeftButton, {}, bar->GetButtonRect(button).center());
        QApplication::processEvents(); // the bar posts its button
    }
    // Clicks the tab of a page on the strip (as painted).
    void clickTab(int page)
    {
        CTabStrip* tabs = dlg->TabStrip();
        tabs->repaint();
        const QRect r = tabs->GetTabHitRect(page);
        ASSERT_FALSE(r.isEmpty()) << qPrintable(QStringLiteral("%1 %2 %3 %4 vis %5 count %6").arg(tabs->x()).arg(tabs->y()).arg(tabs->width()).arg(tabs->height()).arg(tabs->isVisible()).arg(tabs->GetTabCount()));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, r.center());
        QTest::qWait(10);
        QApplication::processEvents();
        ASSERT_EQ(dlg->ShownPage(), page);
    }
    // A canvas point for a reference-unit point.
    QPoint canvasPoint(const QPoint& ref) const
    {
        return canvas()->Origin() + QPoint(qRound(ref.x() * canvas()->Factor()), qRound(ref.y() * canvas()->Factor()));
    }
    // Types a new text at a reference point with a double click.
    void typeText(const QPoint& ref, const QString& text)
    {
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, canvasPoint(ref));
        ASSERT_TRUE(canvas()->IsEditing());
        QTest::keyClicks(canvas()->InplaceEdit(), text);
        QTest::keyClick(canvas()->InplaceEdit(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Adds a text with the Text page's Add button (the page shown) and
    // opens its in-place edit with a double click as the windowing system
    // delivers one (press, release, press with the double click, release).
    // The new text; null, with a failure, when there is none.
    CDVDImageText* addTextAndDoubleClickIt(CDVDImage& photo)
    {
        auto* add = qfu::findControl<QPushButton>(dlg->TextPage(), 1258);
        QWindow* window = dlg->windowHandle();
        if (!add || !window) {
            ADD_FAILURE() << "no Add button or no window";
            return nullptr;
        }
        const int before = photo.GetImageSpriteArray().GetSize();
        QTest::mouseClick(add, Qt::LeftButton);
        QApplication::processEvents();
        if (photo.GetImageSpriteArray().GetSize() != before + 1) {
            ADD_FAILURE() << "Add made no text";
            return nullptr;
        }
        CDVDImageText* text = textOf(photo, before);
        if (!text) {
            ADD_FAILURE() << "the new object is no text";
            return nullptr;
        }
        canvas()->repaint();
        const QPoint onText = canvas()->mapTo(dlg.get(), canvasPoint(text->Get_ptRefPosition() + QPoint(30, 10)));
        QTest::mouseDClick(window, Qt::LeftButton, {}, onText);
        QApplication::processEvents();
        return text;
    }
    static CDVDImageText* textOf(CDVDImageSpriteHolder& holder, int i)
    {
        return dynamic_cast<CDVDImageText*>(holder.GetImageSpriteArray().GetAt(i));
    }
};

} // namespace pctest
