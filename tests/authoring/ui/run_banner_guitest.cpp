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
#include <QLabel>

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


// The status line under the banner holds one line: a message of two lines
// with a long tool reason showed clipped above, below and at the right.
TEST(RunStatusLine, AMessageOfSeveralLinesShowsOnOneLineCutWithAnEllipsis)
{
    QDialog dialog;
    RunDialogControls c = BuildRunDialogControls(&dialog, QString(), QString());
    const QString reason = QStringLiteral("Encoding album no. 3 failed: Failed while encoding: exit code 1: "
                                          "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55] moov atom not found /tmp/clips/nosound.mp4");
    ShowStatusLine(c.status, QStringLiteral("Error Information:\n") + reason);
    const QString whole = QStringLiteral("Error Information: ") + reason;
    EXPECT_EQ(StatusLineText(c.status), whole);
    EXPECT_FALSE(c.status->text().contains(QLatin1Char('\n')));
    EXPECT_TRUE(c.status->text().endsWith(QChar(0x2026))) << c.status->text().toStdString();
    EXPECT_LE(c.status->fontMetrics().horizontalAdvance(c.status->text()), c.status->width());
    EXPECT_EQ(c.status->toolTip(), whole);

    ShowStatusLine(c.status, QStringLiteral("Writing disc image..."));
    EXPECT_EQ(c.status->text(), QStringLiteral("Writing disc image..."));
    EXPECT_EQ(StatusLineText(c.status), QStringLiteral("Writing disc image..."));
    EXPECT_TRUE(c.status->toolTip().isEmpty());
}

} // namespace
