// The button appearance dialog driven with real clicks: the look radios,
// default and user images, the label, New and Edit through the image editor
// (replaced by a stand-in that draws), and OK refusing a missing image or an
// empty label while it stays open.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/ButtonLookDlg.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/customize/ToolbarButtonsList.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/support/KnownColours.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
constexpr UINT kCommand = 40123;

struct Look {
    explicit Look(CUIFToolbarButton& button, CUIFImageStrip* user, BOOL menuMode = FALSE)
        : dialog(&button, user, nullptr, 0, menuMode)
    {
        dialog.report = [this](const QString& text) { messages << text; };
        dialog.editImage = [this](QImage& image, int) {
            ++edits;
            image.setPixel(0, 0, qRgb(255, 0, 0));
            return TRUE;
        };
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    CUIFButtonLookDlg dialog;
    QStringList messages;
    int edits = 0;
};

// A strip of blue 16 x 15 cells kept in a file (so Edit... can replace one).
bool FileStrip(CUIFImageStrip& strip, const QTemporaryDir& dir, int count)
{
    QImage cells(16 * count, 15, QImage::Format_RGB32);
    cells.fill(qRgb(0, 0, 255));
    const QString file = dir.filePath("user.bmp");
    strip.SetImageSize(QSize(16, 15));
    return cells.save(file, "BMP") && strip.LoadFromFile(file);
}

void UserStrip(CUIFImageStrip& strip, int count)
{
    strip.SetImageSize(QSize(16, 15));
    QImage cells(16 * count, 15, QImage::Format_ARGB32);
    cells.fill(qRgb(0, 0, 255));
    strip.AddImage(cells);
}
} // namespace

TEST(ButtonLookDlg, TextOnlyWithALabelChangesTheButtonAndKeepsItsShortcutText)
{
    UseKnownColours();
    CUIFToolBar::DefaultImages()[kCommand] = 2;
    CUIFToolbarButton button(kCommand, 2, "&Open\tCtrl+O", FALSE, TRUE);
    {
        Look l(button, nullptr);
        EXPECT_TRUE(l.dialog.imageOnly->isChecked());
        EXPECT_EQ(l.dialog.label->text(), "&Open");
        EXPECT_FALSE(l.dialog.userImage->isEnabled());
        EXPECT_FALSE(l.dialog.label->isEnabled());
        l.Click(l.dialog.textOnly);
        EXPECT_TRUE(l.dialog.label->isEnabled());
        l.dialog.label->setText("&Load");
        l.dialog.accept();
        EXPECT_EQ(l.dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(button.showImage);
    EXPECT_TRUE(button.showText);
    EXPECT_EQ(button.strText, "&Load\tCtrl+O");
    CUIFToolBar::DefaultImages().remove(kCommand);
}

TEST(ButtonLookDlg, OkRefusesAnEmptyLabelOrAMissingImageAndStaysOpen)
{
    UseKnownColours();
    CUIFToolbarButton button(kCommand + 1, -1, "Tool");
    button.showImage = FALSE;
    button.showText = TRUE;
    CUIFImageStrip strip;
    UserStrip(strip, 3);
    Look l(button, &strip);
    l.dialog.label->clear();
    l.dialog.accept();
    EXPECT_EQ(l.messages.size(), 1);
    EXPECT_TRUE(l.dialog.isVisible());

    // A user image look without a chosen image.
    l.dialog.label->setText("Tool");
    l.Click(l.dialog.imageAndText);
    l.Click(l.dialog.userImage);
    EXPECT_TRUE(l.dialog.list->isEnabled());
    l.dialog.accept();
    EXPECT_EQ(l.messages.size(), 2);
    EXPECT_TRUE(l.dialog.isVisible());

    // Choosing one in the list makes OK take it.
    QTest::mouseClick(l.dialog.list, Qt::LeftButton, {}, l.dialog.list->ShownRect(l.dialog.list->Buttons()[1]).center());
    EXPECT_EQ(l.dialog.GetSelectedImage(), 1);
    EXPECT_TRUE(l.dialog.editButton->isEnabled());
    l.dialog.accept();
    EXPECT_EQ(l.messages.size(), 2);
    EXPECT_TRUE(button.userImage);
    EXPECT_EQ(button.GetImage(), 1);
    EXPECT_TRUE(button.showImage);
    EXPECT_TRUE(button.showText);
}

TEST(ButtonLookDlg, NewAddsAnEditedImageAndEditReplacesTheSelectedOne)
{
    UseKnownColours();
    CUIFToolbarButton button(kCommand + 2, -1, "Tool");
    button.showImage = FALSE;
    button.showText = TRUE;
    // The user images live in a file of their own.
    QTemporaryDir dir;
    CUIFImageStrip strip;
    ASSERT_TRUE(FileStrip(strip, dir, 2));
    Look l(button, &strip);
    l.Click(l.dialog.imageAndText);
    l.Click(l.dialog.userImage);
    ASSERT_TRUE(l.dialog.newButton->isEnabled());
    l.Click(l.dialog.newButton);
    EXPECT_EQ(l.edits, 1);
    EXPECT_EQ(strip.GetCount(), 3);
    EXPECT_EQ(l.dialog.list->Buttons().size(), 3);
    EXPECT_EQ(l.dialog.GetSelectedImage(), 2);
    EXPECT_EQ(QColor(strip.GetImage().pixel(32, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(strip.GetImage().pixel(33, 0)), QColor(192, 192, 192)); // the new image starts blank

    QTest::mouseClick(l.dialog.list, Qt::LeftButton, {}, l.dialog.list->ShownRect(l.dialog.list->Buttons()[0]).center());
    l.Click(l.dialog.editButton);
    EXPECT_EQ(l.edits, 2);
    EXPECT_EQ(QColor(strip.GetImage().pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(strip.GetImage().pixel(1, 0)), QColor(0, 0, 255)); // the rest kept
}

TEST(ButtonLookDlg, AMenuItemCannotBeImageOnlyOrUseUserImages)
{
    UseKnownColours();
    CUIFToolbarButton button(kCommand + 3, -1, "Item", FALSE, TRUE);
    CUIFImageStrip strip;
    UserStrip(strip, 2);
    Look l(button, &strip, TRUE);
    EXPECT_FALSE(l.dialog.imageOnly->isEnabled());
    EXPECT_FALSE(l.dialog.userImage->isEnabled());
    EXPECT_FALSE(l.dialog.list->isEnabled());
    EXPECT_TRUE(l.dialog.textOnly->isChecked() || l.dialog.imageAndText->isChecked());
}

namespace {
// A sheet whose image editing only counts and paints.
class CountingSheet : public CUIFToolbarCustomize {
public:
    using CUIFToolbarCustomize::CUIFToolbarCustomize;
    BOOL EditButtonImage(QWidget*, QImage& image, int) override
    {
        ++edits;
        image.setPixel(0, 0, qRgb(0, 255, 0));
        return TRUE;
    }
    int edits = 0;
};
} // namespace

TEST(ButtonLookDlg, TheDescriptionIsTheCommandsPromptAndTheOpenSheetEditsTheImages)
{
    UseKnownColours();
    CUIFFrameWnd frame;
    frame.commandPrompt = [](UINT id) {
        return id == kCommand + 4 ? QStringLiteral("Opens the album\nOpen") : QString();
    };
    CUIFToolBar bar(&frame);
    frame.resize(300, 200);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* sheet = new CountingSheet(&frame);
    ASSERT_TRUE(sheet->Create());

    CUIFToolbarButton button(kCommand + 4, -1, "Open");
    button.showImage = FALSE;
    button.showText = TRUE;
    QTemporaryDir dir;
    CUIFImageStrip strip;
    ASSERT_TRUE(FileStrip(strip, dir, 1));
    {
        CUIFButtonLookDlg dialog(&button, &strip, &bar);
        dialog.report = [](const QString&) {};
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.description->text(), QStringLiteral("Opens the album"));
        QTest::mouseClick(dialog.imageAndText, Qt::LeftButton, {}, QPoint(8, dialog.imageAndText->height() / 2));
        QTest::mouseClick(dialog.userImage, Qt::LeftButton, {}, QPoint(8, dialog.userImage->height() / 2));
        ASSERT_TRUE(dialog.newButton->isEnabled());
        QTest::mouseClick(dialog.newButton, Qt::LeftButton);
        EXPECT_EQ(sheet->edits, 1);
        EXPECT_EQ(strip.GetCount(), 2);
        EXPECT_EQ(QColor(strip.GetImage().pixel(16, 0)), QColor(0, 255, 0));
    }
    sheet->OnClose();
    QApplication::processEvents();

    // Without a frame to ask, no description.
    CUIFButtonLookDlg alone(&button, nullptr);
    EXPECT_TRUE(alone.description->text().isEmpty());
}
