// The theme access layer over the application's style (pinned to Fusion so
// the pixels hold), and the Windows XP look following it.

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ThemeBase.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/support/KnownColours.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kThemeCanvas(10, 200, 10);

QImage ThemeCanvas(int w, int h)
{
    return UIFTestCanvas(w, h, kThemeCanvas);
}

int CountChanged(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Px(image, x, y) != kThemeCanvas;
    return n;
}

class ThemeAccess : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        fusion.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        CUIFThemeBase::SetThemeSource(CUIFThemeSource::PinnedStyle, fusion.get());
        CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    }
    void TearDown() override
    {
        CUIFThemeBase::SetThemeSource(CUIFThemeSource::None);
        CUIFVisualManager::SetDefaultManager(nullptr);
        UseKnownColours();
    }
    static CUIFVisualManager* Look() { return CUIFVisualManager::GetActiveManager(); }
    std::unique_ptr<QStyle> fusion;
};

TEST_F(ThemeAccess, NoStyleChosenMeansNoThemeInEveryLook)
{
    CUIFThemeBase::SetThemeSource(CUIFThemeSource::None);
    for (const CUIFRuntimeClass* cls : {UIF_RUNTIME_CLASS(CUIFVisualManager), UIF_RUNTIME_CLASS(CUIFVisualManagerXP),
                                        UIF_RUNTIME_CLASS(CUIFWinXPVisualManager)}) {
        CUIFVisualManager::SetDefaultManager(cls);
        CUIFVisualManager* look = Look();
        EXPECT_EQ(look->buttonTheme, nullptr);
        EXPECT_EQ(look->GetStandardWinXPTheme(), -1);
        EXPECT_FALSE(look->IsWinXPThemeOpen());
        QImage image = ThemeCanvas(20, 20);
        QPainter p(&image);
        EXPECT_FALSE(look->DrawCheckBoxWinXP(&p, image.rect(), FALSE, TRUE, TRUE));
        EXPECT_FALSE(look->DrawComboDropButtonWinXP(&p, image.rect(), FALSE, FALSE, FALSE));
    }
}

TEST_F(ThemeAccess, AChosenStyleOpensEveryClassAndNamesTheTheme)
{
    CUIFVisualManager* look = Look();
    for (HTHEME h : {look->toolbarTheme, look->rebarTheme, look->buttonTheme, look->statusTheme, look->windowTheme,
                     look->comboBoxTheme, look->progressTheme, look->headerTheme, look->scrollBarTheme,
                     look->explorerBarTheme, look->treeViewTheme, look->startPanelTheme, look->taskBandTheme,
                     look->taskBarTheme, look->spinTheme, look->tabTheme})
        EXPECT_NE(h, nullptr);
    EXPECT_EQ(look->GetThemeStyle(), fusion.get());
    EXPECT_TRUE(look->IsWinXPThemeOpen());
    // A style is a theme of its own, not one of the three standard schemes.
    EXPECT_EQ(look->GetStandardWinXPTheme(), 0);
    QString file, colour;
    ASSERT_TRUE(UIFGetCurrentThemeName(&file, &colour));
    EXPECT_EQ(file.toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(colour, QStringLiteral("normalcolor"));
    EXPECT_EQ(UIFOpenThemeData("NOSUCHCLASS"), nullptr);
}

TEST_F(ThemeAccess, StateNumbersMapOntoStyleStates)
{
    struct Row {
        const char* cls;
        int part, state;
        QStyle::State on, off;
    } rows[] = {
        {"BUTTON", 1, 1, QStyle::State_Enabled, QStyle::State_MouseOver | QStyle::State_Sunken},
        {"BUTTON", 1, 2, QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::State_Sunken},
        {"BUTTON", 1, 3, QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None},
        {"BUTTON", 1, 4, QStyle::State_None, QStyle::State_Enabled},
        {"BUTTON", 3, 2, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Off, QStyle::State_On},
        {"BUTTON", 3, 8, QStyle::State_On, QStyle::State_Enabled | QStyle::State_MouseOver},
        {"TOOLBAR", 1, 5, QStyle::State_Enabled | QStyle::State_On, QStyle::State_MouseOver},
        {"TOOLBAR", 1, 6, QStyle::State_On | QStyle::State_MouseOver, QStyle::State_Sunken},
        {"TOOLBAR", 1, 3, QStyle::State_Sunken, QStyle::State_On},
        {"TREEVIEW", 2, 2, QStyle::State_Children | QStyle::State_Open, QStyle::State_None},
        {"TREEVIEW", 2, 1, QStyle::State_Children, QStyle::State_Open},
        {"COMBOBOX", 1, 4, QStyle::State_None, QStyle::State_Enabled},
    };
    for (const Row& r : rows) {
        const QStyle::State s = UIFThemeState(r.cls, r.part, r.state);
        EXPECT_EQ(s & r.on, r.on) << r.cls << " part " << r.part << " state " << r.state;
        EXPECT_EQ(s & r.off, QStyle::State_None) << r.cls << " part " << r.part << " state " << r.state;
    }
}

TEST_F(ThemeAccess, PartsDrawThroughTheStyleAndUnknownPartsRefuse)
{
    CUIFVisualManager* look = Look();
    QImage checked = ThemeCanvas(16, 16), plain = ThemeCanvas(16, 16);
    {
        QPainter p(&checked);
        EXPECT_TRUE(look->DrawCheckBoxWinXP(&p, checked.rect(), FALSE, TRUE, TRUE));
        QPainter q(&plain);
        EXPECT_TRUE(look->DrawCheckBoxWinXP(&q, plain.rect(), FALSE, FALSE, TRUE));
    }
    EXPECT_GT(CountChanged(checked), 0);
    EXPECT_NE(checked, plain); // the check mark shows
    QImage image = ThemeCanvas(20, 20);
    QPainter p(&image);
    EXPECT_FALSE(UIFDrawThemeBackground(look->buttonTheme, &p, 99, 1, image.rect()));
    EXPECT_FALSE(UIFDrawThemeBackground(nullptr, &p, 1, 1, image.rect()));
}

// An empty part (a header's filler when the columns fill the header) draws
// nothing and asks the style for nothing: Fusion painted it through a null
// pixmap and warned.
TEST_F(ThemeAccess, AnEmptyPartDrawsNothingWithoutAWarning)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    QImage image = ThemeCanvas(20, 20);
    {
        QPainter p(&image);
        EXPECT_TRUE(UIFDrawThemeBackground(Look()->headerTheme, &p, 1, 1, QRect(20, 0, 0, 20)));
        EXPECT_TRUE(UIFDrawThemeBackground(Look()->headerTheme, &p, 1, 1, QRect(20, 0, -3, 20)));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(QLatin1Char('\n')));
    EXPECT_EQ(CountChanged(image), 0);
}

TEST_F(ThemeAccess, AnEmptyProgressDrawsTheBarWithoutChunkOrText)
{
    CUIFVisualManager* look = Look();
    QImage empty = ThemeCanvas(100, 16), half = ThemeCanvas(100, 16);
    {
        QPainter p(&empty);
        EXPECT_TRUE(look->DrawStatusBarProgressWinXP(&p, nullptr, empty.rect(), 0, 0, 0, 0, 0, TRUE));
        QPainter q(&half);
        EXPECT_TRUE(look->DrawStatusBarProgressWinXP(&q, nullptr, half.rect(), 100, 100, 0, 0, 0, FALSE));
    }
    EXPECT_GT(CountChanged(empty), 0);
    // The full chunk is drawn in the highlight colour; the empty bar has none of it.
    EXPECT_NE(Px(half, 50, 8), Px(empty, 50, 8));
}

TEST_F(ThemeAccess, ComboBorderFramesInTheSelectionColourWhenHot)
{
    QImage image = ThemeCanvas(20, 12);
    QPainter p(&image);
    EXPECT_TRUE(Look()->DrawComboBorderWinXP(&p, image.rect(), FALSE, FALSE, TRUE));
    p.end();
    EXPECT_EQ(Px(image, 1, 1), QColor(0, 0, 128));
    EXPECT_EQ(Px(image, 0, 0), kThemeCanvas);
    EXPECT_EQ(Px(image, 10, 6), kThemeCanvas);
}

TEST_F(ThemeAccess, TheWindowsXPLookDrawsMenusTheSystemWayWhileThemed)
{
    CUIFVisualManager* look = Look();
    EXPECT_FALSE(look->IsFlatMenuLook());
    EXPECT_EQ(look->GetButtonExtraBorder(), QSize(2, 2));
    EXPECT_EQ(look->GetHighlightedMenuItemTextColor(nullptr), theGlobalState.selectionTextColor);
    QImage image = ThemeCanvas(30, 10);
    QPainter p(&image);
    COLORREF text = 0;
    look->OnHighlightMenuItem(&p, nullptr, image.rect(), text);
    p.end();
    // Classic: the selection colour, no office frame.
    EXPECT_EQ(Px(image, 0, 0), QColor(0, 0, 128));
    EXPECT_EQ(Px(image, 15, 5), QColor(0, 0, 128));
    // Without the theme the same look is the office look again.
    CUIFThemeBase::SetThemeSource(CUIFThemeSource::None);
    EXPECT_EQ(look->GetButtonExtraBorder(), QSize(0, 0));
    QImage office = ThemeCanvas(30, 10);
    QPainter q(&office);
    look->OnHighlightMenuItem(&q, nullptr, office.rect(), text);
    q.end();
    EXPECT_NE(Px(office, 15, 5), QColor(0, 0, 128));
}

TEST_F(ThemeAccess, AnApplicationStyleChangeReopensTheHandles)
{
    CUIFThemeBase::SetThemeSource(CUIFThemeSource::ApplicationStyle);
    QWidget window; // the application tells its widgets of a new style
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::processEvents();
    CUIFVisualManager* look = Look();
    EXPECT_EQ(look->GetThemeStyle(), QApplication::style());
    EXPECT_EQ(look->GetThemeStyle()->name().toLower(), QStringLiteral("windows"));
    QApplication::setStyle(QStyleFactory::create(before.isEmpty() ? QStringLiteral("Fusion") : before));
    QApplication::processEvents();
    EXPECT_EQ(Look()->GetThemeStyle(), QApplication::style());
}

} // namespace
