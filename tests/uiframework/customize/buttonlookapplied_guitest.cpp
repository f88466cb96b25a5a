// What the button appearance dialog chose is what the bar shows: a user image
// picked in the dialog is drawn from the user images, not from the shared
// strip's cell of the same index.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/ButtonLookDlg.h"
#include "uiframework/customize/ToolbarButtonsList.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/support/KnownColours.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kCut = 40913;

QImage Cells(const QList<QRgb>& colours)
{
    QImage cells(16 * int(colours.size()), 16, QImage::Format_ARGB32);
    for (int i = 0; i < colours.size(); ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                cells.setPixel(i * 16 + x, y, colours[i]);
    return cells;
}

class UIFButtonLookApplied : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        CUIFToolBar::SetSizes(QSize(23, 22), QSize(16, 16));
        CUIFToolBar::CleanUpImages();
        CUIFToolBar::GetImages().AddImage(Cells({qRgb(0, 0, 200), qRgb(0, 0, 200)})); // blue: shared 0 and 1
        user.SetImageSize(QSize(16, 16));
        user.AddImage(Cells({qRgb(0, 200, 0), qRgb(0, 200, 0)})); // green: user 0 and 1
        CUIFToolBar::UserImages() = &user;
    }
    void TearDown() override
    {
        CUIFToolBar::UserImages() = nullptr;
        CUIFToolBar::CleanUpImages();
    }
    CUIFImageStrip user;
};

TEST_F(UIFButtonLookApplied, AUserImageChosenIsTheOneTheBarDraws)
{
    CUIFToolBar bar(nullptr, 0xE811);
    CUIFToolBar::DefaultImages()[kCut] = 1;
    bar.InsertButton(new CUIFToolbarButton(kCut, 1, QStringLiteral("Cut")));
    bar.UpdateLayout();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    CUIFToolbarButton* button = bar.GetButton(0);
    {
        CUIFButtonLookDlg dialog(button, CUIFButtonLookDlg::UserImages(), &bar);
        EXPECT_EQ(CUIFButtonLookDlg::UserImages(), &user) << "the dialog offers the toolbars' user images";
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.defaultImage->isEnabled()) << "the command has a default image";
        QTest::mouseClick(dialog.userImage, Qt::LeftButton, {}, QPoint(8, dialog.userImage->height() / 2));
        dialog.list->SelectButtonByImage(1);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(button->userImage);
    ASSERT_EQ(button->GetImage(), 1);
    bar.update();
    const QImage shot = bar.grab().toImage();
    const QColor centre = shot.pixelColor(button->lastImageRect.center());
    EXPECT_EQ(centre, QColor(0, 200, 0)) << "drawn from the user images, not the shared blue cell";
}

} // namespace
