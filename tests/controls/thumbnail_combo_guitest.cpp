// The output-format drop-down as the burn page's user sees it: each format's
// picture and name, 32-pixel rows in the list, the small picture in the
// closed field, the skin's colours, and nothing but the background for an
// entry without a format.

#include "controls/ThumbnailCombo.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QColor kPictures[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkGreen};
const ThumbnailColours kColours{0xE8E8E8, 0xC0C0C0, 0x808080, 0xFFFFFF};

struct ThumbnailComboTest : ::testing::Test {
    QWidget window;
    CThumbnailCombo* combo = nullptr;
    QList<int> asked;

    void SetUp() override
    {
        window.resize(400, 300);
        combo = new CThumbnailCombo(&window);
        combo->setGeometry(10, 10, 300, 26);
        combo->SetPictureSource([this](int index, QImage* full, QImage* small) {
            asked << index;
            full->operator=(QImage(60, 40, QImage::Format_RGB32));
            full->fill(kPictures[index % 8]);
            small->operator=(QImage(37, 24, QImage::Format_RGB32));
            small->fill(kPictures[index % 8]);
        });
        combo->SetColourSource([] { return kColours; });
        combo->SetProfileGroupBase(5);
        combo->addItem(QStringLiteral("DVD"), QVariant::fromValue(QList<int>{0, -1}));
        combo->addItem(QStringLiteral("VCD"), QVariant::fromValue(QList<int>{1, -1}));
        combo->addItem(QStringLiteral("Web"), QVariant::fromValue(QList<int>{4, -1}));
        combo->addItem(QStringLiteral("Phones"), QVariant::fromValue(QList<int>{5, 2}));
        combo->addItem(QStringLiteral("nothing"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QColor at(const QImage& image, QPoint p) { return QColor(image.pixel(p)); }
};

TEST_F(ThumbnailComboTest, TheClosedFieldShowsTheSmallPictureOfTheChosenFormat)
{
    combo->setCurrentIndex(1);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QImage face = combo->grab().toImage();
    const int y = field.center().y();
    EXPECT_EQ(at(face, QPoint(field.left() + 6, y)), QColor(Qt::green));
    const int pictureWidth = field.height() * 46 / 30;
    EXPECT_EQ(at(face, QPoint(field.left() + 4 + pictureWidth + 2, field.top())), QColor(0xE8, 0xE8, 0xE8));
    EXPECT_TRUE(asked.contains(1));
}

TEST_F(ThumbnailComboTest, ListRowsShowTheFullPicturesInTheSkinsColours)
{
    combo->setCurrentIndex(0);
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(view->model()->index(2, 0)); // the mouse rests on "Web"
    const QImage rows = view->viewport()->grab().toImage();
    struct Row {
        int row;
        QColor picture;     // inside the 46 x 30 part
        QColor background;
    };
    const Row expected[] = {
        {0, Qt::red, QColor(0xE8, 0xE8, 0xE8)},
        {2, Qt::magenta, QColor(0xC0, 0xC0, 0xC0)}, // picture 4, highlighted row
        {3, Qt::darkGreen, QColor(0xE8, 0xE8, 0xE8)}, // profile group 2: picture 5 + 2
        {4, QColor(0xE8, 0xE8, 0xE8), QColor(0xE8, 0xE8, 0xE8)}, // no format: background only
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.row);
        const QRect rect = view->visualRect(view->model()->index(r.row, 0));
        EXPECT_EQ(rect.height(), CThumbnailCombo::kItemHeight);
        EXPECT_EQ(at(rows, rect.topLeft() + QPoint(4 + 45, 1 + 29)), r.picture);
        EXPECT_EQ(at(rows, rect.topLeft() + QPoint(4 + 46, 1 + 15)), r.background);
        EXPECT_EQ(at(rows, rect.topLeft() + QPoint(2, 0)), r.background);
    }
    combo->hidePopup();
}

} // namespace
