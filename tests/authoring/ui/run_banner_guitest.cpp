// The run dialogs' banner, the skin's hint picture at the top of the
// encode, video-file, Video CD and web album dialogs, spans its dialog in
// the skin's picture height, the picture's sign at its left.

#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "authoring/ui/RunDialogParts.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

struct RunBanner : ::testing::Test {
    void SetUp() override
    {
        LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
        picture = GetUiResources()->m_hintBitmaps.LoadDialogHintBitmap(10);
        ASSERT_FALSE(picture.isNull());
    }
    void expectSpans(const CBitmapStatic* banner, const QDialog& dialog)
    {
        EXPECT_EQ(banner->geometry(), QRect(0, 0, dialog.width(), picture.height()));
        const QImage& shown = banner->GetBitmap();
        ASSERT_EQ(shown.width(), dialog.width());
        // The sign is the skin's, unscaled.
        EXPECT_EQ(shown.copy(0, 0, picture.width() / 4, picture.height()),
                  picture.copy(0, 0, picture.width() / 4, picture.height()));
    }
    QImage picture;
};


TEST_F(RunBanner, TheEncodeDialogsBannerSpansTheDialog)
{
    QDialog dialog;
    RunDialogControls controls = BuildRunDialogControls(&dialog, "Time left:", "File size:");
    CDVDProject project;
    ShowRunStart(controls, 10, project, 0);
    dialog.show();
    expectSpans(controls.hint, dialog);
}

TEST_F(RunBanner, TheVideoCdAndWebAlbumDialogsBannerSpansTheDialog)
{
    for (const int width : {504, 828}) {
        QDialog dialog;
        dialog.setFixedSize(width, 236);
        auto* banner = new CBitmapStatic(&dialog);
        ShowRunBanner(banner, 10);
        dialog.show();
        expectSpans(banner, dialog);
    }
}

} // namespace
