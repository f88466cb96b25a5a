// The dialog's Preview button: the slideshow plays from the current photo in
// the picture area at the area's own size, and when it plays to its end the
// dialog goes back to editing as after Stop.

#include "PhotoConfigFixture.h"

#include "album/preview/AlbumPreviewDlg.h"
#include "album/preview/PreviewLayout.h"
#include "controls/video/VideoFrameStatic.h"
#include "mediaplatform/audio/PcmOutput.h"

#include <QElapsedTimer>

#include <functional>

using namespace pctest;

namespace {

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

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

TEST_F(PhotoConfigPreview, TheFirstPreviewRendersAtTheSizeOfThePictureArea)
{
    addPhoto("a.jpg", Qt::red);
    CDVDImage* second = addPhoto("b.jpg", Qt::green);
    addPhoto("c.jpg", Qt::blue);
    album->Set_nOneDuration(-1, 5);
    openAndSilence(second);
    const QSize area = canvas()->size();

    clickPreview();
    AlbumPreviewDlg* preview = dlg->PreviewWindow();
    CVideoFrameStatic* frame = preview->GetFrameStatic();
    ASSERT_TRUE(preview->isVisible());
    ASSERT_TRUE(waitUntil([&] { return frame->HasFrame(); }, 5000));

    // The preview fills the place the canvas had, and its pictures are drawn
    // for that size, not for a widget that was never laid out.
    EXPECT_EQ(preview->size(), area);
    EXPECT_EQ(frame->size(), area);
    EXPECT_EQ(frame->GetFrame().size(), PreviewRenderSize(area));
    QTest::mouseClick(dlg->StopButton(), Qt::LeftButton);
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
