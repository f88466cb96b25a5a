// The dialog's Preview button: the slideshow plays from the current photo in
// the picture area, in the project's picture shape, and when it plays to its
// end the dialog goes back to editing as after Stop.

#include "PhotoConfigFixture.h"

#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"
#include "controls/video/VideoFrameStatic.h"
#include "mediaplatform/audio/PcmOutput.h"
#include "support/WaitUntil.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace pctest;

using qfutest::waitUntil;

namespace {

struct PhotoConfigPreview : PhotoConfigFixture {
    void SetUp() override
    {
        PhotoConfigFixture::SetUp();
        // No title and no credits: the run is the photos alone.
        album->GetAlbumEffect().GetTitleRecord()->bEnabled = 0;
        album->GetAlbumEffect().GetCreditRecord()->bEnabled = 0;
    }
    void openAndSilence(CDVDImage* start)
    {
        open(start);
        dlg->PreviewWindow()->SetOutputFactory([] { return audio::makeNullOutput(); });
    }
    void clickPreview()
    {
        ASSERT_TRUE(dlg->PreviewButton()->isVisible());
        QTest::mouseClick(dlg->PreviewButton(), Qt::LeftButton);
        QApplication::processEvents();
    }
};

// The first Preview: the slideshow takes the canvas's place in the project's
// picture shape (a 4:3 or 16:9 box as large as fits the picture area,
// centred), and its pictures are drawn for that box, not for a widget that
// was never laid out.
void expectTheFirstPreviewInTheProjectsShape(PhotoConfigPreview& t, bool wide)
{
    t.project->GetOptionsData()->nCorrection = wide ? 2 : 1;
    const int a = wide ? 16 : 4, b = wide ? 9 : 3;
    t.addPhoto("a.jpg", Qt::red);
    CDVDImage* second = t.addPhoto("b.jpg", Qt::green);
    t.addPhoto("c.jpg", Qt::blue);
    t.album->Set_nOneDuration(-1, 5);
    t.openAndSilence(second);
    const QRect area(t.canvas()->mapTo(t.dlg.get(), QPoint(0, 0)), t.canvas()->size());

    t.clickPreview();
    AlbumPreviewDlg* preview = t.dlg->PreviewWindow();
    CVideoFrameStatic* frame = preview->GetFrameStatic();
    ASSERT_TRUE(preview->isVisible());
    ASSERT_TRUE(waitUntil([&] { return frame->HasFrame(); }, 5000));

    const QRect box(preview->mapTo(t.dlg.get(), QPoint(0, 0)), preview->size());
    EXPECT_EQ(box.width() * b, box.height() * a) << box.width() << "x" << box.height();
    EXPECT_TRUE(area.contains(box)) << box.width() << "x" << box.height();
    // As large as fits: less than one step of the shape short of the area.
    EXPECT_LT(std::min(area.width() - box.width(), (area.height() - box.height()) * a / b), a);
    EXPECT_LE(std::abs((box.left() - area.left()) - (area.right() - box.right())), 1);
    EXPECT_LE(std::abs((box.top() - area.top()) - (area.bottom() - box.bottom())), 1);
    EXPECT_EQ(frame->size(), box.size());
    EXPECT_EQ(frame->GetFrame().size(), PreviewRenderSize(box.size()));
    QTest::mouseClick(t.dlg->StopButton(), Qt::LeftButton);
}

TEST_F(PhotoConfigPreview, TheFirstPreviewOfAFourToThreeProjectKeepsItsShape)
{
    expectTheFirstPreviewInTheProjectsShape(*this, false);
}

TEST_F(PhotoConfigPreview, TheFirstPreviewOfAWideProjectKeepsItsShape)
{
    expectTheFirstPreviewInTheProjectsShape(*this, true);
}

TEST_F(PhotoConfigPreview, APreviewThatPlaysToItsEndReturnsTheDialogToEditing)
{
    addPhoto("a.jpg", Qt::red);
    CDVDImage* last = addPhoto("b.jpg", Qt::green);
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, 0);
    openAndSilence(last);

    clickPreview();
    AlbumPreviewDlg* preview = dlg->PreviewWindow();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_TRUE(dlg->StopButton()->isVisible());
    EXPECT_FALSE(dlg->TabStrip()->isEnabled());

    ASSERT_TRUE(waitUntil([&] { return preview->Run().WasCompleted(); }, 8000));
    ASSERT_TRUE(waitUntil([&] { return dlg->PreviewButton()->isVisible(); }, 2000))
        << "the dialog stays in preview mode after the end";
    EXPECT_FALSE(dlg->StopButton()->isVisible());
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(canvas()->isVisible());
    EXPECT_TRUE(canvas()->isEnabled());
    EXPECT_TRUE(dlg->TabStrip()->isEnabled());
    EXPECT_EQ(dlg->GetCurrentImage(), last);
}

} // namespace
