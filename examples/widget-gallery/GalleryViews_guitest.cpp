// The gallery's views: a double click in the menu glyphs (the picture view)
// or in an album page's text (the text view) runs the command the Mouse page
// gave that kind of view, through the window's frame as its menus do; a kind
// without a command beeps. The Mouse page set the commands, but no view of
// the window ran them.

#include "GalleryInput.h"
#include "GallerySections.h"
#include "GalleryStrings.h"
#include "GalleryWindow.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/MouseManager.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

constexpr UINT kNew = 40001, kPrint = 40004;

QLabel* StatusLine(QWidget& window)
{
    const QString prefix = GalleryString(GalleryText::LastAction).arg(QString());
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text().startsWith(prefix))
            return label;
    return nullptr;
}

QWidget* PictureView(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>())
        if (dynamic_cast<GlyphTable*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The album page on show: a label in the "Album pages" tab window.
QWidget* TextView(QWidget& window, const QString& pageName)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(pageName) && label->autoFillBackground())
            return label;
    return nullptr;
}

TEST(GalleryViews, ADoubleClickInAViewRunsTheCommandTheMousePageGaveIt)
{
    GalleryInput input;
    GalleryWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped(env);
    QLabel* status = StatusLine(window);
    ASSERT_NE(status, nullptr);
    QWidget* picture = PictureView(window);
    ASSERT_NE(picture, nullptr);
    QWidget* text = TextView(window, GetUIFLanguage() == QLatin1String("de") ? QStringLiteral("Dias")
                                                                          : QStringLiteral("Slides"));
    ASSERT_NE(text, nullptr);

    const struct {
        QWidget* view;
        UINT viewId;
        UINT command;
        GalleryText name;
    } rows[] = {
        {picture, kGalleryPictureView, kPrint, GalleryText::CmdPrint},
        {text, kGalleryTextView, kNew, GalleryText::CmdNew},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.viewId);
        GetMouseManager()->SetDoubleClickCommand(row.viewId, row.command);
        status->clear();
        QTest::mouseDClick(row.view, Qt::LeftButton, Qt::NoModifier, row.view->rect().center());
        EXPECT_TRUE(status->text().contains(GalleryString(row.name).remove(QLatin1Char('&'))))
            << status->text().toStdString();
        // Without a command the view beeps and runs nothing.
        GetMouseManager()->SetDoubleClickCommand(row.viewId, 0);
        status->clear();
        const size_t beeps = env.Sounds().size();
        QTest::mouseDClick(row.view, Qt::LeftButton, Qt::NoModifier, row.view->rect().center());
        EXPECT_TRUE(status->text().isEmpty()) << status->text().toStdString();
        ASSERT_EQ(env.Sounds().size(), beeps + 1);
        EXPECT_EQ(env.Sounds().back(), UIFSound::Beep);
    }
}

} // namespace
