// The button image editor driven with real mouse events on its paint area and
// clicks on its tool buttons: each tool draws its pixels into the edited copy,
// drags past the grid clamp to the border cells, a picked colour returns to
// the pen, the preview's closing band stays below the image, paste and clear
// work on the copy, and only OK writes it back.

#include "uiframework/colour/ColorBar.h"
#include "uiframework/customize/ButtonImageEditor.h"
#include "uiframework/customize/ButtonImagePainter.h"
#include "uiframework/customize/ButtonImageTools.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/support/KnownColours.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using T = CUIFButtonImageTools;
using E = CUIFButtonImageEditor;

QImage Face(int w = 16, int h = 15)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgb(192, 192, 192));
    return image;
}

struct Editor {
    explicit Editor(QImage* image, int bpp = -1) : dialog(image, nullptr, bpp)
    {
        dialog.SetReporter([this](const QString& text) { messages << text; });
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    CUIFButtonImagePainter* P() { return dialog.Painter(); }
    void Click(int command) { QTest::mouseClick(dialog.CommandButton(command), Qt::LeftButton); }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(P(), Qt::LeftButton, {}, P()->CellCentre(from));
        QTest::mouseMove(P(), to);
        QTest::mouseRelease(P(), Qt::LeftButton, {}, to);
    }
    COLORREF At(int x, int y) { return T::ColorAt(dialog.WorkImage(), {x, y}); }
    // The pixels of colour c.
    QList<QPoint> Pixels(COLORREF c)
    {
        QList<QPoint> found;
        for (int y = 0; y < dialog.WorkImage().height(); ++y)
            for (int x = 0; x < dialog.WorkImage().width(); ++x)
                if (At(x, y) == c)
                    found << QPoint(x, y);
        return found;
    }
    E dialog;
    QStringList messages;
};
} // namespace

TEST(ButtonImageEditor, ThePenSetsThePixelsUnderTheMouse)
{
    UseKnownColours();
    QImage image = Face();
    Editor e(&image);
    ASSERT_GT(e.P()->GetCellSize().width(), 4);
    QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({3, 4}));
    EXPECT_EQ(e.Pixels(RGB(0, 0, 0)), QList<QPoint>({{3, 4}}));
    e.Drag({0, 0}, e.P()->CellCentre({2, 0}));
    EXPECT_EQ(e.Pixels(RGB(0, 0, 0)), QList<QPoint>({{0, 0}, {2, 0}, {3, 4}}));
}

TEST(ButtonImageEditor, ShapeDragsDrawTheirPixelsAndClampToTheBorder)
{
    UseKnownColours();
    struct Row {
        int command;
        QPoint from;
        QPoint toCell; // x or y of -1 / 99: far outside the grid
        QList<QPoint> expected;
    };
    const QList<Row> rows = {
        {E::CmdLine, {2, 3}, {99, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3},
                                       {11, 3}, {12, 3}, {13, 3}, {14, 3}, {15, 3}}},
        {E::CmdLine, {1, 2}, {1, -1}, {{1, 0}, {1, 1}, {1, 2}}},
        {E::CmdRectangle, {4, 2}, {2, 3}, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}},
        {E::CmdRectangle, {2, 3}, {4, 2}, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}},
        {E::CmdEllipse, {5, 5}, {5, 5}, {{5, 5}}},
    };
    for (const Row& row : rows) {
        QImage image = Face();
        Editor e(&image);
        e.Click(row.command);
        const QPoint inside = e.P()->CellCentre({std::clamp(row.toCell.x(), 0, 15), std::clamp(row.toCell.y(), 0, 14)});
        const QPoint to(row.toCell.x() == 99 ? e.P()->width() + 200 : inside.x(),
                        row.toCell.y() == -1 ? -200 : inside.y());
        e.Drag(row.from, to);
        EXPECT_EQ(e.Pixels(RGB(0, 0, 0)), row.expected) << "command " << row.command;
    }
}

TEST(ButtonImageEditor, FillAndAPickedColourThatSwitchesBackToThePen)
{
    UseKnownColours();
    QImage image = Face(4, 3);
    image.setPixel(3, 2, qRgb(255, 0, 0));
    Editor e(&image);
    e.Click(E::CmdPick);
    EXPECT_TRUE(e.dialog.CommandButton(E::CmdPick)->isChecked());
    QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({3, 2}));
    EXPECT_EQ(e.P()->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(e.P()->GetTool(), int(T::Pen));
    EXPECT_TRUE(e.dialog.CommandButton(E::CmdPen)->isChecked());
    EXPECT_EQ(e.Pixels(RGB(255, 0, 0)).size(), 1); // picking drew nothing

    e.Click(E::CmdFill);
    QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({0, 0}));
    EXPECT_EQ(e.Pixels(RGB(255, 0, 0)).size(), 12);
}

TEST(ButtonImageEditor, OnlyOkWritesTheEditsBack)
{
    UseKnownColours();
    QImage image = Face(4, 3);
    {
        Editor e(&image);
        QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({1, 1}));
        e.dialog.reject();
    }
    EXPECT_EQ(Px(image, 1, 1), QColor(192, 192, 192));
    {
        Editor e(&image);
        QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({1, 1}));
        e.dialog.accept();
    }
    EXPECT_EQ(Px(image, 1, 1), QColor(0, 0, 0));
}

TEST(ButtonImageEditor, PasteAndClearWorkOnTheImageAndAnEmptyClipboardDisablesPaste)
{
    UseKnownColours();
    QApplication::clipboard()->clear();
    QImage image = Face(6, 5);
    Editor e(&image);
    EXPECT_FALSE(e.dialog.CommandButton(E::CmdPaste)->isEnabled());

    QImage small(2, 2, QImage::Format_ARGB32);
    small.fill(qRgb(255, 0, 0));
    QApplication::clipboard()->setImage(small);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.dialog.CommandButton(E::CmdPaste)->isEnabled(); }));
    e.Click(E::CmdPaste);
    EXPECT_EQ(e.Pixels(RGB(255, 0, 0)), QList<QPoint>({{2, 1}, {3, 1}, {2, 2}, {3, 2}}));
    EXPECT_TRUE(e.messages.isEmpty());

    e.Click(E::CmdCopy);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32), e.dialog.WorkImage());

    e.Click(E::CmdClear);
    EXPECT_EQ(e.Pixels(RGB(192, 192, 192)).size(), 30);
}

TEST(ButtonImageEditor, ThePreviewBandStaysBelowTheImage)
{
    UseKnownColours();
    QImage image = Face();
    image.fill(qRgb(255, 0, 0));
    Editor e(&image);
    const QRect img = e.dialog.PreviewImageRect();
    EXPECT_EQ(img.size(), QSize(16, 15));
    EXPECT_EQ(e.dialog.PreviewFrameRect(), img.adjusted(-4, -4, 4, 4));
    EXPECT_FALSE(e.dialog.PreviewBandRect().intersects(img));
    const QImage shot = e.dialog.grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    for (int x : {img.left(), img.right()})
        for (int y : {img.bottom() - 1, img.bottom()})
            EXPECT_EQ(QColor(shot.pixel(QPoint(x, y) * dpr)), QColor(255, 0, 0)) << x << "," << y;
}

TEST(ButtonImageEditor, ALowColourDisplayGetsTheSixteenColoursWithoutOther)
{
    UseKnownColours();
    QImage image = Face();
    Editor deep(&image, 32);
    Editor low(&image, 8);
    EXPECT_EQ(deep.dialog.GetBitsPerPixel(), 32);
    EXPECT_EQ(low.dialog.GetBitsPerPixel(), 8);
    EXPECT_EQ(low.dialog.ColorBar()->GetColors().size(), 16);
    EXPECT_EQ(deep.dialog.ColorBar()->GetColors().size(), 20);
    EXPECT_FALSE(low.dialog.ColorBar()->GetColors().contains(deep.dialog.ColorBar()->GetColors()[8]));
}

// Opened from the customisation sheet (Button appearance..., Edit...) the
// editor's colours chose nothing: the colour bar left every click to the
// customisation while the frame's bars were in customise mode. A bar inside a
// dialog keeps choosing; the pen then draws in the colour clicked.
TEST(ButtonImageEditor, ItsColoursChooseWhileTheToolbarsAreCustomised)
{
    UseKnownColours();
    const BOOL wasCustomizing = GetToolbarOptions().customizeMode;
    GetToolbarOptions().customizeMode = TRUE;
    QImage image = Face();
    Editor e(&image);
    CUIFColorBar* bar = e.dialog.ColorBar();
    ASSERT_NE(bar, nullptr);
    QPoint red(-1, -1);
    for (int i = 0; i < bar->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CUIFToolBarColorButton*>(bar->GetButton(i)); cell && cell->color == RGB(255, 0, 0))
            red = cell->rect.center();
    ASSERT_NE(red, QPoint(-1, -1));
    QTest::mouseClick(bar, Qt::LeftButton, {}, red);
    EXPECT_EQ(e.P()->GetColor(), RGB(255, 0, 0));
    QTest::mouseClick(e.P(), Qt::LeftButton, {}, e.P()->CellCentre({3, 4}));
    EXPECT_EQ(e.Pixels(RGB(255, 0, 0)), QList<QPoint>({{3, 4}}));
    GetToolbarOptions().customizeMode = wasCustomizing;
}
