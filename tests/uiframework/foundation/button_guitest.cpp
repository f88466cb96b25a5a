// The framework button and link button driven with real mouse and keyboard
// events, and pixel probes of the button's states in each look. No desktop
// theme is open on this platform, so every look draws the button's own
// classic face, also with the themed look switched on.

#include "platform/ui/DesktopOpen.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/LinkButton.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/support/KnownColours.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kFace(192, 192, 192), kShadow(128, 128, 128),
    kLight(223, 223, 223);

class Button : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        parent.resize(300, 200);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void TearDown() override
    {
        CUIFButton::EnableWinXPTheme(FALSE);
        CUIFVisualManager::SetDefaultManager(nullptr);
    }

    CUIFButton* Make(DWORD style, const QRect& rect = QRect(10, 10, 80, 30), const QString& caption = QString())
    {
        auto* b = new CUIFButton;
        b->Create(caption, style | WS_VISIBLE | WS_TABSTOP, rect, &parent, 1000 + int(parent.children().size()));
        return b;
    }
    static QImage Shot(QWidget* w) { return w->grab().toImage(); }

    QWidget parent;
};

struct Look {
    const char* name;
    const CUIFRuntimeClass* cls;
};

const Look kLooks[] = {{"classic", nullptr},
                       {"office", UIF_RUNTIME_CLASS(CUIFVisualManagerXP)},
                       {"windows xp", UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)}};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(Button, AButtonInAScrollAreaRepaintsWhenTheLookChanges)
{
    auto* scroll = new QScrollArea(&parent);
    auto* content = new QWidget;
    auto* b = new CUIFButton;
    b->Create(QStringLiteral("Push"), BS_PUSHBUTTON | WS_VISIBLE, QRect(10, 10, 80, 24), content, 1);
    content->resize(200, 100);
    scroll->setWidget(content);
    scroll->resize(250, 150);
    scroll->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QApplication::processEvents();
    PaintCounter counter;
    b->installEventFilter(&counter);
    for (const CUIFRuntimeClass* look : {UIF_RUNTIME_CLASS(CUIFVisualManagerXP), UIF_RUNTIME_CLASS(CUIFVisualManager)}) {
        const int before = counter.paints;
        CUIFVisualManager::SetDefaultManager(look);
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 2000)) << look->m_lpszClassName;
    }
}

TEST_F(Button, EveryLookDrawsNormalPressedCheckedAndDisabledFaces)
{
    CUIFButton::EnableWinXPTheme(TRUE);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        CUIFVisualManager::SetDefaultManager(look.cls);
        CUIFButton* push = Make(BS_PUSHBUTTON);
        push->drawFocus = FALSE;

        // Normal: raised, white and light outside the black and shadow grey.
        QImage img = Shot(push);
        EXPECT_EQ(Px(img, 0, 0), kWhite);
        EXPECT_EQ(Px(img, 1, 1), kLight);
        EXPECT_EQ(Px(img, 79, 29), kBlack);
        EXPECT_EQ(Px(img, 78, 28), kShadow);
        EXPECT_EQ(Px(img, 40, 5), kFace);

        // Pressed with the mouse: sunken, black and shadow top-left.
        QTest::mousePress(push, Qt::LeftButton, {}, QPoint(40, 15));
        img = Shot(push);
        EXPECT_EQ(Px(img, 0, 0), kBlack);
        EXPECT_EQ(Px(img, 1, 1), kShadow);
        EXPECT_EQ(Px(img, 79, 29), kWhite);
        QTest::mouseRelease(push, Qt::LeftButton, {}, QPoint(40, 15));
        EXPECT_EQ(Px(Shot(push), 0, 0), kWhite);

        // Checked (an auto check box clicked): sunken and the face lightened
        // a third of the way to white: (255 + 2 x 192) / 3 = 213.
        CUIFButton* check = Make(BS_AUTOCHECKBOX, QRect(100, 10, 80, 30));
        check->drawFocus = FALSE;
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(40, 15));
        ASSERT_EQ(check->GetCheck(), 1);
        QTest::mouseMove(&parent, QPoint(290, 190));
        img = Shot(check);
        EXPECT_EQ(Px(img, 0, 0), kBlack);
        EXPECT_EQ(Px(img, 40, 5), QColor(213, 213, 213));

        // Disabled: raised, the caption grey with a white copy below right.
        CUIFButton* off = Make(BS_PUSHBUTTON, QRect(10, 50, 80, 30), QStringLiteral("MMMM"));
        off->setEnabled(false);
        img = Shot(off);
        EXPECT_EQ(Px(img, 0, 0), kWhite);
        bool grey = false, black = false;
        for (int y = 3; y < 27; ++y)
            for (int x = 3; x < 77; ++x) {
                grey |= Px(img, x, y) == kShadow;
                black |= Px(img, x, y) == kBlack;
            }
        EXPECT_TRUE(grey);
        EXPECT_FALSE(black);
        delete push;
        delete check;
        delete off;
    }
}

TEST_F(Button, AFlatButtonShowsItsDoubleEdgeWhileHot)
{
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        CUIFVisualManager::SetDefaultManager(look.cls);
        CUIFButton* flat = Make(BS_PUSHBUTTON);
        flat->borderStyle = 2;
        flat->drawFocus = FALSE;
        QTest::mouseMove(&parent, QPoint(250, 150));
        QImage img = Shot(flat);
        EXPECT_EQ(Px(img, 0, 0), kWhite);
        EXPECT_EQ(Px(img, 1, 1), kFace); // a single edge
        QTest::mouseMove(flat, QPoint(40, 15));
        ASSERT_TRUE(flat->IsHighlighted());
        img = Shot(flat);
        EXPECT_EQ(Px(img, 1, 1), kLight); // the inner edge while hot
        QTest::mouseMove(&parent, QPoint(250, 150));
        EXPECT_FALSE(flat->IsHighlighted());
        delete flat;
    }
}

TEST_F(Button, ImagesAndGlyphsSitBesideTheCaptionAndGreyWhenDisabled)
{
    QImage face(16, 16, QImage::Format_RGB32);
    face.fill(kFace); // light grey: left out
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            face.setPixelColor(x, y, QColor(200, 0, 0));
    CUIFButton* b = Make(BS_PUSHBUTTON, QRect(10, 10, 120, 40), QStringLiteral("Go"));
    b->drawFocus = FALSE;
    b->SetImage(face);
    // Image left: from left + 5, centred vertically: (40 - 16) / 2 = 12 -> y 12..27.
    QImage img = Shot(b);
    EXPECT_EQ(Px(img, 2 + 5 + 8, 12 + 8), QColor(200, 0, 0));
    b->setEnabled(false);
    img = Shot(b);
    // Greyed: lightness (200 + 0) / 2 / 255 -> 100; half-way to white: 177.
    EXPECT_EQ(Px(img, 2 + 5 + 8, 12 + 8), QColor(177, 177, 177));

    CUIFButton* glyph = Make(BS_PUSHBUTTON, QRect(150, 10, 21, 21));
    glyph->drawFocus = FALSE;
    glyph->SetGlyphImage(CUIFMenuGlyphs::kArrowDown);
    img = Shot(glyph);
    // The 9 x 9 down arrow centred in the 17 x 17 inside: at (2 + 4, 2 + 4);
    // its widest row is row 3 of the glyph, columns 1..7.
    EXPECT_EQ(Px(img, 6 + 1, 6 + 3), kBlack);
    EXPECT_EQ(Px(img, 6 + 4, 6 + 6), kBlack);
    EXPECT_EQ(Px(img, 6 + 1, 6 + 6), kFace);
}

TEST_F(Button, ClicksAndKeysReachTheOwner)
{
    CUIFButton* push = Make(BS_PUSHBUTTON, QRect(10, 10, 80, 30), QStringLiteral("&Push"));
    QSignalSpy clicks(push, &QAbstractButton::clicked);
    QTest::mouseClick(push, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    // A press that leaves the button before the release is no click.
    QTest::mousePress(push, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(push, QPoint(200, 100));
    QTest::mouseRelease(push, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(clicks.count(), 1);
    push->setFocus();
    QTest::keyClick(push, Qt::Key_Space);
    QTest::keyClick(push, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);

    CUIFButton* check = Make(BS_AUTOCHECKBOX, QRect(100, 10, 80, 30));
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_EQ(check->GetCheck(), 1);
    QSignalSpy checkClicks(check, &QAbstractButton::clicked);
    QTest::keyClick(check, Qt::Key_Return); // reports, does not toggle
    EXPECT_EQ(checkClicks.count(), 1);
    EXPECT_EQ(check->GetCheck(), 1);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(check->GetCheck(), 0);

    // A check box that does not toggle itself waits for its owner.
    CUIFButton* manual = Make(BS_CHECKBOX, QRect(190, 10, 80, 30));
    QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(manual->GetCheck(), 0);
    manual->SetCheck(1);
    EXPECT_EQ(manual->GetCheck(), 1);
}

TEST_F(Button, ArrowKeysMoveTheRadioCheckPastDisabledButtons)
{
    CUIFButton* one = Make(BS_AUTORADIOBUTTON, QRect(10, 60, 60, 24));
    CUIFButton* two = Make(BS_AUTORADIOBUTTON, QRect(80, 60, 60, 24));
    CUIFButton* three = Make(BS_AUTORADIOBUTTON, QRect(150, 60, 60, 24));
    two->setEnabled(false);
    QTest::mouseClick(one, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(one->GetCheck(), 1);
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Right);
    EXPECT_EQ(one->GetCheck(), 0);
    EXPECT_EQ(two->GetCheck(), 0);
    EXPECT_EQ(three->GetCheck(), 1);
    EXPECT_TRUE(three->hasFocus());
    // SetCheck on one unchecks the rest of the group.
    one->SetCheck(1);
    EXPECT_EQ(three->GetCheck(), 0);
}

TEST_F(Button, NotifyOnPressReportsThePressAndNeverShowsPressed)
{
    CUIFButton* b = Make(BS_PUSHBUTTON);
    b->notifyOnPress = TRUE;
    QSignalSpy clicks(b, &QAbstractButton::clicked);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b->IsPushed());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Button, SizeToContentFitsCaptionAndImageWithMargins)
{
    CUIFButton* b = Make(BS_PUSHBUTTON, QRect(10, 10, 20, 20), QStringLiteral("Caption"));
    QImage face(16, 16, QImage::Format_RGB32);
    face.fill(Qt::red);
    b->SetImage(face);
    const QFontMetrics fm(b->font());
    const QSize size = b->SizeToContent();
    // 10 + image + text + 10 across; max(image, text height) + 2 x 5 down.
    EXPECT_EQ(size, QSize(10 + 16 + fm.horizontalAdvance("Caption") + 10, qMax(16, fm.height()) + 10));
    EXPECT_EQ(b->size(), size);
}

TEST_F(Button, TheLinkButtonOpensItsAddressUnlessTheOwnerHandlesTheClick)
{
    QStringList opened;
    auto previous = qfu::SetDesktopOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    auto* link = new CUIFURLLinkButton;
    link->Create(QStringLiteral("example.org"), WS_VISIBLE | WS_TABSTOP, QRect(10, 100, 150, 24), &parent, 1);
    link->SetURLPrefix(QStringLiteral("https://"));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QStringLiteral("https://example.org"));
    link->SetURL(QStringLiteral("www.example.com/help"));
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Space);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QStringLiteral("https://www.example.com/help"));

    link->parentHandlesClick = TRUE;
    QSignalSpy clicks(link, &QAbstractButton::clicked);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(opened.size(), 2);
    qfu::SetDesktopOpener(previous);
}

} // namespace
