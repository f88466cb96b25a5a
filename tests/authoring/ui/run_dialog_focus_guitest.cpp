// After a run, the window that started it has the keys again. The run's end
// box is answered with Escape; the box and the run dialog then go one right
// after the other, and the window manager may hand the focus to the dialog
// that is already gone and give up (the keys then reach no window until a
// click). The test's window manager does exactly that: when a window goes,
// the focus goes to a window of its own, none of the program's. Keys are
// typed into the window that has the focus, through the window system, as a
// keyboard would.

#include "authoring/encode/VideoRunFixtures.h"
#include "authoring/webalbum/WebAlbumFixtures.h"

#include "authoring/ui/EncodeVideoDlg.h"
#include "authoring/ui/WebAlbumDlg.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "platform/ui/QtPromptService.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window manager that, when a window goes, hands the focus to a window of
// its own (no window of the program has it then).
class FocusLosingWindowManager : public QObject {
public:
    FocusLosingWindowManager()
    {
        m_own.resize(1, 1);
        m_own.show();
        qApp->installEventFilter(this);
    }
    ~FocusLosingWindowManager() override { qApp->removeEventFilter(this); }
    int lost = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && widget && widget->isWindow()) {
            ++lost;
            m_own.requestActivate();
        }
        return false;
    }

private:
    QWindow m_own;
};

// A key typed on the keyboard: it goes to the window that has the focus
// (none: the key is lost).
bool typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

// The main window with its Save command on Ctrl+S.
struct MainWindow {
    QWidget window;
    QAction save{QStringLiteral("Save"), &window};
    int saves = 0;

    MainWindow()
    {
        window.setWindowTitle(QStringLiteral("Main"));
        window.resize(600, 400);
        save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        window.addAction(&save);
        QObject::connect(&save, &QAction::triggered, [this] { ++saves; });
        window.show();
        window.activateWindow();
    }
};

struct RunCase {
    const char* name;
    // Runs the dialog (parented to the main window) to its end box.
    std::function<void(QWidget* main)> run;
};

void runVideoFiles(QWidget* main)
{
    runtest::VideoProject v;
    v.addPhotoAlbum(QStringLiteral("Beach"), 1);
    CEncodeVideoDlg dialog(v.project, main);
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
}

void runWebAlbum(QWidget* main)
{
    CWebAlbumTemplates templates;
    const QString root = qfutest::freshDir(QStringLiteral("templates"));
    webtest::makeProbeTemplate(root, QStringLiteral("Probe"), "[default]\nSize=2x2\nSlide=200x150\n");
    templates.SetTemplateRoot(root);
    templates.LoadTemplates();
    templates.SelectStyle(0);
    templates.SetOutputFolder(qfutest::freshDir(QStringLiteral("web")));
    CDVDProject project;
    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    webtest::addAlbum(project, QStringLiteral("Holiday"), {webtest::makePhoto(photos, "1.jpg")});
    CWebAlbumDlg dialog(project, templates, main);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace

TEST(RunDialogFocus, AfterTheEndBoxIsAnsweredTheStartingWindowHasTheKeys)
{
    const RunCase cases[] = {
        {"video files", runVideoFiles},
        {"web album", runWebAlbum},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        qfu::QtPromptService realBoxes;
        qfu::ScopedPromptService use(realBoxes);
        FocusLosingWindowManager windowManager;
        MainWindow main;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main.window));

        // The end box, answered with Escape typed on the keyboard.
        bool answered = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (answered || !box || QGuiApplication::focusWindow() != box->windowHandle())
                return;
            answered = typeKey(Qt::Key_Escape);
        });
        user.start(20);
        windowManager.lost = 0;
        c.run(&main.window);
        user.stop();
        ASSERT_TRUE(answered);
        EXPECT_GE(windowManager.lost, 2); // the box and the run dialog went

        // Ctrl+S saves.
        QTest::qWait(50);
        EXPECT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(main.saves, 1);
    }
}
