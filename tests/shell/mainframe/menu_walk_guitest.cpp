// Every item of the main window's menus, walked as a user would: each popup
// of the menu bar (and each sub-menu) opens with the mouse, so its items get
// their states, and every enabled item is clicked. A click must show for
// something: a window or dialog opens, a question or file dialog is asked,
// the desktop opens a page or folder, the project changes, a message goes to
// the window that does the work, the main window shows something else (a
// view, a panel), the recent-file list changes or the window closes. An
// enabled item that does none of these fails, and so does one whose command
// ends unhandled in the log. The window menu is walked the same way.
//
// The walk runs twice: from the organise view with a selected photo album of
// three selected photos, and from the burn view. Before each item the state
// is put back, so one item's work (a removed album, another language, a
// closed window) does not decide what the next one may do.

#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/CommandIds.h"
#include "app/core/Globals.h"
#include "app/lang/LanguageMenu.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/MainMenuResource.h"
#include "shell/startup/MainApp.h"
#include "shell/startup/RecentFileList.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Messages delivered to any window but the main window while a command runs.
struct MessageRecorder : QObject {
    QWidget* main = nullptr;
    bool on = false;
    QStringList seen;
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (on && e->type() == CMessageEvent::eventType() && receiver != main) {
            const auto* m = static_cast<CMessageEvent*>(e);
            seen << QStringLiteral("0x%1(%2) to %3")
                        .arg(m->message(), 0, 16)
                        .arg(qulonglong(m->wParam()))
                        .arg(QString::fromLatin1(receiver->metaObject()->className()));
        }
        return false;
    }
};

// Closes every modal dialog that a command opens and notes its class.
struct ModalCloser : QObject {
    QStringList opened;
    QTimer timer;
    ModalCloser()
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            opened << QString::fromLatin1(modal->metaObject()->className());
            if (auto* dlg = qobject_cast<QDialog*>(modal))
                dlg->reject();
            else
                modal->close();
        });
        timer.start();
    }
};

// What a click showed for.
struct Observed {
    QStringList effects;
    bool unhandled = false;
    QString describe() const { return effects.isEmpty() ? QStringLiteral("nothing") : effects.join(QStringLiteral("; ")); }
};

// The project as far as the menu commands reach it.
QString projectState()
{
    CDVDProject* p = GetDVDProject();
    QStringList s;
    s << QStringLiteral("dirty=%1 path=%2 type=%3 disc=%4 aspect=%5 scale=%6")
             .arg(p->Get_bDirty())
             .arg(p->Get_strPathName())
             .arg(p->GetEmOutputType())
             .arg(p->GetOutputDiscFormat())
             .arg(p->GetOptionsData()->nCorrection)
             .arg(p->Get_nPhotoScaleMode());
    s << QString::number(qulonglong(quintptr(CDVDProject::GetAVOutputProfileManager().Get_pActiveProfileGroup())));
    for (int i = 0; i < p->GetAlbumCount(); ++i) {
        CDVDAlbumBase* a = p->GetAlbum(i);
        s << a->Get_strAlbumName();
        if (auto* images = dynamic_cast<CDVDAlbumImage*>(a))
            s << QString::number(images->GetDVDImageCount());
    }
    return s.join(QLatin1Char('|'));
}

// The widgets of the main window that are shown, as a set of addresses.
QSet<const QWidget*> shownWidgets(const QWidget* root)
{
    QSet<const QWidget*> shown;
    for (const QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && !qobject_cast<const QMenu*>(w))
            shown.insert(w);
    return shown;
}

QSet<QWidget*> openWindows(const QWidget* main)
{
    QSet<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel")
            && w->windowType() != Qt::Popup)
            open.insert(w);
    return open;
}

void closeMenus()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(w) && w->isVisible())
            w->hide();
    QApplication::processEvents();
}

struct MenuWalk : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CMainApp app;
    std::unique_ptr<CMainFrameDlg> w;
    QString dir = qfutest::freshDir(QStringLiteral("walk"));
    QString logPath = dir + QStringLiteral("/qfu.log");
    QStringList photos;
    QString recentProject;
    int desktopOpens = 0;
    std::function<bool(const QUrl&)> previousOpener;
    MessageRecorder messages;
    int view = CMainFrameDlg::ViewOrganise;
    bool onePhoto = false; // one photo selected instead of all three
    QStringList walked; // "<menu path>: enabled|disabled"

    void SetUp() override
    {
        LogOpen(logPath);
        GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
        GetLanguageSettings().SetLanguageAuto(0);
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + QStringLiteral("/temp"));
        CAppSettings::ResetAll();
        app.LoadStdProfileSettings(12);
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1100;
        GetAppSettings()->m_window.m_nHeight = 760;
        previousOpener = qfu::SetDesktopOpener([this](const QUrl&) {
            ++desktopOpens;
            return true;
        });
        for (int i = 0; i < 3; ++i) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 90, 200, 200));
            photos << dir + QStringLiteral("/p%1.jpg").arg(i);
            img.save(photos.last(), "JPEG");
        }
        {
            CDVDProject project;
            CDVDAlbumImage* a = project.AllocImageAlbum(nullptr);
            a->Set_strAlbumName(QStringLiteral("Recent"));
            project.AddAlbum(a);
            recentProject = dir + QStringLiteral("/recent.wmq");
            ASSERT_TRUE(project.SaveToFile(recentProject));
        }
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        w->show();
        messages.main = w.get();
        qApp->installEventFilter(&messages);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&messages);
        closeMenus();
        w.reset();
        qfu::SetDesktopOpener(previousOpener);
        GetDVDProject()->NewProject();
        GetPhotoCache()->WaitUntilIdle(10000);
        GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_eng.ini"));
        LogClose();
    }

    QString log() const
    {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    AlbumEditorDlg* editor() const { return w->GetOrganiseView()->GetAlbumEditor(); }
    AlbumPhotoDlg* photoPage() const
    {
        return dynamic_cast<AlbumPhotoDlg*>(editor()->PhotoPage());
    }

    // The state every item starts from.
    void prepare()
    {
        closeMenus();
        for (QWidget* open : openWindows(w.get()))
            open->close();
        if (!w->isVisible())
            w->show();
        if (GetLanguageSettings().GetLangIniFile() != QStringLiteral("lang_eng.ini")
            || GetLanguageSettings().GetLanguageAuto()) {
            for (const LanguageEntry& e : GetLanguageTable())
                if (e.fileName == QStringLiteral("lang_eng.ini"))
                    SelectLanguage(UINT(e.commandId), w.get());
        }
        CDVDProject* project = GetDVDProject();
        auto* album = dynamic_cast<CDVDAlbumImage*>(project->GetAlbumCount() == 1 ? project->GetAlbum(0) : nullptr);
        if (!album || album->Get_strAlbumName() != QStringLiteral("Walk") || album->GetDVDImageCount() != 3
            || !project->Get_strPathName().isEmpty()) {
            project->ClearAllDirty();
            w->OnFileNew();
            editor()->SetActiveAlbumIndex(-1);
            album = editor()->CreatePhotoAlbum(QStringLiteral("Walk"));
            for (const QString& p : photos)
                album->AddDVDImage(new CDVDImage(album, p));
        }
        if (project->GetEmOutputType() != 0 || project->GetOutputDiscFormat() != 0) {
            project->SetOutputDiscFormat(0);
            project->SetEmOutputType(0);
            w->UpdateStatusPanes();
            w->SyncBurnPageOutputType();
        }
        project->GetOptionsData()->nCorrection = 0;
        project->Set_nPhotoScaleMode(1);
        if (!app.GetRecentFileList() || app.GetRecentFileList()->GetSize() == 0)
            app.AddToRecentFiles(recentProject);
        w->RefreshFileMenu();
        w->OnButtonBarNotify(CMainFrameDlg::ViewOrganise, 0);
        editor()->GetAlbumList()->SetCurSel(0);
        editor()->SetActiveAlbumIndex(-1);
        editor()->SelectAlbum(1, 0);
        QApplication::processEvents();
        ASSERT_NE(photoPage(), nullptr);
        ASSERT_EQ(photoPage()->GetList()->GetItemCount(), 3);
        if (onePhoto)
            photoPage()->GetList()->SetItemSelected(0, true);
        else
            photoPage()->GetList()->SelectAllItems();
        w->OnButtonBarNotify(WPARAM(view), 0);
        GetPhotoCache()->WaitUntilIdle(10000);
        QApplication::processEvents();
        project->ClearAllDirty();
        prompts.clear();
        desktopOpens = 0;
    }

    // Opens the path of menus with the mouse; returns the last menu (null when
    // one of them did not open).
    QMenu* openPath(const QList<int>& path)
    {
        QMenuBar* bar = w->GetMenu()->GetMenuBar();
        QAction* title = bar->actions().value(path[0]);
        if (!title || !title->menu())
            return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return nullptr;
        for (int i = 1; i < path.size(); ++i) {
            QAction* a = menu->actions().value(path[i]);
            if (!a || !a->menu())
                return nullptr;
            QMenu* sub = a->menu();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
                return nullptr;
            menu = sub;
        }
        return menu;
    }

    QString itemName(const QList<int>& path, int index)
    {
        QStringList names;
        QList<QAction*> level = w->GetMenu()->GetMenuBar()->actions();
        QList<int> full = path;
        full << index;
        for (int i : full) {
            QAction* a = level.value(i);
            if (!a)
                break;
            names << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            level = a->menu() ? a->menu()->actions() : QList<QAction*>{};
        }
        return names.join(QStringLiteral(" > "));
    }

    // A click that may do nothing: choosing the choice that holds, or showing
    // the view that is shown.
    bool mayDoNothing(const QAction* item) const
    {
        if (item->isCheckable() && item->isChecked())
            return true;
        const UINT id = qfu::commandId(item);
        return (id == ID_VIEW_ORGANIZE && view == CMainFrameDlg::ViewOrganise)
            || (id == ID_VIEW_BURN && view == CMainFrameDlg::ViewBurn);
    }

    // Clicks the item and collects what it showed for.
    Observed click(QMenu* menu, QAction* item)
    {
        Observed o;
        const QString projectBefore = projectState();
        const QSet<const QWidget*> shownBefore = shownWidgets(w.get());
        const QSet<QWidget*> windowsBefore = openWindows(w.get());
        const QStringList recentBefore = recentFiles();
        const int logBefore = deadEnds(log());
        ModalCloser closer;
        messages.seen.clear();
        messages.on = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTest::qWait(30);
        QApplication::processEvents();
        messages.on = false;

        for (const QString& d : closer.opened)
            o.effects << QStringLiteral("dialog %1").arg(d);
        for (QWidget* open : openWindows(w.get()) - windowsBefore)
            o.effects << QStringLiteral("window %1").arg(QString::fromLatin1(open->metaObject()->className()));
        if (!prompts.calls().isEmpty())
            o.effects << QStringLiteral("%1 prompt(s)").arg(prompts.calls().size());
        if (desktopOpens > 0)
            o.effects << QStringLiteral("the desktop opens a page or folder");
        if (projectState() != projectBefore)
            o.effects << QStringLiteral("the project changes");
        if (!messages.seen.isEmpty())
            o.effects << QStringLiteral("messages %1").arg(messages.seen.mid(0, 3).join(QStringLiteral(", ")));
        if (!w->isVisible())
            o.effects << QStringLiteral("the main window closes");
        else if (shownWidgets(w.get()) != shownBefore)
            o.effects << QStringLiteral("the main window shows something else");
        if (recentFiles() != recentBefore)
            o.effects << QStringLiteral("the recent-file list changes");
        o.unhandled = deadEnds(log()) > logBefore;
        return o;
    }

    // Log lines of a command that reached a window that could not run it.
    static int deadEnds(const QString& log)
    {
        return int(log.count(QStringLiteral("unhandled command")) + log.count(QStringLiteral(" is not available")));
    }

    QStringList recentFiles() const
    {
        QStringList paths;
        if (CRecentFileList* list = app.GetRecentFileList())
            for (int i = 0; i < list->GetSize(); ++i)
                paths << (*list)[i];
        return paths;
    }

    // Walks the items of the menu at path (sub-menus included).
    void walk(const QList<int>& path)
    {
        prepare();
        QMenu* menu = openPath(path);
        ASSERT_NE(menu, nullptr) << itemName(path.mid(0, path.size() - 1), path.last()).toStdString();
        const int count = int(menu->actions().size());
        closeMenus();
        for (int i = 0; i < count; ++i) {
            prepare();
            menu = openPath(path);
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->actions().value(i);
            if (!item || item->isSeparator())
                continue;
            const QString name = itemName(path, i);
            if (item->menu()) {
                closeMenus();
                QList<int> sub = path;
                sub << i;
                walk(sub);
                continue;
            }
            if (!item->isEnabled()) {
                walked << name + QStringLiteral(": disabled");
                continue;
            }
            const bool quiet = mayDoNothing(item);
            const Observed o = click(menu, item);
            walked << name + QStringLiteral(": ") + o.describe();
            EXPECT_FALSE(o.unhandled) << name.toStdString() << ": the command ends where nothing runs it";
            if (!quiet) {
                EXPECT_FALSE(o.effects.isEmpty()) << name.toStdString() << " is enabled and does nothing";
            }
        }
        closeMenus();
    }

    void walkMenuBar()
    {
        const int popups = int(w->GetMenu()->GetMenuBar()->actions().size());
        ASSERT_GE(popups, 9);
        for (int p = 0; p < popups; ++p)
            walk({p});
    }
};

TEST_F(MenuWalk, EveryEnabledItemFromTheOrganiseViewDoesSomething)
{
    view = CMainFrameDlg::ViewOrganise;
    walkMenuBar();
    const QString all = walked.join(QLatin1Char('\n'));
    // The walk reached the items a user reaches from here.
    for (const char* expected : {"File > Open: ", "Organize > Remove Photos: ", "Organize > Add Blank Image > ",
                                 "View > Language > Deutsch: ", "Help > About Glennary Vivoduvevevo ...: dialog CAboutDlg",
                                 "Help > Check for upgrades...: dialog CNewVersionDlg"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(expected))) << expected << "\n" << all.toStdString();
    // The tools open their windows.
    for (const char* tool : {"Tools > Options...: dialog COptionsDlg", "Tools > Audio CD Ripper: dialog CAudioCDImportDlg",
                             "Tools > Sound Recorder: dialog CRecordSoundDlg"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(tool))) << tool;
    if (HasFailure() || qEnvironmentVariableIsSet("QFU_PRINT_WALK"))
        std::cerr << all.toStdString() << "\n";
}

TEST_F(MenuWalk, EveryEnabledItemFromTheBurnViewDoesSomething)
{
    view = CMainFrameDlg::ViewBurn;
    walkMenuBar();
    if (HasFailure() || qEnvironmentVariableIsSet("QFU_PRINT_WALK"))
        std::cerr << walked.join(QLatin1Char('\n')).toStdString() << "\n";
}

TEST_F(MenuWalk, TheOrganizeMenuWithOnePhotoSelected)
{
    onePhoto = true;
    walk({1});
    const QString all = walked.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("Organize > Set as Album Thumbnail: the project changes"))) << all.toStdString();
    // Both open the photo configuration dialog on the selected photo.
    EXPECT_TRUE(all.contains(QStringLiteral("Organize > Add Text or Artclip: dialog CPhotoConfigDlg"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Organize > Custom Transition  Pan  Zoom ...: dialog CPhotoConfigDlg")));
}

TEST_F(MenuWalk, PhotoCommandsFollowTheSelectionOfThePhotoList)
{
    prepare();
    CPhotoListCtrl* list = photoPage()->GetList();
    QMenu* organize = w->GetMenu()->GetSubMenuAt(1)->GetMenu();
    auto enabled = [&](UINT id) {
        w->OnInitMenuPopup(organize);
        return qfu::findAction(organize, id)->isEnabled();
    };
    const UINT selectionCommands[] = {ID_REMOVE_PHOTOS, ID_SELECT_ALL_PHOTOS, ID_AUTO_ADJUST_EXPOSURE, ID_ROTATE_CW,
                                      ID_ROTATE_CCW};
    for (int row = 0; row < 3; ++row)
        list->SetItemSelected(row, false);
    for (UINT id : selectionCommands)
        EXPECT_FALSE(enabled(id)) << id << " without a selection";
    EXPECT_FALSE(enabled(ID_SET_ALBUM_THUMBNAIL));
    EXPECT_TRUE(enabled(ID_REMOVE_ALL_PHOTOS));
    EXPECT_TRUE(enabled(ID_RANDOMIZE_SLIDE_ORDER));

    list->SetItemSelected(1, true);
    for (UINT id : selectionCommands)
        EXPECT_TRUE(enabled(id)) << id << " with one photo";
    EXPECT_TRUE(enabled(ID_SET_ALBUM_THUMBNAIL));
    list->SetItemSelected(2, true);
    EXPECT_FALSE(enabled(ID_SET_ALBUM_THUMBNAIL)) << "two photos";

    // Another view: the photo list is not shown.
    w->OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
    for (UINT id : {ID_REMOVE_PHOTOS, ID_REMOVE_ALL_PHOTOS, ID_ROTATE_CW, ID_SET_ALBUM_THUMBNAIL})
        EXPECT_FALSE(enabled(id)) << id << " in the burn view";
}

TEST_F(MenuWalk, TheWindowMenuItems)
{
    // Each enabled item of the window menu, chosen the way its popup reports it.
    prepare();
    QMenu* menu = w->BuildSystemMenu();
    QList<UINT> ids;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled())
            ids << qfu::commandId(a);
    ASSERT_TRUE(ids.contains(IDM_ABOUTBOX));
    for (UINT id : ids) {
        prepare();
        const Qt::WindowStates before = w->windowState();
        ModalCloser closer;
        w->OnSysCommand(id);
        QTest::qWait(30);
        const bool changed = !closer.opened.isEmpty() || w->windowState() != before || !w->isVisible();
        EXPECT_TRUE(changed) << "window menu item " << id << " does nothing";
        if (id == IDM_ABOUTBOX) {
            EXPECT_EQ(closer.opened, QStringList{QStringLiteral("CAboutDlg")});
        }
        w->showNormal();
    }
}

} // namespace
